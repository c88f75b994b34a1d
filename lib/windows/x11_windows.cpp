// Window creation of the X11 window layer: size and place of a window, the X11 or GLX window
// itself, colours, colour map and title, showing it, its backing pixmap and the OpenGL start.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/number_text.hpp"
#include "devices/device_table.hpp"
#include "windows/window_layer.hpp"
#include "windows/x11_layer.hpp"

namespace plk {

using namespace x11;

namespace {

// Opens, places and closes the plot windows of one X11 connection, drawn by Xlib or by OpenGL
// through GLX. qqwopn settles size and position, clears the device's slot, creates or adopts the
// window, maps it and chooses what is drawn into; the other functions are its steps or undo them.
// They share the X11Window behind wl->px11 and its table of slots. While idpyopn is zero the
// window counts as the connection's first and fixes pixels and colour map, so the order of steps
// in qqwopn matters.
constexpr int kTitleLength = 80;

// The colour map of the first X11 window of a connection, by the class of the visual.
void qqCreateColormap(WindowLayer* wl) {
  X11Window* x = wl->px11;
  Display* d = x->display;
  const Window root = RootWindow(d, x->iscreen);
  // The mode ends as 0 for no usable map, 1 for cells in the default map, 2 for a private map,
  // which qqwopn installs and attaches to the window, and 3 for TrueColor, where no cells are
  // allocated.
  x->icmapmd = 0;
  const int cls = x->visual->c_class;
  if (cls == PseudoColor || cls == DirectColor) {
    if (wl->nwdepth == 4 || x->iclrmod == 1) {
      x->colormap = XCreateColormap(d, root, x->visual, AllocNone);
      x->ncells = wl->nwdepth == 8 ? 256 : 16;
      x->icmapmd = 2;
    } else if (wl->nwdepth == 8) {
      x->colormap = DefaultColormap(d, x->iscreen);
      x->cmapdef = x->colormap;
      x->ncells = 129;
      x->icmapmd = 1;
    }
    if (x->icmapmd == 0) return;
    unsigned long planes[1];
    // XAllocColorCells grants all the cells asked for or none, and returns nonzero on success.
    // With no planes requested, planes is only a placeholder.
    if (XAllocColorCells(d, x->colormap, False, planes, 0, x->ipixels, x->ncells)) return;
    if (XAllocColorCells(d, x->colormap, False, planes, 0, x->ipixels, 65)) {
      x->ncells = 65;
      return;
    }
    if (x->icmapmd == 1) {
      // A private map that shows the first 127 colours of the default one, so that other
      // windows keep their look while the plot window has the focus.
      x->colormap = XCreateColormap(d, root, x->visual, AllocNone);
      XColor keep[127];
      for (int i = 0; i < 127; ++i) keep[i].pixel = static_cast<unsigned long>(i);
      XQueryColors(d, x->cmapdef, keep, 127);
      unsigned long first[127];
      // The 127 copied colours and the 129 cells asked for below make 256, exactly the size of a
      // map of depth 8.
      bool ok = XAllocColorCells(d, x->colormap, False, planes, 0, first, 127) != 0;
      if (ok) {
        for (int i = 0; i < 127; ++i) {
          keep[i].pixel = first[i];
          keep[i].flags = DoRed | DoGreen | DoBlue;
        }
        XStoreColors(d, x->colormap, keep, 127);
        ok = XAllocColorCells(d, x->colormap, False, planes, 0, x->ipixels, x->ncells) != 0;
      }
      x->icmapmd = ok ? 2 : 0;
      return;
    }
    x->icmapmd = 0;
  } else if (cls == TrueColor) {
    x->colormap = DefaultColormap(d, x->iscreen);
    x->ncells = 256;
    x->icmapmd = 3;
  }
}

// The caller owns the result and releases it with XFree. With ibacking only a double-buffered
// visual will do, because qqInitOpenGL then draws into the back buffer; without it a
// single-buffered one is tried first.
XVisualInfo* qqGetVisualGLX(WindowLayer* wl) {
  X11Window* x = wl->px11;
  // GLX_RGBA and GLX_DOUBLEBUFFER stand alone, the sizes are each followed by their least value,
  // and None ends the list.
  int single[] = {GLX_RGBA, GLX_RED_SIZE, 4, GLX_GREEN_SIZE, 4, GLX_BLUE_SIZE, 4, GLX_DEPTH_SIZE, 16, None};
  int twice[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 4, GLX_GREEN_SIZE, 4, GLX_BLUE_SIZE, 4,
                 GLX_DEPTH_SIZE, 16, None};
  XVisualInfo* vi = nullptr;
  if (!x->ibacking) vi = glXChooseVisual(x->display, x->iscreen, single);
  if (!vi) vi = glXChooseVisual(x->display, x->iscreen, twice);
  if (!vi) {
    std::fputs("No Visual available for OPENGL!\n", stdout);
    return nullptr;
  }
  if (vi->c_class != TrueColor) {
    std::fputs("Expecting TrueColor visual for OPENGL!\n", stdout);
    XFree(vi);
    return nullptr;
  }
  return vi;
}

int qqGetContextGLX(WindowLayer* wl, XVisualInfo* vi, int slot) {
  X11Window* x = wl->px11;
  // Later slots share the display lists of slot 0's context; if that slot has none, the new
  // context stands alone.
  GLXContext share = slot != 0 ? x->wintab[0].wslglc : nullptr;
  GLXContext c = glXCreateContext(x->display, vi, share, True);
  if (!c) {
    std::fputs("No rendering context available for OPENGL!\n", stdout);
    return 0;
  }
  x->glctx = c;
  x->wintab[slot].wslglc = c;
  return 1;
}

// The mask names the fields XCreateWindow reads, so a caller that sets another field must add its
// bit. ipixels[0] must be filled before this runs.
XSetWindowAttributes window_attributes(const X11Window* x, unsigned long* mask) {
  XSetWindowAttributes a{};
  a.background_pixel = x->ipixels[0];
  a.backing_store = WhenMapped;
  // qqMoveWindow waits for Expose and DestroyNotify, which arrive only because ExposureMask and
  // StructureNotifyMask are selected here.
  a.event_mask = KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask |
                 StructureNotifyMask;
  a.override_redirect = x->inoframe ? True : False;
  *mask = CWBackPixel | CWBackingStore | CWEventMask | CWOverrideRedirect;
  return a;
}

void qqCreateWindowGLX(WindowLayer* wl, XVisualInfo* vi, int wx, int wy, int w, int h) {
  X11Window* x = wl->px11;
  Display* d = x->display;
  // Only the first window makes the map; later GLX windows reuse x->colormap, which has to suit
  // their visual too.
  if (!x->idpyopn) {
    x->colormap = XCreateColormap(d, RootWindow(d, x->iscreen), vi->visual, AllocNone);
    x->ncells = 256;
    x->icmapmd = 3;
  }
  unsigned long mask = 0;
  XSetWindowAttributes a = window_attributes(x, &mask);
  // A window whose depth differs from its parent's needs its own border pixel and colour map, or
  // the server answers with BadMatch.
  a.border_pixel = 0;
  a.colormap = x->colormap;
  mask |= CWBorderPixel | CWColormap;
  x->xwin = XCreateWindow(d, RootWindow(d, x->iscreen), wx, wy, static_cast<unsigned>(w), static_cast<unsigned>(h),
                          0, vi->depth, InputOutput, vi->visual, mask, &a);
}

void qqCreateWindowX11(WindowLayer* wl, int wx, int wy, int w, int h) {
  X11Window* x = wl->px11;
  Display* d = x->display;
  unsigned long mask = 0;
  XSetWindowAttributes a = window_attributes(x, &mask);
  x->xwin = XCreateWindow(d, RootWindow(d, x->iscreen), wx, wy, static_cast<unsigned>(w), static_cast<unsigned>(h),
                          0, wl->nwdepth, InputOutput, x->visual, mask, &a);
}

// A window from outside has its present contents copied into the pixmap. Otherwise the pixmap is
// filled with the foreground of the gc, which qqwopn has set to the background pixel just before.
void qqCreatePixmap(WindowLayer* wl, int w, int h, bool outside) {
  X11Window* x = wl->px11;
  Display* d = x->display;
  const Pixmap p = XCreatePixmap(d, RootWindow(d, x->iscreen), static_cast<unsigned>(w), static_cast<unsigned>(h),
                                 static_cast<unsigned>(wl->nwdepth));
  x->drawable = p;
  if (outside)
    XCopyArea(d, x->xwin, p, x->gc, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), 0, 0);
  else
    XFillRectangle(d, p, x->gc, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
}

int qqInitOpenGL(WindowLayer* wl, int w, int h) {
  X11Window* x = wl->px11;
  // OpenGL calls act on the current context, so this comes first. On failure the 0 returned
  // becomes wl->iopengl in qqwopn.
  if (!glXMakeCurrent(x->display, x->xwin, x->glctx)) {
    std::fputs("Can't create an OPENGL rendering context!\n", stdout);
    return 0;
  }
  // With w 800 the projection below runs from -0.5 to 799.5, so coordinate 0 falls on 0.5 of the
  // viewport, the middle of the first column.
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Whole coordinates at the centres of the pixels, so that points, lines and fills land on the
  // pixels the X11 window and the memory image draw.
  glOrtho(-0.5, w - 0.5, -0.5, h - 0.5, 1, -1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const GLenum buffer = x->ibacking ? GL_BACK : GL_FRONT;
  glDrawBuffer(buffer);
  glReadBuffer(buffer);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, w, h);
  // Rows of pixels are packed without padding: five RGB pixels of one byte per component take 15
  // bytes, where the default alignment of 4 would make it 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (wl->iwhite)
    glClearColor(1, 1, 1, 1);
  else
    glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  return 1;
}

// Maps the window, waits until it is shown, places it and keeps the page's aspect when the
// window manager changed its height.
void qqMoveWindow(WindowLayer* wl, int* wx, int* wy, int* w, int* h, int pw, int ph) {
  X11Window* x = wl->px11;
  Display* d = x->display;
  XMapWindow(d, x->xwin);
  XEvent e;
  // The wait also ends when no further event can be had or the window is destroyed, so it does not
  // depend on an Expose alone.
  for (;;) {
    if (!next_event(x, &e)) break;
    if (e.type == Expose && e.xexpose.window == x->xwin) break;
    if (e.type == DestroyNotify && e.xdestroywindow.window == x->xwin) break;
  }
  // The move follows the mapping because a window manager may choose a place of its own when a
  // window is first shown.
  XMoveWindow(d, x->xwin, *wx, *wy);
  Window root = 0;
  int gx = 0, gy = 0;
  unsigned gw = 0, gh = 0, border = 0, depth = 0;
  if (!XGetGeometry(d, x->xwin, &root, &gx, &gy, &gw, &gh, &border, &depth)) return;
  *wx = gx;
  *wy = gy;
  *w = static_cast<int>(gw);
  // For a page of 2970 by 2100 and a height changed to 700, the width becomes 700 * 2970 / 2100 =
  // 990. With the height unchanged, the reported width stands.
  if (static_cast<int>(gh) != *h && ph > 0) {
    *w = static_cast<int>(static_cast<double>(gh) * pw / ph + 0.5);
    XResizeWindow(d, x->xwin, static_cast<unsigned>(*w), gh);
  }
  *h = static_cast<int>(gh);
}

}  // namespace

// These are fixed allowances in pixels, not measured from the window manager. Size and position
// are both computed from them, so they must agree.
void x11::qqGetWindowFrame(const WindowLayer* wl, int* side, int* topbottom, int* title) {
  const bool frame = !wl->px11->inoframe;
  *side = frame ? 6 : 0;
  *topbottom = frame ? 6 : 0;
  *title = frame ? 22 : 0;
}

// Only shrinks, and each side by itself, so the aspect may change: with a frame on a screen of
// 1920 by 1080 the limits are 1908 and 1046.
static void check_window_size(WindowLayer* wl, int* w, int* h) {
  int sw = 0, sh = 0, fs = 0, ft = 0, fb = 0;
  qqGetScreenSize(wl, &sw, &sh);
  qqGetWindowFrame(wl, &fs, &ft, &fb);
  if (*w + 2 * fs > sw) *w = sw - 2 * fs;
  if (*h + 2 * ft + fb > sh) *h = sh - 2 * ft - fb;
}

void x11::qqGetWindowSize(WindowLayer* wl, int device, int pw, int ph, int* w, int* h) {
  int sw = 0, sh = 0, fs = 0, ft = 0, fb = 0;
  qqGetScreenSize(wl, &sw, &sh);
  qqGetWindowFrame(wl, &fs, &ft, &fb);
  const double aspect = ph > 0 ? static_cast<double>(pw) / ph : 1.0;
  const int aw = sw - 2 * fs, ah = sh - fb - 2 * ft - 40;
  const bool whole = device_row(device).can(Ability::kWholeScreen);
  // On a framed 1920 by 1080 screen aw is 1908 and ah 1006, a ratio of about 1.9. A page of 2970
  // by 2100 is narrower than that, so the height leads: 1080 * 2 / 3 = 720, and the width follows
  // as 1018.
  if (pw > ph && aspect >= static_cast<double>(aw) / ah) {
    *w = whole ? aw : sw * 2 / 3;
    *h = static_cast<int>(*w / aspect + 0.5);
  } else {
    *h = whole ? ah : sh * 2 / 3;
    *w = static_cast<int>(*h * aspect + 0.5);
  }
}

void x11::qqGetWindowPos(WindowLayer* wl, int device, int w, int h, int* px, int* py) {
  int sw = 0, sh = 0, fs = 0, ft = 0, fb = 0;
  qqGetScreenSize(wl, &sw, &sh);
  qqGetWindowFrame(wl, &fs, &ft, &fb);
  // Mode 1 is the lower right corner, 2 the upper right, 4 the lower left and 5 the middle; 0
  // leaves the choice to the device, and other values keep the upper left corner.
  const int p = wl->px11->iwinpos;
  // Without a position mode the device's row places the window.
  const DeviceRow& row = device_row(device);
  const WindowPlace place = row.place;
  const bool right_dev = place == WindowPlace::kUpperRight || place == WindowPlace::kLowerRight;
  const bool bottom_dev = place == WindowPlace::kLowerLeft || place == WindowPlace::kLowerRight;
  const bool middle_dev = place == WindowPlace::kMiddle;
  // With a cascade of 2 on a framed 1920 by 1080 screen, x is 2 * 1920 / 16 + 6 = 246 and y is 22
  // + 6 + 135 - 1 = 162.
  const bool cascade = p == 0 && place == WindowPlace::kCascade;
  int x = 0, y = 0;
  if (p == 1 || p == 2 || (p == 0 && right_dev))
    x = sw - w - 2 * fs;
  else if (p == 5 || (p == 0 && middle_dev))
    x = (sw - w) / 2 - fs;
  else if (cascade)
    x = row.cascade * sw / 16 + fs;
  if (p == 1 || p == 4 || (p == 0 && bottom_dev))
    y = sh - h - 2 * ft - fb;
  else if (p == 5 || (p == 0 && middle_dev))
    y = (sh - h) / 2 - ft - fb / 2;
  else if (cascade)
    y = fb + ft + row.cascade * sh / 16 - 1;
  *px = x < 0 ? 0 : x;
  *py = y < 0 ? 0 : y;
}

void x11::automatic_title(const WindowLayer* wl, int slot, char* out, int n) {
  qqscpy(out, wl->iopengl ? "PLAKOR GL" : "PLAKOR", n);
  qqicat(out, slot + 1, n);
}

// The title goes out at once: the program may compute for long before it next talks to the server.
void x11::set_title(X11Window* x, Window w, const char* title) {
  XStoreName(x->display, w, title);
  XFlush(x->display);
}

// qqwopn calls this with finished 0 for the new window and with 1 for the one opened before it,
// which takes the working mark off the older title.
void x11::qqSetWindowTitle(WindowLayer* wl, Window window, int slot, int finished) {
  char title[kTitleLength + 1];
  automatic_title(wl, slot, title, kTitleLength);
  if (!finished) qqscat(title, " / Working", kTitleLength);
  set_title(wl->px11, window, title);
}

void x11::qqFreeContextGLX(WindowLayer* wl, int slot) {
  X11Window* x = wl->px11;
  WindowSlot& s = x->wintab[slot];
  if (!s.wslglc) return;
  // A context that is still current is not destroyed until it is released, so it is let go first.
  glXMakeCurrent(x->display, None, nullptr);
  glXDestroyContext(x->display, s.wslglc);
  if (x->glctx == s.wslglc) x->glctx = nullptr;
  std::free(wl->glrowbuf);
  wl->glrowbuf = nullptr;
  s.wslglc = nullptr;
}

// Windows from outside are left alone, and one marked as gone is not destroyed again. The caller
// keeps iwslopn up to date.
void x11::qqDestroyWindow(WindowLayer* wl, int slot) {
  X11Window* x = wl->px11;
  WindowSlot& s = x->wintab[slot];
  Display* d = x->display;
  if (!s.iwslext && !s.iwslgone && x->imapwt) XUnmapWindow(d, s.wslwin);
  // The pixmap is freed only when the layer made it: not an external one, and not a drawable that
  // is the window itself.
  if (x->ibacking && !x->iextpm && !wl->iopengl && s.wsldraw && s.wsldraw != s.wslwin)
    XFreePixmap(d, s.wsldraw);
  if (!s.iwslext && !s.iwslgone) XDestroyWindow(d, s.wslwin);
  s.wsldraw = 0;
  s.iwslgone = 0;
}

void x11::x11_close_all(WindowLayer* wl) {
  X11Window* x = wl->px11;
  Display* d = x->display;
  if (!d) return;
  if (wl->iopengl) {
    glXMakeCurrent(d, None, nullptr);
    if (x->ifntlist) {
      // The lists die with the contexts that share them.
      x->ifntlist = 0;
    }
  }
  for (int k = 0; k < kWindowSlots; ++k) {
    WindowSlot& s = x->wintab[k];
    // Contexts go before the test below, since a slot with a window from outside can hold one as
    // well.
    if (s.wslglc) {
      glXDestroyContext(d, s.wslglc);
      s.wslglc = nullptr;
    }
    if (!s.iwslopn || s.iwslext) {
      s.iwslopn = 0;
      continue;
    }
    qqDestroyWindow(wl, k);
    s.iwslopn = 0;
  }
  x->glctx = nullptr;
  std::free(wl->glrowbuf);
  wl->glrowbuf = nullptr;
  if (x->xcursor) {
    XFreeCursor(d, x->xcursor);
    x->xcursor = 0;
  }
  x->icurshp = 0;
  if (x->ximage) {
    // XDestroyImage frees the pixel data together with the image structure.
    XDestroyImage(x->ximage);
    x->ximage = nullptr;
    wl->iximage = 0;
  }
  if (x->ifntld && x->xfontold) XFreeFont(d, x->xfontold);
  // Both pointers may name the same font; the comparison keeps it from being freed twice.
  if (x->xfont && x->xfont != x->xfontold) XFreeFont(d, x->xfont);
  x->xfont = x->xfontold = nullptr;
  x->ifntld = 0;
  XSync(d, False);
  XCloseDisplay(d);
  x->display = nullptr;
  x->screen = nullptr;
  // No last window and idpyopn at 0 make the next window count as the first of a new connection. A
  // second call returns early, because display is null.
  x->ilastwin = -1;
  x->idpyopn = 0;
  x->icurclr = -1;
  x->nlinbuf = 0;
}

void qqwopn(G_PLAKOR* g, int device, int* pw, int* ph, int* iwind, int* px, int* py, int* pwidth, int* pheight,
            int* wout, int* hout) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = wl->px11;
  Display* d = x->display;
  const int slot = device_row(device).slot - 1;
  int wx = *px, wy = *py, w = *pwidth, h = *pheight;

