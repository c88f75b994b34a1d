// What the end of a plot asks of the 3-D, raster and font subsystems. Each is called only while
// its work is active.
#pragma once
#include "core/gate.hpp"
#include "render3d/depth_sort.hpp"  // qqzdbf mode 1 draws and frees the depth sort

namespace plk {

void qqzzbf(G_PLAKOR* g, int mode, int* status);         // mode 1: ends z-buffer drawing
void qqalpha(G_PLAKOR* g, int mode);                     // mode 2: ends a transparency block
void qqply2(G_PLAKOR* g, const char* file, const char* object, int mode, int* status);  // 1: discard
void imgfin(G_PLAKOR* g);                                // ends image mode
void qqttf3(G_PLAKOR* g);                                // frees the TrueType font state

}  // namespace plk
