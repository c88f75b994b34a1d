// The figures in user coordinates: each checks its points for logarithmic axes and the axis
// scaling, converts them through the axis system's transform (radii and sizes as differences of
// converted points, or through the radius scale of polar and Smith systems) and draws with the
// plot-unit figure, inside the axis system's clipping where it asks for it.
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "axes/axis_drawing.hpp"
#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "colour_axis/colour_points.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "curves/curve_services.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/ellipse.hpp"
#include "generated/bodies/figures.hpp"
#include "generated/bodies/symbols.hpp"
#include "generated/bodies/text.hpp"
#include "generated/bodies/user_figures.hpp"
#include "pen/areas.hpp"
#include "pen/pen_path.hpp"
#include "figures/arrow.hpp"

namespace plk {

namespace {

struct Point {
  real x, y;
};

Point convert(G_PLAKOR* g, real x, real y) {
  Point p;
  qqpos2(g, x, y, &p.x, &p.y);
  return p;
}

// A plot position: the converted value + 0.5, cut toward zero (held within the plot range).
int position(real v) { return plot_int(v + static_cast<real>(0.5)); }
// A size: |difference of converted values| + 0.5, cut toward zero.
int size(real a, real b) { return plot_int(std::fabs(a - b) + static_cast<real>(0.5)); }

bool polar_lengths(const G_PLAKOR* g) { return g->igraf == 1 || g->igraf == 4; }

// A radius r at the converted centre c of the user point (x, y): through the radius scale of
// polar and Smith systems, else the x difference to the converted (x + r, y).
int radius(G_PLAKOR* g, real r, Point c, real x, real y) {
  return polar_lengths(g) ? jqqglen(g, r) : size(convert(g, x + r, y).x, c.x);
}

// Two lengths a (along x) and b (along y) at the converted point c: through the radius scale of
// polar and Smith systems, else the x difference to the converted point ea and the y difference
// to eb.
void lengths(G_PLAKOR* g, real a, real b, Point c, Point ea, Point eb, int* pa, int* pb) {
  if (polar_lengths(g)) {
    *pa = jqqglen(g, a);
    *pb = jqqglen(g, b);
  } else {
    *pa = size(ea.x, c.x);
    *pb = size(eb.y, c.y);
  }
}

// The logarithm check over the listed points: true when the figure may be drawn.
bool log_ok(G_PLAKOR* g, std::initializer_list<Point> pts) {
  real x[4], y[4];
  int n = 0;
  for (const Point& p : pts) {
    x[n] = p.x;
    y[n] = p.y;
    ++n;
  }
  return jqqlog(g, x, y, n) == 0;
}

void scale_check(G_PLAKOR* g, std::initializer_list<Point> pts) {
  for (const Point& p : pts) {
    real x = p.x, y = p.y;
    chkscl(g, &x, &y, 1);
  }
}

// Clipping to the axis system for one figure.
class AxisClip {
 public:
  explicit AxisClip(G_PLAKOR* g) : g_(g) { sclpax(g_, 0); }
  ~AxisClip() { sclpax(g_, 1); }
  AxisClip(const AxisClip&) = delete;
  AxisClip& operator=(const AxisClip&) = delete;

 private:
  G_PLAKOR* g_;
};

// iflgco set while a public plot-coordinate routine draws a converted position.
class LibraryDrawing {
 public:
  explicit LibraryDrawing(G_PLAKOR* g) : g_(g) { g_->iflgco = 1; }
  ~LibraryDrawing() { g_->iflgco = 0; }
  LibraryDrawing(const LibraryDrawing&) = delete;
  LibraryDrawing& operator=(const LibraryDrawing&) = delete;

