// The drawing primitives of the X11 window layer in pixels of the current window: the buffered
// polyline, OpenGL lines, rectangles, pixels, polygons, triangles and marker symbols. While the
// window is captured as an X image (image mode) lines, pixels and rectangles go into the image.
// glWindowPos2i (OpenGL 1.4) is declared with the extension prototypes.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "windows/window_layer.hpp"
#include "windows/x11_layer.hpp"

namespace plk {

using namespace x11;

namespace {

constexpr int kMaxCrossings = 99;  // edge crossings kept per row of the OpenGL polygon fill

// XPoint holds 16-bit coordinates; a value outside that range sticks at the border (40000 becomes
// 32767) instead of wrapping to the opposite side (-25536).
short clamp16(int v) { return static_cast<short>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// Whether the closed outline pts[0..n-1] is convex: every turn the same way (straight runs and
// repeated points aside) and the x and y directions each change at most twice around it, which
// rules out outlines that wind more than once.
bool convex(const XPoint* pts, int n) {
  if (n <= 3) return true;
  // A zero turn or direction means none seen yet, so leading straight runs or repeated points
  // settle nothing until a real turn or move appears.
  int turn = 0, xflips = 0, yflips = 0, xdir = 0, ydir = 0;
  for (int i = 0; i < n; ++i) {
    const XPoint& a = pts[i];
    const XPoint& b = pts[(i + 1) % n];
    const XPoint& c = pts[(i + 2) % n];
    // Coordinate differences can reach 65535 and their product about 4.3 billion, so the
    // multiplication is done in long rather than int.
    const long cross = static_cast<long>(b.x - a.x) * (c.y - b.y) - static_cast<long>(b.y - a.y) * (c.x - b.x);
    if (cross != 0) {
      const int t = cross > 0 ? 1 : -1;
      if (turn != 0 && t != turn) return false;
      turn = t;
    }
    const int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
    if (dx != 0) {
      xflips += xdir != 0 && dx != xdir;
      xdir = dx;
    }
    if (dy != 0) {
      yflips += ydir != 0 && dy != ydir;
      ydir = dy;
    }
  }
  // The last edge is not compared with the first, so a convex outline counts at most 2 changes per
  // axis, while one that winds twice still counts at least 3. A five-pointed star drawn in one
  // stroke turns the same way at every corner and is caught only here.
  return xflips <= 2 && yflips <= 2;
}

// Pixels outside the window are dropped here because XPutPixel does no range check; callers may
// therefore pass unclipped coordinates, and the image must cover at least nwidth by nheight.
inline void put(XImage* im, const WindowLayer* wl, int x, int y, unsigned long p) {
  if (x >= 0 && y >= 0 && x < wl->nwidth && y < wl->nheight) XPutPixel(im, x, y, p);
}

// One segment into the captured image: straight runs inclusive, else the integer midpoint walk.
void image_segment(const WindowLayer* wl, XImage* im, unsigned long p, int x0, int y0, int x1, int y1) {
  if (y0 == y1) {
    const int s = x1 >= x0 ? 1 : -1;
    // The end test follows the write, so the last pixel is included and a segment of zero length
    // still sets one pixel.
    for (int x = x0;; x += s) {
      put(im, wl, x, y0, p);
      if (x == x1) break;
    }
    return;
  }
  if (x0 == x1) {
    const int s = y1 >= y0 ? 1 : -1;
    for (int y = y0;; y += s) {
      put(im, wl, x0, y, p);
      if (y == y1) break;
    }
    return;
  }
  put(im, wl, x0, y0, p);
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
  int x = x0, y = y0;
  if (dx > dy) {
    // The error starts at minus half the longer side and a side step happens once it exceeds zero.
    // From (0,0) to (4,1) e runs -2, -1, 0, 1, so the walk sets (1,0), (2,0), (3,1), (4,1).
    int e = -dx / 2;
    for (int i = 0; i < dx; ++i) {
      x += sx;
      e += dy;
      if (e > 0) {
        e -= dx;
        y += sy;
      }
      put(im, wl, x, y, p);
    }
  } else {
    // Same walk with the axes exchanged; equal lengths come here too and step both ways each time.
    int e = -dy / 2;
    for (int i = 0; i < dy; ++i) {
      y += sy;
      e += dx;
      if (e > 0) {
        e -= dy;
        x += sx;
      }
      put(im, wl, x, y, p);
    }
  }
}

// Window rows count down from the top, OpenGL rows up from the bottom: with a height of 100, row 0
// becomes 99.
inline double gl_y(const WindowLayer* wl, double y) { return (wl->nheight - 1) - y; }

// The OpenGL scan-line fill: even-odd spans of the clip rectangle written as RGBA rows.
void qqPolyFillGL(WindowLayer* wl, const int* xs, const int* ys, int n, int* ierr) {
  // The row buffer is allocated on first use and kept in the layer for later fills. It holds
  // nwidth RGBA pixels, so the clip rectangle must not be wider than that.
  if (!wl->glrowbuf) {
    wl->glrowbuf = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(wl->nwidth) * 4));
    if (!wl->glrowbuf) {
      *ierr = 1;
      return;
    }
  }
  *ierr = 0;
  // Reads the first point unconditionally, so n must be at least 1; qqwpol returns earlier for
  // less.
  int ymin = ys[0], ymax = ys[0];
  for (int i = 1; i < n; ++i) {
    if (ys[i] < ymin) ymin = ys[i];
    if (ys[i] > ymax) ymax = ys[i];
  }
  if (ymax < wl->nclipy1 || ymin > wl->nclipy2) return;
  if (ymin < wl->nclipy1) ymin = wl->nclipy1;
  if (ymax > wl->nclipy2) ymax = wl->nclipy2;
  int cross[kMaxCrossings];
  for (int yy = ymin; yy <= ymax; ++yy) {
    int nc = 0;
    for (int i = 0; i < n; ++i) {
      const int j = i + 1 < n ? i + 1 : 0;
      const double yi = ys[i], yj = ys[j];
      // An edge counts for rows above its smaller y up to and including its larger one. A vertex
      // passed through thus counts once, a peak twice or not at all, and horizontal edges never,
      // which keeps the crossings paired. A square from y 10 to 20 gets spans on rows 11 to 20;
      // the outline qqwpol draws afterwards covers row 10.
      if (!((yi < yy && yy <= yj) || (yj < yy && yy <= yi))) continue;
      const double xc = std::abs(yi - yj) < 0.01 ? xs[i] : xs[i] + (xs[j] - xs[i]) * (yy - yi) / (yj - yi);
      // Further crossings are dropped and reported through ierr, yet the row is still filled from
      // those kept; the last of the 99 has no partner and opens no span.
      if (nc == kMaxCrossings) {
        *ierr = 1;
        continue;
      }
      // Rounds to the nearest column: the edge (10,0) to (20,4) meets row 1 at 12.5, which is
      // stored as 13.
      cross[nc++] = static_cast<int>(xc + 0.5);
    }
    // Pairing below needs ascending order; each pass moves the largest remaining crossing to the
    // end.
    for (int a = 0; a + 1 < nc; ++a)
      for (int b = 0; b + 1 < nc - a; ++b)
        if (cross[b] > cross[b + 1]) std::swap(cross[b], cross[b + 1]);
    // Crossings 3, 8, 12, 20 fill columns 3 to 8 and 12 to 20 and leave 9 to 11 open.
    for (int k = 0; k + 1 < nc; k += 2) {
      int l = cross[k], r = cross[k + 1];
      // The crossings are sorted, so once a span starts right of the clip all later ones do too; a
      // span ending left of it is only skipped, since later ones may reach inside.
      if (l > wl->nclipx2) break;
      if (r < wl->nclipx1) continue;
      if (l < wl->nclipx1) l = wl->nclipx1;
      if (r > wl->nclipx2) r = wl->nclipx2;
      unsigned char* p = wl->glrowbuf;
      for (int c = l; c <= r; ++c, p += 4) {
        p[0] = wl->ired;
        p[1] = wl->igreen;
        p[2] = wl->iblue;
        p[3] = 255;
      }
      gl_raster_at(l, wl->nheight - 1 - yy);
      glDrawPixels(r - l + 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, wl->glrowbuf);
    }
  }
}

}  // namespace

