// The z-buffer of shaded three-dimensional output. What the plot asks of it until the 3-D
// rendering is part of the library (z_buffer_standin.cpp).
#pragma once
#include "core/gate.hpp"

namespace plk {

// Mode 0 starts the z-buffer for the current device, mode 1 ends it and puts its image out.
// Status 0, or 1 when it cannot be started or none runs.
void qqzzbf(G_PLAKOR* g, int mode, int* status);

}  // namespace plk
