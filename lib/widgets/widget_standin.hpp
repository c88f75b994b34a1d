// What the window settings ask of the dialog layer, until the dialog layer is part of the
// library: no dialog exists, so no widget has a window.
#pragma once
#include "core/gate.hpp"

namespace plk {

int gwgxid(G_PLAKOR* g, int id);       // the X11 window of a realised widget, or -1
int qqdcxid(G_PLAKOR* g, int window);  // the draw widget whose window this is, or 0
// The scroll bars of the draw widget whose window this is: horizontal value, minimum, maximum,
// vertical value, minimum, maximum (0, 0, 100 each for any other window).
void qqdsclop(G_PLAKOR* g, int window, int values[6]);
// Cursor input in a draw widget: mode 0 asks whether `x[0]` is a draw widget's window (mode
// stays 0) or not (mode 1); modes 1-7 run the input there (see the cursor routines).
void qqdcu1(G_PLAKOR* g, int* x, int* y, int* third, int* fourth, int* mode);

}  // namespace plk
