// The end of a window plot and the window events of the X11 window layer: the end-of-plot wait
// as winmod, winkey and winopt say, the new-page wait, redraws from the backing pixmap, size
// changes for the window callback, the event queue and the pictures kept for draw widgets.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>

#include "core/number_text.hpp"
#include "windows/draw_widget_entry.hpp"
#include "windows/window_layer.hpp"
#include "windows/x11_layer.hpp"

namespace plk {

using namespace x11;

namespace {

// qqwfin splits its code into mode = code % 10 and option = code / 10. Code 21 is mode 1 with
// option 2 (ESC also ends the wait); code 50004 is mode 4 with a delay of 5000 milliseconds.
enum EndMode { kFull = 0, kNoErase = 1, kNone = 2, kNoHold = 3, kDelay = 4, kNoMouse = 5 };

// Copies to the window's upper-left corner; sx and sy only move the source. The clip of the shared
// GC also limits this copy, which is why qqwfin lifts the clip before it redraws.
void copy_area(WindowLayer* wl, Drawable from, Window to, int sx, int sy, int w, int h) {
  X11Window* x = wl->px11;
  XCopyArea(x->display, from, to, x->gc, sx, sy, static_cast<unsigned>(w), static_cast<unsigned>(h), 0, 0);
}

void undefine_cursor(WindowLayer* wl) {
  X11Window* x = wl->px11;
  if (x->icurshp != 0) qqscsr(wl, 0);
}

// The end-of-plot title of the main window.
void wait_title(WindowLayer* wl, int mode, int option) {
  X11Window* x = wl->px11;
  const int slot = x->imainwin;
  const WindowSlot& s = x->wintab[slot];
  // A title set by the user and a window from outside the layer are left as they are.
  if (s.ctitle || s.iwslext) return;
  char title[161];
  automatic_title(wl, slot, title, 160);
  if (mode == kDelay) {
    qqscat(title, " / Delay time", 160);
    // Whole seconds only: an option of 2500 milliseconds shows as 2.
    qqicat(title, option / 1000, 160);
    qqscat(title, " seconds", 160);
  } else if (mode != kNone) {
    static constexpr const char* kKeys[3] = {" / Click MB2 or MB3 to continue ...",
                                             " / Click MB2 or MB3 or RETURN to continue ...",
                                             " / Click MB2 or MB3 or ESC to continue ..."};
    // An option outside 0 to 2 shows the plain mouse text, in line with the wait in qqwfin, where
    // only options 1 and 2 accept a key.
    qqscat(title, kKeys[option >= 0 && option <= 2 ? option : 0], 160);
  }
  set_title(x, s.wslwin, title);
}

// Closes the layer's own windows and the display.
void close_windows(WindowLayer* wl) { x11_close_all(wl); }

// Compares the key's symbol in group 0, level 0, so Shift or Caps Lock held down does not change
// the result.
bool is_key(X11Window* x, const XEvent& e, KeySym want) {
  return XkbKeycodeToKeysym(x->display, static_cast<KeyCode>(e.xkey.keycode), 0, 0) == want;
}

// In a DestroyNotify the xany.window field overlays the window the event was reported to; the
// destroyed window has a field of its own.
Window event_window(const XEvent& e) {
  return e.type == DestroyNotify ? e.xdestroywindow.window : e.xany.window;
}

}  // namespace

void x11::gl_show(WindowLayer* wl, bool all) {
  X11Window* x = wl->px11;
  for (int k = 0; k < kWindowSlots; ++k) {
    const WindowSlot& s = x->wintab[k];
    if (!s.iwslopn || !s.wslglc || (!all && k != x->icurwin)) continue;
    // The buffer copy works on whichever context is current, so each slot's context is made
    // current before its copy.
    glXMakeCurrent(x->display, s.wslwin, s.wslglc);
    gl_back_to_front(s.nwslw, s.nwslh);
  }
  const WindowSlot& cur = x->wintab[x->icurwin];
  if (cur.wslglc) glXMakeCurrent(x->display, cur.wslwin, cur.wslglc);
  glFlush();
}

// Slots that are not open are passed over, so an id left behind in a closed slot cannot match. The
// result counts from 0, while qqwsel and qqwcls take slot + 1.
int x11::slot_of(const X11Window* x, Window w) {
  for (int k = 0; k < kWindowSlots; ++k)
    if (x->wintab[k].iwslopn && x->wintab[k].wslwin == w) return k;
  return -1;
}

// Only reports the wish or the fact; closing the window is left to the caller. A window manager's
// close arrives as a 32-bit client message whose first value is the wmdelete atom.
bool x11::close_request(X11Window* x, const XEvent& e) {
  if (e.type == ClientMessage)
    return e.xclient.format == 32 && static_cast<Atom>(e.xclient.data.l[0]) == x->wmdelete;
  if (e.type == DestroyNotify) {
    const int k = slot_of(x, e.xdestroywindow.window);
    // A destruction can also be reported through a parent window; only the report to the window
    // itself counts.
    if (k < 0 || e.xdestroywindow.event != e.xdestroywindow.window) return false;
    // iwslopn stays set, so the waits can still find the slot with slot_of after this call and
    // decide what its end means.
    x->wintab[k].iwslgone = 1;
    return true;
  }
  return false;
}

bool x11::next_event(X11Window* x, XEvent* e) {
  XNextEvent(x->display, e);
  return true;
}

// Maps each scroll position linearly to the hidden part of the picture. With a full width of 1000,
// a visible width of 400 and a position of 50 in the range 0 to 100, dx is 50 * 600 / 100 = 300.
// An empty range gives 0 instead of a division by zero.
void x11::scroll_offset(G_PLAKOR* g, Window w, int fw, int fh, int vw, int vh, int* dx, int* dy) {
  int v[6];
  kDrawWidgets.scroll_values(g, static_cast<int>(w), v);
  *dx = v[2] != v[1] ? (v[0] - v[1]) * (fw - vw) / (v[2] - v[1]) : 0;
  *dy = v[5] != v[4] ? (v[3] - v[4]) * (fh - vh) / (v[5] - v[4]) : 0;
}

// Does nothing for a destroyed window, where a request would raise an X error, or for a slot that
// draws straight into its window and so has no pixmap to copy.
static void copy_slot_of(G_PLAKOR* g, WindowLayer* wl, const WindowSlot& s) {
  if (s.iwslgone || s.wsldraw == s.wslwin) return;
  if (s.iwslscr) {
    int dx = 0, dy = 0;
    scroll_offset(g, s.wslwin, s.nwslw, s.nwslh, s.nwslvw, s.nwslvh, &dx, &dy);
    copy_area(wl, s.wsldraw, s.wslwin, dx, dy, s.nwslvw, s.nwslvh);
  } else {
    copy_area(wl, s.wsldraw, s.wslwin, 0, 0, s.nwslw, s.nwslh);
  }
}

void x11::copy_slot(WindowLayer* wl, const WindowSlot& s) {
  if (s.iwslgone || s.wsldraw == s.wslwin) return;
  copy_area(wl, s.wsldraw, s.wslwin, 0, 0, s.nwslw, s.nwslh);
}

// Empties the queue and returns how many events were dropped. qqwfin and qqwnpg call it before
// they wait, so a click already queued does not end the wait at once. Dropped expose events do no
// harm there, since both then copy the backing pixmap if there is one.
int x11::qqwevnt(WindowLayer* wl) {
  X11Window* x = wl->px11;
  int n = 0;
  XEvent e;
  while (XPending(x->display) > 0) {
    XNextEvent(x->display, &e);
    if (e.type == DestroyNotify) close_request(x, e);  // a destroyed window is never touched again
    ++n;
  }
  return n;
}

void qqwque(G_PLAKOR* g) {
  X11Window* x = x11_live(g);
  if (!x) return;
  // The round trip makes the server finish all earlier requests, so the events they caused are in
  // the queue before it is counted.
  XSync(x->display, False);
  // The count is fixed here: events that arrive during the loop stay queued for a later call, and
  // the loop cannot be kept running by new ones.
  int n = XEventsQueued(x->display, QueuedAlready);
  XEvent e;
  while (n-- > 0) {
    XNextEvent(x->display, &e);
    if (e.type == Expose) qqexpose(g, &e);
    if (e.type == DestroyNotify) close_request(x, e);
  }
  XSync(x->display, False);
}

void x11::qqexpose(G_PLAKOR* g, const XEvent* e) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = wl->px11;
  // On OpenGL the back buffer of the current context is copied at the layer's size; the event's
  // window is not consulted.
  if (wl->iopengl && x->ibacking) {
    gl_back_to_front(wl->nwidth, wl->nheight);
    glFlush();
    return;
  }
  if (!x->ibacking) return;
  for (const WindowSlot& s : x->wintab)
    if (s.iwslopn && s.wslwin == e->xexpose.window) {
      copy_slot_of(g, wl, s);
      XSync(x->display, False);
    }
}

