// Cursor input of the X11 window layer: the event loops that pick points, paths, lines,
// rectangles, polygons and keys in the plot window, the rubber bands they draw by inverting
// pixels, and the cursor shapes.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include <cstdlib>

#include "windows/window_layer.hpp"
#include "windows/x11_layer.hpp"

namespace plk {

using namespace x11;

namespace {

constexpr unsigned kShapeGlyphs[4] = {0, XC_crosshair, XC_left_ptr, XC_center_ptr};

// A blocking loop: the input cursor first, the standing one after, then the queue dropped.
class InputCursor {
 public:
  explicit InputCursor(WindowLayer* wl) : wl_(wl) {
    if (wl_->px11->icurin != 0) qqscsr(wl_, wl_->px11->icurin);
  }
  ~InputCursor() {
    qqscsr(wl_, wl_->px11->icurout);
    qqwevnt(wl_);
  }
  InputCursor(const InputCursor&) = delete;
  InputCursor& operator=(const InputCursor&) = delete;

 private:
  WindowLayer* wl_;
};

// What one event means to an input loop. Expose events redraw the window here; a close of the
// plot's window (or its destruction) ends every loop as the last button would.
enum class Input { kOther, kPress1, kPress23, kRelease1, kMotion, kKey, kClosed };

Input read_input(G_PLAKOR* g, X11Window* x, XEvent* e) {
  if (!next_event(x, e)) return Input::kClosed;
  switch (e->type) {
    case Expose:
      qqexpose(g, e);
      return Input::kOther;
    case ButtonPress:
      return e->xbutton.button == 1 ? Input::kPress1 : (e->xbutton.button <= 3 ? Input::kPress23 : Input::kOther);
    case ButtonRelease:
      return e->xbutton.button == 1 ? Input::kRelease1 : Input::kOther;
    case MotionNotify:
      return Input::kMotion;
    case KeyPress:
      return e->xkey.window == x->xwin ? Input::kKey : Input::kOther;
    default:
      break;
  }
  if (close_request(x, *e)) {
    const int k = slot_of(x, e->type == DestroyNotify ? e->xdestroywindow.window : e->xany.window);
    if (k == x->icurwin || k == x->imainwin) return Input::kClosed;
    if (k >= 0) qqwcls(g, k + 1);
  }
  return Input::kOther;
}

void event_point(const XEvent& e, int* px, int* py) {
  if (e.type == MotionNotify) {
    *px = e.xmotion.x;
    *py = e.xmotion.y;
  } else {
    *px = e.xbutton.x;
    *py = e.xbutton.y;
  }
}

void band(X11Window* x, int x1, int y1, int x2, int y2, bool line) {
  qqdrwbox(x->display, x->xwin, x1, y1, x2, y2, line ? 1 : 0);
}

// The moving corner follows the pointer inside the window only.
void follow(const WindowLayer* wl, const XEvent& e, int* cx, int* cy) {
  int px = 0, py = 0;
  event_point(e, &px, &py);
  if (px >= 0 && px < wl->nwidth) *cx = px;
  if (py >= 0 && py < wl->nheight) *cy = py;
}

WindowLayer* input_layer(G_PLAKOR* g) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  return x && x->idpyopn && x->wintab[x->icurwin].iwslopn ? wl : nullptr;
}

// A blocking input loop: the input cursor while it runs, every event read (redraws done), each
// handed to step until step says the input is complete, or the plot's window closes (step sees
// that event too).
template <class Step>
void input_loop(G_PLAKOR* g, Step step) {
  WindowLayer* wl = input_layer(g);
  if (!wl) return;
  InputCursor cursor(wl);
  for (XEvent e;;) {
    const Input in = read_input(g, wl->px11, &e);
    if (step(in, static_cast<const XEvent&>(e)) || in == Input::kClosed) break;
  }
}

// The event's position as the next of at most nmax points; iret 1 when there is no room.
void store_point(const XEvent& e, int* xs, int* ys, int nmax, int* n, int* iret) {
  if (*n >= nmax) {
    *iret = 1;
    return;
  }
  event_point(e, &xs[*n], &ys[*n]);
  ++*n;
}

}  // namespace

int x11::key_code(XEvent e) {
  char text[16];
  KeySym sym = 0;
  const int n = XLookupString(&e.xkey, text, 15, &sym, nullptr);
  switch (sym) {
    case XK_Escape: return 27;
    case XK_Return: return 13;
    case XK_Left: return 1;
    case XK_Up: return 2;
    case XK_Right: return 3;
    case XK_Down: return 4;
    default: break;
  }
  return n == 1 ? static_cast<signed char>(text[0]) : 0;
}

