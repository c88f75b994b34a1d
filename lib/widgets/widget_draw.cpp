// Draw widgets: drawing areas inside a dialog that a plot draws into (setxid "WIDGET"), with or
// without scroll bars over a larger picture, the user's routines for button 1 and the wheel, and
// the cursor input of the plot's cursor routines run inside the widget.
#include <cmath>
#include <cstdlib>

#include "generated/bodies/widget_draw.hpp"
#include "widgets/dialog_layer.hpp"
#include "widgets/widget_creation.hpp"
#include "widgets/widget_toolkit_draw.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

// Stands in where there are no bars: wgdraw starts its entry with it, and bars_of gives it for a
// widget that is not scrolled.
constexpr ScrollRecord kNoBars = {0, 0, 100, 0, 0, 100};

// The caller of qqdcu1 passes these numbers in *mode, so they must keep their values. kQuery is
// answered at once; the others choose the branch of feed_cursor.
enum CursorMode { kQuery = 0, kOnePoint = 1, kPoints = 2, kPath = 3, kPosition = 4, kRectangle = 5, kLine = 6,
                  kPolygon = 7 };
// Read from *n when the mode is kPosition. kStandard moves the pointer and then waits, kSet moves
// it and returns, kRead only waits, and kGet and kKeysOnly return without waiting.
enum PositionMode { kStandard = 0, kSet = 1, kRead = 2, kGet = 3, kKeysOnly = 4 };

// The draw widget whose drawing area has the X window, or -1.
int draw_widget_of(WidgetLayer* w, int window) {
  // 0 and -1 name no window, and gwgxid returns -1 for a failure, so both are turned away before
  // the cast to unsigned.
  if (window == 0 || window == -1 || !w->display) return -1;
  const int i = qqGetWidgetIndex(w, tk_window_widget(w, static_cast<unsigned>(window)));
  return i >= 0 && data_of<DrawData>(w, i) ? i : -1;
}

const ScrollRecord& bars_of(const DrawData& d) { return d.scrolled == 1 ? d.bars : kNoBars; }

void bar_values(const ScrollRecord& r, int v[6]) {
  v[0] = r.hValue, v[1] = r.hMin, v[2] = r.hMax, v[3] = r.vValue, v[4] = r.vMin, v[5] = r.vMax;
}

// Window pixels to picture pixels (direction 0) or back (1) for the first count points.
void shift(G_PLAKOR* g, const DrawData& e, int window, int* xs, int* ys, int count, int direction) {
  // Without bars the points stay as they are, as no scroll offset lies between window and picture.
  if (count <= 0 || !xs || !ys || e.scrolled != 1) return;
  int v[6];
  bar_values(bars_of(e), v);
  qqscroff(g, window, xs, ys, count, direction, v);
}

// In a column the area's width counts. Otherwise a widgetWidth of 20 with charWidth 8 gives 160
// pixels, while a negative one is a percentage of the screen: -20 on 1920 pixels gives 384.
int base_width(const WidgetLayer* w, int pi) {
  const AreaData& p = area_of(w, pi);
  if (p.layout == kColumn) return p.cursor.areaWidth;
  if (w->widgetWidth >= 0) return w->widgetWidth * w->charWidth;
  return static_cast<int>(std::trunc(-w->widgetWidth * static_cast<double>(w->screenWidth) / 100.0));
}

}  // namespace

