// The questions that device selection and sendbf put to the window layer; the window layer
// answers them (lib/raster/headless_window_layer.cpp without a display).
#pragma once
#include "core/gate.hpp"

namespace plk {

void qqwchk(int* ok);                          // 1 when an X display can be opened, else 0
void qqwsta(G_PLAKOR* g, int slot, int* status);  // 1 when window slot 1-8 is open; slot 0: always 1
void qqwsbf(G_PLAKOR* g);                      // copies pending window drawing to the screen

}  // namespace plk