 private:
  G_PLAKOR* g_;
};

// The continuation position (999, 999) of texts, numbers and symbols passes unconverted.
bool continuation(real x, real y) { return std::fabs(x - 999) < 0.1 && std::fabs(y - 999) < 0.1; }

void place(G_PLAKOR* g, real x, real y, int* px, int* py) {
  if (continuation(x, y)) {
    *px = 999;
    *py = 999;
    return;
  }
  const Point p = convert(g, x, y);
  *px = position(p.x);
  *py = position(p.y);
}

}  // namespace

void rlarc(G_PLAKOR* g, real x, real y, real a, real b, real alpha, real beta, real theta) {
  if (!log_ok(g, {{x, y}, {x + a, y}, {x, y + b}})) return;
  scale_check(g, {{x, y}});
  AxisClip clip(g);
  const Point c = convert(g, x, y);
  int ra, rb;
  lengths(g, a, b, c, convert(g, x + a, y), convert(g, x, y + b), &ra, &rb);
  AlphaBlock alpha_block(g);
  elpsln(g, position(c.x), position(c.y), ra, rb, alpha, beta, theta, 1, 0);
}

namespace {

// A circle, arc or pie slice of radius r around the user point (x, y).
void user_round(G_PLAKOR* g, real x, real y, real r, real start, real end, int close_centre) {
  if (!log_ok(g, {{x, y}, {x + r, y}})) return;
  scale_check(g, {{x, y}});
  AxisClip clip(g);
  const Point c = convert(g, x, y);
  const int pr = radius(g, r, c, x, y);
  AlphaBlock alpha_block(g);
  elpsln(g, position(c.x), position(c.y), pr, pr, start, end, 0, 1, close_centre);
}

}  // namespace

void rlcirc(G_PLAKOR* g, real x, real y, real r) { user_round(g, x, y, r, 0, 360, 0); }

void rlell(G_PLAKOR* g, real x, real y, real a, real b) {
  if (!log_ok(g, {{x, y}, {x + a, y + b}})) return;
  scale_check(g, {{x, y}});
  AxisClip clip(g);
  const Point c = convert(g, x, y);
  const Point e = convert(g, x + a, y + b);
  int ra, rb;
  lengths(g, a, b, c, e, e, &ra, &rb);
  AlphaBlock alpha_block(g);
  elpsln(g, position(c.x), position(c.y), ra, rb, 0, 360, 0, 1, 0);
}

void rlpie(G_PLAKOR* g, real x, real y, real r, real alpha, real beta) { user_round(g, x, y, r, alpha, beta, 1); }

void rlsec(G_PLAKOR* g, real x, real y, real r1, real r2, real alpha, real beta, int ncol) {
  const Point c = convert(g, x, y);
  const int p2 = radius(g, r2, c, x, y), p1 = radius(g, r1, c, x, y);
  LibraryDrawing flag(g);
  call::sector(g, position(c.x), position(c.y), p1, p2, alpha, beta, ncol);
}

namespace {

// The corner and the size of a user rectangle in plot units.
void user_rectangle(G_PLAKOR* g, real x, real y, real w, real h, int* px, int* py, int* pw, int* ph) {
  const Point c = convert(g, x, y);
  *px = position(c.x);
  *py = position(c.y);
  const Point e = convert(g, x + w, y - h);
  lengths(g, w, h, c, e, e, pw, ph);
}

}  // namespace

void rlrec(G_PLAKOR* g, real x, real y, real w, real h) {
  if (!log_ok(g, {{x, y}, {x + w, y - h}})) return;
  scale_check(g, {{x, y}});
  AxisClip clip(g);
  LibraryDrawing flag(g);
  int px, py, pw, ph;
  user_rectangle(g, x, y, w, h, &px, &py, &pw, &ph);
  call::rectan(g, px, py, pw, ph);
}

void rlrnd(G_PLAKOR* g, real x, real y, real w, real h, int iopt) {
  if (!log_ok(g, {{x, y}, {x + w, y - h}})) return;
  scale_check(g, {{x, y}, {x + w, y - h}});
  AxisClip clip(g);
  LibraryDrawing flag(g);
  int px, py, pw, ph;
  user_rectangle(g, x, y, w, h, &px, &py, &pw, &ph);
  call::rndrec(g, px, py, pw, ph, iopt);
}

void rline(G_PLAKOR* g, real x1, real y1, real x2, real y2) {
  if (!log_ok(g, {{x1, y1}, {x2, y2}})) return;
  scale_check(g, {{x1, y1}, {x2, y2}});
  AxisClip clip(g);
  const int colour = g->ncolr;
  const Point a = convert(g, x1, y1), b = convert(g, x2, y2);
  strtqq(g, a.x, a.y);
  connqq(g, b.x, b.y);
  if (g->ncolr != colour) qqsclr(g, colour);
}

void rlstrt(G_PLAKOR* g, real x, real y) {
  if (!log_ok(g, {{x, y}})) return;
  scale_check(g, {{x, y}});
  const Point p = convert(g, x, y);
  strtqq(g, p.x, p.y);
}

void rlconn(G_PLAKOR* g, real x, real y) {
  if (!log_ok(g, {{x, y}})) return;
  scale_check(g, {{x, y}});
  const Point p = convert(g, x, y);
  connqq(g, p.x, p.y);
}

void rlarea(G_PLAKOR* g, const real* xray, const real* yray, int n) {
  if (n < 1 || !xray || !yray) return;
  if (jqqlog(g, xray, yray, n) != 0) return;
  chkscl(g, xray, yray, n);
  PolygonRoom room(g, n);
  if (!room.x) return;
  for (int i = 0; i < n; ++i) qqpos2(g, xray[i], yray[i], &room.x[i], &room.y[i]);
  AxisClip clip(g);
  outline_and_fill(g, room.x, room.y, n);
}

void rlsymb(G_PLAKOR* g, int nsym, real x, real y) {
  const bool cont = continuation(x, y);
  if (!cont) {
    if (!log_ok(g, {{x, y}})) return;
    scale_check(g, {{x, y}});
  }
  AxisClip clip(g);
  LibraryDrawing flag(g);
  int px, py;
  place(g, x, y, &px, &py);
  call::symbol(g, nsym, px, py);
}

void rlmess(G_PLAKOR* g, const char* cstr, real x, real y) {
  LibraryDrawing flag(g);
  int px, py;
  place(g, x, y, &px, &py);
  call::messag(g, cstr, px, py);
}

void rlnumb(G_PLAKOR* g, real value, int ndig, real x, real y) {
  if (jqqval(g, ndig, -1, 100) != 0) return;
  LibraryDrawing flag(g);
  int px, py;
  place(g, x, y, &px, &py);
  call::number(g, value, ndig, px, py);
}

void rlvec(G_PLAKOR* g, real x1, real y1, real x2, real y2, int ivec) {
  if (ivec < -1 || ivec > 9999) return warnin(g, 2);  // the arrow form codes of every arrow routine
  if (!log_ok(g, {{x1, y1}, {x2, y2}})) return;
  scale_check(g, {{x1, y1}, {x2, y2}});
  AxisClip clip(g);
  LibraryDrawing flag(g);
  const Point a = convert(g, x1, y1), b = convert(g, x2, y2);
  qqvec(g, a.x, a.y, b.x, b.y, ivec, kArrowPlotUnits, 0);
}

void rlpoin(G_PLAKOR* g, real x, real y, int nw, int nh, int ncol) {
  if (ckpkt2(g, x, y) != 0) return;
  AxisClip clip(g);
  const int colour = g->ncolr;
  real px, py;
  qqrel2(g, x, y, &px, &py);
  const real hw = static_cast<real>(nw) / 2, hh = static_cast<real>(nh) / 2;
  dbox(g, px - hw, py - hh, px + hw, py + hh, ncol);
  qqsclr(g, colour);
}

void rlwind(G_PLAKOR* g, real xvel, real x, real y, int nw, real angle) {
  if (!log_ok(g, {{x, y}})) return;
  scale_check(g, {{x, y}});
  AxisClip clip(g);
  LibraryDrawing flag(g);
  const Point p = convert(g, x, y);
  call::windbr(g, xvel, position(p.x), position(p.y), nw, angle);
}

}  // namespace plk
