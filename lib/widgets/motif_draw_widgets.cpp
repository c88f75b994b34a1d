// Draw widgets and picture pixmaps on Motif: a drawing area (inside a scrolled window with two
// bars when it scrolls) whose expose, input and motion events go to the neutral code as
// DrawEvents, the pointer and rubber band in its window, and pixmaps built from RGB pictures.
#include <Xm/DrawingA.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>
#include <Xm/Xm.h>

#include <cstdlib>

#include "widgets/motif_support.hpp"
#include "widgets/widget_toolkit.hpp"
#include "widgets/widget_toolkit_draw.hpp"
#include "windows/x11_layer.hpp"

namespace plk {

namespace {

// Turns the events of a drawing area into DrawEvents and scroll positions for the neutral code,
// and works on its X window directly for the pointer and the rubber band. tk_make_draw hands the
// G_PLAKOR record to Xt as client data, and the callbacks get it back through record_of. The
// pointer and band functions first ask tk_window, whose 0 for an unrealized widget makes them do
// nothing. Pixmaps are plain server ids: tk_make_pixmap makes them, tk_show_pixmap puts them on a
// label or button, and tk_free_pixmap gives them back.
G_PLAKOR* record_of(XtPointer client) { return static_cast<G_PLAKOR*>(client); }

// Serves both the expose and the input callback, so the type of the X event, not the callback's
// reason, picks the kind. A call that carries no event is dropped.
void draw_cb(Widget h, XtPointer client, XtPointer call) {
  auto* c = static_cast<XmDrawingAreaCallbackStruct*>(call);
  if (!c || !c->event) return;
  XEvent* x = c->event;
  DrawEvent e{};
  switch (x->type) {
    case Expose:
      e.kind = DrawEventKind::kExpose;
      break;
    case ButtonPress:
    case ButtonRelease:
      e.kind = x->type == ButtonPress ? DrawEventKind::kPress : DrawEventKind::kRelease;
      e.button = static_cast<int>(x->xbutton.button);
      e.x = x->xbutton.x;
      e.y = x->xbutton.y;
      break;
    case KeyPress:
      e.kind = DrawEventKind::kKey;
      e.key = x11::key_code(*x);
      if (e.key == 0) e.key = kNoKeyCode;  // a key of no character: the wait goes on
      break;
    default:
      return;  // key releases
  }
  on_draw_event(record_of(client), h, e);
}

// An event handler is needed because the input callback of a drawing area reports keys and buttons
// but no pointer motion.
void motion_handler(Widget h, XtPointer client, XEvent* x, Boolean*) {
  if (x->type != MotionNotify) return;
  DrawEvent e{};
  e.kind = DrawEventKind::kMotion;
  e.x = x->xmotion.x;
  e.y = x->xmotion.y;
  on_draw_event(record_of(client), h, e);
}

// The client data is the record, so the area is found by way of the bar's parent, the scrolled
// window. XmNworkWindow is set at the end of tk_make_draw; until then a bar's movement finds no
// area and is dropped.
void scroll_cb(Widget bar, XtPointer client, XtPointer call, bool horizontal) {
  auto* c = static_cast<XmScrollBarCallbackStruct*>(call);
  Widget area = nullptr;
  if (c) XtVaGetValues(XtParent(bar), XmNworkWindow, &area, nullptr);
  if (area) on_draw_scroll(record_of(client), area, horizontal, c->value);
}
void hori_cb(Widget bar, XtPointer client, XtPointer call) { scroll_cb(bar, client, call, true); }
void vert_cb(Widget bar, XtPointer client, XtPointer call) { scroll_cb(bar, client, call, false); }

// Motif lets a bar's value go no higher than the maximum less the slider size, so the maximum is
// raised by the slider to keep hi within reach. With lo 0 and hi 100 the slider is 5 and the
// maximum 105, and the value ends at 100.
Widget make_bar(Widget scrolled, const char* name, bool horizontal, int value, int lo, int hi, G_PLAKOR* g) {
  const int slider = (hi - lo) / 20;
  Args a;
  a.set(XmNorientation, horizontal ? XmHORIZONTAL : XmVERTICAL);
  a.set(XmNsliderSize, slider);
  a.set(XmNvalue, value);
  a.set(XmNminimum, lo);
  a.set(XmNmaximum, hi + slider);
  Widget bar = XmCreateScrollBar(scrolled, const_cast<char*>(name), a.a, a.n);
  XtManageChild(bar);
  XtCallbackProc cb = horizontal ? hori_cb : vert_cb;
  XtAddCallback(bar, XmNvalueChangedCallback, cb, g);
  // While the slider is dragged, the value-changed callback comes only on release; the drag
  // callback reports the positions in between.
  XtAddCallback(bar, XmNdragCallback, cb, g);
  return bar;
}

}  // namespace

// Returns the drawing area itself, while *outer gets the widget that stands in the parent: the
// scrolled window, or the area when there are no bars. Without a parent both are null.
ToolkitHandle tk_make_draw(WidgetLayer* w, const DrawSpec& s, ToolkitHandle* outer) {
  *outer = nullptr;
  if (!s.parent) return nullptr;
  Widget parent = as_widget(s.parent);
  Args a;
  // Negative positions and sizes of zero or less are left out of the list, so that the toolkit's
  // own defaults hold.
  if (s.x >= 0) a.set(XmNx, s.x);
  if (s.y >= 0) a.set(XmNy, s.y);
  if (s.width > 0) a.set(XmNwidth, s.width);
  if (s.height > 0) a.set(XmNheight, s.height);
  Widget scrolled = nullptr;
  if (s.bars) {
    a.set(XmNscrollBarDisplayPolicy, XmSTATIC);
    // With this policy Motif moves nothing by itself: the bars are made here and their values go
    // to on_draw_scroll.
    a.set(XmNscrollingPolicy, XmAPPLICATION_DEFINED);
    a.set(XmNspacing, 0);
    if (s.frame) a.set(XmNborderWidth, 1);
    scrolled = XmCreateScrolledWindow(parent, const_cast<char*>("swindow"), a.a, a.n);
    XtManageChild(scrolled);
    Dimension sw = 0, sh = 0;
    // The size is read back from the widget, because the description may have left it out.
    XtVaGetValues(scrolled, XmNwidth, &sw, XmNheight, &sh, nullptr);
    const ScrollRecord& r = *s.bars;
    Widget h = make_bar(scrolled, "hscroll", true, r.hValue, r.hMin, r.hMax, s.g);
    Widget v = make_bar(scrolled, "vscroll", false, r.vValue, r.vMin, r.vMax, s.g);
    Dimension hb = 0, vb = 0;
    XtVaGetValues(h, XmNheight, &hb, nullptr);
    XtVaGetValues(v, XmNwidth, &vb, nullptr);
    // The scrolled window must be told which children are its bars, or it does not lay them out at
    // its edges.
    XtVaSetValues(scrolled, XmNhorizontalScrollBar, h, XmNverticalScrollBar, v, nullptr);
    // The list is started afresh, since the position and size in it were the scrolled window's.
    // The area gets what the bars leave: a window 400 wide with a vertical bar of 15 gives 385. A
    // bar as wide as the window gives 1, as a widget must not have a size of zero.
    a.n = 0;
    a.set(XmNwidth, sw > vb ? sw - vb : 1);
    a.set(XmNheight, sh > hb ? sh - hb : 1);
    parent = scrolled;
  }
  if (s.frame) a.set(XmNborderWidth, 1);
  if (s.background) a.set(XmNbackground, static_cast<XtArgVal>(s.backgroundPixel));
  Widget area = XmCreateDrawingArea(parent, const_cast<char*>("DrawingArea"), a.a, a.n);
  XtManageChild(area);
  // scroll_cb reads the area back from this resource.
  if (scrolled) XtVaSetValues(scrolled, XmNworkWindow, area, nullptr);
  XtAddCallback(area, XmNexposeCallback, draw_cb, s.g);
  XtAddCallback(area, XmNinputCallback, draw_cb, s.g);
  XtAddEventHandler(area, PointerMotionMask, False, motion_handler, s.g);
  *outer = scrolled ? scrolled : area;
  (void)w;
  return area;
}

// A widget has no window before it is realized, and 0 tells the callers to leave their X requests
// out.
unsigned long tk_window(ToolkitHandle h) { return h && XtIsRealized(as_widget(h)) ? XtWindow(as_widget(h)) : 0; }

ToolkitHandle tk_window_widget(WidgetLayer* w, unsigned long window) {
  return w->display ? XtWindowToWidget(display_of(w), window) : nullptr;
}

// Finds the bar by the name make_bar was given; an area without bars has none, and nothing
// happens. Setting the value as a resource does not run the bar's callbacks, so on_draw_scroll is
// not called back from here.
void tk_scroll_bar_set(ToolkitHandle area, bool vertical, int value) {
  if (!area) return;
  Widget scrolled = XtParent(as_widget(area));
  Widget bar = XtNameToWidget(scrolled, vertical ? "vscroll" : "hscroll");
  if (bar) XtVaSetValues(bar, XmNvalue, value, nullptr);
}

// No source window is named, so the pointer moves from wherever it is; x and y count from the
// widget's own upper left corner.
void tk_warp_pointer(WidgetLayer* w, ToolkitHandle h, int x, int y) {
  const unsigned long win = tk_window(h);
  if (win) XWarpPointer(display_of(w), 0, win, 0, 0, 0, 0, x, y);
}

// False means either no window yet, with x and y untouched, or a pointer on another screen, where
// the server reports both as 0.
bool tk_query_pointer(WidgetLayer* w, ToolkitHandle h, int* x, int* y) {
  const unsigned long win = tk_window(h);
  if (!win) return false;
  Window root = 0, child = 0;
  int rx = 0, ry = 0;
  unsigned mask = 0;
  return XQueryPointer(display_of(w), win, &root, &child, &rx, &ry, x, y, &mask);
}

void tk_band(WidgetLayer* w, ToolkitHandle h, int x1, int y1, int x2, int y2, bool line) {
  const unsigned long win = tk_window(h);
  if (!win) return;
  x11::qqdrwbox(display_of(w), win, x1, y1, x2, y2, line ? 1 : 0);
  // Without the flush the band could stay in Xlib's output buffer until some later request or
  // event call sends it.
  XFlush(display_of(w));
}

// Takes three bytes a pixel, rows from the top without padding, and returns 0 on bad input or when
// the image cannot be made. The caller keeps rgb and owns the pixmap.
unsigned long tk_make_pixmap(WidgetLayer* w, const unsigned char* rgb, int width, int height) {
  Display* d = display_of(w);
  if (!d || !rgb || width < 1 || height < 1) return 0;
  const int screen = DefaultScreen(d);
  const unsigned depth = static_cast<unsigned>(DefaultDepth(d, screen));
  Visual* v = DefaultVisual(d, screen);
  // The picture goes over as one image of the screen's format (XPutPixel packs each value).
  XImage* image = XCreateImage(d, v, depth, ZPixmap, 0, nullptr, static_cast<unsigned>(width),
                               static_cast<unsigned>(height), 32, 0);
  if (!image) return 0;
  // The row length was left to XCreateImage, which pads to 32 bits: five pixels of 16 bits are 10
  // bytes, padded to 12. The buffer comes from malloc because XDestroyImage releases it with free.
  image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * height));
  if (!image->data) {
    XDestroyImage(image);
    return 0;
  }
  // The pixel value of a triple: 16-bit true colour, 24 bits with red in the low byte, or red high.
  const bool low_red = depth >= 24 && v->red_mask == 0xFF && v->green_mask == 0xFF00 && v->blue_mask == 0xFF0000;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* c = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
      const unsigned long r = c[0], gr = c[1], b = c[2];
      // For the triple 255, 128, 0 the pixel is 0xFC00 at depth 16, 0x0080FF with red low and
      // 0xFF8000 with red high. At depth 16 the low bits of each component are dropped to leave 5,
      // 6 and 5.
      const unsigned long pixel = depth == 16 ? ((r & 0xF8) << 8) | ((gr & 0xFC) << 3) | (b >> 3)
                                  : low_red   ? r | (gr << 8) | (b << 16)
                                              : (r << 16) | (gr << 8) | b;
      XPutPixel(image, x, y, pixel);
    }
  // The pixmap must have the depth of the image and of the default GC, or the server refuses the
  // copy.
  Pixmap p = XCreatePixmap(d, RootWindow(d, screen), static_cast<unsigned>(width), static_cast<unsigned>(height), depth);
  XPutImage(d, p, DefaultGC(d, screen), image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XDestroyImage(image);  // frees the data too
  return p;
}

