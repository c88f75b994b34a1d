// The display connection of the X11 window layer: the X11 side of the record, the start of a
// window plot (qqwini), the release of windows and display, and the screen queries.
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "windows/window_layer.hpp"
#include "windows/x11_layer.hpp"

namespace plk {

using namespace x11;

namespace {

// A window that the window manager or another client destroyed may still be named by requests in
// flight; such errors are not the program's and must not end it, so they are ignored.
int ignore_error(Display*, XErrorEvent*) { return 0; }

void install_error_handler() {
  static std::once_flag once;
  std::call_once(once, [] { XSetErrorHandler(ignore_error); });
}

// The window or pixmap that setxid hands the plot must exist on the display: drawing into one
// that does not would vanish without a word, since the layer ignores the server's errors. The
// text of the message when it is missing, else null.
const char* missing_outside_drawable(const X11Window* x) {
  if (x->iextwd) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(x->display, x->iextwin, &a)) return "The window of setxid does not exist";
  }
  if (x->iextpm) {
    Window root = 0;
    int gx = 0, gy = 0;
    unsigned gw = 0, gh = 0, border = 0, depth = 0;
    if (!XGetGeometry(x->display, x->iextpix, &root, &gx, &gy, &gw, &gh, &border, &depth))
      return "The pixmap of setxid does not exist";
  }
  return nullptr;
}

}  // namespace