// Takes window coordinates with y counted from the bottom, so callers flip y first. glWindowPos
// bypasses the matrices and leaves the raster position valid even outside the window.
void x11::gl_raster_at(int x, int y) { glWindowPos2i(x, y); }

// Copies instead of swapping, so the back buffer keeps its picture and drawing can go on from
// there; the draw buffer must return to GL_BACK, or later primitives would land in the front one.
void x11::gl_back_to_front(int w, int h) {
  glReadBuffer(GL_BACK);
  glDrawBuffer(GL_FRONT);
  gl_raster_at(0, 0);
  glCopyPixels(0, 0, w, h, GL_COLOR);
  glDrawBuffer(GL_BACK);
}

void x11::gl_y_flip_vertex(const WindowLayer* wl, double x, double y) {
  glVertex2f(static_cast<float>(x), static_cast<float>(gl_y(wl, y)));
}

void x11::qqDrawLineX11(WindowLayer* wl, const XPoint* pts, int n) {
  X11Window* x = wl->px11;
  // A lone point with ilonept set is just the start position left by a move or a flush. Moving to
  // (5,5) and drawing to (5,5) also leaves one point, but with the flag cleared, and that one
  // appears as a dot.
  if (n == 0 || (n == 1 && x->ilonept)) return;
  // The captured image takes precedence over the drawable; segments there are one pixel wide
  // whatever the line width.
  if (wl->iximage && x->ximage) {
    if (n == 1) {
      put(x->ximage, wl, pts[0].x, pts[0].y, x->icurpix);
      return;
    }
    for (int i = 1; i < n; ++i)
      image_segment(wl, x->ximage, x->icurpix, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
    return;
  }
  Display* d = x->display;
  if (n == 2) {
    XDrawLine(d, x->drawable, x->gc, pts[0].x, pts[0].y, pts[1].x, pts[1].y);
  } else if (n >= 3) {
    XDrawLines(d, x->drawable, x->gc, const_cast<XPoint*>(pts), n, CoordModeOrigin);
  } else if (wl->nlnwpx > 1 && wl->ilincap != 0) {
    // A dot of a wide line gets the shape of its cap, a disc for ilincap 1 and a square otherwise.
    // Width 5 gives a = 2 and a box of 4 starting 2 pixels left of and above the point.
    const int a = wl->nlnwpx / 2, dd = 2 * a;
    if (wl->ilincap == 1)
      XFillArc(d, x->drawable, x->gc, pts[0].x - a, pts[0].y - a, static_cast<unsigned>(dd), static_cast<unsigned>(dd), 0,
               360 * 64);
    else
      XFillRectangle(d, x->drawable, x->gc, pts[0].x - a, pts[0].y - a, static_cast<unsigned>(dd),
                     static_cast<unsigned>(dd));
  } else {
    XDrawPoint(d, x->drawable, x->gc, pts[0].x, pts[0].y);
  }
}

// Pen 2 appends a point to the buffered polyline, 999 draws what is buffered and keeps its last
// point as the start, and any other value draws it and starts anew at the given point.
void qqwdrw(G_PLAKOR* g, int px, int py, int pen) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x || wl->iopengl) return;
  XPoint* b = x->linbuf;
  if (pen == 2) {
    // A repeat of the last point is not stored, and with an empty buffer nothing is, since there
    // is no start to draw from.
    if (x->nlinbuf > 0 && (b[x->nlinbuf - 1].x != px || b[x->nlinbuf - 1].y != py)) {
      b[x->nlinbuf].x = clamp16(px);
      b[x->nlinbuf].y = clamp16(py);
      ++x->nlinbuf;
    }
    x->ilonept = 0;
    if (x->nlinbuf < kWindowLinePoints) return;  // also a draw without a move before it
  }
  qqDrawLineX11(wl, b, x->nlinbuf);
  if (pen == 999) {
    if (x->nlinbuf > 1) b[0] = b[x->nlinbuf - 1];
  } else {
    // Also reached by pen 2 when the buffer is full: the point just drawn to starts the next run,
    // so a long polyline continues without a gap.
    b[0].x = clamp16(px);
    b[0].y = clamp16(py);
  }
  x->ilonept = 1;
  x->nlinbuf = 1;
}

