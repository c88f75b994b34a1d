// Sorting of real arrays (sortr1, sortr2) and the strict-monotony check of coordinate arrays.
#pragma once
#include "core/gate.hpp"

namespace plk {

// 1 with message 124 when x is not strictly monotonic in the direction its ends give (one
// element passes), else 0.
int jqqcmo(G_PLAKOR* g, const real* x, int n);

}  // namespace plk
