// Cursor input: points, lines, rectangles, polygons and keys picked in the plot window, in plot
// units or pixels (csruni). The window layer's loops do the picking, or the dialog layer's when
// the plot goes into one of its draw widgets.
#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "generated/bodies/cursor.hpp"
#include "generated/bodies/files.hpp"
#include "windows/draw_widget_entry.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

enum PositionMode { kStandard = 0, kSet = 1, kRead = 2, kGet = 3, kKeysOnly = 4 };
enum WidgetMode { kOnePoint = 1, kPoints = 2, kPath = 3, kPosition = 4, kRectangle = 5, kLine = 6, kPolygon = 7 };

// Cursor input needs a screen device; false after message 161.
bool screen_device(G_PLAKOR* g) {
  if (device_can(g, Ability::kInWindow)) return true;
  qqerror(g, 161, "Bad output device");
  return false;
}

// Pending drawing to the screen and the input cursor shape of csrtyp.
void prepare(G_PLAKOR* g) {
  call::sendbf(g);
  window_option(g, kWinInputCursor, g->icurtp);
}

// The X window of the draw widget the plot goes into, or 0 for the window layer's own window.
int widget_window(G_PLAKOR* g) {
  if (g->ixidop == 3) return kDrawWidgets.window_of(g, g->ix11id);
  if (g->ixidop != 1) return 0;
  int x = g->ix11id, y = 0, third = 0, fourth = 0, mode = 0;
  kDrawWidgets.cursor_input(g, &x, &y, &third, &fourth, &mode);
  return mode == 0 ? g->ix11id : 0;
}

int to_pixel(const G_PLAKOR* g, int v) { return g->icurun == 0 ? static_cast<int>(v * g->xscf + 0.5) : v; }
int to_plot(const G_PLAKOR* g, int v) { return g->icurun == 0 ? static_cast<int>(v / g->xscf + 0.5) : v; }

void to_plot(const G_PLAKOR* g, int* xs, int* ys, int n) {
  if (!xs || !ys) return;
  for (int i = 0; i < n; ++i) {
    xs[i] = to_plot(g, xs[i]);
    ys[i] = to_plot(g, ys[i]);
  }
}

int clamp(int v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; }

// Two corners: the window layer's loop, or the widget's with its results held to the window.
void two_corners(G_PLAKOR* g, int* x1, int* y1, int* x2, int* y2, bool line) {
  if (!screen_device(g) || !x1 || !y1 || !x2 || !y2) return;
  prepare(g);
  const int w = widget_window(g);
  if (w != 0) {
    // The widget takes the two corners as arrays of two points.
    int xs[2] = {*x1, *x2}, ys[2] = {*y1, *y2};
    int mode = line ? kLine : kRectangle, n = 2, fourth = w;
    kDrawWidgets.cursor_input(g, xs, ys, &n, &fourth, &mode);
    *x1 = xs[0], *y1 = ys[0], *x2 = xs[1], *y2 = ys[1];
    *x1 = clamp(*x1, g->nwwind - 1);
    *x2 = clamp(*x2, g->nwwind - 1);
    *y1 = clamp(*y1, g->nhwind - 1);
    *y2 = clamp(*y2, g->nhwind - 1);
  } else if (line) {
    qqwcu6(g, x1, y1, x2, y2);
  } else {
    qqwcu5(g, x1, y1, x2, y2);
  }
  *x1 = to_plot(g, *x1);
  *y1 = to_plot(g, *y1);
  *x2 = to_plot(g, *x2);
  *y2 = to_plot(g, *y2);
}

using ListLoop = void (*)(G_PLAKOR*, int*, int*, int, int*, int*);