// Primitives that bypass the line buffer call this first; otherwise lines issued earlier would be
// painted later, over them. The last point stays as the start, so a following pen 2 call carries
// on from it.
void window_flush_lines(WindowLayer* wl) {
  X11Window* x = x11_live(wl);
  if (!x || wl->iopengl || x->nlinbuf == 0 || (x->nlinbuf == 1 && x->ilonept)) return;
  qqDrawLineX11(wl, x->linbuf, x->nlinbuf);
  x->linbuf[0] = x->linbuf[x->nlinbuf - 1];
  x->nlinbuf = 1;
  x->ilonept = 1;
}

void qqgllin(G_PLAKOR* g, real x1, real y1, real x2, real y2) {
  WindowLayer* wl = window_layer(g);
  if (!x11_live(wl) || !wl->iopengl) return;
  // A line strip with practically no length may light no pixel, so it is drawn as a point.
  if (std::abs(x1 - x2) < 0.5 && std::abs(y1 - y2) < 0.5) {
    glBegin(GL_POINTS);
    gl_y_flip_vertex(wl, x1, y1);
    glEnd();
    return;
  }
  glBegin(GL_LINE_STRIP);
  gl_y_flip_vertex(wl, x1, y1);
  gl_y_flip_vertex(wl, x2, y2);
  glEnd();
}