Display* x11::x11_open_display() {
  install_error_handler();
  // A busy server refuses connections for a moment (its listen queue is full: EAGAIN); only a
  // display that stays closed for a second is one that cannot be opened.
  for (int attempt = 0;; ++attempt) {
    if (Display* d = XOpenDisplay(nullptr)) return d;
    if (attempt == 20 || (errno != EAGAIN && errno != ECONNRESET)) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool window_x11_record(WindowLayer* wl) {
  auto* x = static_cast<X11Window*>(std::calloc(1, sizeof(X11Window)));
  if (!x) return false;
  x->ilastwin = -1;
  x->icurin = 1;
  x->icurclr = -1;
  x->ibgr = -1;
  wl->px11 = x;
  return true;
}

void window_x11_free(WindowLayer* wl) {
  X11Window* x = x11_of(wl);
  if (wl->nwpx > 0) {
    auto** tab = reinterpret_cast<WidgetPixmap**>(wl->pwpxtab);
    for (int i = 0; i < wl->nwpx; ++i) {
      if (!tab[i]) continue;
      if (x && x->display) XFreePixmap(x->display, tab[i]->pixmap);
      std::free(tab[i]);
    }
    std::free(tab);
    wl->pwpxtab = nullptr;
    wl->nwpx = 0;
  }
  if (!x) return;
  for (WindowSlot& s : x->wintab) {
    std::free(s.ctitle);
    s.ctitle = nullptr;
  }
  if (x->display) x11_close_all(wl);
  std::free(x->rasterbuf);
  std::free(x);
  wl->px11 = nullptr;
}

const WindowSideEntry kWindowSide{window_x11_record, window_x11_free, window_flush_lines};

void x11::qqGetScreenSize(WindowLayer* wl, int* width, int* height) {
  X11Window* x = wl->px11;
  *width = WidthOfScreen(x->screen);
  *height = HeightOfScreen(x->screen);
}

int qqwini(G_PLAKOR* g, int ndev, int w, int h, int iwind, int* nx, int* ny, int* nw, int* nh, int* ndepth,
           int iclrmd, int* out1, int* out2, int ix11md, int iopt) {
  if (!g->pwinly) g->pwinly = qqInitGlobalVar(nullptr, kLayerWithX11);
  WindowLayer* wl = window_layer(g);
  if (!wl->px11) qqInitGlobalVar(wl, kLayerAddX11);
  X11Window* x = wl->px11;
  wl->iswin = 1;
  x->iclrmod = static_cast<unsigned char>(iclrmd);
  const DeviceRow& device = device_row(ndev);
  x->imainwin = device.slot - 1;
  x->imapwt = 1;
  x->ibacking = (ix11md == 0 || ix11md == 3) ? 1 : 0;
  if (ix11md == 3) x->imapwt = 0;  // PIXM: drawing reaches only the pixmaps
  x->icurout = 0;
  wl->iwhite = (iopt % 10) == 2 ? 1 : 0;
  x->iwinpos = static_cast<unsigned char>((iopt / 10) % 10);
  x->inoframe = static_cast<unsigned char>((iopt / 100) % 10);
  wl->iopengl = device.can(Ability::kOpenGl) ? 1 : 0;
  if (!x->idpyopn) {
    if (!x->display) x->display = x11_open_display();
    if (!x->display) {
      std::fputs(" <<<< X-Window display cannot be opened!\n", stdout);
      die("        **** STOP in PLKINI ****\n");
    }
    Display* d = x->display;
    x->ivendor = VendorRelease(d) / 10000;
    x->iscreen = DefaultScreen(d);
    x->screen = ScreenOfDisplay(d, x->iscreen);
    x->gc = DefaultGC(d, x->iscreen);
    XSetLineAttributes(d, x->gc, 0, LineSolid, CapProjecting, JoinBevel);
    wl->nwdepth = DefaultDepth(d, x->iscreen);
    x->visual = DefaultVisual(d, x->iscreen);
    const Visual* v = x->visual;
    x->ibgr = wl->nwdepth >= 24 && v->red_mask == 0xff && v->green_mask == 0xff00 && v->blue_mask == 0xff0000;
  }
  *ndepth = wl->nwdepth;
  if (const char* missing = missing_outside_drawable(x)) {
    qqerror(g, -1, missing);
    return 1;  // the plot does not start
  }
  int pw = w, ph = h;
  qqwopn(g, ndev, &pw, &ph, &iwind, nx, ny, nw, nh, out1, out2);
  x->idpyopn = 1;
  return 0;
}

void qqwchk(int* ok) {
  Display* d = x11_open_display();
  *ok = d ? 1 : 0;
  if (d) XCloseDisplay(d);
}

void qqwscr(G_PLAKOR* g, int* a, int* b, int* c, int kind) {
  X11Window* x = x11_live(g);
  if (kind == 1 || kind == 2) {
    if (!x || !x->idpyopn) {
      *a = *b = *c = 0;
      return;
    }
    qqwque(g);
    Window root = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned ww = 0, wh = 0, border = 0, depth = 0;
    if (kind == 1) {
      XGetGeometry(x->display, x->xwin, &root, &wx, &wy, &ww, &wh, &border, &depth);
      *a = static_cast<int>(ww);
      *b = static_cast<int>(wh);
    } else {
      XTranslateCoordinates(x->display, x->xwin, DefaultRootWindow(x->display), 0, 0, &wx, &wy, &child);
      *a = wx;
      *b = wy;
    }
    return;
  }
  WindowLayer* wl = window_layer(g);
  X11Window* open = x11_of(wl);
  if (open && open->display && open->screen) {
    *a = WidthOfScreen(open->screen);
    *b = HeightOfScreen(open->screen);
    *c = DefaultDepthOfScreen(open->screen);
    return;
  }
  Display* d = x11_open_display();
  if (!d) {
    *a = *b = 0;
    return;
  }
  const int s = DefaultScreen(d);
  *a = DisplayWidth(d, s);
  *b = DisplayHeight(d, s);
  *c = DefaultDepth(d, s);
  XCloseDisplay(d);
}

int qqwxid(G_PLAKOR* g, int kind) {
  X11Window* x = x11_live(g);
  if (!x || !x->idpyopn) return -1;
  if (kind == 0) return static_cast<int>(x->xwin);
  if (kind == 2) return static_cast<int>(x->drawable);
  return -1;
}

}  // namespace plk
