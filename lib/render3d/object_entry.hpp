// What every shaded three-dimensional object routine shares: the entry check, the colour of one
// facet, the back-face test and the orientation on the page.
#pragma once
#include "core/gate.hpp"

namespace plk {

// 0 when the object may be drawn, 1 after its message: outside a 3-D axis system (35); with
// smooth shading on a device without pixels (40), or, for mode 1, without z-buffer or image mode
// (115). A negative mode skips the device and z-buffer checks.
int qqini3d(G_PLAKOR* g, int mode);
// The facet colour value; in raster mode also its fractions in all n vertices.
int qqclr3d(G_PLAKOR* g, double* r, double* gr, double* b, int n);
// 1 when the triangle of box points (normal (P1 - P0) x (P2 - P1), negated for order 1) turns
// away from the eye, else 2.
int jqqbfc(const G_PLAKOR* g, const double* x, const double* y, const double* z, int order);
// 1 when the triangle of three box points, projected onto the page (plot y downward), has a
// signed area X0 (Y1 - Y2) + X1 (Y2 - Y0) + X2 (Y0 - Y1) of 0 or more, else 0.
int jqqfce3d(const G_PLAKOR* g, const double* x, const double* y, const double* z);

}  // namespace plk
