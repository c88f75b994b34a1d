// The z-buffer of shaded three-dimensional output: one float per pixel of the raster the plot
// is drawn into, 2.0 when empty, smaller nearer. qqzzbf is the plot's side (the bracket, image
// mode, the messages); qqzbuf the window layer's (the depth array itself).
#pragma once
#include "core/gate.hpp"

namespace plk {

// Mode 0 starts the z-buffer for the current device, 1 ends it and puts its image out, 2 resets
// the depths, 3 erases the picture under it. Status 0; 1 when it cannot be started (already in
// use, unsuitable device) or none runs at its end; 2 when no depth array exists for modes 2, 3.
void qqzzbf(G_PLAKOR* g, int mode, int* status);
// The depth array of the window layer: mode 0 allocates it (status 1 without memory, 2 when one
// exists), 1 frees it, 2 resets it, 3 erases the picture (status 2 for these without an array).
void qqzbuf(G_PLAKOR* g, int mode, int* status);

}  // namespace plk
