// Grid lines of the current axis system: the tick marks of both axes stretched across the system
// (linear, logarithmic and date axes alike), the circles and radial lines of a polar grid, and the
// lines of constant real or imaginary part of a Smith chart.
#include <algorithm>
#include <climits>
#include <cmath>

#include "axes/axis_drawing.hpp"
#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "pen/ellipse.hpp"
#include "generated/bodies/separate_axes.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Warning 2 with the value of each negative count; drawing goes on.
void warn_negative(G_PLAKOR* g, int n) {
  if (n < 0) warni1(g, 2, n);
}

int rounded(real v) { return plot_int(v + static_cast<real>(0.5)); }

// The shading pattern off while circles are drawn, so that they are only outlined.
class NoShading {
 public:
  explicit NoShading(G_PLAKOR* g) : g_(g), pattern_(g->nshd) {
    if (pattern_ != 0) qqshdpat(g, 0);
  }
  ~NoShading() {
    if (pattern_ != 0) qqshdpat(g_, pattern_);
  }

 private:
  G_PLAKOR* g_;
  int pattern_;
};

// The polyline of n points from (x0, y0) to (x1, y1) in user coordinates at equal steps.
void user_polyline(G_PLAKOR* g, real x0, real y0, real x1, real y1, int n) {
  for (int i = 0; i < n; ++i) {
    const real t = static_cast<real>(i) / static_cast<real>(n - 1);
    real px, py;
    qqrel2(g, x0 + t * (x1 - x0), y0 + t * (y1 - y0), &px, &py);
    if (i == 0)
      strtqq(g, px, py);
    else
      connqq(g, px, py);
  }
}

// The radius in plot units of the user radius r around the centre (cx, cy): the distance of the
// rounded page position of (r, 0). In a polar system whose angle 0 is not to the right of the pole
// (polmod) that point is off the horizontal, so the distance, not its x difference alone, is the
// radius.
int radius_at(G_PLAKOR* g, real r, int cx, int cy) {
  real px, py;
  qqrel2(g, r, 0, &px, &py);
  const double dx = rounded(px) - static_cast<double>(cx), dy = rounded(py) - static_cast<double>(cy);
  return plot_int(static_cast<real>(dy == 0 ? std::fabs(dx) : std::trunc(std::hypot(dx, dy) + 0.5)));
}

// Calls draw(v) once for each run of equal values f(i) over i = first..last, in order. The end of
// a run is found by doubling steps, then halving, so that a run costs the logarithm of its
// length: counts far beyond what the plot units can tell apart draw each circle or line once.
// Each value of f must occupy consecutive indices (the radii grow with i, the end points of the
// radial lines turn with j).
template <class F, class Draw>
void each_run(long long first, long long last, F f, Draw draw) {
  if (first > last) return;
  long long i = first;
  auto v = f(i);
  for (;;) {
    draw(v);
    // f(lo) is v; hi is the first index known to differ (whi its value), or last + 1.
    long long lo = i, hi = i, step = 1;
    decltype(v) whi = v;
    for (;;) {
      hi = last - lo < step ? last + 1 : lo + step;
      if (hi > last) break;
      whi = f(hi);
      if (!(whi == v)) break;
      lo = hi;
      step *= 2;
    }
    while (hi - lo > 1) {
      const long long mid = lo + (hi - lo) / 2;
      const auto w = f(mid);
      if (w == v) {
        lo = mid;
      } else {
        hi = mid;
        whi = w;
      }
    }
    if (hi > last) return;
    i = hi;
    v = whi;
  }
}

// The end of a radial line, in integer plot units.
struct LineEnd {
  int x, y;
  bool operator==(const LineEnd&) const = default;
};

}  // namespace

void grid(G_PLAKOR* g, int nx, int ny) {
  warn_negative(g, nx);
  warn_negative(g, ny);
  if (g->igraf == 1) {
    // ny radial lines on each angle label step; a product beyond an int is held at its limit.
    const double k = std::trunc(360 / static_cast<double>(g->ystep) + 0.5);
    const double lines = std::clamp(static_cast<double>(ny) * k, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
    grdpol(g, nx, std::isnan(lines) ? 0 : static_cast<int>(lines));
    return;
  }
  if (g->igraf == 4) {
    qqerror(g, 35, "Routine does not work for GRAFR");
    return;
  }
  sclpax(g, 0);
  markx(g, g->xa, g->xe, g->xorig, g->xstep, g->nxl, 1 - g->nyl, 1 - g->nyl, nx, g->nxa, g->nya, g->ixlg[0], 0, 1);
  markx(g, g->ya, g->ye, g->yorig, g->ystep, g->nyl, g->nxl - 1, g->nxl - 1, ny, g->nxa, g->nya, g->ixlg[1], 0, 2);
  sclpax(g, 1);
}

void grdpol(G_PLAKOR* g, int nx, int ny) {
  warn_negative(g, nx);
  warn_negative(g, ny);
  if (g->ixlg[0] == 1 || g->ixlg[1] == 1) {
    qqerror(g, 103, "Non linear scaling");
    return;
  }
  const bool polar = g->igraf == 1;
  int cx, cy;
  if (polar) {
    cx = g->nxaorg;
    cy = g->nyaorg;
  } else {
    const real eps = g->eps;
    if (g->xmin - eps > 0 || g->xmax + eps < 0 || g->ymin - eps > 0 || g->ymax + eps < 0) {
      qqerror(g, 104, "No origin found in axis system scaling");
      return;
    }
    real px, py;
    qqrel2(g, 0, 0, &px, &py);
    cx = rounded(px);
    cy = rounded(py);
    sclpax(g, 0);
  }
  {
    NoShading outlined(g);
    // A circle or line that rounds onto the one before it is drawn once.
    if (nx != 0) {
      const real d = g->xstep / static_cast<real>(nx);
      const double circles = static_cast<double>(g->xe / d) + 0.0001;
      const long long m = circles > 1e15 ? 1000000000000000LL : circles > 0 ? static_cast<long long>(circles) : 0;
      each_run(
          1, m, [&](long long i) { return radius_at(g, static_cast<real>(i) * d, cx, cy); },
          [&](int r) {
            if (r != 0) elpsln(g, cx, cy, r, r, 0, 360, 0, 1, 0);
          });
    }
    if (ny != 0) {
      const double a = 360.0 / ny * kPi / 180;
      const double len = radius_at(g, g->xe, cx, cy);
      each_run(
          1, ny,
          [&](long long j) {
            const double x = cx + len * std::cos(static_cast<double>(j) * a), y = cy - len * std::sin(static_cast<double>(j) * a);
            return LineEnd{plot_int(static_cast<real>(x)), plot_int(static_cast<real>(y))};
          },
          [&](LineEnd end) { lineqq(g, cx, cy, end.x, end.y); });
    }
  }
  if (!polar) sclpax(g, 1);
}

void gridre(G_PLAKOR* g, real re, real im1, real im2, int n) {
  if (g->igraf != 4) {
    qqerror(g, 35, "No call to GRAFR before");
    return;
  }
  if (n <= 1) return warni1(g, 2, n);
  if (re < 0) return warnin(g, 2);
  user_polyline(g, re, im1, re, im2, n);
}

void gridim(G_PLAKOR* g, real im, real re1, real re2, int n) {
  if (g->igraf != 4) {
    qqerror(g, 35, "No call to GRAFR before");
    return;
  }
  if (n <= 1) return warni1(g, 2, n);
  if (re1 < 0 || re2 < 0) return warnin(g, 2);
  user_polyline(g, re1, im, re2, im, n);
}

}  // namespace plk
