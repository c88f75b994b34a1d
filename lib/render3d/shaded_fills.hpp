// The shaded triangle and quadrilateral fills of the three-dimensional rendering, which the
// colour plots, the shaded contours and trifll call. Until the 3-D rendering (its z-buffer image)
// is part of the library, shaded_fills_standin.cpp draws them.
//
// qqftri fills a triangle in one colour; qquad2d and qqtr2d fill a quadrilateral or triangle with
// colours interpolated between the corners (bilinearly, or linearly on the triangle). Until the
// z-buffer image exists, the interpolated fills are drawn as small flat pieces of about four plot
// units in the interpolated colour, through the device's polygon fill. All points are plot
// coordinates relative to the origin.
#pragma once
#include "core/gate.hpp"

namespace plk {

void qqftri(G_PLAKOR* g, const real* x, const real* y, int colour);
void qquad2d(G_PLAKOR* g, const real* x, const real* y, const int* colours);
void qqtr2d(G_PLAKOR* g, const real* x, const real* y, const int* colours);
// A triangle with a colour value per corner, rasterised at depth 0 (so it passes every depth
// test and covers what was drawn before); only on a raster target.
void qqtric(G_PLAKOR* g, const real* x, const real* y, const int* colours);

}  // namespace plk
