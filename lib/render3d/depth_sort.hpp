// The depth-sort buffer of three-dimensional output on vector devices: faces are collected and
// drawn farthest first. What the plot asks of it until the 3-D rendering is part of the library
// (depth_sort_standin.cpp).
#pragma once
#include "core/gate.hpp"

namespace plk {

// Mode 0 starts the buffer for n polygons; mode 1 sorts and draws them and frees the buffer.
// Status 0, or 1 when the buffer cannot be started.
void qqzdbf(G_PLAKOR* g, int mode, int n, int* status);

}  // namespace plk
