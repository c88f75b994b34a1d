// The dash pattern: its walk along a styled line, the cyclic dash colours and the parallel offset,
// the predefined styles and user patterns. The walk works in double and never
// loops longer than the visible part needs: a segment that leaves the region clipping can let
// through is walked only where it can be seen, the pattern advanced by the length skipped.
#include "pen/line_style.hpp"

#include <cmath>

#include "core/messages.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/lines.hpp"
#include "pen/clip.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

// The pattern as the walk uses it: nmrk elements of at least 1. A pattern that the record holds
// out of range (possible only by writing the record directly) is drawn solid.
struct Pattern {
  int n = 1;
  double period2 = 0;  // two passes through the elements: the pen state is the same again
};

bool pattern(const G_PLAKOR* g, Pattern* p) {
  const int n = g->nmrk;
  if (n < 2 || n > 10) return false;
  long long sum = 0;  // whole numbers: the double below is their exact sum
  for (int i = 0; i < n; ++i) {
    if (g->nmray[i] < 1) return false;
    sum += g->nmray[i];
  }
  p->n = n;
  p->period2 = 2 * static_cast<double>(sum);
  return true;
}

inline int element(const G_PLAKOR* g) {
  const int i = g->nmrind >= 1 && g->nmrind <= g->nmrk ? g->nmrind : 1;
  return g->nmray[i - 1];
}

// The current element ends: the next one starts, the pen state flips, and a finished dash steps
// the dash colour.
inline void step(G_PLAKOR* g) {
  g->nmrind = g->nmrind >= 1 && g->nmrind < g->nmrk ? g->nmrind + 1 : 1;
  if (g->nmrpen == 0 && g->nmrkc > 0) g->nmidxc = g->nmidxc >= 1 && g->nmidxc < g->nmrkc ? g->nmidxc + 1 : 1;
  g->nmrpen = g->nmrpen == 0 ? 1 : 0;
  g->xmrlen = static_cast<real>(element(g));
}

// Advances the pattern by s plot units without drawing; true when a dash began on the way.
bool advance(G_PLAKOR* g, const Pattern& p, double s) {
  bool began = false;
  double left = g->xmrlen;
  if (!(left > 0)) left = element(g);
  if (s < left) {
    g->xmrlen = static_cast<real>(left - s);
    return false;
  }
  s -= left;
  step(g);
  if (g->nmrpen == 0) began = true;
  if (s >= p.period2) {  // whole double periods: the element is the same again, nmrk dashes ended
    const double k = std::floor(s / p.period2);
    s = std::fmod(s, p.period2);
    if (g->nmrkc > 0) {
      const double shift = std::fmod(std::fmod(k, g->nmrkc) * p.n, g->nmrkc);
      g->nmidxc = (g->nmidxc - 1 + static_cast<int>(shift)) % g->nmrkc + 1;
    }
    began = true;
  }
  // Less than a double period is left: at most 2 n elements.
  while (s >= g->xmrlen) {
    s -= g->xmrlen;
    step(g);
    if (g->nmrpen == 0) began = true;
  }
  g->xmrlen = static_cast<real>(g->xmrlen - s);
  return began;
}

inline void pen_to(G_PLAKOR* g, double x, double y) {
  if (g->nmrpen == 1)
    qqmove(g, static_cast<real>(x), static_cast<real>(y));
  else
    qqdraw(g, static_cast<real>(x), static_cast<real>(y));
}

// The part of the segment the walk has to draw: what can reach the page through clipping, widened
// by everything a line can add around its points (width, caps, miter points). False when nothing
// of the segment can be seen; the ends of the part are held inside the widened box, so that the
// walk over it is bounded by the box whatever the segment's length.
bool visible_part(const G_PLAKOR* g, double* x0, double* y0, double* x1, double* y1) {
  if (g->igrfit != 0 || g->ibtrf != 0) return true;  // the window holds transformed points only
  double xmin, ymin, xmax, ymax;
  clip_box(g, &xmin, &ymin, &xmax, &ymax);
  const double w = std::fabs(static_cast<double>(g->nlinwd));
  const double miter = g->xlinml > 1 && g->xlinml < 1e6 ? g->xlinml : 1;
  const double margin = 16 + (w < 1e6 ? w : 1e6) * (2 + miter);
  const double lx = xmin - margin, ly = ymin - margin, hx = xmax + margin, hy = ymax + margin;
  // A segment strictly inside the box is what clipping would leave of it.
  if (*x0 > lx && *x0 < hx && *x1 > lx && *x1 < hx && *y0 > ly && *y0 < hy && *y1 > ly && *y1 < hy) return true;
  return clip_to_box(x0, y0, x1, y1, lx, ly, hx, hy);
}

// The pattern advanced over a skipped stretch; a dash begun on the way gets its colour.
void skip(G_PLAKOR* g, const Pattern& p, double s) {
  if (!(s > 0)) return;
  if (advance(g, p, s) && g->nmrkc > 0 && g->nmrpen == 0) set_dash_colour(g);
}

// The most pattern elements one segment walks; beyond them (only a segment of absurd length under
// a transformation gets there) the rest is skipped.
constexpr long kMaxSteps = 1L << 22;