// Returns the window number (slot + 1) when a window really changed size, else 0. A mere move
// leaves width and height equal to the stored ones and is skipped. Without a user routine in cbwin
// nothing is tracked.
int x11::qqconfig(WindowLayer* wl, const XEvent* e) {
  if (!wl->cbwin) return 0;
  X11Window* x = wl->px11;
  const XConfigureEvent& c = e->xconfigure;
  for (int k = 0; k < kWindowSlots; ++k) {
    WindowSlot& s = x->wintab[k];
    if (!s.iwslopn || s.wslwin != c.window || (s.nwslcw == c.width && s.nwslch == c.height)) continue;
    s.nwslcw = c.width;
    s.nwslch = c.height;
    Window child = 0;
    // The position in a ConfigureNotify may be relative to a window manager's frame, so the origin
    // is asked for in root coordinates.
    XTranslateCoordinates(x->display, s.wslwin, DefaultRootWindow(x->display), 0, 0, &s.nwslrx, &s.nwslry, &child);
    // Kept for qqwwincb, which passes the change on to the user's routine.
    wl->iwincb = k + 1;
    return k + 1;
  }
  return 0;
}

// Records the slot's window, pixmap and sizes in a table that outlives the slot. The table then
// answers for the pixmap, which qqDeleteWidgetPixmap frees. Without memory no entry is made.
void x11::qqAddWidgetPixmap(WindowLayer* wl, int slot) {
  const WindowSlot& s = wl->px11->wintab[slot];
  auto* p = static_cast<WidgetPixmap*>(std::malloc(sizeof(WidgetPixmap)));
  if (!p) return;
  *p = WidgetPixmap{s.wslwin, s.wsldraw, s.nwslw, s.nwslh, s.nwslvw, s.nwslvh, s.iwslscr};
  auto** tab = reinterpret_cast<WidgetPixmap**>(wl->pwpxtab);
  // Holes left by deleted entries are used first; the table grows only when there is none.
  for (int i = 0; i < wl->nwpx; ++i)
    if (!tab[i]) {
      tab[i] = p;
      return;
    }
  // The result goes to a separate pointer because a failed realloc leaves the old table valid and
  // still in use.
  auto** grown = static_cast<WidgetPixmap**>(std::realloc(tab, sizeof(WidgetPixmap*) * (wl->nwpx + 1)));
  if (!grown) {
    std::free(p);
    return;
  }
  grown[wl->nwpx++] = p;
  wl->pwpxtab = reinterpret_cast<void**>(grown);
}

