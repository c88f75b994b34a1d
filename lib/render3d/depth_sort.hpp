// What the three-dimensional routines and the end of a plot ask of the rendering back end's
// depth-sort buffer (pdsort): its start and its end.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Mode 0 starts the buffer (a store for n polygons, 10000 when n is 0, while idbfmd is 1; status 1
// and warning 53 when it cannot be had) and sets idbfop; mode 1 draws the stored polygons
// farthest first, frees the store and clears idbfop. Status 0 on success.
void qqzdbf(G_PLAKOR* g, int mode, int n, int* status);

}  // namespace plk
