// The fonts, colours and stand-alone dialogs of builds without X: never reached (qqInitWidgets
// reports every widget routine there); they exist for the linker only.
#include "widgets/widget_toolkit_dialogs.hpp"

namespace plk {

void tk_user_font(WidgetLayer*, const char*) {}
bool tk_alloc_colour(WidgetLayer*, int, int, int, WidgetColour*) { return false; }
void tk_set_widget_colour(WidgetLayer*, ToolkitHandle, unsigned long, bool) {}
void tk_release_fonts(WidgetLayer*) {}
void tk_run_dialog(WidgetLayer* w, const DialogSpec&) { w->dialogDone = 1; }
void tk_message_box(WidgetLayer* w, ToolkitHandle, const char*, const char*, bool) { w->msgboxDone = 1; }

}  // namespace plk
