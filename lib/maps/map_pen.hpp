// The map pen: moves and draws between geographic points inside a geographic axis system, with
// each segment cut so that it follows the projection (one-degree steps or a great circle) and,
// on azimuthal maps, clipped radially at the map radius. Also the crossing search that places
// ticks and labels where a meridian or parallel meets an axis line.
#pragma once
#include "core/gate.hpp"

namespace plk {

// A new path at (lon, lat), degrees.
void movemp(G_PLAKOR* g, real lon, real lat);
// A draw from the pen position to (lon, lat) in the segment mode of mapmod.
void drawmp(G_PLAKOR* g, real lon, real lat);
// One projected segment from the pen position to (lon, lat).
void pjdraw(G_PLAKOR* g, real lon, real lat);

// 1 and in *ix the X plot position where the meridian lon meets the line y = iy inside the axis
// system, else 0. ycutmp: 1 and in *iy the Y position where the parallel lat meets x = ix.
int xcutmp(G_PLAKOR* g, real lon, int iy, int* ix);
int ycutmp(G_PLAKOR* g, real lat, int ix, int* iy);

}  // namespace plk