void tk_free_pixmap(WidgetLayer* w, unsigned long pixmap) {
  if (w->display && pixmap) XFreePixmap(display_of(w), pixmap);
}

// Keeps the widget's present width and takes the picture's only when that is 0; the height always
// follows the picture. A button with margin, shadow and highlight of 2 each and no top or bottom
// margin adds 12, so a picture 40 high makes it 52.
void tk_show_pixmap(ToolkitHandle h, unsigned long pixmap, int width, int height) {
  if (!h || !pixmap) return;
  Widget wd = as_widget(h);
  Dimension current = 0, margin = 0, shadow = 0, highlight = 0, top = 0, bottom = 0;
  XtVaGetValues(wd, XmNwidth, &current, XmNmarginHeight, &margin, XmNshadowThickness, &shadow, XmNhighlightThickness,
                &highlight, XmNmarginTop, &top, XmNmarginBottom, &bottom, nullptr);
  // A button's margins, shadow and highlight come on top of the picture, so that none of it is cut.
  const int chrome = XmIsPushButton(wd) ? 2 * (margin + shadow + highlight) + top + bottom : 0;
  XtVaSetValues(wd, XmNlabelType, XmPIXMAP, XmNlabelPixmap, pixmap, XmNrecomputeSize, False, XmNwidth,
                current > 0 ? current : width, XmNheight, height + chrome, nullptr);
}

}  // namespace plk
