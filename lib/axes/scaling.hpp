// Automatic scaling of one axis, as the axis systems ask for it.
#pragma once
#include "core/gate.hpp"

namespace plk {

// When automatic scaling is asked for the axis (1 X, 2 Y, 3 Z; its ioptsc is 1), replaces the
// lower and upper end, the first label and the step by the scaling of the recorded range
// xminsc..xmaxsc (decimal exponents on a logarithmic axis) and sets the axis's label decimals;
// otherwise leaves them as they are.
void gscale(G_PLAKOR* g, real* a, real* e, real* orig, real* step, int axis);

}  // namespace plk