void x11::qqDeleteWidgetPixmap(WindowLayer* wl, Window window) {
  auto** tab = reinterpret_cast<WidgetPixmap**>(wl->pwpxtab);
  for (int i = 0; i < wl->nwpx; ++i)
    if (tab[i] && tab[i]->window == window) {
      XFreePixmap(wl->px11->display, tab[i]->pixmap);
      std::free(tab[i]);
      // The entry becomes a hole and nwpx keeps its value, so the other entries stay in place.
      tab[i] = nullptr;
      return;
    }
}

// Order matters: pending lines go out first, then the pictures are copied to the windows, the main
// window is selected and titled, and only then does the mode decide between returning, a delay and
// a wait for the user.
void qqwfin(G_PLAKOR* g, int code) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x || !x->idpyopn) return;
  const int mode = code % 10, option = code / 10;
  Display* d = x->display;
  window_flush_lines(wl);
  x->icurclr = -1;
  qqwevnt(wl);
  if (wl->iopengl && x->ibacking) gl_show(wl, true);
  if (!wl->iopengl && wl->iclip) {
    XSetClipMask(d, x->gc, None);
    wl->iclip = 0;
  }
  if (!wl->iopengl && x->ibacking) {
    for (const WindowSlot& s : x->wintab)
      if (s.iwslopn) copy_slot_of(g, wl, s);
    XSync(d, False);
  }
  if (x->icurwin != x->imainwin) qqwsel(g, x->imainwin + 1);
  wait_title(wl, mode, option);
  // Pixmaps the layer made for outside windows move to the widget table, so those windows can
  // still be redrawn after the plot. Closing the slot takes the window out of the layer's hands; a
  // pixmap supplied from outside is not recorded.
  if (x->ibacking && x->iextwd && !x->iextpm)
    for (int k = 0; k < kWindowSlots; ++k) {
      WindowSlot& s = x->wintab[k];
      if (!s.iwslopn || !s.iwslext) continue;
      qqAddWidgetPixmap(wl, k);
      s.iwslopn = 0;
    }
  std::free(wl->blendmem);
  wl->blendmem = nullptr;
  const WindowSlot& main = x->wintab[x->imainwin];
  // No wait where the user could not end it in the main window, or where the windows belong to
  // someone else. The layer's own windows stay open and are marked old.
  if (mode == kNone || x->iextwd || !x->imapwt || main.iwslhid || main.iwslgone) {
    undefine_cursor(wl);
    for (WindowSlot& s : x->wintab)
      if (s.iwslopn && !s.iwslext) s.iwslold = 1;
    XFlush(d);
    return;
  }
  if (mode == kDelay) {
    // The delay on the wall clock; the windows redraw meanwhile and a closed main window ends it.
    XFlush(d);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(option);
    bool closed = false;
    while (!closed) {
      XEvent e;
      // Xlib may already have read events into its own queue, where poll cannot see them, so the
      // queue is emptied before each poll.
      while (!closed && XPending(d) > 0) {
        XNextEvent(d, &e);
        if (e.type == Expose) {
          qqexpose(g, &e);
        } else if (close_request(x, e)) {
          const int k = slot_of(x, event_window(e));
          if (k == x->imainwin) closed = true;
          else if (k >= 0) qqwcls(g, k + 1);
        }
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (closed || left.count() <= 0) break;
      // Sleeps until the connection has data or the rest of the delay is over. The remainder is
      // computed anew each round, so events do not lengthen the delay.
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, static_cast<int>(left.count()));
    }
  }
  if (mode == kNoHold || mode == kDelay) {
    undefine_cursor(wl);
    close_windows(wl);
    return;
  }
  // Modes FULL, NOER and NOMB: the user ends the wait.
  for (bool done = false; !done;) {
    XEvent e;
    if (!next_event(x, &e)) break;
    const Window main_window = x->wintab[x->imainwin].wslwin;
    switch (e.type) {
      case ConfigureNotify:
        // A size change also ends the wait, leaving the window's number in iwincb for qqwwincb.
        if (qqconfig(wl, &e)) done = true;
        break;
      case Expose:
        qqexpose(g, &e);
        break;
      case KeyPress:
        // Code 10 (mode 0, option 1) accepts Return and code 20 Escape; with option 0 no key ends
        // the wait. Keys count only in the main window.
        if (e.xkey.window == main_window &&
            ((option == 1 && is_key(x, e, XK_Return)) || (option == 2 && is_key(x, e, XK_Escape))))
          done = true;
        break;
      case ButtonPress:
        if (e.xbutton.window == main_window && (e.xbutton.button == 2 || e.xbutton.button == 3)) done = true;
        break;
      default:
        if (close_request(x, e)) {
          const int k = slot_of(x, event_window(e));
          if (k == x->imainwin) done = true;
          else if (k >= 0) qqwcls(g, k + 1);
        }
        break;
    }
  }
  undefine_cursor(wl);
  // These two modes leave the windows and the display open; mode 0 goes on to close them.
  if (mode == kNoErase || mode == kNoMouse) {
    XFlush(d);
    return;
  }
  close_windows(wl);
}

