// What the window settings ask of the dialog layer, until the dialog layer is part of the
// library: no dialog exists, so no widget has a window.
#pragma once
#include "core/gate.hpp"

namespace plk {

int gwgxid(G_PLAKOR* g, int id);       // the X11 window of a realised widget, or -1
int qqdcxid(G_PLAKOR* g, int window);  // the draw widget whose window this is, or 0

}  // namespace plk
