// What the Motif side of the widget layer shares between its files: the record's toolkit
// handles, a bounded resource list, compound strings in the font's tag and the measuring of the
// widget font.
#pragma once
#include <Xm/Xm.h>

#include <cstring>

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

// A compound string in the tag of the font in use. Under a render table the text is UTF-8: it
// goes in as text of that character set in the rendition of the font's tag (so that Motif
// turns it into the font's 16-bit characters), a line at a time with separators between;
// else it is 8-bit text whose line breaks become separators.
inline XmString compound(WidgetLayer* w, const char* text, bool render) {
  const char* t = text ? text : "";
  if (!render) return XmStringCreateLtoR(const_cast<char*>(t), w->fontTag);
  XmString all = nullptr;
  for (;;) {
    const char* end = std::strchr(t, '\n');
    const std::size_t n = end ? static_cast<std::size_t>(end - t) : std::strlen(t);
    char* line = static_cast<char*>(XtMalloc(static_cast<Cardinal>(n + 1)));
    std::memcpy(line, t, n);
    line[n] = '\0';
    XmString piece = XmStringGenerate(line, const_cast<char*>("UTF-8"), XmCHARSET_TEXT, w->fontTag);
    XtFree(line);
    all = all ? XmStringConcatAndFree(all, piece) : piece;
    if (!end) return all;
    all = XmStringConcatAndFree(all, XmStringSeparatorCreate());
    t = end + 1;
  }
}

// The font arguments of a widget (the mask's decimal digits from the ones up: its own font, the
// fonts of its text, label and button children): the render table or the font list in use,
// nothing while neither is.
inline void font_args(WidgetLayer* w, Args& a, int mask) {
  void* font = w->renderFont ? w->renderTable : w->fontList;
  if (!font) return;
  const bool table = w->renderFont != 0;
  const XtArgVal f = reinterpret_cast<XtArgVal>(font);
  if (mask % 10) a.set(table ? XmNrenderTable : XmNfontList, f);
  if (mask / 10 % 10) a.set(table ? XmNtextRenderTable : XmNtextFontList, f);
  if (mask / 100 % 10) a.set(table ? XmNlabelRenderTable : XmNlabelFontList, f);
  if (mask / 1000 % 10) a.set(table ? XmNbuttonRenderTable : XmNbuttonFontList, f);
}

// A widget that is asked to be lower than its text in its font needs is made as high as that.
void fit_text_height(Widget h, int height);

// lineHeight and charWidth from ten capital X letters in the font list or render table.
inline void measure(WidgetLayer* w, XmFontList list, bool render = false) {
  XmString s = compound(w, "XXXXXXXXXX", render);
  w->lineHeight = static_cast<std::uint16_t>(XmStringHeight(list, s));
  w->charWidth = static_cast<std::uint16_t>(XmStringWidth(list, s)) / 10;
  XmStringFree(s);
}

}  // namespace plk
