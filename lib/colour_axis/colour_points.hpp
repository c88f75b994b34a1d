// The coloured cells of the colour plots and the point test against the axis scaling.
#pragma once
#include "core/gate.hpp"

namespace plk {

// 0 when (x, y) lies inside the 2-D axis scaling, 1 when x lies outside or is not a number, 2 for
// y; points outside are reported (with point checking on), those that are not numbers counted.
int ckpkt2(G_PLAKOR* g, real x, real y);
// One cell of nw x nh plot units in the colour of z, centred at the data point (x, y); a pixel
// instead when colour plots are drawn as pixels on a screen or raster device.
void rpoint(G_PLAKOR* g, real x, real y, real z, int nw, int nh);
// One rectangle in the colour of z between the data corners (x1, y1) and (x2, y2).
void rpoint2(G_PLAKOR* g, real x1, real y1, real x2, real y2, real z);
// The automatic cell size for a grid of nx x ny points over axis lengths nxl x nyl.
void gautrs(G_PLAKOR* g, int* nw, int* nh, int nx, int ny, int nxl, int nyl);

}  // namespace plk
