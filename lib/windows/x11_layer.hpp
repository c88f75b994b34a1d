// What the files of the X11 window layer share: the live X11 side of a context, the window
// table's operations, colours and pixels, events and waits. Only lib/windows/x11_*.cpp include it
// (and the draw widgets, for the rubber band and the key codes).
#pragma once
#include "core/gate.hpp"
#include "windows/x11_record.hpp"

namespace plk::x11 {

// The X11 side of the context while its display is open and a window plot stands, else null:
// every drawing routine does nothing without it (a screen device set by hand, a closed plot).
inline X11Window* x11_of(const WindowLayer* wl) { return wl ? wl->px11 : nullptr; }
inline X11Window* x11_live(const WindowLayer* wl) {
  X11Window* x = x11_of(wl);
  return x && x->display && wl->iswin ? x : nullptr;
}
inline X11Window* x11_live(const G_PLAKOR* g) { return x11_live(window_layer(g)); }

// ---- display (x11_window_layer.cpp) -------------------------------------------------------------
// Opens a display connection that tolerates errors of windows that others destroyed.
Display* x11_open_display();
void qqGetScreenSize(WindowLayer* wl, int* width, int* height);

// ---- windows (x11_windows.cpp) -------------------------------------------------------------
void qqGetWindowFrame(const WindowLayer* wl, int* side, int* topbottom, int* title);
void qqGetWindowSize(WindowLayer* wl, int device, int pw, int ph, int* w, int* h);
void qqGetWindowPos(WindowLayer* wl, int device, int w, int h, int* x, int* y);
void qqSetWindowTitle(WindowLayer* wl, Window window, int slot, int finished);
void qqFreeContextGLX(WindowLayer* wl, int slot);
void qqDestroyWindow(WindowLayer* wl, int slot);
// The automatic title of a slot: "PLAKOR", " GL" on OpenGL, the window number.
void automatic_title(const WindowLayer* wl, int slot, char* out, int n);
void set_title(X11Window* x, Window w, const char* title);
// Closes every open slot that is the layer's own and the display (end of plot, qqwfree).
void x11_close_all(WindowLayer* wl);
// Copies a slot's backing pixmap (or its visible part) to its window.
void copy_slot(WindowLayer* wl, const WindowSlot& s);
// Source offset of a scrolled draw widget's visible part.
void scroll_offset(G_PLAKOR* g, Window w, int fw, int fh, int vw, int vh, int* dx, int* dy);

// ---- colours (x11_colours.cpp) -------------------------------------------------------------
int qqgcll(const WindowLayer* wl, int index);
int qqscll(const WindowLayer* wl, int cell);
void qqwmask(WindowLayer* wl, XImage* image);
// The true-colour pixel of r, g, b at a depth (RGB565 at 16, else by ibgr).
unsigned long true_pixel(const X11Window* x, int depth, int r, int g, int b);
// The colour of a pixel value of an image of that depth.
void pixel_rgb(const WindowLayer* wl, unsigned long p, int depth, unsigned char rgb[3]);
// The X pixel of palette index `index` on screens of 8 bits or fewer.
inline unsigned long cell_pixel(const WindowLayer* wl, int index) { return wl->px11->ipixels[qqgcll(wl, index) & 255]; }
// The pixel of an explicit colour in an image of that depth.
unsigned long rgb_pixel(const WindowLayer* wl, int depth, int r, int g, int b);
// Every pixel of the captured X image in the background cell's pixel (also the z-buffer erase).
void qqErasePixmap(WindowLayer* wl);

// ---- pixels (x11_pixels.cpp) ---------------------------------------------------------------
// The captured X image into the blending layer as red, green, blue, 0.
void qqwimage(WindowLayer* wl);

// ---- drawing (x11_drawing.cpp) -------------------------------------------------------------
void qqDrawLineX11(WindowLayer* wl, const XPoint* points, int n);
void qqPolyLine(WindowLayer* wl, XPoint* points, int n);
void qqPolyFill(WindowLayer* wl, XPoint* points, int n);
void gl_y_flip_vertex(const WindowLayer* wl, double x, double y);
// The GL raster position at pixel (x, y) counted from the lower-left corner, set in window
// coordinates: rows, pixels, copies and glyphs land exactly there whatever the projection.
void gl_raster_at(int x, int y);
// The back buffer of the current GL context copied to its front buffer (w x h pixels), drawing
// going on into the back buffer.
void gl_back_to_front(int w, int h);

// ---- events and waits (x11_events.cpp) -----------------------------------------------------
void qqexpose(G_PLAKOR* g, const XEvent* event);
// The GL back buffers shown: of every open slot (all) or of the current one; the current slot's
// context stays current.
void gl_show(WindowLayer* wl, bool all);
int qqconfig(WindowLayer* wl, const XEvent* event);
int qqwevnt(WindowLayer* wl);
void qqAddWidgetPixmap(WindowLayer* wl, int slot);
void qqDeleteWidgetPixmap(WindowLayer* wl, Window window);
// The slot whose window is w, -1 none.
int slot_of(const X11Window* x, Window w);
// What a window-manager close or a destruction of a window means to a wait: true when the event
// asks to close (or tells of the end of) window w. The destroyed slot is marked gone.
bool close_request(X11Window* x, const XEvent& e);
// The next event; false when the connection is lost (every wait then ends).
bool next_event(X11Window* x, XEvent* e);


// ---- slots (x11_slots.cpp) -----------------------------------------------------------------

// ---- cursor (x11_cursor.cpp) ---------------------------------------------------------------
void qqscsr(WindowLayer* wl, int shape);
// A rubber band drawn by inverting pixels (twice restores the picture): the line (line 1) or the
// rectangle outline between two corners. The draw widgets use it too.
void qqdrwbox(Display* d, Window w, int x1, int y1, int x2, int y2, int line);
// The code of a key event: Escape 27, Return 13, the arrows 1-4, a key of one character that
// character as a signed byte; 0 for keys that give none (Shift alone). The draw widgets use it too.
int key_code(XEvent e);

}  // namespace plk::x11
