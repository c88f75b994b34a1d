// The widget font and colours on Motif: a named font becomes a render table (ISO 10646 fonts)
// or a font list whose X font stays in the record's font table, measured on ten capital X
// letters; colours are allocated in the default colormap.
#include <X11/Xlib.h>
#include <Xm/Xm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "widgets/motif_support.hpp"
#include "widgets/widget_toolkit_dialogs.hpp"

namespace plk {

namespace {

constexpr int kFontStep = 10;

void use_font_list(WidgetLayer* w, int row) {
  w->currentFont = w->fontTable[row].font;
  std::snprintf(w->fontTag, sizeof w->fontTag, "NewFont%d", row);
  if (w->fontList) XmFontListFree(static_cast<XmFontList>(w->fontList));
  w->fontList = XmFontListCreate(static_cast<XFontStruct*>(w->currentFont), w->fontTag);
}

void load_render_table(WidgetLayer* w, const char* name) {
  std::strcpy(w->fontTag, "NewRend1");
  Args a;
  a.set(XmNfontName, reinterpret_cast<XtArgVal>(name));
  a.set(XmNfontType, XmFONT_IS_FONT);
  // Any widget of the display will do: the hidden base shell exists whether a level is open or not.
  XmRendition r = XmRenditionCreate(as_widget(w->baseShell), const_cast<char*>("NewRend1"), a.a, a.n);
  if (w->renderTable) XmRenderTableFree(static_cast<XmRenderTable>(w->renderTable));
  w->renderTable = XmRenderTableAddRenditions(nullptr, &r, 1, XmMERGE_REPLACE);
  XmRenditionFree(r);
  measure(w, static_cast<XmRenderTable>(w->renderTable), true);
  w->renderFont = 1;
  w->currentFont = nullptr;  // no font structure while the render table is in use
}

}  // namespace

void tk_user_font(WidgetLayer* w, const char* name) {
  w->renderFont = 0;
  if (std::strstr(name, "10646-1")) {
    load_render_table(w, name);
    return;
  }
  int row = -1;
  for (int i = 0; i < w->fontCount; ++i)
    if (std::strcmp(w->fontTable[i].name, name) == 0) row = i;
  if (row < 0) {
    if (w->fontCount >= w->fontCapacity) {
      const int capacity = w->fontCapacity + kFontStep;
      const bool grown = w->fontCapacity == 0 ? w->fontTable.allocate_zeroed(kFontStep)
                                              : w->fontTable.resize(static_cast<std::uint64_t>(capacity));
      if (!grown) {
        qqShowError("Too many fonts", "swgfnt");
        return;
      }
      w->fontCapacity = capacity;
    }
    XFontStruct* font = XLoadQueryFont(display_of(w), name);
    if (!font) {
      qqShowError("Font cannot be loaded", name);
      return;
    }
    char* copy = static_cast<char*>(std::malloc(std::strlen(name) + 1));
    if (!copy) {
      XFreeFont(display_of(w), font);
      qqShowError("Not enough memory", w->routineName);
      return;
    }
    std::strcpy(copy, name);
    row = w->fontCount++;
    w->fontTable[row] = FontRow{font, copy};
  }
  use_font_list(w, row);
  measure(w, static_cast<XmFontList>(w->fontList));
}

bool tk_alloc_colour(WidgetLayer* w, int red, int green, int blue, WidgetColour* out) {
  Display* d = display_of(w);
  XColor c{};
  c.flags = DoRed | DoGreen | DoBlue;
  c.red = static_cast<unsigned short>(red * 257);
  c.green = static_cast<unsigned short>(green * 257);
  c.blue = static_cast<unsigned short>(blue * 257);
  const unsigned short asked[] = {c.red, c.green, c.blue};
  if (!XAllocColor(d, DefaultColormap(d, DefaultScreen(d)), &c)) return false;
  // The record keeps the components asked for; the pixel is the server's nearest.
  *out = WidgetColour{c.pixel, asked[0], asked[1], asked[2], static_cast<char>(c.flags)};
  return true;
}

void tk_set_widget_colour(WidgetLayer* w, ToolkitHandle h, unsigned long pixel, bool background) {
  XtVaSetValues(as_widget(h), background ? XmNbackground : XmNforeground, pixel, nullptr);
  XSync(display_of(w), False);
}

void tk_release_fonts(WidgetLayer* w) {
  for (int i = 0; i < w->fontCount; ++i) {
    if (w->display) XFreeFont(display_of(w), static_cast<XFontStruct*>(w->fontTable[i].font));
    std::free(w->fontTable[i].name);
  }
  w->fontCount = 0;
  if (w->renderTable) XmRenderTableFree(static_cast<XmRenderTable>(w->renderTable));
  w->renderTable = nullptr;
  if (w->currentFont != w->standardFont) w->currentFont = nullptr;
}

}  // namespace plk
