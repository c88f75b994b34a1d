// What the Motif side of the widget layer shares between its files: the record's toolkit
// handles, a bounded resource list, compound strings in the font's tag and the measuring of the
// widget font.
#pragma once
#include <Xm/Xm.h>

#include "widgets/widget_layer.hpp"

namespace plk {

inline Display* display_of(WidgetLayer* w) { return static_cast<Display*>(w->display); }
inline XtAppContext app_of(WidgetLayer* w) { return static_cast<XtAppContext>(w->appContext); }
inline Widget as_widget(ToolkitHandle h) { return static_cast<Widget>(h); }
inline WidgetLayer* layer_of(XtPointer client) { return static_cast<WidgetLayer*>(client); }

// A list of at most 29 resources; more is the overflow line, the last slot overwritten.
struct Args {
  Arg a[30];
  Cardinal n = 0;
  void set(const char* name, XtArgVal value) {
    XtSetArg(a[n], const_cast<char*>(name), value);
    if (n < 29) ++n;
    else qqShowError("Internal overflow in Args", " ");
  }
};

// A compound string in the tag of the font in use: UTF-8 for a render table, else 8-bit text
// whose line breaks become separators.
inline XmString compound(WidgetLayer* w, const char* text, bool render) {
  if (render) return XmStringGenerate(const_cast<char*>(text ? text : ""), w->fontTag, XmCHARSET_TEXT, nullptr);
  return XmStringCreateLtoR(const_cast<char*>(text ? text : ""), w->fontTag);
}

// lineHeight and charWidth from ten capital X letters in the font list or render table.
inline void measure(WidgetLayer* w, XmFontList list, bool render = false) {
  XmString s = compound(w, "XXXXXXXXXX", render);
  w->lineHeight = static_cast<std::uint16_t>(XmStringHeight(list, s));
  w->charWidth = static_cast<std::uint16_t>(XmStringWidth(list, s)) / 10;
  XmStringFree(s);
}

}  // namespace plk
