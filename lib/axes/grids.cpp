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
#include "figures/ellipse.hpp"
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

// The distance of the plot point (px, py), rounded as the centre is, from the centre: a polar
// system whose angles start at the top or bottom has its radius steps straight above or below
// the pole, where the horizontal offset alone would be 0 and no circle would be drawn.
int centre_distance(real px, real py, int cx, int cy) {
  const double dx = rounded(px) - cx, dy = rounded(py) - cy;
  return static_cast<int>(std::lround(std::hypot(dx, dy)));
}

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
    if (nx != 0) {
      const real d = g->xstep / static_cast<real>(nx);
      const double circles = static_cast<double>(g->xe / d) + 0.0001;
      // A count beyond the plot range gives circles that all lie off the page.
      const long long m = circles > 1e6 ? 1000000 : circles > 0 ? static_cast<long long>(circles) : 0;
      for (long long i = 1; i <= m; ++i) {
        real px, py;
        qqrel2(g, static_cast<real>(i) * d, 0, &px, &py);
        const int r = centre_distance(px, py, cx, cy);
        if (r != 0) elpsln(g, cx, cy, r, r, 0, 360, 0, 1, 0);
      }
    }
    if (ny != 0) {
      const double a = 360.0 / ny * kPi / 180;
      real px, py;
      qqrel2(g, g->xe, 0, &px, &py);
      const double len = centre_distance(px, py, cx, cy);
      for (int j = 1; j <= ny; ++j) {
        const double x = cx + len * std::cos(j * a), y = cy - len * std::sin(j * a);
        lineqq(g, cx, cy, plot_int(static_cast<real>(x)), plot_int(static_cast<real>(y)));
      }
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