void walk(G_PLAKOR* g, const Pattern& p, double sx, double sy, double ex, double ey, double len) {
  double ax = sx, ay = sy, bx = ex, by = ey;
  if (!visible_part(g, &ax, &ay, &bx, &by)) {
    skip(g, p, len);
    pen_to(g, ex, ey);
    return;
  }
  // Mostly the whole segment is visible: no stretch before or after it to measure.
  const double before = ax == sx && ay == sy ? 0 : std::hypot(ax - sx, ay - sy);
  const double after = ex == bx && ey == by ? 0 : std::hypot(ex - bx, ey - by);
  if (before > 0) {
    skip(g, p, before);
    pen_to(g, ax, ay);
  }
  const double vis = before > 0 || after > 0 ? std::hypot(bx - ax, by - ay) : len;
  const bool colours = g->nmrkc > 0;
  if (!(g->xmrlen > 0)) g->xmrlen = static_cast<real>(element(g));
  // The direction is needed only when an element ends on the segment (the first test of the loop).
  double ux = 0, uy = 0;
  if (g->xmrlen <= vis && vis > 0) {
    ux = (bx - ax) / vis;
    uy = (by - ay) / vis;
  }
  double d = 0;
  long steps = 0;
  while (d + g->xmrlen <= vis && steps < kMaxSteps) {
    ++steps;
    d += g->xmrlen;
    const double x = ax + ux * d, y = ay + uy * d;
    if (g->nmrpen == 1) {
      step(g);
      if (colours) set_dash_colour(g);
      qqmove(g, static_cast<real>(x), static_cast<real>(y));
    } else {
      qqdraw(g, static_cast<real>(x), static_cast<real>(y));
      step(g);
    }
  }
  if (steps == kMaxSteps)
    skip(g, p, vis - d);
  else
    g->xmrlen = static_cast<real>(g->xmrlen - (vis - d));
  skip(g, p, after);
  pen_to(g, ex, ey);
}

}  // namespace

void inityp(G_PLAKOR* g) {
  g->nmrpen = 0;
  g->nmrind = 1;
  g->nmidxc = 1;
  g->xmrlen = static_cast<real>(g->nmrk >= 1 && g->nmrk <= 10 && g->nmray[0] >= 1 ? g->nmray[0] : 1);
}

void set_dash_colour(G_PLAKOR* g) {
  if (g->nmrk == 1 || g->nmrkc <= 0) return;
  const int n = g->nmrkc < 10 ? g->nmrkc : 10;
  const int k = g->nmidxc >= 1 && g->nmidxc <= n ? g->nmidxc : 1;
  qqsclr(g, g->nmrayc[k - 1]);
}

void dash_walk(G_PLAKOR* g, real x, real y) {
  const double px = g->xstrt, py = g->ystrt, tx = x, ty = y;
  Pattern p;
  const bool dashed = pattern(g, &p);
  // The direction's sine gives the length of the segment and, with its cosine, the offset; each is
  // worked out only where it is used.
  double s = 0, c = 0;
  if (g->xoff != 0) {
    const double h = qqatan(py - ty, tx - px);
    s = std::sin(h);
    c = std::cos(h);
  } else if (dashed && py != ty) {
    s = std::sin(qqatan(py - ty, tx - px));
  }
  double sx = px, sy = py, ex = tx, ey = ty;
  if (g->xoff != 0) {
    const double ox = -s * g->xoff, oy = -c * g->xoff;
    sx += ox;
    sy += oy;
    ex += ox;
    ey += oy;
    if (g->nstrt == 1) {
      if (dashed) set_dash_colour(g);
      qqmove(g, static_cast<real>(sx), static_cast<real>(sy));
      g->nstrt = 0;
    } else if (dashed) {
      pen_to(g, sx, sy);
    } else {
      qqdraw(g, static_cast<real>(sx), static_cast<real>(sy));
    }
  } else if (g->nstrt == 1) {  // an offset that ended before the first segment
    qqmove(g, static_cast<real>(sx), static_cast<real>(sy));
    g->nstrt = 0;
  }
  if (dashed)
    walk(g, p, sx, sy, ex, ey, py != ty ? std::fabs((py - ty) / s) : std::fabs(tx - px));
  else
    qqdraw(g, static_cast<real>(ex), static_cast<real>(ey));
  g->xstrt = x;
  g->ystrt = y;
}

// ---- public routines ----------------------------------------------------------------------------

void myline(G_PLAKOR* g, const int* nray, int n) {
  if (jqqval(g, n, 1, 10) || jqqlst(g, nray, n, 1)) return;  // no pattern: a bad argument too
  for (int i = 0; i < n; ++i) g->nmray[i] = nray[i];
  g->nmrk = n;
  inityp(g);
}

void lintyp(G_PLAKOR* g, int n) {
  static constexpr int kStyles[8][5] = {{1, 1},           {2, 1, 10},        {2, 10, 10}, {4, 30, 15, 10, 15},
                                        {4, 1, 15, 15, 15}, {2, 20, 15},     {2, 1, 20},  {2, 30, 20}};
  if (jqqval(g, n, 0, 7)) return;
  g->ityp = n;
  const int* style = kStyles[n];
  int lengths[4];
  const double unit = g->xfcuni > 0 ? g->xfcuni : 1;
  for (int i = 0; i < style[0]; ++i) {
    const double v = std::trunc(style[i + 1] / unit + 0.5);
    lengths[i] = v < 1 ? 1 : v > 1e8 ? 100000000 : static_cast<int>(v);
  }
  myline(g, lengths, style[0]);
}

void solid(G_PLAKOR* g) { call::lintyp(g, 0); }
void dot(G_PLAKOR* g) { call::lintyp(g, 1); }
void dash(G_PLAKOR* g) { call::lintyp(g, 2); }
void chndsh(G_PLAKOR* g) { call::lintyp(g, 3); }
void chndot(G_PLAKOR* g) { call::lintyp(g, 4); }
void dashm(G_PLAKOR* g) { call::lintyp(g, 5); }
void dotl(G_PLAKOR* g) { call::lintyp(g, 6); }
void dashl(G_PLAKOR* g) { call::lintyp(g, 7); }

}  // namespace plk
