// The transparency bracket of raster output: drawing between mode 1 and mode 2 is blended with
// the alpha value onto the picture. Brackets nest by a count, so only the outermost pair acts.
// What the plot asks of it until the 3-D rendering's blending layer is part of the library
// (alpha_blending_standin.cpp).
#pragma once
#include "core/gate.hpp"

namespace plk {

void qqalpha(G_PLAKOR* g, int mode);  // 1 begins a bracket, 2 ends one

}  // namespace plk
