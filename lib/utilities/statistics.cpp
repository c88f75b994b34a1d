// Statistics and fitting: moment, linfit, circ3p.
#include <cmath>

#include "core/messages.hpp"
#include "generated/bodies/numeric.hpp"
#include "generated/bodies/curves.hpp"

namespace plk {

// Computes sample moments, a least-squares line and the circle through three points, working in
// double and narrowing to real only for the results. The moments and the line first find the means
// and then sum deviations from them in a second pass. Degenerate input is reported through qqerror
// before any output argument is written. The line fit can also draw its result through curve,
// which reads the symbol mode from g->incm.
real moment(G_PLAKOR* g, const real* x, int n, const char* copt) {
  if (n < 2) {
    qqerror(g, 106, "n must be greater than 1");
    return 0;
  }
  const int k = jqqind(g, "MEAN+AVER+VARI+STAN+THIR+FOUR", 6, copt ? copt : "");
  if (k == 0) return 0;
  if (!x) {
    warnin(g, 2);
    return 0;
  }
  // Sums in double in both builds; a single-precision sum of many values loses its last digits.
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += x[i];
  const double mean = sum / n;
  if (k == 1) return static_cast<real>(mean);
  double s1 = 0, s2 = 0;
  for (int i = 0; i < n; ++i) {
    const double d = x[i] - mean;
    s1 += std::fabs(d);
    s2 += d * d;
  }
  if (k == 2) return static_cast<real>(s1 / n);
  // The variance divides by n - 1, the mean deviation above by n: for 1, 2, 3, 4 they are 5/3 and
  // 1.
  const double var = s2 / (n - 1);
  if (k == 3) return static_cast<real>(var);
  const double sd = std::sqrt(var);
  if (k == 4) return static_cast<real>(sd);
  if (sd == 0) {
    qqerror(g, 107, "Variance = 0. Value cannot be calculated");
    return 0;
  }
  double s = 0;
  for (int i = 0; i < n; ++i) {
    const double z = (x[i] - mean) / sd;
    s += k == 5 ? z * z * z : z * z * z * z;
  }
  // Subtracting 3 puts the fourth moment of a normal distribution at 0.
  return static_cast<real>(k == 5 ? s / n : s / n - 3);
}

void linfit(G_PLAKOR* g, const real* x, const real* y, int n, real* a, real* b, real* r, const char* copt) {
  const int k = jqqind(g, "NONE+ALL +LINE", 3, copt ? copt : "");
  if (k == 0) return;
  if (n < 2) {
    warni1(g, 2, n);
    return;
  }
  if (!x || !y) {
    warnin(g, 2);
    return;
  }
  // Only the drawing options need the level check; it comes before the results, so a refusal
  // leaves a, b and r unchanged.
  if (k > 1 && !gate_level(g, 2, 3, g->crout)) return;
  double sx = 0, sy = 0;
  for (int i = 0; i < n; ++i) sx += x[i], sy += y[i];
  const double mx = sx / n, my = sy / n;
  double sxx = 0, syy = 0, sxy = 0;
  for (int i = 0; i < n; ++i) {
    const double dx = x[i] - mx, dy = y[i] - my;
    sxx += dx * dx, syy += dy * dy, sxy += dx * dy;
  }
  // All x equal (a vertical sample, or one point repeated): there is no slope; a constant y has
  // no correlation. Both would divide by zero: a warning, and the results stay as they were.
  if (sxx == 0 || syy == 0) {
    qqerror(g, 107, "Variance = 0. Value cannot be calculated");
    return;
  }
  // The line passes through the mean point: x = 0, 1, 2 and y = 1, 3, 5 give sxy = 4, sxx = 2,
  // slope 2, intercept 1.
  const double slope = sxy / sxx, icpt = my - slope * mx;
  if (a) *a = static_cast<real>(slope);
  if (b) *b = static_cast<real>(icpt);
  if (r) *r = static_cast<real>(sxy / (std::sqrt(syy) * std::sqrt(sxx)));
  if (k == 1) return;
  // curve takes its mode from g->incm, so the caller's value is kept here and put back after the
  // last call.
  const int incm = g->incm;
  if (k == 2) {
    g->incm = -1;
    curve(g, x, y, n);
  }
  const real lx[2] = {x[0], x[n - 1]};
  const real ly[2] = {static_cast<real>(icpt + slope * x[0]), static_cast<real>(icpt + slope * x[n - 1])};
  g->incm = 0;
  curve(g, lx, ly, 2);
  g->incm = incm;
}

void circ3p(G_PLAKOR* g, real x1, real y1, real x2, real y2, real x3, real y3, real* xm, real* ym, real* r) {
  const double dx2 = static_cast<double>(x2) - x1, dy2 = static_cast<double>(y2) - y1;
  const double dx3 = static_cast<double>(x3) - x1, dy3 = static_cast<double>(y3) - y1;
  const double d = dx2 * dy3 - dy2 * dx3;
  if (!(std::fabs(d) >= 1e-35)) {  // also NaN
    qqerror(g, 102, "Points are collinear");
    return;
  }
  // u and v are the centre relative to the first point. For (0,0), (2,0), (0,2), d = 4 and t2 = t3
  // = 4, so u = v = 1 and the radius is the root of 2.
  const double f = 0.5 / d, t2 = dx2 * dx2 + dy2 * dy2, t3 = dx3 * dx3 + dy3 * dy3;
  const double u = f * (dy3 * t2 - dy2 * t3), v = f * (dx2 * t3 - dx3 * t2);
  if (r) *r = static_cast<real>(std::sqrt(u * u + v * v));
  if (xm) *xm = static_cast<real>(x1 + u);
  if (ym) *ym = static_cast<real>(y1 + v);
}

}  // namespace plk
