// The draw widgets' and pictures' toolkit operations in builds without X: none of them is
// reached (qqInitWidgets reports the missing toolkit first); they exist for the linker only.
#include "widgets/widget_toolkit_draw.hpp"

namespace plk {

ToolkitHandle tk_make_draw(WidgetLayer*, const DrawSpec&, ToolkitHandle* outer) {
  *outer = nullptr;
  return nullptr;
}
unsigned long tk_window(ToolkitHandle) { return 0; }
ToolkitHandle tk_window_widget(WidgetLayer*, unsigned long) { return nullptr; }
void tk_scroll_bar_set(ToolkitHandle, bool, int) {}
void tk_warp_pointer(WidgetLayer*, ToolkitHandle, int, int) {}
bool tk_query_pointer(WidgetLayer*, ToolkitHandle, int*, int*) { return false; }
void tk_band(WidgetLayer*, ToolkitHandle, int, int, int, int, bool) {}
unsigned long tk_make_pixmap(WidgetLayer*, const unsigned char*, int, int) { return 0; }
void tk_free_pixmap(WidgetLayer*, unsigned long) {}
void tk_show_pixmap(ToolkitHandle, unsigned long, int, int) {}

}  // namespace plk
