// The steps every creating routine shares: the checks and the new entry, the toolkit's
// description with the geometry, and the widget made, placed and offered the focus.
#pragma once
#include "widgets/widget_layer.hpp"
#include "widgets/widget_toolkit.hpp"

namespace plk {

// The record under the routine's name, the parent check, room for `room` entries and the new
// entry counted with its kind's data: its index, or -1 after the error line.
int begin_widget(G_PLAKOR* g, int parentId, int type, const WidgetData& data, int room, const char* routine,
                 WidgetLayer** w);
// The description of entry i under parent pi: geometry, and `height` unless the parent is a form.
WidgetSpec widget_spec(WidgetLayer* w, int pi, int i, TkClass cls, const char* name, int height);
// Makes the widget, stores its handle, advances the layout and (focus) offers it the focus.
void finish_widget(WidgetLayer* w, int pi, int i, const WidgetSpec& spec, bool focus);
// A label's text as the toolkit takes it (UTF-8 under a render-table font); freed with free.
char* toolkit_label(WidgetLayer* w, const char* text);
// True when an RGB picture of nw x nh pixels can become a pixmap (an array, sides 1 to 32767).
bool usable_picture(const void* rgb, int nw, int nh);

}  // namespace plk