int wgdraw(G_PLAKOR* g, int ip) {
  WidgetLayer* w = nullptr;
  const int i = begin_widget(g, ip, kDrawWidget, DrawData{0, kNoBars}, 1, "wgdraw", &w);
  if (i < 0) return -1;
  const int pi = index_of(ip);
  DrawData& e = std::get<DrawData>(w->widgetTable[i].data);
  e.scrolled = w->drawType == 1 ? 1 : 0;
  const WidgetGeometry geo = widget_geometry(w, pi, i);
  DrawSpec s{};
  s.parent = w->widgetHandles[pi];
  s.x = geo.x;
  s.y = geo.y;
  s.width = geo.width;
  s.height = geo.height;
  if (!in_form(w, pi)) {
    // The height as a multiple of the base width, formed in single precision like the ratio.
    const float h = static_cast<float>(base_width(w, pi)) * w->drawRatio;
    // Limited while still a float, because converting a float beyond the int range is undefined. A
    // base width of 400 with a ratio of 1.5 gives 600.
    s.height = h >= 32767.0f ? 32767 : h < 0 ? 0 : static_cast<int>(h);
  }
  // The toolkit gets the address of the entry's own record, not a copy of it.
  s.bars = e.scrolled == 1 ? &e.bars : nullptr;
  s.frame = w->frameOption == 1;
  s.background = w->colourSet[0] != 0;
  s.backgroundPixel = w->widgetColours[0].pixel;
  s.g = g;
  ToolkitHandle outer = nullptr;
  // Two handles come back: h, the drawing area, is kept in the entry so that events and windows
  // lead to it, while the layout below advances by the height of outer.
  ToolkitHandle h = tk_make_draw(w, s, &outer);
  set_handle(w, i, h);
  qqSetWidgetPosition(w, pi, outer ? tk_height(outer) : (s.height > 0 ? s.height : 0), i);
  return i + 1;
}

void swgdrw(G_PLAKOR* g, real ratio) {
  WidgetLayer* w = qqInitWidgets(g, "swgdrw");
  if (!w) return;
  if (!(ratio > 0)) {  // also a ratio that is no number
    qqShowError("Non positive paramter", "swgdrw");
    return;
  }
  // wgdraw reads the ratio when it creates a widget, so draw widgets that already exist keep their
  // height.
  w->drawRatio = static_cast<float>(ratio);
}

int gwgxid(G_PLAKOR* g, int id) {
  WidgetLayer* w = qqInitWidgets(g, "gwgxid");
  if (!w || qqCheckInit(w)) return -1;
  const int i = index_of(id);
  if (qqCheckID(w, i)) return -1;
  // The X window is asked for only once the tree is realised; a null handle or a window of 0 also
  // ends in -1.
  if (!w->realised) {
    qqShowError("Widget is not realized", "gwgxid");
    return -1;
  }
  const unsigned long win = w->widgetHandles[i] ? tk_window(w->widgetHandles[i]) : 0;
  return win ? static_cast<int>(win) : -1;
}

// 0 stands both for a window that is no draw widget and for a draw widget without bars.
int qqdcxid(G_PLAKOR* g, int window) {
  WidgetLayer* w = g ? static_cast<WidgetLayer*>(g->pwidly) : nullptr;
  if (!w) return 0;  // no record is made for this question
  const int i = draw_widget_of(w, window);
  return i < 0 ? 0 : data_of<DrawData>(w, i)->scrolled;
}

void qqdsclop(G_PLAKOR* g, int window, int values[6]) {
  // Filled first, so each early return below still leaves usable values for the caller.
  bar_values(kNoBars, values);
  WidgetLayer* w = g && g->pwidly ? static_cast<WidgetLayer*>(g->pwidly) : nullptr;
  if (!w) return;
  const int i = draw_widget_of(w, window);
  if (i >= 0) bar_values(bars_of(*data_of<DrawData>(w, i)), values);
}

// The scroll position of a draw widget for swgscl and gwgscl: the horizontal bar for a positive
// id, the vertical for a negative one.
bool draw_scroll_value(WidgetLayer* w, int i, bool vertical, int* value) {
  const DrawData* e = data_of<DrawData>(w, i);
  // False means the entry is no draw widget; one without bars gives true and the value 0.
  if (!e) return false;
  *value = e->scrolled == 1 ? (vertical ? e->bars.vValue : e->bars.hValue) : 0;
  return true;
}

