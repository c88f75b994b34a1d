// Stand-in for the curve routine of the curves subsystem, which replaces this file (and its .cpp)
// with its public `curve`: the least that linfit needs of it. The points, in user coordinates, are
// drawn inside the axis system as symbols (incm -1) or as a solid polyline (otherwise), without
// the curves' attributes, legends, gaps or interpolation modes.
#pragma once
#include "core/gate.hpp"

namespace plk {

void curve(G_PLAKOR* g, const real* x, const real* y, int n);

}  // namespace plk
