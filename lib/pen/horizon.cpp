// The hidden-line horizon: a floating horizon in whole plot units. Segments are walked pixel by
// pixel (Bresenham); runs above or below everything drawn so far in their columns are drawn, the
// horizon is updated as the options say, and the colour follows the face when asked for.
#include "pen/horizon.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/messages.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/shield.hpp"

namespace plk {

namespace {

constexpr int kCoordLimit = 1 << 22;  // far beyond any page; keeps the walk and its sums bounded

int pixel(real v) {
  const double t = std::trunc(static_cast<double>(v) + 0.5);
  if (!(t == t)) return 0;
  return t < -kCoordLimit ? -kCoordLimit : t > kCoordLimit ? kCoordLimit : static_cast<int>(t);
}

inline std::int16_t* top(G_PLAKOR* g) { return g->dhline.imktop; }
inline std::int16_t* bottom(G_PLAKOR* g) { return g->dhline.imkbot; }

// The visibility of a pixel: 0 hidden, 1 top face, 2 bottom face.
inline int face(G_PLAKOR* g, int x, int y) {
  if (x < 0 || x >= g->dhline.ncol) return 0;
  const int ymax = top(g)[x], ymin = bottom(g)[x];
  if (y < ymin && g->isurvs != 2) return 1;
  if (y > ymax && g->isurvs != 1) return 2;
  return 0;
}

// A hidden pixel on the edge of its column's band: the pixel of a line drawn before.
inline bool on_edge(G_PLAKOR* g, int x, int y) {
  if (x < 0 || x >= g->dhline.ncol) return false;
  const int ymax = top(g)[x], ymin = bottom(g)[x];
  return ymin <= ymax && (y == ymax || y == ymin);
}

inline void record(G_PLAKOR* g, int x, int y) {
  if (x < 0 || x >= g->dhline.ncol) return;
  const int v = y < -32768 ? -32768 : y > 32767 ? 32767 : y;
  if (v > top(g)[x]) top(g)[x] = static_cast<std::int16_t>(v);
  if (v < bottom(g)[x]) bottom(g)[x] = static_cast<std::int16_t>(v);
}

// A visible run goes on over pixels on the band's edge and starts at the edge pixels just
// before it: they were drawn by an earlier line, so nothing hidden appears, and the run meets
// that line instead of stopping a pixel short of it (a gap of a unit or two at every joint of
// a line along the horizon, and a line on the horizon broken into dots).
void walk(G_PLAKOR* g, int x0, int y0, int x1, int y1) {
  const long dx = std::labs(static_cast<long>(x1) - x0), dy = std::labs(static_cast<long>(y1) - y0);
  const int sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
  const bool flat = dx >= dy;
  const long steps = flat ? dx : dy;
  const long inc_a = flat ? 2 * dy : 2 * dx, inc_b = flat ? 2 * dy - 2 * dx : 2 * dx - 2 * dy;
  long err = flat ? 2 * dy - dx : 2 * dx - dy;
  const bool draws = g->imkopt != 2, updates = g->imkopt != 0;
  const bool colours = g->isfclr == 1;
  int x = x0, y = y0, px = x0, py = y0;
  bool drawing = false;            // a run is open (the device pen draws)
  bool edge = false;               // hidden so far, the pixels since (ex, ey) on the band's edge
  int ex = x0, ey = y0;
  for (long i = 0; i <= steps; ++i) {
    if (draws) {
      const int f = face(g, x, y);
      if (f != 0) {
        if (colours && f != g->isfcop) {
          if (i > 0 && drawing) qqbldr(g, static_cast<real>(px), static_cast<real>(py), 2);  // the run so far keeps its colour
          const int c = f == 1 ? g->ictp : g->icbt;
          qqsclr(g, c == -1 ? g->isfcol : c);
          g->isfcop = f;
        }
        // A run that starts at the first pixel needs no move: the pen stands there.
        if (i > 0 && !drawing && !(edge && ex == x0 && ey == y0))
          qqbldr(g, static_cast<real>(edge ? ex : x), static_cast<real>(edge ? ey : y), 3);
        drawing = true;
        edge = false;
      } else if (on_edge(g, x, y)) {
        if (!drawing && !edge) {
          edge = true;
          ex = x;
          ey = y;
        }
      } else {
        if (drawing) qqbldr(g, static_cast<real>(px), static_cast<real>(py), 2);
        drawing = false;
        edge = false;
      }
    }
    if (i == steps) break;
    // The step to the next pixel; the column being left is recorded first.
    const bool minor = err >= 0;
    if (updates && (flat || minor)) record(g, x, y);
    px = x;
    py = y;
    if (flat) {
      x += sx;
      if (minor) y += sy;
    } else {
      y += sy;
      if (minor) x += sx;
    }
    err += minor ? inc_b : inc_a;
  }
  if (draws) qqbldr(g, static_cast<real>(x), static_cast<real>(y), drawing ? 2 : 3);
}

}  // namespace

void qqbldr(G_PLAKOR* g, real x, real y, int pen) {
  if (g->nblind == 0 || pen != 2)
    xjdraw(g, x, y, pen);
  else
    qqbl01(g, g->qqbldr.x0, g->qqbldr.y0, x, y);
  g->qqbldr.x0 = x;
  g->qqbldr.y0 = y;
}

void dhline(G_PLAKOR* g, real x, real y, int code) {
  if (code == 0) {
    const int want = g->nxres >= 0 && g->nxres < 1000000 ? g->nxres + 1 : 1;
    if (g->ihlflg && g->dhline.ncol != want) dhline(g, 0, 0, 999);  // the page changed size
    if (!g->ihlflg) {
      void* block = std::malloc(2 * sizeof(std::int16_t) * static_cast<std::size_t>(want));
      if (!block) {
        warnin(g, 53);
        return;
      }
      g->dhline.imktop = static_cast<std::int16_t*>(block);
      g->dhline.imkbot = static_cast<std::int16_t*>(block) + want;
      g->dhline.ncol = want;
      g->ihlflg = 1;
    }
    for (int i = 0; i < g->dhline.ncol; ++i) {
      top(g)[i] = -1;
      bottom(g)[i] = 10000;
    }
  } else if (code == 3) {
    g->dhline.ixstrt = pixel(x);
    g->dhline.iystrt = pixel(y);
  } else if (code == 2) {
    const int x1 = pixel(x), y1 = pixel(y);
    if (g->ihlflg && g->dhline.imktop) walk(g, g->dhline.ixstrt, g->dhline.iystrt, x1, y1);
    g->dhline.ixstrt = x1;
    g->dhline.iystrt = y1;
  } else if (code == 999) {
    if (g->ihlflg) std::free(g->dhline.imktop);
    g->dhline.imktop = nullptr;
    g->dhline.imkbot = nullptr;
    g->dhline.ncol = 0;
    g->ihlflg = 0;
  }
}

void release_horizon(G_PLAKOR* g) {
  if (g->ihlflg) dhline(g, 0, 0, 999);
}

}  // namespace plk
