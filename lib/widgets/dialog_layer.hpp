// What the plot asks of the dialog layer: the windows of its draw widgets, cursor input inside
// them, and the release of its record (the draw widgets are widgets/widget_draw.cpp).
#pragma once
#include "core/gate.hpp"

namespace plk {

int gwgxid(G_PLAKOR* g, int id);       // the X11 window of a realised widget, or -1
int qqdcxid(G_PLAKOR* g, int window);  // the draw widget whose window this is, or 0
// The scroll bars of the draw widget whose window this is: horizontal value, minimum, maximum,
// vertical value, minimum, maximum (0, 0, 100 each for any other window).
void qqdsclop(G_PLAKOR* g, int window, int values[6]);
// Cursor input in a draw widget, in picture pixels. Mode 0 asks whether window is a draw
// widget's window (mode stays 0) or not (mode becomes 1); modes 1 to 7 run the input of the
// cursor routine of that kind in the widget, with n the capacity (or the position mode) on entry
// and window the result on return. For a window that is no draw widget's nothing changes.
void qqdcu1(G_PLAKOR* g, int* x, int* y, int* n, int* window, int* mode);
// The release of the widget record, qqdfree, is named by its row of the field table (pwidly),
// which declares it with the other releases (generated/subrecord_release.inc).

}  // namespace plk
