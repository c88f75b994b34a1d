// The pen path: points enter the 100-point buffer of the state record and leave it, path by path,
// through qqstrk to the device dispatch, point by point. Points that are not finite (or beyond
// the pen limit) are skipped where they enter, and the path restarts after them. Nothing here
// allocates, and the per-point work calls the dispatch directly.
#include "pen/pen_path.hpp"

#include <limits>

#include "core/numeric.hpp"
#include "core/pending_path.hpp"
#include "core/real_lanes.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/plot.hpp"
#include "pen/clip.hpp"
#include "pen/horizon.hpp"
#include "pen/line_style.hpp"
#include "pen/shield.hpp"

namespace plk {

const PendingPathEntry kPendingPath{qqstrk};

namespace {

constexpr int kPathMax = 100;

// ---- where the pieces of the drawing path join -----------------------------------------------
// A point entering the buffer: projected onto the 3-D plane (igrfit) and then transformed by the
// 2-D user transformation (ibtrf), so that the buffer holds final plot coordinates. False for a
// point that is not usable (NaN, infinity, or beyond the pen limit, before or after the
// transforms): it never reaches the clipper or a device.
inline bool finish_point(const G_PLAKOR* g, real* x, real* y) {
  if (!usable(*x) || !usable(*y)) return false;
  if (g->igrfit == 1) qqprj3d(g, x, y);
  if (g->ibtrf == 1) btrf01(g, x, y);
  return usable(*x) && usable(*y);
}

// The clip and output hooks of qqstrk: the point test, the three-way output of a visible segment
// (hidden-line horizon, shield test, device) and the segment clipper; the outlines of thick lines
// follow the path.
inline void visible_segment(G_PLAKOR* g, real x0, real y0, real x1, real y1) {
  if (g->ihlopt == 1) {
    dhline(g, x0, y0, 3);
    dhline(g, x1, y1, 2);
  } else if (g->nblind != 0) {
    qqbl01(g, x0, y0, x1, y1);
  } else {
    xjdraw(g, x1, y1, 2);
  }
}
inline void clip_segment(G_PLAKOR* g, real x0, real y0, real x1, real y1) { clip2d(g, x0, y0, x1, y1); }

// The styled part of connqq: the dash engine. A styled line whose position is unusable (after an
// unusable point) restarts at the target as strtqq would.
void styled_walk(G_PLAKOR* g, real x, real y) {
  if (!usable(g->xstrt) || !usable(g->ystrt)) {
    g->xstrt = x;
    g->ystrt = y;
    if (g->xoff != 0) {
      g->nstrt = 1;
      return;
    }
    set_dash_colour(g);
    qqmove(g, x, y);
    return;
  }
  dash_walk(g, x, y);
}

// An unusable point: the pending path is drawn, the point skipped, and the next point starts a
// new path (qqdraw into an empty buffer stores a start point).
inline void skip_point(G_PLAKOR* g) {
  qqstrk(g);
  g->xstrt = std::numeric_limits<real>::quiet_NaN();
  g->ystrt = g->xstrt;
}
// ----------------------------------------------------------------------------------------------

// Stores a point at index n; a full buffer is flushed and the path goes on from its last point.
inline void store(G_PLAKOR* g, int n, real x, real y) {
  if (!finish_point(g, &x, &y)) {
    skip_point(g);
    return;
  }
  g->xplray[n] = x;
  g->yplray[n] = y;
  g->nplray = n + 1;
  if (n == kPathMax - 1) {
    qqstrk(g);
    g->xplray[0] = g->xplray[n];
    g->yplray[0] = g->yplray[n];
    g->nplray = 1;
  }
}

// The buffer count as stored, kept inside the buffer whatever happened to the record.
inline int held(const G_PLAKOR* g) {
  const int n = g->nplray;
  return n < 0 ? 0 : n > kPathMax - 1 ? kPathMax - 1 : n;
}

}  // namespace

void qqstrk(G_PLAKOR* g) {
  int n = g->nplray;
  if (n <= 0) return;
  if (n > kPathMax) n = kPathMax;
  g->iflush = 1;
  if (g->nblind != 0) shield_store_check(g);
  const real* x = g->xplray;
  const real* y = g->yplray;
  const ClipTest clip(g);
  int i = 1;
  if (clip.inside(x[0], y[0])) {
    xjdraw(g, x[0], y[0], 3);
    // The leading run of points inside the clip window is drawn directly: with no hidden lines
    // and no shielded regions, handed to the device in one piece.
    if (g->ihlopt != 1 && g->nblind == 0) {
      const int j = clip.inside_until(x, y, i, n);
      xjdraw_run(g, x + i, y + i, j - i);
      i = j;
    }
    for (; i < n && clip.inside(x[i], y[i]); ++i) visible_segment(g, x[i - 1], y[i - 1], x[i], y[i]);
  }
  // From the first point outside on, every segment of the path goes through the segment clipper.
  for (; i < n; ++i) clip_segment(g, x[i - 1], y[i - 1], x[i], y[i]);
  thick_outlines(g, x, y, n);
  g->nplray = 0;
  g->iflush = 0;
}

void qqLineDraw(G_PLAKOR* g, real x0, real y0, real x1, real y1, int mode) {
  if (mode == -1) return;
  if (mode == 1) xjdraw(g, x0, y0, 3);
  visible_segment(g, x0, y0, x1, y1);
}

void qqmove(G_PLAKOR* g, real x, real y) {
  qqstrk(g);
  if (!finish_point(g, &x, &y)) {
    skip_point(g);
    return;
  }
  g->xplray[0] = x;
  g->yplray[0] = y;
  g->nplray = 1;
}

void qqdraw(G_PLAKOR* g, real x, real y) {
  int n = held(g);
  // A repeated point overwrites the stored copy: the second point of a two-point path that equals
  // the first, or the last point of a longer path that equals the new one.
  if (n == 2 && g->xplray[0] == g->xplray[1] && g->yplray[0] == g->yplray[1])
    n = 1;
  else if (n > 2 && g->xplray[n - 1] == x && g->yplray[n - 1] == y)
    n = n - 1;
  store(g, n, x, y);
}

void qqpush(G_PLAKOR* g, real x, real y) { store(g, held(g), x, y); }

void xline(G_PLAKOR* g, const real* x, const real* y) {
  qqmove(g, x[0], y[0]);
  qqdraw(g, x[1], y[1]);
}

void strtqq(G_PLAKOR* g, real x, real y) {
  g->xstrt = x + static_cast<real>(g->nx0);
  g->ystrt = y + static_cast<real>(g->ny0);
  if (g->xoff != 0) {  // the offset start is known only with the first segment's direction
    g->nstrt = 1;
    return;
  }
  set_dash_colour(g);
  qqmove(g, g->xstrt, g->ystrt);
}

void connqq(G_PLAKOR* g, real x, real y) {
  const real px = x + static_cast<real>(g->nx0);
  const real py = y + static_cast<real>(g->ny0);
  if (g->nmrk == 1 && g->xoff == 0) {
    g->xstrt = px;
    g->ystrt = py;
    store(g, held(g), px, py);
    return;
  }
  if (!usable(px) || !usable(py)) {
    skip_point(g);
    return;
  }
  styled_walk(g, px, py);
}

void connqq_run(G_PLAKOR* g, const real* x, const real* y, int n) {
  if (g->nmrk != 1 || g->xoff != 0 || g->igrfit == 1 || g->ibtrf == 1) {
    for (int i = 0; i < n; ++i) connqq(g, x[i], y[i]);
    return;
  }
  // A solid line without offset and point transforms: the points go into the buffer as many at
  // once as it has room for, with the origin added and tested in one pass (several points a step
  // in the vector registers, no branch per point). A run that holds an unusable point is stored again point by
  // point, as connqq stores it.
  const real ox = static_cast<real>(g->nx0), oy = static_cast<real>(g->ny0);
  for (int i = 0; i < n;) {
    const int k = held(g);
    const int m = n - i < kPathMax - k ? n - i : kPathMax - k;
    real* bx = g->xplray + k;
    real* by = g->yplray + k;
    bool bad = false;
    int j = 0;
#if PLK_REAL_LANES
    {
      using namespace lanes;
      // The pen limit as a real is the largest real within it, so the test is the same.
      const Real vx = all(ox), vy = all(oy), limit = all(static_cast<real>(kPenLimit));
      Real far = all(0);
      for (; j + kLanes <= m; j += kLanes) {
        const Real px = add(load(x + i + j), vx), py = add(load(y + i + j), vy);
        store(bx + j, px);
        store(by + j, py);
        far = either(far, either(beyond(px, limit), beyond(py, limit)));
      }
      bad = any(far);
    }
#endif
    for (; j < m; ++j) {
      const real px = x[i + j] + ox, py = y[i + j] + oy;
      bx[j] = px;
      by[j] = py;
      bad |= !((px >= -kPenLimit) & (px <= kPenLimit) & (py >= -kPenLimit) & (py <= kPenLimit));
    }
    if (bad) {
      for (int j = 0; j < m; ++j) connqq(g, x[i + j], y[i + j]);
      i += m;
      continue;
    }
    i += m;
    g->xstrt = bx[m - 1];
    g->ystrt = by[m - 1];
    g->nplray = k + m;
    if (k + m == kPathMax) {  // full: drawn, and the path goes on from its last point
      qqstrk(g);
      g->xplray[0] = g->xplray[kPathMax - 1];
      g->yplray[0] = g->yplray[kPathMax - 1];
      g->nplray = 1;
    }
  }
}

void lineqq(G_PLAKOR* g, int x1, int y1, int x2, int y2) {
  const int colour = g->ncolr;
  strtqq(g, static_cast<real>(x1), static_cast<real>(y1));
  connqq(g, static_cast<real>(x2), static_cast<real>(y2));
  if (g->nmrkc > 0 && g->ncolr != colour) qqsclr(g, colour);
}

void line(G_PLAKOR* g, int nx1, int ny1, int nx2, int ny2) {
  lineqq(g, nx1, jqqyvl(g, ny1), nx2, jqqyvl(g, ny2));
}

void pagera(G_PLAKOR* g) {
  const real w = static_cast<real>(g->nxres);
  const real h = static_cast<real>(g->nyres);
  qqmove(g, 0, 0);
  qqdraw(g, 0, h);
  qqdraw(g, w, h);
  qqdraw(g, w, 0);
  qqdraw(g, 0, 0);
}

}  // namespace plk
