// What the widget layer asks of its toolkit: the display, the level's windows, widgets made from
// a neutral description, their texts and states, and the event loop. Motif implements it
// (motif_*.cpp) where X is built; headless_widget_toolkit.cpp is the toolkit of builds without
// X, where no widget routine gets past the record (each reports that the layer is absent).
#pragma once
#include "widgets/widget_layer.hpp"

namespace plk {

bool tk_present();
// Opens the display and the application context; ends the process with its error line when the
// display cannot be opened.
void tk_start(WidgetLayer* w);
void tk_load_font(WidgetLayer* w);  // the widget font; sets lineHeight and charWidth
void tk_screen_size(WidgetLayer* w, int* width, int* height);

// A level's shell, main window, menu bar, frame and form; the form's handle, null on failure.
struct LevelSpec {
  int level;              // 0-based
  const char* title;      // shell name and window title (8-bit text for the toolkit)
  int x, y;               // origin
  int width, height;      // -1: from the contents
  bool fixed;             // minimum and maximum size are the size
  bool closeIsOk;         // the window manager's close acts as OK
  bool scroll;
  int scrollWidth, scrollHeight;
};
ToolkitHandle tk_make_level(WidgetLayer* w, const LevelSpec& spec);
void tk_place_form(WidgetLayer* w, ToolkitHandle form, int x, int y, int width, int height);
void tk_realise(WidgetLayer* w, int level);
void tk_unrealise(WidgetLayer* w, int level);
void tk_fix_shell_size(WidgetLayer* w, int level);
void tk_focus(WidgetLayer* w, ToolkitHandle h);
void tk_wait_event(WidgetLayer* w);      // waits for one event and dispatches it
void tk_dispatch_pending(WidgetLayer* w);
void tk_sync(WidgetLayer* w);
// The window-manager functions of the level's shell from wmMenu, wmMaximize, wmMinimize, wmClose.
void tk_wm_functions(WidgetLayer* w, int level);
void tk_help_box(WidgetLayer* w, ToolkitHandle button, const char* title, const char* message);

enum class TkClass { kLabel, kToggle, kPushButton, kTextField, kSeparator, kScrolledList };
enum class TkCallback { kNone, kToggle, kPush, kCommand, kOk, kQuit, kText };
struct WidgetSpec {
  TkClass cls;
  const char* name;
  ToolkitHandle parent;
  int x, y, width, height;  // -1: not given
  const char* text;         // label or field text for the toolkit (UTF-8 when render)
  bool render;
  int alignment;            // -1 none; 0 beginning, 1 centre, 2 end
  int set;                  // toggle: initial state
  int marginHeight, marginWidth;  // -1 toolkit default
  bool tabGroup, returnActivates, noBorder;
  int maxLength;            // text field: 0 none
  bool readOnly;
  int textCallbacks;        // text field: 1 activate, 2 value changed (bits)
  int orientation;          // separator: 1 vertical, 2 horizontal
  int separatorType;
  int visibleItems;         // scrolled list
  TkCallback callback;
};
ToolkitHandle tk_create(WidgetLayer* w, const WidgetSpec& spec);
int tk_height(ToolkitHandle h);
void tk_set_label(WidgetLayer* w, ToolkitHandle h, const char* text, bool render, bool keepSize);
void tk_set_toggle(WidgetLayer* w, ToolkitHandle h, int set);
char* tk_get_text(ToolkitHandle h);  // a text field's text, freed with tk_free
void tk_set_text(WidgetLayer* w, ToolkitHandle h, const char* text);
void tk_free(void* p);
void tk_list_delete_first(ToolkitHandle h);
void tk_list_append(WidgetLayer* w, ToolkitHandle h, const char* text, bool render, int position);
void tk_set_status(ToolkitHandle h, int status);  // 0 active, 1 inactive, 2 invisible
void tk_release(WidgetLayer* w);                  // fonts and lists at the record's end

}  // namespace plk
