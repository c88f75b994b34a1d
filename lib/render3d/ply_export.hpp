// The export of three-dimensional objects as a PLY file. What the plot asks of it until the 3-D
// rendering is part of the library (ply_export_standin.cpp).
#pragma once
#include "core/gate.hpp"

namespace plk {

// Ends the export; mode 1 discards the collected triangles without writing a file. Status 0 on
// success.
void qqply2(G_PLAKOR* g, const char* file, const char* object, int mode, int* status);

}  // namespace plk
