// What the window layer and the cursor input ask of the dialog layer, which stands above them:
// the draw widgets a plot may go into, their scroll bars and their cursor input. The dialog layer
// fills in this entry (widgets/widget_draw_entry.cpp); the functions are those of
// widgets/dialog_layer.hpp.
#pragma once
#include "core/gate.hpp"

namespace plk {

struct DrawWidgetEntry {
  int (*window_of)(G_PLAKOR* g, int id);                          // gwgxid: a widget's X11 window, or -1
  void (*scroll_values)(G_PLAKOR* g, int window, int values[6]);  // qqdsclop
  void (*cursor_input)(G_PLAKOR* g, int* x, int* y, int* n, int* window, int* mode);  // qqdcu1
};
extern const DrawWidgetEntry kDrawWidgets;

}  // namespace plk
