// The widget toolkit of builds without X: there is none, so qqInitWidgets reports every widget
// routine and nothing below it runs. The operations exist for the linker only.
#include "widgets/widget_toolkit.hpp"

namespace plk {

// The answer is fixed at build time and needs no WidgetLayer, so it can be asked before any other
// operation here. The operations below keep no state: a setter drops its value and the matching
// getter returns a constant.
bool tk_present() { return false; }
void tk_start(WidgetLayer*) {}
void tk_load_font(WidgetLayer*) {}
// Both outputs are written, so a caller reads 0 by 0 and not an indeterminate size; neither
// pointer may be null.
void tk_screen_size(WidgetLayer*, int* width, int* height) { *width = *height = 0; }
ToolkitHandle tk_make_level(WidgetLayer*, const LevelSpec&) { return nullptr; }
void tk_place_form(WidgetLayer*, ToolkitHandle, int, int, int, int) {}
void tk_realise(WidgetLayer*, int) {}
void tk_unrealise(WidgetLayer*, int) {}
void tk_fix_shell_size(WidgetLayer*, int) {}
void tk_focus(WidgetLayer*, ToolkitHandle) {}
// Marks the innermost level as done, so a loop that waits on that flag ends after one call instead
// of spinning without events. Levels count from 1 and the array from 0: nestLevel 2 sets
// levelDone[1]. nestLevel must be at least 1, since 0 would index before the array.
void tk_wait_event(WidgetLayer* w) { w->levelDone[w->nestLevel - 1] = 1; }
void tk_dispatch_pending(WidgetLayer*) {}
void tk_sync(WidgetLayer*) {}
void tk_wm_functions(WidgetLayer*, int) {}
void tk_help_box(WidgetLayer*, ToolkitHandle, const char*, const char*) {}
ToolkitHandle tk_create(WidgetLayer*, const WidgetSpec&) { return nullptr; }
void tk_bind(ToolkitHandle, int) {}
// tk_bind drops its number, so there is none to give back; -1 stays distinct from a bound 0.
int tk_bound(ToolkitHandle) { return -1; }
int tk_height(ToolkitHandle) { return 0; }
void tk_set_label(WidgetLayer*, ToolkitHandle, const char*, bool, bool) {}
void tk_set_toggle(WidgetLayer*, ToolkitHandle, int) {}
bool tk_fields_utf8() { return false; }
char* tk_get_text(ToolkitHandle) { return nullptr; }
void tk_set_text(WidgetLayer*, ToolkitHandle, const char*) {}
// Releases nothing, which matches tk_get_text: that returns null and allocates no text.
void tk_free(void*) {}
void tk_list_delete_first(ToolkitHandle) {}
void tk_list_append(WidgetLayer*, ToolkitHandle, const char*, bool, int) {}
void tk_set_status(ToolkitHandle, int) {}
void tk_release(WidgetLayer*) {}
ToolkitHandle tk_make_list(WidgetLayer*, const ListSpec&) { return nullptr; }
void tk_set_height(ToolkitHandle, int) {}
void tk_list_select(WidgetLayer*, ToolkitHandle, bool, int) {}
void tk_list_set_items(WidgetLayer*, ToolkitHandle, const char* const*, int, bool) {}
ToolkitHandle tk_make_radio_box(WidgetLayer*, ToolkitHandle, int, int, int, int, bool) { return nullptr; }
ToolkitHandle tk_make_radio_toggle(WidgetLayer*, ToolkitHandle, const char*, bool, int, int, int, int, bool) {
  return nullptr;
}
ToolkitHandle tk_make_scale(WidgetLayer*, const ScaleSpec&) { return nullptr; }
void tk_scale_set(ToolkitHandle, int) {}
// All three outputs become 0, which makes the range empty: a caller that divides by maximum -
// minimum must check for 0 first.
void tk_scale_range(ToolkitHandle, int* decimals, int* minimum, int* maximum) { *decimals = *minimum = *maximum = 0; }
ToolkitHandle tk_make_bar_area(WidgetLayer*, ToolkitHandle, int, int, int, int, bool, bool, unsigned long*) {
  return nullptr;
}
// Unlike tk_screen_size, this leaves both outputs unwritten, so they may be read only after a true
// result.
bool tk_window_size(WidgetLayer*, ToolkitHandle, int*, int*) { return false; }
void tk_paint_bar(WidgetLayer*, ToolkitHandle, bool, unsigned long, const BarRect*, int, const char*) {}

}  // namespace plk

// File widgets, menus and tables.
namespace plk {
ToolkitHandle tk_make_pane(WidgetLayer*, ToolkitHandle) { return nullptr; }
ToolkitHandle tk_make_cascade(WidgetLayer*, ToolkitHandle, const char*, ToolkitHandle, int, TkMenuCall) { return nullptr; }
ToolkitHandle tk_make_menu_entry(WidgetLayer*, ToolkitHandle, const char*, int, TkMenuCall) { return nullptr; }
void tk_label_pixmap(ToolkitHandle, unsigned long) {}
void tk_open_file_box(WidgetLayer*, int, const char*, const char*, const char*, bool) {}
void tk_close_file_box(WidgetLayer*) {}
void tk_insertion_to_end(ToolkitHandle) {}
// Besides the null result, both outputs are cleared, so no caller is left with an indeterminate
// window handle or background pixel.
ToolkitHandle tk_make_table_area(WidgetLayer*, const TableAreaSpec&, ToolkitHandle* window, unsigned long* background) {
  *window = nullptr;
  *background = 0;
  return nullptr;
}
ToolkitHandle tk_make_cell(WidgetLayer*, ToolkitHandle, const CellSpec&) { return nullptr; }
void tk_cell_editable(ToolkitHandle, bool) {}
void tk_cursor_visible(WidgetLayer*, ToolkitHandle, bool) {}
// Stays 0 whatever tk_set_insertion or tk_insertion_to_end was given, as neither stores a
// position.
int tk_insertion(ToolkitHandle) { return 0; }
void tk_set_insertion(ToolkitHandle, int) {}
void tk_text_widths(WidgetLayer*, const char*, bool, int* textWidth, int* blankWidth) {
  *textWidth = *blankWidth = 0;
}
// Same value as tk_black, so the two pixels cannot be told apart here.
unsigned long tk_white(WidgetLayer*) { return 0; }
unsigned long tk_black(WidgetLayer*) { return 0; }
void tk_draw_grid(WidgetLayer*, ToolkitHandle, const GridLine*, int) {}
// A walk up the parents ends at its first step.
ToolkitHandle tk_parent(ToolkitHandle) { return nullptr; }
}  // namespace plk