void set_draw_scroll(G_PLAKOR* g, WidgetLayer* w, int i, bool vertical, double value) {
  DrawData* e = data_of<DrawData>(w, i);
  if (!e || e->scrolled != 1) return;
  ScrollRecord& r = e->bars;
  const int lo = vertical ? r.vMin : r.hMin, hi = vertical ? r.vMax : r.hMax;
  // A value that is no number becomes the lower end. The range is applied before the cast to int:
  // with 0 to 100, 41.6 gives 42 and 250 gives 100.
  const double v = !(value == value) ? lo : value < lo ? lo : value > hi ? hi : std::trunc(value + 0.5);
  (vertical ? r.vValue : r.hValue) = static_cast<int>(v);
  tk_scroll_bar_set(w->widgetHandles[i], vertical, static_cast<int>(v));
  qqwsbf(g);
}

void on_draw_scroll(G_PLAKOR* g, ToolkitHandle area, bool horizontal, int value) {
  WidgetLayer* w = qqInitWidgets(g, "wgdraw");
  if (!w) return;
  const int i = qqGetWidgetIndex(w, area);
  DrawData* e = i < 0 ? nullptr : data_of<DrawData>(w, i);
  if (!e) return;
  // The record is updated before qqwsbf, and shift reads the same record when it converts cursor
  // points.
  if (e->scrolled == 1) (horizontal ? e->bars.hValue : e->bars.vValue) = value;
  qqwsbf(g);
}