void qqwfll(G_PLAKOR* g, int px, int py, int w, int h, int colour) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x) return;
  qqwclr(g, colour);
  if (wl->iopengl) {
    glBegin(GL_QUADS);
    gl_y_flip_vertex(wl, px, py);
    gl_y_flip_vertex(wl, px + w - 1, py);
    gl_y_flip_vertex(wl, px + w - 1, py + h - 1);
    gl_y_flip_vertex(wl, px, py + h - 1);
    glEnd();
    return;
  }
  window_flush_lines(wl);
  if (wl->iximage && x->ximage) {
    for (int r = py; r < py + h; ++r)
      for (int c = px; c < px + w; ++c) put(x->ximage, wl, c, r, x->icurpix);
    return;
  }
  // A width or height of 0 or less draws nothing, as in the image loops above; cast to unsigned, a
  // negative size would become a huge one.
  if (w == 1 && h == 1)
    XDrawPoint(x->display, x->drawable, x->gc, px, py);
  else if (w > 0 && h > 0)
    XFillRectangle(x->display, x->drawable, x->gc, px, py, static_cast<unsigned>(w), static_cast<unsigned>(h));
}

void qqwpix(G_PLAKOR* g, int px, int py, int colour) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x) return;
  qqwclr(g, colour);
  if (wl->iopengl) {
    glBegin(GL_POINTS);
    gl_y_flip_vertex(wl, px, py);
    glEnd();
  } else if (wl->iximage && x->ximage) {
    put(x->ximage, wl, px, py, x->icurpix);
  } else {
    window_flush_lines(wl);
    XDrawPoint(x->display, x->drawable, x->gc, px, py);
  }
}

