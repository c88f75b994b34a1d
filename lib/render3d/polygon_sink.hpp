// What the three-dimensional routines ask of the rendering back end's polygon sink: the
// depth-tested raster line of the 3-D pen while the z-buffer or image mode runs.
#pragma once
#include "core/gate.hpp"

namespace plk {

// A line between two box points (the object matrix already applied) in a colour value, drawn
// with depth into the z-buffer or image-mode raster.
void qqln3d(G_PLAKOR* g, const double from[3], const double to[3], int colour);

}  // namespace plk
