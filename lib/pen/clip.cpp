// Segment clipping against the rectangular clip window or the clip circle, and the small
// geometric routines shared with the shield code. Coordinates are worked in double, so that the
// crossings of long segments stay finite in the float build too.
#include "pen/clip.hpp"

#include <cmath>

#include "pen/pen_path.hpp"

namespace plk {

namespace {

// Taken from ClipTest so that the segment clipper and the point test use the same margin; with two
// values a point could pass one and fail the other.
constexpr double kTol = ClipTest::kTol;

// The margin is inclusive: with lo = 100, 99.9995 still gives 2, while 99.99 gives 1.
inline int region(double v, double lo, double hi) { return v < lo - kTol ? 1 : v > hi + kTol ? 3 : 2; }

void clip_rect(G_PLAKOR* g, double x0, double y0, double x1, double y1) {
  const double xmin = g->nxclip, ymin = g->nyclip, xmax = g->nuclip, ymax = g->nvclip;
  // Both ends inside: the segment is drawn as it is, as the clipper would leave it.
  if (region(x0, xmin, xmax) == 2 && region(y0, ymin, ymax) == 2 && region(x1, xmin, xmax) == 2 &&
      region(y1, ymin, ymax) == 2) {
    qqLineDraw(g, static_cast<real>(x0), static_cast<real>(y0), static_cast<real>(x1), static_cast<real>(y1), 0);
    return;
  }
  // For these projections a line with one end left of the window and the other right of it is
  // dropped instead of being cut to the full width.
  const bool wraps = g->iprojt >= 20 && g->iprojt <= 29;
  // Only a displaced start is recorded, since it alone changes the mode handed to qqLineDraw; a
  // shortened far end leaves the start where the caller put it.
  bool moved = false;
  if (clip_segment(&x0, &y0, &x1, &y1, g->nxclip, g->nyclip, g->nuclip, g->nvclip, wraps, &moved, nullptr))
    qqLineDraw(g, static_cast<real>(x0), static_cast<real>(y0), static_cast<real>(x1), static_cast<real>(y1),
               moved ? 1 : 0);
}

inline double dist(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

// The crossing of the circle between an inside point (ix, iy) and an outside point (ox, oy).
void bisect(double cx, double cy, double r, double ix, double iy, double ox, double oy, double* x, double* y) {
  double mx = ix, my = iy;
  // Each halving keeps (ix, iy) inside or on the circle and (ox, oy) outside. It stops within 0.1
  // of the radius, or after 20 halvings, so the result may lie slightly outside. With r = 100 and
  // ends at distances 0 and 400 on one ray, the midpoints are 200, then 100, which ends the
  // search.
  for (int i = 0; i < 20; ++i) {
    mx = 0.5 * (ix + ox);
    my = 0.5 * (iy + oy);
    const double d = dist(mx, my, cx, cy);
    if (std::fabs(d - r) < 0.1) break;
    if (d <= r) {
      ix = mx;
      iy = my;
    } else {
      ox = mx;
      oy = my;
    }
  }
  *x = mx;
  *y = my;
}

void clip_circle(G_PLAKOR* g, double x0, double y0, double x1, double y1) {
  const double cx = g->xmit, cy = g->ymit, r = g->rad;
  const double d0 = dist(x0, y0, cx, cy), d1 = dist(x1, y1, cx, cy);
  auto out = [g](double a, double b, double c, double d, int mode) {
    qqLineDraw(g, static_cast<real>(a), static_cast<real>(b), static_cast<real>(c), static_cast<real>(d), mode);
  };
  // A circle is convex, so two inside ends mean the whole segment is inside.
  if (d0 <= r && d1 <= r) {
    out(x0, y0, x1, y1, 0);
    return;
  }
  double xs, ys;
  if (d0 <= r) {  // leaving
    bisect(cx, cy, r, x0, y0, x1, y1, &xs, &ys);
    out(x0, y0, xs, ys, 0);
    return;
  }
  if (d1 <= r) {  // entering
    // The ends are swapped because bisect expects the inside point first. The drawn line keeps its
    // direction, and mode 1 reports the new start.
    bisect(cx, cy, r, x1, y1, x0, y0, &xs, &ys);
    out(xs, ys, x1, y1, 1);
    return;
  }
  // From here on both ends are outside, and only a chord through the circle could be visible.
  if (g->iprojt >= 30 && g->iprojt <= 39 && g->iaxfrm == 1 && g->igkwfa == 0) return;
  if (std::fabs(x1 - x0) + std::fabs(y1 - y0) < 0.1) return;
  double px[2], py[2];
  // cutcrc works about the origin, hence the shift by the centre, undone below. A tangent, with a
  // single point, draws nothing.
  if (cutcrc(r, r, x0 - cx, y0 - cy, x1 - cx, y1 - cy, px, py) < 2) return;
  const double lx = std::fmin(x0, x1), hx = std::fmax(x0, x1), ly = std::fmin(y0, y1), hy = std::fmax(y0, y1);
  // cutcrc treats the segment as an endless line, so crossings beyond its ends must be rejected:
  // both have to lie in the segment's bounding box.
  for (int i = 0; i < 2; ++i) {
    px[i] += cx;
    py[i] += cy;
    if (px[i] < lx || px[i] > hx || py[i] < ly || py[i] > hy) return;
  }
  out(px[0], py[0], px[1], py[1], 1);
}

}  // namespace

int chkval(double x, double y, int* rx, int* ry, double xmin, double ymin, double xmax, double ymax) {
  *rx = region(x, xmin, xmax);
  *ry = region(y, ymin, ymax);
  return (*rx != 2) + (*ry != 2);
}

// A horizontal line has no single crossing, so x0 is returned instead of dividing by zero. For (0,
// 0)-(10, 20) and yc = 5 the result is 2.5.
double xcut(double x0, double y0, double x1, double y1, double yc) {
  if (std::fabs(y0 - y1) < 1e-35) return x0;
  return x0 + (x1 - x0) * (yc - y0) / (y1 - y0);
}

double ycut(double x0, double y0, double x1, double y1, double xc) {
  if (std::fabs(x1 - x0) < 1e-35) return y0;
  return y0 + (y1 - y0) * (xc - x0) / (x1 - x0);
}

int cutcrc(double a, double b, double x0, double y0, double x1, double y1, double xs[2], double ys[2]) {
  if (!(a > 0) || !(b > 0)) return 0;
  // A nearly vertical line would give a huge or infinite slope, so x is held at x0 and y is solved
  // from the ellipse equation.
  if (std::fabs(x1 - x0) < 0.1) {
    const double w = b * b * (1 - x0 * x0 / (a * a));
    if (w < 0) return 0;
    const double r = std::sqrt(w);
    xs[0] = xs[1] = x0;
    ys[0] = r;
    ys[1] = -r;
    return w == 0 ? 1 : 2;
  }
  // With the line as y = h + k * x, the ellipse equation becomes a quadratic in x with roots -q ±
  // sqrt(u); u < 0 means a miss. For a = b = 5 and the line y = 3, q = 0 and u = 16, giving x = 4
  // and -4. The larger x comes first.
  const double k = (y1 - y0) / (x1 - x0), h = y0 - k * x0;
  const double a2 = a * a, b2 = b * b;
  const double t = b2 + a2 * k * k;
  const double q = h * a2 * k / t;
  const double u = q * q - (a2 * h * h - a2 * b2) / t;
  if (u < 0) return 0;
  const double r = std::sqrt(u);
  xs[0] = r - q;
  xs[1] = -q - r;
  ys[0] = h + k * xs[0];
  ys[1] = h + k * xs[1];
  return u == 0 ? 1 : 2;
}

double qqatan(double y, double x) {
  // Below this limit the sign of y alone decides, and y = 0 counts as positive, so qqatan(0, 0) is
  // 1.570796, not 0.
  if (std::fabs(x) > 1e-6) return std::atan2(y, x);
  return y < 0 ? -1.570796 : 1.570796;
}

int jqqclp(const G_PLAKOR* g, real x, real y) {
  // The circle must be handled before ClipTest is used: its inside() calls back here in circle
  // mode, and the two would recurse without end. The circle has no tolerance.
  if (g->iazclp == 1) return dist(x, y, g->xmit, g->ymit) > g->rad ? 1 : 0;
  return ClipTest(g).inside(x, y) ? 0 : 1;
}

void clip2d(G_PLAKOR* g, real x0, real y0, real x1, real y1) {
  if (g->iazclp == 1)
    clip_circle(g, x0, y0, x1, y1);
  else
    clip_rect(g, x0, y0, x1, y1);
}

void btrf01(const G_PLAKOR* g, real* x, real* y) {
  const real* a = g->xbtrf;
  // Both inputs are copied first, because *x is overwritten before the second row needs it.
  const real u = *x, v = *y;
  *x = a[0] * u + a[1] * v + a[2];
  *y = a[3] * u + a[4] * v + a[5];
}

void qqprj3d(const G_PLAKOR* g, real* x, real* y) {
  // The position becomes a fraction of the axis rectangle, 0 at its left edge and 1 at nxl - 1
  // units further; hy likewise grows upwards from the bottom, against the direction of y.
  const double gx = (*x - g->nxa - g->nx0) / (g->nxl - 1.0);
  const double hy = (g->nya + g->ny0 - *y) / (g->nyl - 1.0);
  double p[3];
  // The fractions step along the two edge vectors of the plane from its corner avek, giving the
  // point in space.
  for (int i = 0; i < 3; ++i) p[i] = g->avek[i] + gx * g->udir[i] + hy * g->vdir[i];
  const real* m = g->xtrmat;
  auto row = [&](int r) { return p[0] * m[4 * r] + p[1] * m[4 * r + 1] + p[2] * m[4 * r + 2] + m[4 * r + 3]; };
  // The fourth matrix row gives the perspective divisor for both coordinates.
  const double w = row(3);
  *x = static_cast<real>(g->nx0 + row(0) * g->xlmin3 / w + g->xcen3);
  *y = static_cast<real>(-row(1) * g->xlmin3 / w + g->ycen3 + g->ny0);
}

void clip_box(const G_PLAKOR* g, double* xmin, double* ymin, double* xmax, double* ymax) {
  if (g->iazclp == 1) {
    // The magnitude keeps the minimum below the maximum even for a negative radius.
    const double r = std::fabs(static_cast<double>(g->rad));
    *xmin = g->xmit - r;
    *xmax = g->xmit + r;
    *ymin = g->ymit - r;
    *ymax = g->ymit + r;
  } else {
    *xmin = g->nxclip;
    *ymin = g->nyclip;
    *xmax = g->nuclip;
    *ymax = g->nvclip;
  }
}

bool clip_segment(double* x0, double* y0, double* x1, double* y1, double xmin, double ymin, double xmax,
                  double ymax, bool wraps, bool* moved_start, bool* moved_end) {
  // Each pass moves one end onto an edge line; four passes place both ends, the rest is a guard.
  for (int pass = 0; pass < 8; ++pass) {
    int ax, ay, bx, by;
    const int a = chkval(*x0, *y0, &ax, &ay, xmin, ymin, xmax, ymax);
    const int b = chkval(*x1, *y1, &bx, &by, xmin, ymin, xmax, ymax);
    if (a == 0 && b == 0) return true;
    // Both ends beyond the same edge: nothing can be visible. This also ends lines that pass a
    // corner, once a moved end shares a side with the other. The ends may already have been
    // changed when false is returned.
    if ((ax == bx && ax != 2) || (ay == by && ay != 2)) return false;
    if (wraps && ax != 2 && bx != 2) return false;  // a wrap-around of the map, not a visible line
    // The start is brought inside before the end is touched. In a box of 0 to 100, (-100,
    // -50)-(100, 150) first gets the start (0, 50), then the end (50, 100), and the third pass
    // accepts it.
    const bool start = a != 0;
    double* px = start ? x0 : x1;
    double* py = start ? y0 : y1;
    const int rx = start ? ax : bx, ry = start ? ay : by;
    if (bool* moved = start ? moved_start : moved_end) *moved = true;
    // The x edge goes first, and y may still be outside afterwards, which the next pass settles.
    // The crossing is computed before the edge value is stored, as ycut and xcut need the old end.
    if (rx != 2) {
      const double xc = rx == 1 ? xmin : xmax;
      *py = ycut(*x0, *y0, *x1, *y1, xc);
      *px = xc;
    } else {
      const double yc = ry == 1 ? ymin : ymax;
      *px = xcut(*x0, *y0, *x1, *y1, yc);
      *py = yc;
    }
  }
  return false;
}

bool clip_to_box(double* x0, double* y0, double* x1, double* y1, double xmin, double ymin, double xmax, double ymax) {
  if (!clip_segment(x0, y0, x1, y1, xmin, ymin, xmax, ymax, false, nullptr, nullptr)) return false;
  // clip_segment accepts ends up to 0.001 outside without moving them, so 100.0005 against an edge
  // at 100 is pulled back to exactly 100 here.
  auto hold = [](double* v, double lo, double hi) { *v = *v < lo ? lo : *v > hi ? hi : *v; };
  hold(x0, xmin, xmax);
  hold(x1, xmin, xmax);
  hold(y0, ymin, ymax);
  hold(y1, ymin, ymax);
  return true;
}

}  // namespace plk