// A list of points: the window layer's loop of its kind, or the widget's in the same mode.
void point_list(G_PLAKOR* g, int* xs, int* ys, int nmax, int* n, int* iret, ListLoop loop, int widget_mode) {
  if (!n || !iret) return;
  *n = 0;
  *iret = 0;
  if (!screen_device(g) || !xs || !ys || nmax < 0) return;
  prepare(g);
  const int w = widget_window(g);
  if (w != 0) {
    int third = nmax, fourth = w, mode = widget_mode;
    kDrawWidgets.cursor_input(g, xs, ys, &third, &fourth, &mode);
    *n = fourth < 0 ? 0 : fourth > nmax ? nmax : fourth;
    *iret = mode;
  } else {
    loop(g, xs, ys, nmax, n, iret);
  }
  to_plot(g, xs, ys, *n);
}

}  // namespace

int csrpos(G_PLAKOR* g, int* ix, int* iy) {
  if (!screen_device(g) || !ix || !iy) return -1;
  int mode = g->icurps;
  if (mode == kStandard || mode == kRead) prepare(g);
  const int px = to_pixel(g, *ix), py = to_pixel(g, *iy);
  int x = px, y = py, code = 0;
  const int w = widget_window(g);
  if (w != 0) {
    int third = mode, fourth = w, widget = kPosition;
    kDrawWidgets.cursor_input(g, &x, &y, &third, &fourth, &widget);
    code = fourth;
  } else {
    qqwcu4(g, &x, &y, &code, &mode);
  }
  // An unmoved cursor gives the values back as they were (no rounding drift).
  if (x != px || y != py) {
    *ix = to_plot(g, x);
    *iy = to_plot(g, y);
  }
  return code;
}

int csrkey(G_PLAKOR* g) {
  if (!screen_device(g)) return -1;
  int x = 0, y = 0, code = 0, mode = kKeysOnly;
  const int w = widget_window(g);
  if (w != 0) {
    int third = kKeysOnly, fourth = w, widget = kPosition;
    kDrawWidgets.cursor_input(g, &x, &y, &third, &fourth, &widget);
    return fourth;
  }
  qqwcu4(g, &x, &y, &code, &mode);
  return code < 0 ? 0 : code;
}

void csrpt1(G_PLAKOR* g, int* ix, int* iy) {
  if (!screen_device(g) || !ix || !iy) return;
  prepare(g);
  int x = to_pixel(g, *ix), y = to_pixel(g, *iy);
  const int w = widget_window(g);
  if (w != 0) {
    int third = 0, fourth = w, mode = kOnePoint;
    kDrawWidgets.cursor_input(g, &x, &y, &third, &fourth, &mode);
  } else {
    qqwcu3(g, &x, &y);
  }
  *ix = to_plot(g, x);
  *iy = to_plot(g, y);
}

void csrlin(G_PLAKOR* g, int* ix1, int* iy1, int* ix2, int* iy2) { two_corners(g, ix1, iy1, ix2, iy2, true); }
void csrrec(G_PLAKOR* g, int* ix1, int* iy1, int* ix2, int* iy2) { two_corners(g, ix1, iy1, ix2, iy2, false); }

void csrpts(G_PLAKOR* g, int* ixray, int* iyray, int nmax, int* n, int* iret) {
  point_list(g, ixray, iyray, nmax, n, iret, qqwcu1, kPoints);
}
void csrmov(G_PLAKOR* g, int* ixray, int* iyray, int nmax, int* n, int* iret) {
  point_list(g, ixray, iyray, nmax, n, iret, qqwcu2, kPath);
}
void csrpol(G_PLAKOR* g, int* ixray, int* iyray, int nmax, int* n, int* iret) {
  point_list(g, ixray, iyray, nmax, n, iret, qqwcu7, kPolygon);
}

void setcsr(G_PLAKOR* g, const char* copt) {
  const int k = jqqind(g, "CROS+ARRO+VARR", 3, copt ? copt : "");
  if (k == 0 || !screen_device(g)) return;
  call::sendbf(g);
  window_option(g, kWinCursorShape, k);
}

}  // namespace plk