// Draws in the current colour, filling first and then tracing the outline. The status becomes 1
// when memory runs out or the OpenGL fill meets too many crossings in a row.
void qqwpol(G_PLAKOR* g, const real* xs, const real* ys, int n, int* status) {
  *status = 0;
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x || n < 1) return;
  window_flush_lines(wl);
  constexpr int kStack = 256;
  XPoint stack[kStack];
  int istack[2 * kStack];
  XPoint* pts = stack;
  int* ix = istack;
  void* heap = nullptr;
  // One block holds n + 1 points followed by the n x and n y integers. The stack serves up to n =
  // 255, because the closing point needs the 256th place.
  if (n >= kStack) {  // the points and the closing point
    heap = std::malloc(static_cast<std::size_t>(n + 1) * sizeof(XPoint) + 2 * static_cast<std::size_t>(n) * sizeof(int));
    if (!heap) {
      *status = 1;
      return;
    }
    pts = static_cast<XPoint*>(heap);
    // An XPoint is two shorts, so the integers behind the points stay aligned to 4 bytes.
    ix = reinterpret_cast<int*>(pts + n + 1);
  }
  int* iy = ix + n;
  for (int i = 0; i < n; ++i) {
    ix[i] = static_cast<int>(xs[i] + 0.5);
    iy[i] = static_cast<int>(ys[i] + 0.5);
  }
  if (wl->iopengl) {
    const int hh = wl->nheight - 1;
    auto vertex = [&](int i) {
      glVertex2i(static_cast<int>(xs[i] + 0.5), static_cast<int>(hh - ys[i] + 0.5));
    };
    if (n == 4 || n == 3) {
      glBegin(n == 4 ? GL_QUADS : GL_TRIANGLES);
      for (int i = 0; i < n; ++i) vertex(i);
      glEnd();
    } else {
      qqPolyFillGL(wl, ix, iy, n, status);
    }
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < n; ++i) vertex(i);
    glEnd();
  } else {
    for (int i = 0; i < n; ++i) {
      pts[i].x = clamp16(ix[i]);
      pts[i].y = clamp16(iy[i]);
    }
    Display* d = x->display;
    // The shape is only the server's hint: a convex outline takes its faster fill, same pixels.
    XFillPolygon(d, x->drawable, x->gc, pts, n, convex(pts, n) ? Convex : Complex, CoordModeOrigin);
    if (n >= 2) {  // the closed outline in one request
      // Uses the extra place reserved behind the n points.
      pts[n] = pts[0];
      XDrawLines(d, x->drawable, x->gc, pts, n + 1, CoordModeOrigin);
    }
  }
  // Null when the stack arrays were used, which free accepts.
  std::free(heap);
}

void qqwftr(G_PLAKOR* g, const int* xs, const int* ys, int colour) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x) return;
  qqwclr(g, colour);
  if (wl->iopengl) {
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 3; ++i) gl_y_flip_vertex(wl, xs[i], ys[i]);
    glEnd();
    return;
  }
  window_flush_lines(wl);
  Display* d = x->display;
  // A flat triangle along an axis has no area to fill, so two lines show it. They cover the full
  // extent whichever point lies between the others: x values 0, 10, 4 draw 0 to 10 and 10 to 4.
  if ((ys[0] == ys[1] && ys[1] == ys[2]) || (xs[0] == xs[1] && xs[1] == xs[2])) {
    XDrawLine(d, x->drawable, x->gc, xs[0], ys[0], xs[1], ys[1]);
    XDrawLine(d, x->drawable, x->gc, xs[1], ys[1], xs[2], ys[2]);
    return;
  }
  XPoint p[3];
  for (int i = 0; i < 3; ++i) {
    p[i].x = clamp16(xs[i]);
    p[i].y = clamp16(ys[i]);
  }
  XFillPolygon(d, x->drawable, x->gc, p, 3, Convex, CoordModeOrigin);
}

