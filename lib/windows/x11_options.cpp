// The window options of the X11 window layer (qqwext): the record's share first
// (window_layer_option), then what windows do with them: outside windows and pixmaps, the GC's
// line attributes and clip, the GL line width, smoothing and scissor box, and cursor shapes.
#include <GL/gl.h>
#include <X11/Xlib.h>

#include "windows/window_layer.hpp"
#include "windows/x11_layer.hpp"

namespace plk {

using namespace x11;

namespace {

// The codes that need the X11 side of the record.
bool needs_x11(int code) {
  return code <= 5 || code == 11 || code == 15 || code == 16 || code == 20 || (code >= 26 && code <= 30) ||
         code == 33;
}

void line_attributes(WindowLayer* wl) {
  X11Window* x = wl->px11;
  const int cap = wl->ilincap == 0 ? CapButt : wl->ilincap == 1 ? CapRound : CapProjecting;
  const int join = wl->ilinjoin == 0 ? JoinMiter : wl->ilinjoin == 1 ? JoinRound : JoinBevel;
  XSetLineAttributes(x->display, x->gc, wl->nlnwpx == 1 ? 0u : static_cast<unsigned>(wl->nlnwpx), LineSolid, cap,
                     join);
}

}  // namespace

void qqwext(G_PLAKOR* g, int* pcode, int* pvalue) {
  const int code = *pcode, value = *pvalue;
  WindowLayer* wl = window_layer_made(g);
  if (!wl->px11 && needs_x11(code)) qqInitGlobalVar(wl, kLayerAddX11);
  X11Window* x = wl->px11;
  X11Window* live = x11_live(wl);
  // Lines pending on a window keep the settings they were drawn with.
  if (live && (code == 11 || (code >= 26 && code <= 28) || code == 33)) window_flush_lines(wl);
  window_layer_option(g, code, value);
  switch (code) {
    case 0:
      x->iextwd = 0;
      x->iextpm = 0;
      break;
    case 1:
      x->iextwin = static_cast<Window>(static_cast<unsigned>(value));
      x->iextwd = 1;
      break;
    case 2:
      x->iextpix = static_cast<Pixmap>(static_cast<unsigned>(value));
      x->iextpm = 1;
      break;
    case 4:
      for (WindowSlot& s : x->wintab)
        if (s.iwslopn && s.iwslext && s.wslwin == static_cast<Window>(static_cast<unsigned>(value))) s.iwslopn = 0;
      if (x->display) qqDeleteWidgetPixmap(wl, static_cast<Window>(static_cast<unsigned>(value)));
      break;
    case 5:
      x->iscrwd = static_cast<unsigned char>(value != 0);
      break;
    case 11:
    case 12:
    case 13:
    case 14:
      if (live) live->wintab[live->icurwin].nwslc1[code - 11] = value;
      break;
    case 15:
      if (live && x->icurin != 0) qqscsr(wl, x->icurin);
      break;
    case 16:
      if (live && x->icurin != 0) qqscsr(wl, x->icurout);
      break;
    case 20:
      x->icurin = value;
      break;
    case 26:
    case 27:
    case 28:
      if (!live) break;
      if (wl->iopengl) {
        if (code == 26) glLineWidth(static_cast<float>(value));
      } else {
        line_attributes(wl);
      }
      break;
    case 30:
      if (live) qqscsr(wl, value);
      x->icurout = value;
      break;
    case 33:
      if (!live) break;
      if (wl->iopengl) {
        glScissor(wl->nclipx1, wl->nheight - wl->nclipy2 - 1, wl->nclipx2 - wl->nclipx1 + 1,
                  wl->nclipy2 - wl->nclipy1 + 1);
      } else if (value == 1) {
        XSetClipMask(live->display, live->gc, None);
      } else {
        XRectangle r;
        r.x = static_cast<short>(wl->nclipx1);
        r.y = static_cast<short>(wl->nclipy1);
        r.width = static_cast<unsigned short>(wl->nclipx2 - wl->nclipx1 + 1);
        r.height = static_cast<unsigned short>(wl->nclipy2 - wl->nclipy1 + 1);
        XSetClipRectangles(live->display, live->gc, 0, 0, &r, 1, Unsorted);
      }
      break;
    case 34:
      if (live && wl->iopengl) {
        if (wl->iantial)
          glEnable(GL_LINE_SMOOTH);
        else
          glDisable(GL_LINE_SMOOTH);
      }
      break;
    default:
      break;
  }
}

}  // namespace plk
