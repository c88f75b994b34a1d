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
  unsigned long picture;  // the form's background pixmap, 0 none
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
  bool fitText;             // text field: the height, or taller when the font's text needs it
  int textCallbacks;        // text field: 1 activate, 2 value changed (bits)
  int orientation;          // separator: 1 vertical, 2 horizontal
  int separatorType;
  int visibleItems;         // scrolled list
  TkCallback callback;
};
ToolkitHandle tk_create(WidgetLayer* w, const WidgetSpec& spec);
// The index a widget keeps for the layer (its entry, or a table cell), so that a callback finds
// it at once; -1 when none was given.
void tk_bind(ToolkitHandle h, int index);
int tk_bound(ToolkitHandle h);
int tk_height(ToolkitHandle h);
void tk_set_label(WidgetLayer* w, ToolkitHandle h, const char* text, bool render, bool keepSize);
void tk_set_toggle(WidgetLayer* w, ToolkitHandle h, int set);
// True when the toolkit's text fields hold UTF-8 (the process's character type is UTF-8); else
// they hold one byte per character.
bool tk_fields_utf8();
char* tk_get_text(ToolkitHandle h);  // a text field's text, freed with tk_free
void tk_set_text(WidgetLayer* w, ToolkitHandle h, const char* text);
void tk_free(void* p);
void tk_list_delete_first(ToolkitHandle h);
void tk_list_append(WidgetLayer* w, ToolkitHandle h, const char* text, bool render, int position);
void tk_set_status(ToolkitHandle h, int status);  // 0 active, 1 inactive, 2 invisible
void tk_release(WidgetLayer* w);                  // fonts and lists at the record's end

// ---- lists, radio boxes, scales and progress bars (motif_value_widgets.cpp) ----------------
enum class TkList { kPlain, kScrolled, kScrolledConstant, kDropping };
struct ListSpec {
  TkList kind;
  ToolkitHandle parent;
  int x, y, width, height;     // -1: not given
  const char* const* items;    // texts for the toolkit (UTF-8 when render)
  int count, selected;         // selected 1-based, 0 none
  bool render;
  int dropWidth;               // pixels of a dropping list's popup, 0 the toolkit's
  bool fitText;                // dropping list: the height, or taller when the font's text needs it
};
ToolkitHandle tk_make_list(WidgetLayer* w, const ListSpec& spec);
void tk_set_height(ToolkitHandle h, int height);
void tk_list_select(WidgetLayer* w, ToolkitHandle h, bool dropping, int selected);
// All items of a list or dropping list replaced by `count` new ones (none for 0).
void tk_list_set_items(WidgetLayer* w, ToolkitHandle h, const char* const* items, int count, bool render);
// A radio box and its toggle buttons (positions relative to the box).
ToolkitHandle tk_make_radio_box(WidgetLayer* w, ToolkitHandle parent, int x, int y, int width, int height,
                                bool horizontal);
ToolkitHandle tk_make_radio_toggle(WidgetLayer* w, ToolkitHandle box, const char* text, bool render, int x, int y,
                                   int width, int height, bool set);
struct ScaleSpec {
  ToolkitHandle parent;
  int x, y, width, height;     // -1: not given
  int decimals, minimum, maximum, value;
  bool vertical, showValue;
  const char* title;           // null: none
  bool render;
};
ToolkitHandle tk_make_scale(WidgetLayer* w, const ScaleSpec& spec);
void tk_scale_set(ToolkitHandle h, int value);
void tk_scale_range(ToolkitHandle h, int* decimals, int* minimum, int* maximum);
// A progress bar's drawing area; its bar colour's pixel in *barPixel.
ToolkitHandle tk_make_bar_area(WidgetLayer* w, ToolkitHandle parent, int x, int y, int width, int height,
                               bool frame, bool background, unsigned long* barPixel);
bool tk_window_size(WidgetLayer* w, ToolkitHandle h, int* width, int* height);  // false unrealised
// One picture of a bar: the background (when asked), filled rectangles [x1, x2] x [y1, y2] in the
// bar colour, and a text centred on the area (null: none).
struct BarRect {
  int x1, y1, x2, y2;
};
void tk_paint_bar(WidgetLayer* w, ToolkitHandle h, bool background, unsigned long pixel, const BarRect* rects, int n,
                  const char* text);

// ---- file widgets and pulldown menus (motif_menus.cpp) -------------------------------------
// What a menu button calls when picked: nothing (a cascade that opens a pane), the common user
// call of its entry, or the file selection box of the file widget after it.
enum class TkMenuCall { kNone, kActivate, kFile };
ToolkitHandle tk_make_pane(WidgetLayer* w, ToolkitHandle parent);  // a pulldown pane
// A cascade button in a menu bar or pane, named (and so labelled) by `name`, opening `pane`
// (null: none); a mnemonic of 0 is none.
ToolkitHandle tk_make_cascade(WidgetLayer* w, ToolkitHandle parent, const char* name, ToolkitHandle pane, int mnemonic,
                              TkMenuCall call);
ToolkitHandle tk_make_menu_entry(WidgetLayer* w, ToolkitHandle pane, const char* name, int mnemonic, TkMenuCall call);
// A menu button shows the pixmap instead of its name (nothing for a pixmap of 0).
void tk_label_pixmap(ToolkitHandle h, unsigned long pixmap);
// The modal file selection box of a level, starting from the mask and (unless empty) the file;
// texts for the toolkit. Its OK reaches on_file_chosen, its Cancel on_file_cancel.
void tk_open_file_box(WidgetLayer* w, int level, const char* title, const char* mask, const char* file, bool render);
void tk_close_file_box(WidgetLayer* w);
void tk_insertion_to_end(ToolkitHandle h);  // a text field's insertion cursor after its text

// ---- table widgets (motif_tables.cpp) --------------------------------------------------------
struct TableAreaSpec {
  ToolkitHandle parent;
  int x, y;
  int viewWidth, viewHeight, fullWidth, fullHeight;
  int scrollKind;  // 0 none, 2 scroll bars as needed, 3 static ones
  bool frame;
};
// The drawing area that holds the cells (in a scrolled window unless scrollKind is 0); the
// window in *window (the area itself when not scrolled), the area's background in *background.
ToolkitHandle tk_make_table_area(WidgetLayer* w, const TableAreaSpec& spec, ToolkitHandle* window,
                                 unsigned long* background);
struct CellSpec {
  int x, y, width, height;
  bool editable;
  unsigned long background;
  bool foregroundSet;
  unsigned long foreground;
};
ToolkitHandle tk_make_cell(WidgetLayer* w, ToolkitHandle area, const CellSpec& spec);
void tk_cell_editable(ToolkitHandle h, bool editable);
void tk_cursor_visible(WidgetLayer* w, ToolkitHandle h, bool visible);
int tk_insertion(ToolkitHandle h);
void tk_set_insertion(ToolkitHandle h, int position);
// Pixel widths of a text and of one blank in the widget font (the default font of the screen
// without one; the render table for a UTF-8 text with render); 0 when no font can be had.
void tk_text_widths(WidgetLayer* w, const char* text, bool render, int* textWidth, int* blankWidth);
unsigned long tk_white(WidgetLayer* w);
unsigned long tk_black(WidgetLayer* w);
struct GridLine {
  int x1, y1, x2, y2;
};
void tk_draw_grid(WidgetLayer* w, ToolkitHandle area, const GridLine* lines, int n);
ToolkitHandle tk_parent(ToolkitHandle h);

}  // namespace plk
