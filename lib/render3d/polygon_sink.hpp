// The polygon sink of shaded three-dimensional output: one polygon in box coordinates is
// clipped, projected and handed to the raster back end (z-buffer or image mode), or filled
// flat on the device; and the depth-tested raster line of the 3-D pen.
#pragma once
#include "core/gate.hpp"

namespace plk {

// One polygon of n (3..8) box points with colour fractions r, g, b per point (used in raster
// mode) and the colour value ic (used by the flat fill). The arrays must hold 8 points: clipping
// rewrites them in place. The mesh outline follows ishmsh, icmesh and icon3d.
void qqds3d(G_PLAKOR* g, double* x, double* y, double* z, double* r, double* gr, double* b, int n, int ic);

// The closed outline of n box points in colour ic (in depth-sort mode only with mesh mode 3 and
// more), clipped like the lines of the 3-D pen.
void qqdl3d(G_PLAKOR* g, const double* x, const double* y, const double* z, int n, int ic);
// A plus-shaped marker at each of n box points, point k in colour ic[k].
void qqdp3d(G_PLAKOR* g, const double* x, const double* y, const double* z, const int* ic, int n);

// A line between two box points (the object matrix already applied) in a colour value, drawn
// with depth into the z-buffer or image-mode raster.
void qqln3d(G_PLAKOR* g, const double from[3], const double to[3], int colour);

// The real pixel position of a plot point (relative to the origin) in the raster of the
// z-buffer, through the device factor, the raised resolution and the page rotation.
void raster_position(const G_PLAKOR* g, double px, double py, double* column, double* row);

}  // namespace plk
