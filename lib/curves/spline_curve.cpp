// bspllx: the spline of a curve, evaluated at nsplpt equal steps and drawn through the pen path.
// A thick curve solves its spline once and draws every stroke from the same coefficients.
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

real* zeros(long count) { return static_cast<real*>(std::calloc(static_cast<std::size_t>(count), sizeof(real))); }

}  // namespace

// The work arrays are allocated in the order band matrix, parameters, coefficients, knots (and the
// y coefficients of PSPL), all zero.
SplineStrokes::SplineStrokes(G_PLAKOR* g, const real* x, const real* y, int n)
    : x_(x), y_(y), n_(n), k_(g->nsplin + 1), mode_(g->ioppol) {
  const int k = k_;
  if (n < k) {
    warning_ = 31;
    return;
  }
  band_ = zeros(static_cast<long>(n) * (2 * k - 1));
  if (band_) param_ = zeros(n);
  if (param_) coef_ = zeros(n);
  if (coef_) knots_ = zeros(static_cast<long>(n) + 20);
  if (!knots_) {
    warning_ = 53;
    return;
  }
  if (mode_ == 4) {
    coef_y_ = zeros(n);
    if (!coef_y_) {
      warning_ = 53;
      return;
    }
    // x and y as splines of the cumulative chord length; the x system is solved first.
    real* p = param_;
    p[0] = 0;
    for (int i = 1; i < n; ++i) {
      const real dx = x[i] - x[i - 1], dy = y[i] - y[i - 1];
      p[i] = p[i - 1] + std::sqrt(dx * dx + dy * dy);
    }
    spnak(p, n, k, knots_);
    if (splint(p, x, knots_, n, k, band_, coef_) == 2 || splint(p, y, knots_, n, k, band_, coef_y_) == 2)
      warning_ = 38;
    return;
  }
  for (int i = 0; i + 1 < n; ++i)
    if (!(x[i] < x[i + 1])) {
      warning_ = 32;
      return;
    }
  spnak(x, n, k, knots_);
  if (splint(x, y, knots_, n, k, band_, coef_) == 2) warning_ = 38;
}

SplineStrokes::~SplineStrokes() {
  std::free(band_);
  std::free(param_);
  std::free(coef_);
  std::free(coef_y_);
  std::free(knots_);
}


// y as a spline function of x; on logarithmic axes the steps are equal in the logarithm of x and
// ordinates that are not positive are drawn at 1e-6. The abscissae rise, so one cursor follows
// the knot intervals along the curve.
void SplineStrokes::function_spline(G_PLAKOR* g) const {
  const real* x = x_;
  const int n = n_;
  const int steps = g->nsplpt;
  const bool logx = g->ixlg[0] == 1, logy = g->ixlg[1] == 1;
  const real lx0 = logx ? std::log10(x[0]) : 0;
  const real d = logx ? (std::log10(x[n - 1]) - lx0) / static_cast<real>(steps)
                      : (x[n - 1] - x[0]) / static_cast<real>(steps);
  BsplineCursor spline(knots_, coef_, n, k_);
  user_move(g, x[0], y_[0]);
  for (int i = 1; i < steps; ++i) {
    const real t = static_cast<real>(i) * d;
    const real xv = logx ? std::pow(static_cast<real>(10), t + lx0) : x[0] + t;
    real yv = spline.value(xv);
    if (logy && yv <= 0) yv = static_cast<real>(1e-6f);
    user_draw(g, xv, yv);
  }
  user_draw(g, x[n - 1], y_[n - 1]);
}

// x and y as splines of the cumulative chord length, evaluated at equal steps of it.
void SplineStrokes::parametric_spline(G_PLAKOR* g) const {
  const real* p = param_;
  const int n = n_;
  const int steps = g->nsplpt;
  const real d = (p[n - 1] - p[0]) / static_cast<real>(steps);
  BsplineCursor sx(knots_, coef_, n, k_), sy(knots_, coef_y_, n, k_);
  user_move(g, x_[0], y_[0]);
  for (int i = 1; i < steps; ++i) {
    const real s = p[0] + static_cast<real>(i) * d;
    const real xv = sx.value(s);
    const real yv = sy.value(s);
    user_draw(g, xv, yv);
  }
  user_draw(g, x_[n - 1], y_[n - 1]);
}

void bspllx(G_PLAKOR* g, const SplineStrokes& spline) {
  switch (spline.warning_) {
    case 0: break;
    case 31: warni1(g, 31, spline.n_); return;
    default: warnin(g, spline.warning_); return;
  }
  if (spline.mode_ == 4)
    spline.parametric_spline(g);
  else
    spline.function_spline(g);
}

}  // namespace plk