void x11::qqscsr(WindowLayer* wl, int shape) {
  X11Window* x = wl->px11;
  if (!x || !x->display || shape == x->icurshp) return;
  const Cursor old = x->xcursor;
  const int previous = x->icurshp;
  Cursor c = 0;
  if (shape >= 1 && shape <= 3) {
    c = XCreateFontCursor(x->display, kShapeGlyphs[shape]);
    XDefineCursor(x->display, x->xwin, c);
  } else {
    XUndefineCursor(x->display, x->xwin);
  }
  XSync(x->display, False);
  if (previous != 0 && old) XFreeCursor(x->display, old);
  x->icurshp = shape;
  x->xcursor = c;
}

void x11::qqdrwbox(Display* d, Window w, int x1, int y1, int x2, int y2, int line) {
  XGCValues v;
  v.function = GXinvert;
  GC gc = XCreateGC(d, w, GCFunction, &v);
  if (line) {
    XDrawLine(d, w, gc, x1, y1, x2, y2);
  } else {
    const int l = x1 < x2 ? x1 : x2, t = y1 < y2 ? y1 : y2;
    XDrawRectangle(d, w, gc, l, t, static_cast<unsigned>(std::abs(x2 - x1) + 1),
                   static_cast<unsigned>(std::abs(y2 - y1) + 1));
  }
  XFreeGC(d, gc);
}

void qqwcu1(G_PLAKOR* g, int* xs, int* ys, int nmax, int* n, int* iret) {
  *n = 0;
  *iret = 0;
  input_loop(g, [&](Input in, const XEvent& e) {
    if (in == Input::kPress23) return true;
    if (in == Input::kPress1) store_point(e, xs, ys, nmax, n, iret);
    return false;
  });
}

void qqwcu2(G_PLAKOR* g, int* xs, int* ys, int nmax, int* n, int* iret) {
  *n = 0;
  *iret = 0;
  bool drag = false;
  input_loop(g, [&](Input in, const XEvent& e) {
    if (in == Input::kRelease1) return true;
    if (in == Input::kPress1) {
      drag = true;
      *n = 0;
      store_point(e, xs, ys, nmax, n, iret);
    } else if (in == Input::kMotion && drag) {
      store_point(e, xs, ys, nmax, n, iret);
    }
    return false;
  });
}

void qqwcu3(G_PLAKOR* g, int* px, int* py) {
  input_loop(g, [&](Input in, const XEvent& e) {
    if (in != Input::kPress1) return false;
    event_point(e, px, py);
    return true;
  });
}

void qqwcu4(G_PLAKOR* g, int* px, int* py, int* code, int* mode) {
  *code = 0;
  WindowLayer* wl = input_layer(g);
  if (!wl) return;
  X11Window* x = wl->px11;
  Display* d = x->display;
  auto pointer = [&] {
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (XQueryPointer(d, x->xwin, &root, &child, &rx, &ry, &wx, &wy, &mask)) {
      *px = wx;
      *py = wy;
    }
  };
  const int m = *mode;
  if (m == 0 || m == 1) {
    int cx = *px < wl->nclipx1 ? wl->nclipx1 : *px > wl->nclipx2 ? wl->nclipx2 : *px;
    int cy = *py < wl->nclipy1 ? wl->nclipy1 : *py > wl->nclipy2 ? wl->nclipy2 : *py;
    XWarpPointer(d, None, x->xwin, 0, 0, 0, 0, cx, cy);
    XSync(d, False);
    if (m == 1) {
      qqwevnt(wl);
      return;
    }
  }
  if (m == 3 || m == 4) {
    if (m == 3) pointer();
    // Only what is queued already: no wait.
    XSync(d, False);
    int n = XEventsQueued(d, QueuedAlready);
    XEvent e;
    while (n-- > 0 && *code == 0) {
      XNextEvent(d, &e);
      if (e.type == Expose) {
        qqexpose(g, &e);
      } else if (e.type == ButtonPress && m == 3) {
        *code = e.xbutton.button == 1 ? 5 : (e.xbutton.button <= 3 ? 6 : 0);
      } else if (e.type == KeyPress && e.xkey.window == x->xwin) {
        *code = key_code(e);
      } else if (e.type == DestroyNotify) {
        close_request(x, e);
      }
    }
    return;
  }
  // STAN after the warp, and READ: wait for a button or a key (a closed window counts as button 2).
  *code = -1;
  input_loop(g, [&](Input in, const XEvent& e) {
    if (in == Input::kPress1 || in == Input::kPress23 || in == Input::kClosed) {
      *code = in == Input::kPress1 ? 5 : 6;
      return true;
    }
    const int key = in == Input::kKey ? key_code(e) : 0;  // keys without a character go on
    if (key != 0) *code = key;
    return key != 0;
  });
  if (x->display) pointer();
}