void qqwnpg(G_PLAKOR* g) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x || !x->idpyopn) return;
  Display* d = x->display;
  const int slot = x->icurwin;
  WindowSlot& s = x->wintab[slot];
  char title[161];
  qqscpy(title, "PLAKOR", 160);
  qqicat(title, slot + 1, 160);
  // The title without the prompt is kept, to be put back after the wait.
  char base[161];
  qqscpy(base, title, 160);
  qqscat(title, " / Click MB2 or MB3 for next page ...", 160);
  if (!s.iwslgone) set_title(x, x->xwin, title);
  window_flush_lines(wl);
  qqwevnt(wl);
  if (wl->iopengl) {
    if (x->ibacking) gl_show(wl, false);
    glFinish();
  } else if (x->ibacking && !s.iwslgone && x->drawable != x->xwin) {
    XCopyArea(d, x->drawable, x->xwin, x->gc, 0, 0, static_cast<unsigned>(wl->nwidth),
              static_cast<unsigned>(wl->nheight), 0, 0);
    XSync(d, False);
    // The copy ends with a no-expose event (the GC asks for graphics exposures).
    XEvent e;
    while (XPending(d) > 0) {
      XNextEvent(d, &e);
      if (e.type == DestroyNotify) close_request(x, e);
      // The no-expose event names the destination of the copy, here the window. Reading up to it
      // keeps it out of the wait below.
      if (e.type == NoExpose && e.xnoexpose.drawable == x->xwin) break;
    }
  } else {
    XSync(d, False);
  }
  // Without a visible window nobody could click, so the page ends at once.
  if (!x->imapwt || s.iwslhid || s.iwslgone) return;
  for (bool done = false; !done;) {
    XEvent e;
    if (!next_event(x, &e)) break;
    if (e.type == Expose && e.xexpose.window == x->xwin) {
      if (wl->iopengl || !x->ibacking) {
        qqexpose(g, &e);
      } else {
        XCopyArea(d, x->drawable, x->xwin, x->gc, 0, 0, static_cast<unsigned>(wl->nwidth),
                  static_cast<unsigned>(wl->nheight), 0, 0);
      }
    } else if (e.type == ButtonPress && (e.xbutton.button == 2 || e.xbutton.button == 3)) {
      done = true;
    } else if (close_request(x, e)) {
      done = true;  // a closed window ends the page as a button would
    }
  }
  // The window may have been destroyed during the wait, and setting its title would then be an X
  // error.
  if (s.iwslgone) return;
  set_title(x, x->xwin, s.ctitle ? s.ctitle : base);
}