// Neither checks the window nor flushes the line buffer; the caller does both first, as qqwsym
// does. A closed figure must repeat its first point at the end.
void x11::qqPolyLine(WindowLayer* wl, XPoint* pts, int n) {
  if (wl->iopengl) {
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < n; ++i) gl_y_flip_vertex(wl, pts[i].x, pts[i].y);
    glEnd();
    return;
  }
  X11Window* x = wl->px11;
  XDrawLines(x->display, x->drawable, x->gc, pts, n, CoordModeOrigin);
}

// The outline must be convex, as both GL_POLYGON and the Convex hint require, and comes without
// the closing point.
void x11::qqPolyFill(WindowLayer* wl, XPoint* pts, int n) {
  if (wl->iopengl) {
    glBegin(GL_POLYGON);
    for (int i = 0; i < n; ++i) gl_y_flip_vertex(wl, pts[i].x, pts[i].y);
    glEnd();
    return;
  }
  X11Window* x = wl->px11;
  XFillPolygon(x->display, x->drawable, x->gc, pts, n, Convex, CoordModeOrigin);
}

// Builds symbols 0 to 23 by overlaying basic figures, each listing the numbers it belongs to: 7 is
// the square plus the diagonals, 11 both triangles. Other numbers draw nothing.
void qqwsym(G_PLAKOR* g, int n, int cx, int cy, int size) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x || n < 0 || n > 23) return;
  window_flush_lines(wl);
  // The symbol reaches h pixels to each side of the centre: size 9 gives h = 4 and m = 2. The
  // minimum of 1 keeps tiny sizes visible.
  int h = size / 2;
  if (h < 1) h = 1;
  const int m = h / 2;
  auto pt = [](int px, int py) {
    XPoint p;
    p.x = clamp16(px);
    p.y = clamp16(py);
    return p;
  };
  auto in = [n](std::initializer_list<int> list) {
    for (int k : list)
      if (k == n) return true;
    return false;
  };
  // The count includes the closing point, which the fill leaves out. A filled symbol is also
  // outlined, because an X polygon fill omits pixels on its right and bottom borders and would
  // look smaller than the open one.
  auto figure = [&](XPoint* p, int count, std::initializer_list<int> outlined, int filled) {
    if (in(outlined)) qqPolyLine(wl, p, count);
    if (n == filled) {
      qqPolyFill(wl, p, count - 1);
      qqPolyLine(wl, p, count);
    }
  };
  if (in({3, 8, 9, 10, 12})) {
    XPoint a[2] = {pt(cx - h, cy), pt(cx + h, cy)};
    XPoint b[2] = {pt(cx, cy - h), pt(cx, cy + h)};
    qqPolyLine(wl, a, 2);
    qqPolyLine(wl, b, 2);
  }
  if (in({4, 7, 8, 13})) {
    XPoint a[2] = {pt(cx - h, cy - h), pt(cx + h, cy + h)};
    XPoint b[2] = {pt(cx - h, cy + h), pt(cx + h, cy - h)};
    qqPolyLine(wl, a, 2);
    qqPolyLine(wl, b, 2);
  }
  XPoint square[5] = {pt(cx - h, cy - h), pt(cx + h, cy - h), pt(cx + h, cy + h), pt(cx - h, cy + h),
                      pt(cx - h, cy - h)};
  figure(square, 5, {0, 7, 12, 14}, 16);
  XPoint octagon[9] = {pt(cx - m, cy - h), pt(cx + m, cy - h), pt(cx + h, cy - m), pt(cx + h, cy + m),
                       pt(cx + m, cy + h), pt(cx - m, cy + h), pt(cx - h, cy + m), pt(cx - h, cy - m),
                       pt(cx - m, cy - h)};
  figure(octagon, 9, {1, 10, 13}, 17);
  XPoint up[4] = {pt(cx, cy - h), pt(cx + h, cy + h), pt(cx - h, cy + h), pt(cx, cy - h)};
  figure(up, 4, {2, 11, 14}, 18);
  XPoint down[4] = {pt(cx, cy + h), pt(cx - h, cy - h), pt(cx + h, cy - h), pt(cx, cy + h)};
  figure(down, 4, {6, 11}, 20);
  XPoint diamond[5] = {pt(cx, cy - h), pt(cx + h, cy), pt(cx, cy + h), pt(cx - h, cy), pt(cx, cy - h)};
  figure(diamond, 5, {5, 9}, 19);
  if (wl->iopengl) return;
  Display* d = x->display;
  const unsigned s = static_cast<unsigned>(2 * h);
  const int bx = cx - h, by = cy - h;
  // X measures arcs in 1/64 degree, counterclockwise from the right, so 360 * 64 is the full
  // circle and 180 * 64 the upper half.
  if (n == 15) XDrawArc(d, x->drawable, x->gc, bx, by, s, s, 0, 360 * 64);
  if (n == 21) XFillArc(d, x->drawable, x->gc, bx, by, s, s, 0, 360 * 64);
  if (n == 22) {
    XDrawArc(d, x->drawable, x->gc, bx, by, s, s, 0, 180 * 64);
    XDrawLine(d, x->drawable, x->gc, cx - h, cy, cx + h, cy);
  }
  if (n == 23) XFillArc(d, x->drawable, x->gc, bx, by, s, s, 0, 180 * 64);
}

}  // namespace plk

