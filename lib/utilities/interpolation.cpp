// Interpolation and resampling on the caller's arrays: bezier, spline, trfmat.
#include <cmath>
#include <cstdlib>

#include "core/messages.hpp"
#include "generated/bodies/numeric.hpp"
#include "curves/bspline.hpp"

namespace plk {

// Resamples curves and grids held in the caller's arrays, checking counts and pointers before any
// result is stored. Curves come either from repeated blending of all control points or from a
// spline that is fitted first and then evaluated at even steps; grids are refilled by blending
// four neighbours. Both curve routines copy the first and last input points to the output ends
// instead of computing them.
void bezier(G_PLAKOR* g, const real* x, const real* y, int n, real* xp, real* yp, int np) {
  if (jqqval(g, n, 2, 21) || jqqval(g, np, 2, 32000)) return;
  if (!x || !y || !xp || !yp) {
    warnin(g, 2);
    return;
  }
  xp[0] = x[0], yp[0] = y[0];
  xp[np - 1] = x[n - 1], yp[np - 1] = y[n - 1];
  const double dt = 1.0 / (np - 1);
  double t = 0, bx[21], by[21];
  for (int i = 1; i < np - 1; ++i) {
    t += dt;
    for (int j = 0; j < n; ++j) bx[j] = x[j], by[j] = y[j];
    // de Casteljau: n - 1 rounds of linear interpolation between neighbours.
    for (int m = n - 1; m > 0; --m)
      for (int j = 0; j < m; ++j) {
        // Ascending j reads bx[j + 1] before this round changes it, so one array is enough. With
        // 0, 1, 4 and t = 0.5 the rounds give 0.5, 2.5 and then 1.5.
        bx[j] += t * (bx[j + 1] - bx[j]);
        by[j] += t * (by[j + 1] - by[j]);
      }
    xp[i] = static_cast<real>(bx[0]), yp[i] = static_cast<real>(by[0]);
  }
}

void spline(G_PLAKOR* g, const real* x, const real* y, int n, real* xs, real* ys, int* ns) {
  // k is the order, degree plus 1. For degree 3 the band holds 7 values per point, so the limit
  // admits 142 points (994) and refuses 143 (1001).
  const int k = g->nsplin + 1;
  // n (2 degree + 1) > 1000 in 64 bits: a large n must not wrap into range.
  if (n < k || static_cast<long long>(n) * (2LL * g->nsplin + 1) > 1000) {
    warni1(g, 31, n);
    return;
  }
  if (!x || !y || !xs || !ys || !ns) {
    warnin(g, 2);
    return;
  }
  // One block: the band matrix, the curve parameters, the x and y coefficients, the knots.
  const std::size_t band = static_cast<std::size_t>(n) * (2 * k - 1);
  // The knots take n + k values and the other three arrays n each, matching the offsets below;
  // every return from here on must free work.
  real* work = static_cast<real*>(std::calloc(band + 3 * static_cast<std::size_t>(n) + n + k, sizeof(real)));
  if (!work) {
    warnin(g, 53);
    return;
  }
  real* q = work;
  real* par = q + band;
  real* cx = par + n;
  real* cy = cx + n;
  real* knots = cy + n;
  const int steps = g->nsplpt;
  // Here x and y are both splines of the summed chord length, so x need not increase: (0,0),
  // (3,4), (3,10) give parameters 0, 5, 11.
  if (g->ioppol == 4) {
    par[0] = 0;
    for (int i = 1; i < n; ++i)
      par[i] = par[i - 1] + static_cast<real>(std::hypot(static_cast<double>(x[i]) - x[i - 1],
                                                         static_cast<double>(y[i]) - y[i - 1]));
    spnak(par, n, k, knots);
    if (splint(par, x, knots, n, k, q, cx) == 2 || splint(par, y, knots, n, k, q, cy) == 2) {
      warnin(g, 38);
      std::free(work);
      return;
    }
    const double h = (static_cast<double>(par[n - 1]) - par[0]) / steps;
    BsplineCursor sx(knots, cx, n, k), sy(knots, cy, n, k);
    for (int i = 1; i < steps; ++i) {
      const real t = static_cast<real>(par[0] + i * h);
      xs[i] = sx.value(t);
      ys[i] = sy.value(t);
    }
  } else {
    for (int i = 0; i + 1 < n; ++i)
      if (!(x[i] < x[i + 1])) {
        warnin(g, 32);
        std::free(work);
        return;
      }
    spnak(x, n, k, knots);
    if (splint(x, y, knots, n, k, q, cy) == 2) {
      warnin(g, 38);
      std::free(work);
      return;
    }
    // On a logarithmic x axis the steps are even in log10: from 1 to 100 in 4 steps, x is 1, 3.16,
    // 10, 31.6, 100.
    const bool logx = g->ixlg[0] == 1;
    const double a = logx ? std::log10(static_cast<double>(x[0])) : x[0];
    const double d = ((logx ? std::log10(static_cast<double>(x[n - 1])) : x[n - 1]) - a) / steps;
    BsplineCursor sy(knots, cy, n, k);
    for (int i = 1; i < steps; ++i) {
      const double v = a + i * d;
      xs[i] = static_cast<real>(logx ? std::pow(10.0, v) : v);
      ys[i] = sy.value(xs[i]);
    }
  }
  // The loops fill only 1 to steps - 1, so xs and ys need room for steps + 1 values.
  xs[0] = x[0], ys[0] = y[0];
  xs[steps] = x[n - 1], ys[steps] = y[n - 1];
  *ns = steps + 1;
  std::free(work);
}

void trfmat(G_PLAKOR* g, const real* z, int nx, int ny, real* z2, int nx2, int ny2) {
  if (jqqval(g, nx, 2, 0x7fffffff) || jqqval(g, ny, 2, 0x7fffffff) || jqqval(g, nx2, 2, 0x7fffffff) ||
      jqqval(g, ny2, 2, 0x7fffffff))
    return;
  if (!z || !z2) {
    warnin(g, 2);
    return;
  }
  // Position of output row i in the input: a 1-based row k and the fraction f toward row k + 1.
  auto place = [](int i, int n, int n2, int* k, double* f) {
    // With n = 3 and n2 = 5, i = 1 gives row 1, fraction 0.5. The last i gives row 3, which
    // becomes row 2 with fraction 1, so row k + 1 stays inside the input.
    const double xi = 1 + static_cast<double>(i) * (n - 1) / (n2 - 1);
    *k = static_cast<int>(xi);
    *f = xi - *k;
    if (*k >= n) *k = n - 1, *f = 1;
  };
  for (int i = 0; i < nx2; ++i) {
    int k;
    double f;
    place(i, nx, nx2, &k, &f);
    for (int j = 0; j < ny2; ++j) {
      int l;
      double e;
      place(j, ny, ny2, &l, &e);
      const auto at = [z, ny](int r, int c) { return static_cast<double>(z[static_cast<long long>(r) * ny + c]); };
      const double v = (1 - f) * (1 - e) * at(k - 1, l - 1) + (1 - f) * e * at(k - 1, l) +
                       f * (1 - e) * at(k, l - 1) + f * e * at(k, l);
      z2[static_cast<long long>(i) * ny2 + j] = static_cast<real>(v);
    }
  }
}

}  // namespace plk