// Imitates a press of button 2 in the current window, which ends the wait in qqwnpg, and the one
// in qqwfin if that window is the main one.
void qqwmb2(G_PLAKOR* g) {
  X11Window* x = x11_live(g);
  if (!x || !x->idpyopn || !x->wintab[x->icurwin].iwslopn) return;
  XEvent e{};
  e.xbutton.type = ButtonPress;
  e.xbutton.display = x->display;
  e.xbutton.window = x->xwin;
  e.xbutton.button = 2;
  e.xbutton.same_screen = True;
  // With an event mask of 0 the server sends the event to the client that created the window,
  // whatever input that client selected.
  XSendEvent(x->display, x->xwin, False, 0, &e);
  XFlush(x->display);
}

// A size change noted during the wait goes to the user's window routine once, with the window's
// origin on the screen and its new size.
void qqwwincb(G_PLAKOR* g) {
  WindowLayer* wl = window_layer(g);
  if (!wl || !wl->cbwin || wl->iwincb == 0 || !wl->px11) return;
  const int n = wl->iwincb;
  // Cleared before the call, so a routine that leads back here does not get the same change twice.
  wl->iwincb = 0;
  if (n < 1 || n > kWindowSlots) return;
  const WindowSlot& s = wl->px11->wintab[n - 1];
  // The values are copies: a routine that takes addresses may change them without touching the
  // slot.
  int a[5] = {n, s.nwslrx, s.nwslry, s.nwslcw, s.nwslch};
  if (policy(g).callbacks_by_address)
    reinterpret_cast<void (*)(int*, int*, int*, int*, int*)>(wl->cbwin)(&a[0], &a[1], &a[2], &a[3], &a[4]);
  else
    reinterpret_cast<void (*)(int, int, int, int, int)>(wl->cbwin)(a[0], a[1], a[2], a[3], a[4]);
}

}  // namespace plk
