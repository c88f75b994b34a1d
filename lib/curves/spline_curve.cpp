// bspllx: the spline of a curve, evaluated at nsplpt equal steps and drawn through the pen path.
#include "curves/spline_curve.hpp"

#include <cmath>
#include <cstdlib>

#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "curves/bspline.hpp"
#include "curves/user_pen.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

// The work arrays of one spline, all zero: band matrix, parameters (PSPL), coefficients (one
// more array for y in PSPL), knots.
struct SplineWork {
  real* band = nullptr;
  real* param = nullptr;
  real* coef = nullptr;
  real* coef_y = nullptr;
  real* knots = nullptr;
  ~SplineWork() {
    std::free(band);
    std::free(param);
    std::free(coef);
    std::free(coef_y);
    std::free(knots);
  }
};

real* zeros(long count) { return static_cast<real*>(std::calloc(static_cast<std::size_t>(count), sizeof(real))); }

// y as a spline function of x; on logarithmic axes the steps are equal in the logarithm of x and
// ordinates that are not positive are drawn at 1e-6.
void function_spline(G_PLAKOR* g, const real* x, const real* y, int n, int k, SplineWork& w) {
  for (int i = 0; i + 1 < n; ++i)
    if (!(x[i] < x[i + 1])) {
      warnin(g, 32);
      return;
    }
  spnak(x, n, k, w.knots);
  if (splint(x, y, w.knots, n, k, w.band, w.coef) == 2) {
    warnin(g, 38);
    return;
  }
  const int steps = g->nsplpt;
  const bool logx = g->ixlg[0] == 1, logy = g->ixlg[1] == 1;
  const real lx0 = logx ? std::log10(x[0]) : 0;
  const real d = logx ? (std::log10(x[n - 1]) - lx0) / static_cast<real>(steps)
                      : (x[n - 1] - x[0]) / static_cast<real>(steps);
  int ilo = 1;
  user_move(g, x[0], y[0]);
  for (int i = 1; i < steps; ++i) {
    const real t = static_cast<real>(i) * d;
    const real xv = logx ? std::pow(static_cast<real>(10), t + lx0) : x[0] + t;
    real yv = bvalue(w.knots, w.coef, n, k, xv, 0, &ilo);
    if (logy && yv <= 0) yv = static_cast<real>(1e-6f);
    user_draw(g, xv, yv);
  }
  user_draw(g, x[n - 1], y[n - 1]);
}

// x and y as splines of the cumulative chord length.
void parametric_spline(G_PLAKOR* g, const real* x, const real* y, int n, int k, SplineWork& w) {
  w.coef_y = zeros(n);
  if (!w.coef_y) {
    warnin(g, 53);
    return;
  }
  real* p = w.param;
  p[0] = 0;
  for (int i = 1; i < n; ++i) {
    const real dx = x[i] - x[i - 1], dy = y[i] - y[i - 1];
    p[i] = p[i - 1] + std::sqrt(dx * dx + dy * dy);
  }
  spnak(p, n, k, w.knots);
  if (splint(p, x, w.knots, n, k, w.band, w.coef) == 2 || splint(p, y, w.knots, n, k, w.band, w.coef_y) == 2) {
    warnin(g, 38);
    return;
  }
  const int steps = g->nsplpt;
  const real d = (p[n - 1] - p[0]) / static_cast<real>(steps);
  int ilo = 1;
  user_move(g, x[0], y[0]);
  for (int i = 1; i < steps; ++i) {
    const real s = p[0] + static_cast<real>(i) * d;
    const real xv = bvalue(w.knots, w.coef, n, k, s, 0, &ilo);
    const real yv = bvalue(w.knots, w.coef_y, n, k, s, 0, &ilo);
    user_draw(g, xv, yv);
  }
  user_draw(g, x[n - 1], y[n - 1]);
}

}  // namespace

void bspllx(G_PLAKOR* g, const real* x, const real* y, int n) {
  const int k = g->nsplin + 1;
  if (n < k) {
    warni1(g, 31, n);
    return;
  }
  SplineWork w;
  w.band = zeros(static_cast<long>(n) * (2 * k - 1));
  if (w.band) w.param = zeros(n);
  if (w.param) w.coef = zeros(n);
  if (w.coef) w.knots = zeros(static_cast<long>(n) + 20);
  if (!w.knots) {
    warnin(g, 53);
    return;
  }
  if (g->ioppol == 4)
    parametric_spline(g, x, y, n, k, w);
  else
    function_spline(g, x, y, n, k, w);
}

}  // namespace plk
