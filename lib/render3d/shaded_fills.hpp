// The shaded triangle and quadrilateral fills of the three-dimensional rendering, which the
// colour plots, the shaded contours and trifll call.
//
// qqftri fills a triangle in one colour; qquad2d and qqtr2d fill a quadrilateral or triangle with
// colours interpolated between the corners (bilinearly, or linearly on the triangle) into the
// raster of the z-buffer: the memory image of a raster device, the image of a PostScript or PDF
// page, the captured image of a window or an OpenGL window. All points are plot coordinates
// relative to the origin.
#pragma once
#include "core/gate.hpp"

namespace plk {

void qqftri(G_PLAKOR* g, const real* x, const real* y, int colour);
// The bracket of a run of interpolated fills: outside a running z-buffer one without depth array
// is started, and ended by smooth_fill_end, which puts its image on the page.
struct SmoothFillBracket {
  bool own = false;
  int mode = 0;
};
SmoothFillBracket smooth_fill_begin(G_PLAKOR* g);
void smooth_fill_end(G_PLAKOR* g, const SmoothFillBracket& b);
void qquad2d(G_PLAKOR* g, const real* x, const real* y, const int* colours);
void qqtr2d(G_PLAKOR* g, const real* x, const real* y, const int* colours);
// A triangle with a colour value per corner, rasterised at depth 0 (so it passes every depth
// test and covers what was drawn before); only on a raster target.
void qqtric(G_PLAKOR* g, const real* x, const real* y, const int* colours);

}  // namespace plk
