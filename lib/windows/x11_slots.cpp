// The window table of the X11 window layer as the extra-window routines see it: which slot is
// open, the current slot, closing, hiding and titling a window.
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

#include "windows/window_layer.hpp"
#include "windows/x11_layer.hpp"

namespace plk {

using namespace x11;

namespace {

bool valid_slot(int n) { return n >= 1 && n <= kWindowSlots; }

}  // namespace

// Number 0 always counts as open, even without a display. A window left over from an earlier plot
// counts as not open.
void qqwsta(G_PLAKOR* g, int n, int* status) {
  if (n == 0) {
    *status = 1;
    return;
  }
  *status = 0;
  X11Window* x = x11_live(g);
  if (!x || !x->idpyopn || !valid_slot(n)) return;
  const WindowSlot& s = x->wintab[n - 1];
  *status = s.iwslopn && !s.iwslold ? 1 : 0;
}

void qqwsel(G_PLAKOR* g, int n) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x || !valid_slot(n) || n - 1 == x->icurwin) return;
  // The waiting points belong to the old drawable and must be drawn before the record takes on the
  // new slot's values.
  window_flush_lines(wl);
  x->ilastwin = x->icurwin;
  x->icurwin = n - 1;
  const WindowSlot& s = x->wintab[n - 1];
  x->xwin = s.wslwin;
  x->drawable = s.wsldraw;
  wl->nwinx = s.nwslx;
  wl->nwiny = s.nwsly;
  wl->nwidth = s.nwslw;
  wl->nheight = s.nwslh;
  wl->nclipx1 = s.nwslc1[0];
  wl->nclipy1 = s.nwslc1[1];
  wl->nclipx2 = s.nwslc1[2];
  wl->nclipy2 = s.nwslc1[3];
  x->nlinbuf = 0;
  const WindowSlot& last = x->wintab[x->ilastwin];
  // Only automatic titles are renewed; windows with an own title, from outside or already
  // destroyed are left alone.
  if (last.iwslopn && !last.ctitle && !last.iwslext && !last.iwslgone)
    qqSetWindowTitle(wl, last.wslwin, x->ilastwin, 1);
  if (s.iwslopn && !s.ctitle && !s.iwslext && !s.iwslgone) qqSetWindowTitle(wl, s.wslwin, n - 1, 0);
  if (wl->iopengl) {
    // The row buffer was sized for the old window's width, so it is dropped and gl_row_buffer
    // makes a new one.
    std::free(wl->glrowbuf);
    wl->glrowbuf = nullptr;
    x->glctx = s.wslglc;
    if (x->glctx) glXMakeCurrent(x->display, x->xwin, x->glctx);
  }
}

int qqwcls(G_PLAKOR* g, int n) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x || !valid_slot(n) || !x->wintab[n - 1].iwslopn) return 0;
  // The plot's own window becomes current before the slot is cleared, while the slot's handles are
  // still valid.
  qqwsel(g, x->imainwin + 1);
  WindowSlot& s = x->wintab[n - 1];
  s.iwslopn = 0;
  std::free(s.ctitle);
  s.ctitle = nullptr;
  if (s.wslglc) {
    // A context that is still current must be released first, since GLX puts off destroying it
    // until then.
    if (x->glctx == s.wslglc) {
      glXMakeCurrent(x->display, None, nullptr);
      x->glctx = nullptr;
    }
    glXDestroyContext(x->display, s.wslglc);
    s.wslglc = nullptr;
  }
  if (!s.iwslext) qqDestroyWindow(wl, n - 1);
  // Without this, ilastwin would go on naming the closed slot.
  if (x->ilastwin == n - 1) x->ilastwin = x->icurwin;
  qqwevnt(wl);
  return 1;
}

void qqwhid(G_PLAKOR* g, int n, int hide) {
  X11Window* x = x11_live(g);
  if (!x || !valid_slot(n)) return;
  WindowSlot& s = x->wintab[n - 1];
  if (!s.iwslopn || s.iwslgone) return;
  if (hide)
    XUnmapWindow(x->display, s.wslwin);
  else
    XMapWindow(x->display, s.wslwin);
  // Without the flush the request could wait in Xlib's buffer and the window would not change yet.
  XFlush(x->display);
  s.iwslhid = hide ? 1 : 0;
}

void qqwtit(G_PLAKOR* g, const char* title) {
  X11Window* x = x11_live(g);
  if (!x || !title) return;
  WindowSlot& s = x->wintab[x->icurwin];
  if (!s.iwslopn) return;
  if (!s.iwslgone) set_title(x, x->xwin, title);
  // The heap copy marks the title as the window's own, which stops qqwsel from replacing it. If
  // malloc fails, ctitle is null and the slot counts as automatically titled again.
  std::free(s.ctitle);
  const std::size_t n = std::strlen(title);
  s.ctitle = static_cast<char*>(std::malloc(n + 1));
  if (s.ctitle) std::memcpy(s.ctitle, title, n + 1);
}

}  // namespace plk
