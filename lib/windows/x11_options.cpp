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
constexpr int kX11Options[] = {kWinNoDrawable,       kWinExternalWindow, kWinExternalPixmap, kWinLighting,
                               kWinWidgetClosed,     kWinDrawWidget,     kWinClipLeft,       kWinCursorInputStart,
                               kWinCursorInputEnd,   kWinInputCursor,    kWinLineWidth,      kWinLineCap,
                               kWinLineJoin,         kWinCursorShape,    kWinClipMode};

// qqwext uses the X11 record without a null test in the cases for these codes. A new case that
// does so needs its code in the list; cases that only work through live do not.
bool needs_x11(int code) {
  for (int c : kX11Options)
    if (c == code) return true;
  return false;
}

// The options after which lines are drawn otherwise: the pending ones go out first.
bool changes_lines(int code) {
  return code == kWinClipLeft || code == kWinLineWidth || code == kWinLineCap || code == kWinLineJoin ||
         code == kWinClipMode;
}

void line_attributes(WindowLayer* wl) {
  X11Window* x = wl->px11;
  // Cap and join values other than 0 and 1 fall to the projecting cap and the bevelled join.
  const int cap = wl->ilincap == 0 ? CapButt : wl->ilincap == 1 ? CapRound : CapProjecting;
  const int join = wl->ilinjoin == 0 ? JoinMiter : wl->ilinjoin == 1 ? JoinRound : JoinBevel;
  // X takes width, cap and join together, so all three are sent when one changes. A width of 1
  // goes out as 0, the X thin line that the server draws by its own fast method.
  XSetLineAttributes(x->display, x->gc, wl->nlnwpx == 1 ? 0u : static_cast<unsigned>(wl->nlnwpx), LineSolid, cap,
                     join);
}

}  // namespace

void qqwext(G_PLAKOR* g, int* pcode, int* pvalue) {
  const int code = *pcode, value = *pvalue;
  WindowLayer* wl = window_layer_made(g);
  // Options may be set before a window is open, so the X11 record is made here if the code needs
  // one.
  if (!wl->px11 && needs_x11(code)) qqInitGlobalVar(wl, kLayerAddX11);
  X11Window* x = wl->px11;
  X11Window* live = x11_live(wl);
  // Lines pending on a window keep the settings they were drawn with.
  if (live && changes_lines(code)) window_flush_lines(wl);
  // Must come before the switch: the line attributes, the clip rectangle and the smoothing below
  // are read from the record, not from value.
  window_layer_option(g, code, value);
  switch (code) {
    case kWinNoDrawable:
      x->iextwd = 0;
      x->iextpm = 0;
      break;
    case kWinExternalWindow:
      // Going through unsigned keeps an id with the top bit set from being sign-extended: -1
      // becomes 0xFFFFFFFF even where an X id has 64 bits.
      x->iextwin = static_cast<Window>(static_cast<unsigned>(value));
      x->iextwd = 1;
      break;
    case kWinExternalPixmap:
      x->iextpix = static_cast<Pixmap>(static_cast<unsigned>(value));
      x->iextpm = 1;
      break;
    case kWinWidgetClosed:
      for (WindowSlot& s : x->wintab)
        if (s.iwslopn && s.iwslext && s.wslwin == static_cast<Window>(static_cast<unsigned>(value))) s.iwslopn = 0;
      // Frees the pixmap that qqwfin kept for this window, which needs an open display.
      if (x->display) qqDeleteWidgetPixmap(wl, static_cast<Window>(static_cast<unsigned>(value)));
      break;
    case kWinDrawWidget:
      x->iscrwd = static_cast<unsigned char>(value != 0);
      break;
    case kWinClipLeft:
    case kWinClipTop:
    case kWinClipRight:
    case kWinClipBottom:
      // The code's distance from kWinClipLeft is the index, so the four clip codes must stay
      // consecutive in the order left, top, right, bottom.
      if (live) live->wintab[live->icurwin].nwslc1[code - kWinClipLeft] = value;
      break;
    case kWinCursorInputStart:
      if (live && x->icurin != 0) qqscsr(wl, x->icurin);
      break;
    case kWinCursorInputEnd:
      // After input the cursor goes back to the shape last set by kWinCursorShape; without an
      // input cursor there was no change to undo.
      if (live && x->icurin != 0) qqscsr(wl, x->icurout);
      break;
    case kWinInputCursor:
      x->icurin = value;
      break;
    case kWinLineWidth:
    case kWinLineCap:
    case kWinLineJoin:
      if (!live) break;
      if (wl->iopengl) {
        // Cap and join have no counterpart in the OpenGL branch, so only the width takes effect.
        if (code == kWinLineWidth) glLineWidth(static_cast<float>(value));
      } else {
        line_attributes(wl);
      }
      break;
    case kWinCursorShape:
      if (live) qqscsr(wl, value);
      // Remembered even without a live window, for the end of a later input.
      x->icurout = value;
      break;
    case kWinClipMode:
      if (!live) break;
      if (wl->iopengl) {
        // The scissor box counts from the lower edge and both clip limits are inclusive: with a
        // height of 600 and rows 100 to 199 it starts at 600 - 199 - 1 = 400 and is 100 high.
        glScissor(wl->nclipx1, wl->nheight - wl->nclipy2 - 1, wl->nclipx2 - wl->nclipx1 + 1,
                  wl->nclipy2 - wl->nclipy1 + 1);
      } else if (value == 1) {
        XSetClipMask(live->display, live->gc, None);
      } else {
        XRectangle r;
        r.x = static_cast<short>(wl->nclipx1);
        r.y = static_cast<short>(wl->nclipy1);
        // The limits are inclusive, hence the + 1: columns 10 to 19 are 10 pixels wide.
        r.width = static_cast<unsigned short>(wl->nclipx2 - wl->nclipx1 + 1);
        r.height = static_cast<unsigned short>(wl->nclipy2 - wl->nclipy1 + 1);
        XSetClipRectangles(live->display, live->gc, 0, 0, &r, 1, Unsorted);
      }
      break;
    case kWinSmoothLines:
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
