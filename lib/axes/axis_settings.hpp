// Per-axis settings seen from the routines that draw one axis with another axis's settings.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Exchanges every per-axis setting of axis i and axis j (1 X, 2 Y, 3 Z) for the pairs of two
// different axes; any other pair does nothing. A second call with the same pair restores.
void swapxy(G_PLAKOR* g, int i, int j);

}  // namespace plk
