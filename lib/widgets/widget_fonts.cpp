// The widget font and colours: swgfnt chooses the font of the widgets made afterwards (applied
// at once when the toolkit runs, else at the next main widget), swgclr the colours of a class
// of widgets made afterwards, swgbgd and swgfgd the colours of one existing widget.
#include <cstdio>
#include <cstring>

#include "generated/bodies/widget_fonts.hpp"
#include "widgets/widget_layer.hpp"
#include "widgets/widget_toolkit.hpp"
#include "widgets/widget_toolkit_dialogs.hpp"

namespace plk {

namespace {

constexpr const char* kStandardName = "STANDARD";
constexpr int kFontNameLength = 131;

// A colour value of the interface as 0..255; false when it lies outside 0..1 (with the
// single-precision tolerance), after the line under the routine's name.
bool colour_levels(double red, double green, double blue, int* out, const char* routine) {
  const double v[] = {red, green, blue};
  for (double x : v)
    if (!(x >= -1.0e-5f && x <= 1.0f + 1.0e-5f)) {
      qqShowError("Not allowed parameter", routine);
      return false;
    }
  for (int i = 0; i < 3; ++i) {
    const int n = static_cast<int>(v[i] * 255.0 + 0.5);
    out[i] = n < 0 ? 0 : n > 255 ? 255 : n;
  }
  return true;
}

void qqsbfgd(G_PLAKOR* g, const int* rgb, int cls) {
  WidgetLayer* w = qqInitWidgets(g, "swgclr");
  if (!w) return;
  start_toolkit(w);
  if (cls == 5) {
    for (std::uint8_t& f : w->colourSet) f = 0;
    return;
  }
  WidgetColour c{};
  if (tk_alloc_colour(w, rgb[0], rgb[1], rgb[2], &c)) {
    w->widgetColours[cls] = c;
    w->colourSet[cls] = 1;
  }
}

// One widget's background or foreground (swgbgd, swgfgd).
void set_one_colour(G_PLAKOR* g, int id, double red, double green, double blue, bool background) {
  const char* routine = background ? "swgbgd" : "swgfgd";
  int rgb[3];
  if (!colour_levels(red, green, blue, rgb, routine)) return;
  WidgetLayer* w = qqInitWidgets(g, routine);
  if (!w || qqCheckLevel(w)) return;
  const int i = index_of(id);
  if (qqCheckID(w, i) || w->widgetTable[i].status == 1) return;
  start_toolkit(w);
  WidgetColour c{};
  if (w->widgetHandles[i] && tk_alloc_colour(w, rgb[0], rgb[1], rgb[2], &c))
    tk_set_widget_colour(w, w->widgetHandles[i], c.pixel, background);
}

}  // namespace

void start_toolkit(WidgetLayer* w) {
  if (!w->toolkitPending) return;
  w->toolkitPending = 0;
  tk_start(w);
}

void apply_widget_font(WidgetLayer* w) {
  if (w->userFontSet) tk_user_font(w, w->fontName);
  // A font that never loaded leaves nothing measured: the standard font sizes the widgets then.
  if (!w->userFontSet || w->lineHeight == 0) tk_load_font(w);
}

void swgfnt(G_PLAKOR* g, const char* cfnt, int nsize) {
  WidgetLayer* w = qqInitWidgets(g, "swgfnt");
  if (!w) return;
  const char* name = cfnt ? cfnt : "";
  const bool running = w->started == 1 && !w->toolkitPending;
  if (std::strcmp(name, kStandardName) == 0) {
    if (running) tk_load_font(w);
    w->userFontSet = 0;
    return;
  }
  std::snprintf(w->fontName, kFontNameLength + 1, "%s", name);
  if (running) tk_user_font(w, name);  // the whole name, however long
  w->fontSize = nsize;
  w->userFontSet = 1;
}

void swgclr(G_PLAKOR* g, real xr, real xg, real xb, const char* copt) {
  const int cls = jwgind("BACK+FORE+SCRO+LTEX+PBAR+RESE", 6, copt, "swgclr");
  if (cls == 0) return;
  int rgb[3] = {0, 0, 0};
  if (cls != 6 && !colour_levels(xr, xg, xb, rgb, "swgclr")) return;
  qqsbfgd(g, rgb, cls - 1);
}

void swgbgd(G_PLAKOR* g, int id, real xr, real xg, real xb) { set_one_colour(g, id, xr, xg, xb, true); }
void swgfgd(G_PLAKOR* g, int id, real xr, real xg, real xb) { set_one_colour(g, id, xr, xg, xb, false); }

}  // namespace plk
