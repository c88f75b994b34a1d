// What the fonts, the colours and the stand-alone dialogs ask of the widget toolkit, beside
// widgets/widget_toolkit.hpp: loading and measuring a named font, allocating colours, and the
// dialogs that build their own shells and run their own loops until answered.
#pragma once
#include "widgets/widget_layer.hpp"

namespace plk {

// The neutral side's steps that the fonts, colours and dialogs share with the tree.
void start_toolkit(WidgetLayer* w);      // opens the display once, before or without a tree
void apply_widget_font(WidgetLayer* w);  // the chosen font (user or standard), measured

// ---- fonts and colours -----------------------------------------------------------------------
// Loads the named font (a render table for ISO 10646 fonts, else a font list kept in fontTable)
// and measures it into lineHeight and charWidth; a font that does not load keeps the measures.
void tk_user_font(WidgetLayer* w, const char* name);
// The colour of 0..255 components in the default colormap; false when the server refuses it.
bool tk_alloc_colour(WidgetLayer* w, int red, int green, int blue, WidgetColour* out);
// The background (or foreground) pixel of one existing widget, flushed to the server.
void tk_set_widget_colour(WidgetLayer* w, ToolkitHandle h, unsigned long pixel, bool background);
void tk_release_fonts(WidgetLayer* w);  // the rows of fontTable and the render table

// ---- stand-alone dialogs ---------------------------------------------------------------------
enum class DialogKind { kMessage, kQuestion, kFile, kList, kPrompt };
struct DialogSpec {
  DialogKind kind;
  const char* title;    // shell names and window title (text for the toolkit)
  const char* message;  // message, question or label; line breaks as '\n'
  const char* text;     // initial text or file name (the bytes of the box's text field), or the
                        // entry shown (a text of the list's)
  const char* mask;     // file dialog: the file pattern, as the text field takes it
  const char* const* items;  // list dialog: its entries
  int itemCount;
  bool render;          // texts are UTF-8 for a render table
  bool save;            // file dialog: the OK button reads "Save"
};
// Shows the dialog and dispatches events until its OK or Cancel (or the window manager's close,
// taken as Cancel) ends it; the answer is left in the record's dialog fields.
void tk_run_dialog(WidgetLayer* w, const DialogSpec& spec);
// The message box of a running tree under the widget `parent`: returns once "Close" is pressed
// (or the window manager closes it); the tree's other widgets keep working meanwhile.
void tk_message_box(WidgetLayer* w, ToolkitHandle parent, const char* title, const char* message, bool render);

}  // namespace plk
