// The depth-sort buffer of three-dimensional output on vector devices (pdsort): faces are
// collected and drawn farthest first. What the plot and the 3-D routines ask of it until the 3-D
// rendering is part of the library (depth_sort_standin.cpp).
#pragma once
#include "core/gate.hpp"

namespace plk {

// Mode 0 starts the buffer (a store for n polygons, 10000 when n is 0, while idbfmd is 1; status 1
// and warning 53 when it cannot be had) and sets idbfop; mode 1 draws the stored polygons
// farthest first, frees the store and clears idbfop. Status 0 on success.
void qqzdbf(G_PLAKOR* g, int mode, int n, int* status);

}  // namespace plk
