// What the window queries ask of the window layer: the size and place of the plot window, the
// screen, and the X11 identifiers of the window, the screen and the pixmap.
#pragma once
#include "core/gate.hpp"

namespace plk {

// kind 1: the plot window's size in pixels (a, b); 2: its position on the screen (a, b); any
// other kind: the screen's width, height and colour depth (a, b, c). Zeros when there is none.
void qqwscr(G_PLAKOR* g, int* a, int* b, int* c, int kind);
// The X11 identifier of the plot window (kind 0), the screen (1) or the pixmap (2); -1 for none.
int qqwxid(G_PLAKOR* g, int kind);

}  // namespace plk