// Rectangle (box) and line: dragged with button 1, a rubber band drawn meanwhile.
static void drag_band(G_PLAKOR* g, int* x1, int* y1, int* x2, int* y2, bool line) {
  bool drag = false;
  input_loop(g, [&](Input in, const XEvent& e) {
    X11Window* x = window_layer(g)->px11;
    if (in == Input::kPress1) {
      event_point(e, x1, y1);
      *x2 = *x1;
      *y2 = *y1;
      band(x, *x1, *y1, *x2, *y2, line);
      drag = true;
    } else if (in == Input::kMotion && drag) {
      band(x, *x1, *y1, *x2, *y2, line);
      follow(window_layer(g), e, x2, y2);
      band(x, *x1, *y1, *x2, *y2, line);
      XFlush(x->display);
    } else if (in == Input::kRelease1 && drag) {
      band(x, *x1, *y1, *x2, *y2, line);
      XFlush(x->display);
      return true;
    }
    return false;
  });
}

void qqwcu5(G_PLAKOR* g, int* x1, int* y1, int* x2, int* y2) { drag_band(g, x1, y1, x2, y2, false); }
void qqwcu6(G_PLAKOR* g, int* x1, int* y1, int* x2, int* y2) { drag_band(g, x1, y1, x2, y2, true); }

void qqwcu7(G_PLAKOR* g, int* xs, int* ys, int nmax, int* n, int* iret) {
  *n = 0;
  *iret = 0;
  int phase = 0, ax = 0, ay = 0, ex = 0, ey = 0;
  auto store = [&](int px, int py) {
    if (*n >= nmax) {
      *iret = 1;
      return;
    }
    xs[*n] = px;
    ys[*n] = py;
    ++*n;
  };
  input_loop(g, [&](Input in, const XEvent& e) {
    X11Window* x = window_layer(g)->px11;
    if (in == Input::kPress1) {
      event_point(e, &ax, &ay);
      ex = ax;
      ey = ay;
      band(x, ax, ay, ex, ey, true);
      phase = 1;
    } else if (in == Input::kMotion && phase >= 1) {
      if (*n == 0) store(ax, ay);
      band(x, ax, ay, ex, ey, true);
      follow(window_layer(g), e, &ex, &ey);
      band(x, ax, ay, ex, ey, true);
      XFlush(x->display);
      phase = 2;
    } else if (in == Input::kRelease1 && phase >= 1) {
      event_point(e, &ax, &ay);
      store(ax, ay);
      phase = 3;
    } else if (in == Input::kPress23 || in == Input::kClosed) {
      // The bands go again, which removes them.
      for (int i = 1; i < *n; ++i) band(x, xs[i - 1], ys[i - 1], xs[i], ys[i], true);
      if (phase == 2) band(x, ax, ay, ex, ey, true);
      XFlush(x->display);
      return true;
    }
    return false;
  });
}

void qqscroff(G_PLAKOR* g, int window, int* xs, int* ys, int count, int direction, const int values[6]) {
  X11Window* x = x11_live(g);
  if (!x) return;
  const int k = slot_of(x, static_cast<Window>(static_cast<unsigned>(window)));
  if (k < 0 || !x->wintab[k].iwslscr) return;
  const WindowSlot& s = x->wintab[k];
  int dx = values[2] != values[1] ? (values[0] - values[1]) * (s.nwslw - s.nwslvw) / (values[2] - values[1]) : 0;
  int dy = values[5] != values[4] ? (values[3] - values[4]) * (s.nwslh - s.nwslvh) / (values[5] - values[4]) : 0;
  if (dx < 0) dx = 0;
  if (dy < 0) dy = 0;
  const int sign = direction == 1 ? -1 : 1;
  for (int i = 0; i < count; ++i) {
    xs[i] += sign * dx;
    ys[i] += sign * dy;
  }
}

}  // namespace plk