namespace {

void band(WidgetLayer* w, ToolkitHandle h, int x1, int y1, int x2, int y2, bool line) {
  tk_band(w, h, x1, y1, x2, y2, line);
}

// A point that finds no room is dropped and noted in csrFull, which qqdcu1 hands back through
// *mode; csrCount never passes csrMax here.
void append(WidgetLayer* w, int x, int y) {
  if (w->csrCount < w->csrMax && w->csrX && w->csrY) {
    w->csrX[w->csrCount] = x;
    w->csrY[w->csrCount] = y;
    ++w->csrCount;
  } else {
    w->csrFull = 1;
  }
}

// One event of the drawing area h feeding the cursor input under way.
void feed_cursor(WidgetLayer* w, ToolkitHandle h, const DrawEvent& e) {
  const bool press1 = e.kind == DrawEventKind::kPress && e.button == 1;
  const bool press23 = e.kind == DrawEventKind::kPress && (e.button == 2 || e.button == 3);
  const bool release1 = e.kind == DrawEventKind::kRelease && e.button == 1;
  const bool motion = e.kind == DrawEventKind::kMotion;
  int* xs = w->csrX;
  int* ys = w->csrY;
  // csrCount changes its meaning with the mode: the number of points for kPoints, kPath and
  // kPolygon, a button or key code for kPosition, and the stage of the drag for kRectangle and
  // kLine.
  switch (w->csrMode) {
    case kOnePoint:
      if (press1 && xs && ys) {
        xs[0] = e.x, ys[0] = e.y;
        w->csrDone = 1;
      }
      break;
    case kPoints:
      if (press1) append(w, e.x, e.y);
      if (press23) w->csrDone = 1;
      break;
    case kPath:
      if (press1 && xs && ys && w->csrMax >= 1) {  // arrays of no room take no first point
        // The press starts the path again at index 0, so points that motion added before it are
        // overwritten.
        xs[0] = e.x, ys[0] = e.y;
        w->csrCount = 1;
      }
      if (motion) append(w, e.x, e.y);
      if (release1) w->csrDone = 1;
      break;
    case kPosition:
      // Button 1 is reported as code 5 and buttons 2 and 3 as 6; a key gives its own code.
      if (press1) w->csrCount = 5, w->csrDone = 1;
      if (press23) w->csrCount = 6, w->csrDone = 1;
      if (e.kind == DrawEventKind::kKey) {
        if (e.key == kNoKeyCode) {
          w->csrDone = 0;  // a modifier alone: the wait goes on
        } else {
          w->csrCount = e.key;
          w->csrDone = 1;
        }
      }
      break;
    case kRectangle:
    case kLine: {
      const bool line = w->csrMode == kLine;
      if (!xs || !ys) break;
      if (press1) {
        // Both ends start at the pressed point; index 0 stays fixed and index 1 follows the
        // pointer.
        xs[0] = xs[1] = e.x;
        ys[0] = ys[1] = e.y;
        band(w, h, xs[0], ys[0], xs[1], ys[1], line);
        w->csrCount = 1;
      } else if (motion && w->csrCount != 0) {
        // The old shape is drawn once more before the ends change, which relies on a second
        // drawing taking the first away. It must use the old coordinates, so the order of these
        // steps matters.
        band(w, h, xs[0], ys[0], xs[1], ys[1], line);
        xs[1] = e.x, ys[1] = e.y;
        w->csrCount = 2;
        band(w, h, xs[0], ys[0], xs[1], ys[1], line);
      } else if (release1) {
        band(w, h, xs[0], ys[0], xs[1], ys[1], line);
        w->csrCount = 0;
        w->csrDone = 1;
      }
      break;
    }
    case kPolygon: {
      // csrPressed is 0 before the first press, 1 after a press, 2 while the line follows the
      // pointer and 3 after a release.
      int* r = w->csrRect;  // start x, end x, start y, end y
      if (press1) {
        r[0] = r[1] = e.x;
        r[2] = r[3] = e.y;
        band(w, h, r[0], r[2], r[1], r[3], true);
        w->csrPressed = 1;
      } else if (motion && w->csrPressed != 0) {
        // The starting corner is stored only when the pointer first moves. Pressing at (10,10),
        // dragging and releasing at (50,10) therefore stores two corners, and a later release adds
        // one each.
        if (w->csrCount == 0) append(w, r[0], r[2]);
        band(w, h, r[0], r[2], r[1], r[3], true);
        r[1] = e.x, r[3] = e.y;
        band(w, h, r[0], r[2], r[1], r[3], true);
        w->csrPressed = 2;
      } else if (release1 && w->csrPressed != 0) {
        // The released corner becomes the start of the next line, so motion after the release
        // draws on from it.
        r[0] = e.x, r[2] = e.y;
        append(w, e.x, e.y);
        w->csrPressed = 3;
      } else if (press23) {
        const int n = w->csrCount < w->csrMax ? w->csrCount : w->csrMax;
        // Draws the stored edges again to take them off the screen: 4 corners make 3 edges. The
        // line still following the pointer exists only in state 2 and goes separately.
        for (int k = 1; k < n && xs && ys; ++k) band(w, h, xs[k - 1], ys[k - 1], xs[k], ys[k], true);
        if (w->csrPressed == 2) band(w, h, r[0], r[2], r[1], r[3], true);
        w->csrDone = 1;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

void on_draw_event(G_PLAKOR* g, ToolkitHandle h, const DrawEvent& e) {
  WidgetLayer* w = qqInitWidgets(g, "wgdraw");
  if (!w) return;
  // Handled before the table lookup, so an expose is answered even for a handle without an entry.
  if (e.kind == DrawEventKind::kExpose) {
    qqwsbf(g);
    return;
  }
  const int i = qqGetWidgetIndex(w, h);
  if (i < 0) return;
  if (e.kind == DrawEventKind::kPress && (e.button == 4 || e.button == 5)) {
    call_wheel(w, i, e.button == 4 ? 1 : -1);  // the wheel never takes part in cursor input
    return;
  }
  // The user's routine runs before the same press is fed to the cursor input.
  if (e.kind == DrawEventKind::kPress && e.button == 1) qqCallback(w, i);
  // The user routine may have ended the input or started another in its place.
  if (w->csrMode != 0 && static_cast<int>(tk_window(h)) == w->csrWindow) feed_cursor(w, h, e);
}

// The arguments change their role: *n is the room in xs and ys, or the PositionMode for kPosition.
// On return *window holds csrCount, and after a wait *mode is 1 if points were dropped, else 0.
void qqdcu1(G_PLAKOR* g, int* xs, int* ys, int* n, int* window, int* mode) {
  if (!mode || !n || !window) return;
  WidgetLayer* w = qqInitWidgets(g, "csrpos");
  if (!w) return;
  if (*mode == kQuery) {
    // In a query the window comes in *xs; *mode stays 0 for a draw widget and becomes 1 for any
    // other window.
    if (draw_widget_of(w, xs ? *xs : 0) < 0) *mode = 1;
    return;
  }
  if (*mode < kOnePoint || *mode > kPolygon || !xs || !ys) return;
  const int i = draw_widget_of(w, *window);
  if (i < 0) return;
  const DrawData& e = *data_of<DrawData>(w, i);
  ToolkitHandle h = w->widgetHandles[i];
  const int win = *window;
  w->csrX = xs;
  w->csrY = ys;
  w->csrMode = *mode;
  w->csrMax = *n;
  w->csrWindow = win;
  w->csrCount = w->csrFull = 0;
  w->csrPressed = 0;
  if (*mode == kPosition) {
    tk_focus(w, h);
    const int sub = *n;
    if (sub == kStandard || sub == kSet) {
      int x = xs[0], y = ys[0];
      // The caller gives picture pixels, but the pointer moves in window pixels, hence direction
      // 1.
      shift(g, e, win, &x, &y, 1, 1);
      tk_warp_pointer(w, h, x, y);
      if (sub == kSet) {
        *window = 0;
        return;
      }
    } else if (sub == kGet || sub == kKeysOnly) {
      if (sub == kGet && tk_query_pointer(w, h, &xs[0], &ys[0])) shift(g, e, win, xs, ys, 1, 0);
      // csrMode is already kPosition, so events handled here can leave their code in csrCount;
      // with none waiting the answer is 0.
      tk_dispatch_pending(w);
      int code = w->csrCount;
      // The two button codes are suppressed, leaving only keys to report.
      if (sub == kKeysOnly && (code == 5 || code == 6)) code = 0;
      *window = code;
      w->csrCount = 0;
      return;
    }
  }
  window_option(g, kWinCursorInputStart, 0);
  // Cleared right before the loop, so an end noted earlier cannot stop this wait.
  w->csrDone = 0;
  while (!w->csrDone) tk_wait_event(w);
  // A callback may have freed the tree or started another input: the entry is looked up again.
  *window = w->csrCount;
  *mode = w->csrFull;
  const int at = draw_widget_of(w, win);
  // The position is read after the wait, since feed_cursor stores only the code in this mode. It
  // must come before the shift below, which turns it into picture pixels.
  if (w->csrMode == kPosition && at >= 0) tk_query_pointer(w, w->widgetHandles[at], &xs[0], &ys[0]);
  // The number of points to convert. One point, position, rectangle and line have fixed numbers
  // because their csrCount is not a count of points.
  const int k = w->csrMode == kOnePoint || w->csrMode == kPosition ? 1
                : w->csrMode == kRectangle || w->csrMode == kLine ? 2
                : (w->csrCount < w->csrMax ? w->csrCount : w->csrMax);
  if (at >= 0) shift(g, *data_of<DrawData>(w, at), win, xs, ys, k, 0);
  window_option(g, kWinCursorInputEnd, 0);
  // Mode 0 stops on_draw_event from feeding further events, and clearing the pointers lets go of
  // the caller's arrays, which need not outlive this call.
  w->csrMode = 0;
  w->csrX = w->csrY = nullptr;
}

}  // namespace plk
