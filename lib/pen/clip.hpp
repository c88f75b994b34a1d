// Two-dimensional clipping of pen-path segments against the clip window or the clip circle, the
// geometric helpers it shares with the shield code, and the two point transforms applied as
// points enter the pen path.
#pragma once
#include "core/gate.hpp"
#include "core/real_lanes.hpp"

namespace plk {

// Draws the visible part of a segment through the output router qqLineDraw.
void clip2d(G_PLAKOR* g, real x0, real y0, real x1, real y1);

// 0 when the point is visible (window with tolerance 0.001, or inside or on the circle), else 1.
int jqqclp(const G_PLAKOR* g, real x, real y);

// The test of jqqclp with the edges of the clip window read once, for the points of a whole path.
class ClipTest {
 public:
  static constexpr double kTol = 0.001;
  explicit ClipTest(const G_PLAKOR* g)
      : g_(g),
        circle_(g->iazclp == 1),
        xlo_(g->nxclip - kTol),
        xhi_(g->nuclip + kTol),
        ylo_(g->nyclip - kTol),
        yhi_(g->nvclip + kTol) {}
  bool inside(real x, real y) const {
    if (circle_) return jqqclp(g_, x, y) == 0;
    return !outside_window(x, y);
  }
  // The end of the run of points from `from` on (below n) that lie inside. Mostly the whole
  // path lies inside the clip window: one pass without a branch per point says so, and only
  // a path that leaves it is scanned for the first point outside.
  int inside_until(const real* x, const real* y, int from, int n) const {
    if (!circle_ && !any_outside(x, y, from, n)) return n;
    int j = from;
    while (j < n && inside(x[j], y[j])) ++j;
    return j;
  }

 private:
  // The comparisons or-ed without a jump.
  bool outside_window(real x, real y) const { return (x < xlo_) | (x > xhi_) | (y < ylo_) | (y > yhi_); }
  // Whether a point from..n-1 lies outside the window: several points a step in the vector
  // registers (in double, where the edges are), the comparisons or-ed into a mask.
  bool any_outside(const real* x, const real* y, int j, int n) const {
    bool out = false;
#if PLK_REAL_LANES && defined(PLK_DOUBLE)
    using namespace lanes;
    if (n - j < 8) {  // a short path: one point at a time
      for (; j < n; ++j) out |= outside_window(x[j], y[j]);
      return out;
    }
    const Real xlo = all(xlo_), xhi = all(xhi_), ylo = all(ylo_), yhi = all(yhi_);
    Real far = all(0);
    for (; j + kLanes <= n; j += kLanes) {
      const Real px = load(x + j), py = load(y + j);
      far = either(far, either(either(less(px, xlo), greater(px, xhi)), either(less(py, ylo), greater(py, yhi))));
    }
    out = any(far);
#endif
    for (; j < n; ++j) out |= outside_window(x[j], y[j]);
    return out;
  }

  const G_PLAKOR* g_;
  bool circle_;
  double xlo_, xhi_, ylo_, yhi_;
};

// Region codes (1 below, 2 inside with tolerance 0.001, 3 above) of x and y; the result is the
// number of axes on which the point lies outside.
int chkval(double x, double y, int* rx, int* ry, double xmin, double ymin, double xmax, double ymax);

// x where the line through the points crosses y = yc; y where it crosses x = xc.
double xcut(double x0, double y0, double x1, double y1, double yc);
double ycut(double x0, double y0, double x1, double y1, double xc);

// Intersections of the line through two points with the ellipse x^2/a^2 + y^2/b^2 = 1: the number
// of points (0, 1 for a tangent, 2) in xs, ys.
int cutcrc(double a, double b, double x0, double y0, double x1, double y1, double xs[2], double ys[2]);

// atan2(y, x), with +-1.570796 for |x| <= 1e-6.
double qqatan(double y, double x);

// The user transformation and the projection onto the 3-D plane, in place.
void btrf01(const G_PLAKOR* g, real* x, real* y);
void qqprj3d(const G_PLAKOR* g, real* x, real* y);

// The largest coordinate magnitude the pen path accepts: beyond it (and for NaN and infinity)
// a point is unusable, so that every difference and product of the clipping stays finite.
constexpr double kPenLimit = 1e37;
inline bool usable(double v) { return v >= -kPenLimit && v <= kPenLimit; }

// The box that holds everything clipping lets through: the clip window, or the bounding square of
// the clip circle.
void clip_box(const G_PLAKOR* g, double* xmin, double* ymin, double* xmax, double* ymax);

// The segment clipped to the box in place by moving its outside ends onto the edges (the clip
// window's rule; with `wraps` a segment from left of the box to right of it is a map wrap-around
// and rejected). The flags, when given, tell which end was moved. false when nothing is visible.
bool clip_segment(double* x0, double* y0, double* x1, double* y1, double xmin, double ymin, double xmax,
                  double ymax, bool wraps, bool* moved_start, bool* moved_end);

// The segment clipped to the box in place, as the clip window clips (the ends held inside the box
// against rounding); false when it misses the box.
bool clip_to_box(double* x0, double* y0, double* x1, double* y1, double xmin, double ymin, double xmax, double ymax);

}  // namespace plk