  // Size and position.
  if (!x->iextwd || x->iscrwd) {
    // With iwind 0 size and position are computed; with 1 both are taken as given, the size cut to
    // the screen; other values keep the given size but compute the position.
    if (*iwind != 0)
      check_window_size(wl, &w, &h);
    else
      qqGetWindowSize(wl, device, *pw, *ph, &w, &h);
    if (*iwind != 1) qqGetWindowPos(wl, device, w, h, &wx, &wy);
  }
  if (x->ibacking && x->iextpm) {
    Window root = 0;
    unsigned gw = 0, gh = 0, border = 0, depth = 0;
    if (XGetGeometry(d, x->iextpix, &root, &wx, &wy, &gw, &gh, &border, &depth)) {
      w = static_cast<int>(gw);
      h = static_cast<int>(gh);
    }
  }
  WindowSlot& s = x->wintab[slot];
  // An outside window dictates the size and sits at 0, 0. With iscrwd its real size is only noted
  // in the slot, and the computed size stays.
  if (x->iextwd) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, x->iextwin, &a)) {
      if (x->iscrwd) {
        s.nwslvw = a.width;
        s.nwslvh = a.height;
      } else {
        wx = wy = 0;
        w = a.width;
        h = a.height;
      }
    }
  }
  // The server rejects windows and pixmaps with a side of zero.
  if (w < 1) w = 1;
  if (h < 1) h = 1;

  // The slot.
  x->icurwin = slot;
  if (wl->iopengl) qqFreeContextGLX(wl, slot);
  // The old window must go before the slot's flags are reset, since qqDestroyWindow reads iwslext
  // and iwslgone to decide what it may destroy.
  if (s.iwslopn) qqDestroyWindow(wl, slot);
  x->ifntld = 0;
  s.iwslopn = 1;
  s.iwslold = 0;
  s.iwslscr = x->iscrwd;
  s.iwslhid = 0;
  s.iwslgone = 0;
  std::free(s.ctitle);
  s.ctitle = nullptr;
  if (x->ilastwin >= 0 && x->ilastwin != slot) {
    const WindowSlot& last = x->wintab[x->ilastwin];
    if (last.iwslopn && !last.ctitle && !last.iwslext) qqSetWindowTitle(wl, last.wslwin, x->ilastwin, 1);
  }
  x->ilastwin = slot;

  XVisualInfo* vi = nullptr;
  if (wl->iopengl) {
    vi = qqGetVisualGLX(wl);
    // Without a visual or a context iopengl drops to 0, and the window is opened the plain X11 way
    // from here on.
    wl->iopengl = vi ? static_cast<unsigned char>(qqGetContextGLX(wl, vi, slot)) : 0;
    if (!wl->iopengl && vi) {
      XFree(vi);
      vi = nullptr;
    }
  }
  // The first window of a connection fixes background and foreground.
  if (!x->idpyopn) {
    // Set before the window is created, because window_attributes takes its background from
    // ipixels[0]; qqCreateColormap may later replace these pixels with allocated cells.
    const unsigned long white = WhitePixel(d, x->iscreen), black = BlackPixel(d, x->iscreen);
    x->ipixels[0] = wl->iwhite ? white : black;
    x->ipixels[255] = wl->iwhite ? black : white;
  }
  if (x->iextwd) {
    x->xwin = x->iextwin;
    s.iwslext = 1;
  } else {
    if (wl->iopengl)
      qqCreateWindowGLX(wl, vi, wx, wy, w, h);
    else
      qqCreateWindowX11(wl, wx, wy, w, h);
    // With this protocol set, the window manager sends a message when the user closes the window
    // instead of cutting the connection.
    x->wmdelete = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, x->xwin, &x->wmdelete, 1);
    s.iwslext = 0;
  }
  if (vi) XFree(vi);
  s.wslwin = x->xwin;
  if (!x->ibacking) XSetWindowBackground(d, x->xwin, x->ipixels[0]);
  if (!s.iwslext) qqSetWindowTitle(wl, x->xwin, slot, 0);
  if (!x->idpyopn && !wl->iopengl) qqCreateColormap(wl);
  if (x->icmapmd == 2 && !wl->iopengl) {
    XInstallColormap(d, x->colormap);
    XSetWindowColormap(d, x->xwin, x->colormap);
  }
  if (!wl->iopengl) XSetForeground(d, x->gc, x->ipixels[0]);
  // Has to precede the pixmap and the OpenGL start, as the window manager may change w and h, and
  // both are sized by them.
  if (!s.iwslext && x->imapwt) qqMoveWindow(wl, &wx, &wy, &w, &h, *pw, *ph);
  if (!x->ibacking || wl->iopengl) {
    x->drawable = x->xwin;
    // Set again because the colour map step may have changed ipixels[0] since the window was
    // created.
    if (!wl->iopengl) XSetWindowBackground(d, x->xwin, x->ipixels[0]);
  } else if (x->iextpm) {
    x->drawable = x->iextpix;
  } else {
    qqDeleteWidgetPixmap(wl, x->xwin);
    qqCreatePixmap(wl, w, h, s.iwslext != 0);
  }
  s.wsldraw = x->drawable;
  if (!wl->iopengl) {
    XSetBackground(d, x->gc, x->ipixels[0]);
    // Until here the foreground was the background pixel, for the fill in qqCreatePixmap; drawing
    // starts with the real foreground.
    XSetForeground(d, x->gc, x->ipixels[255]);
  }
  if (wl->iopengl) wl->iopengl = static_cast<unsigned char>(qqInitOpenGL(wl, w, h));
  x->icurclr = -1;
  qqwevnt(wl);

  wl->nwinx = wx;
  wl->nwiny = wy;
  wl->nwidth = w;
  wl->nheight = h;
  *wout = w;
  *hout = h;
  *px = wx;
  *py = wy;
  *pwidth = w;
  *pheight = h;
  s.nwslx = wx;
  s.nwsly = wy;
  s.nwslw = s.nwslcw = w;
  s.nwslh = s.nwslch = h;
  // The clip limits are inclusive: a width of 800 gives 0 to 799.
  wl->nclipx1 = wl->nclipy1 = 0;
  wl->nclipx2 = w - 1;
  wl->nclipy2 = h - 1;
  s.nwslc1[0] = 0;
  s.nwslc1[1] = 0;
  s.nwslc1[2] = w - 1;
  s.nwslc1[3] = h - 1;
  x->nlinbuf = 0;
}

}  // namespace plk
