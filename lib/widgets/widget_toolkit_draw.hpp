// What the draw widgets and the picture widgets ask of the toolkit besides widget_toolkit.hpp:
// drawing areas (scrolled or not) whose events come back as neutral DrawEvents, the pointer and
// the rubber band in their windows, and pixmaps made from RGB pictures.
#pragma once
#include "widgets/widget_layer.hpp"

namespace plk {

struct DrawSpec {
  ToolkitHandle parent;
  int x, y, width, height;          // -1: not given
  const ScrollRecord* bars;         // null: no scroll bars
  bool frame;                       // a border of one pixel
  bool background;                  // backgroundPixel is the area's background
  unsigned long backgroundPixel;
  G_PLAKOR* g;                      // handed back with every event
};
// The drawing area (the entry's handle); *outer is the widget to place (the scrolled window, or
// the area itself).
ToolkitHandle tk_make_draw(WidgetLayer* w, const DrawSpec& spec, ToolkitHandle* outer);
unsigned long tk_window(ToolkitHandle h);  // the X window of a realised widget, else 0
ToolkitHandle tk_window_widget(WidgetLayer* w, unsigned long window);  // the widget of an X window, or null

// An event of a drawing area in window pixels; key: the code of a key press (-1000: the key gives
// no single character).
enum class DrawEventKind { kExpose, kPress, kRelease, kMotion, kKey };
constexpr int kNoKeyCode = -1000;
struct DrawEvent {
  DrawEventKind kind;
  int button, x, y, key;
};
// The neutral side (widget_draw.cpp): an event of the drawing area h, and a scroll bar of the
// scrolled window around the drawing area `area` moved to value.
void on_draw_event(G_PLAKOR* g, ToolkitHandle h, const DrawEvent& e);
void on_draw_scroll(G_PLAKOR* g, ToolkitHandle area, bool horizontal, int value);
// The scroll position of draw widget entry i for gwgscl (the vertical bar or the horizontal):
// false when the entry is no draw widget; 0 without scroll bars.
bool draw_scroll_value(WidgetLayer* w, int i, bool vertical, int* value);
// swgscl on a draw widget: the bar's value held to its range and the pictures copied again.
void set_draw_scroll(G_PLAKOR* g, WidgetLayer* w, int i, bool vertical, double value);
void tk_scroll_bar_set(ToolkitHandle area, bool vertical, int value);  // the bar of a scrolled area

void tk_warp_pointer(WidgetLayer* w, ToolkitHandle h, int x, int y);
bool tk_query_pointer(WidgetLayer* w, ToolkitHandle h, int* x, int* y);
// The rubber band between two window pixels, drawn by inverting (twice erases it), then flushed.
void tk_band(WidgetLayer* w, ToolkitHandle h, int x1, int y1, int x2, int y2, bool line);

// A pixmap of the screen's depth from an RGB picture (top row first, rows unpadded); 0 when none
// can be made.
unsigned long tk_make_pixmap(WidgetLayer* w, const unsigned char* rgb, int width, int height);
void tk_free_pixmap(WidgetLayer* w, unsigned long pixmap);
// A label or push button shows the pixmap instead of its text, at the given size.
void tk_show_pixmap(ToolkitHandle h, unsigned long pixmap, int width, int height);

}  // namespace plk