namespace plk {

using namespace x11;

// The result tells only whether a live OpenGL window is there; an unknown mode changes nothing and
// still returns true.
bool gl_depth(WindowLayer* wl, int mode) {
  if (!x11_live(wl) || !wl->iopengl) return false;
  switch (mode) {
    case 0:
      glEnable(GL_DEPTH_TEST);
      // With GL_LEQUAL something drawn later at equal depth still shows, such as a line on the
      // edge of a triangle. The clear drops depths of an earlier picture that could hide the new
      // one.
      glDepthFunc(GL_LEQUAL);
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case 1: glDisable(GL_DEPTH_TEST); break;
    case 2: glClear(GL_DEPTH_BUFFER_BIT); break;
    case 3: glClear(GL_COLOR_BUFFER_BIT); break;
    default: break;
  }
  return true;
}

void gl_triangle(WindowLayer* wl, const double* x, const double* y, const double* z, const double (*rgb)[3]) {
  if (!x11_live(wl) || !wl->iopengl) return;
  // Scales 0 to 255 to the 0 to 1 range of the colour components; 51 becomes 0.2.
  const float alpha = wl->ivalpha / 255.0f;
  glBegin(GL_TRIANGLES);
  for (int k = 0; k < 3; ++k) {
    if (wl->iblend)
      glColor4d(rgb[k][0], rgb[k][1], rgb[k][2], alpha);
    else
      glColor3d(rgb[k][0], rgb[k][1], rgb[k][2]);
    // Only y is flipped; z goes to the depth test as given.
    glVertex3d(x[k], wl->nheight - 1 - y[k], z[k]);
  }
  glEnd();
}

void gl_depth_line(WindowLayer* wl, const double* x, const double* y, const double* z, const unsigned char* rgb) {
  if (!x11_live(wl) || !wl->iopengl) return;
  glColor3ub(rgb[0], rgb[1], rgb[2]);
  glBegin(GL_LINE_STRIP);
  for (int k = 0; k < 2; ++k) glVertex3d(x[k], wl->nheight - 1 - y[k], z[k]);
  glEnd();
  // The window's drawing colour is no longer the one it remembers.
  wl->px11->icurclr = -1;
}

// Switches the OpenGL state only and leaves wl->iblend alone, which decides whether gl_triangle
// sends its alpha.
void gl_blending(WindowLayer* wl, bool on) {
  if (!x11_live(wl) || !wl->iopengl) return;
  if (on) {
    glEnable(GL_BLEND);
    // An alpha of 0.25 mixes a quarter of the new colour with three quarters of what is already
    // there, so the drawing order matters.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

}  // namespace plk
