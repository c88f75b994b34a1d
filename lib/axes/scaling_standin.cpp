// A stand-in for the automatic scaling of the axis systems until they are part of the library:
// the numeric rule (a step of 1, 2 or 5 times a power of ten, halved or divided by five while the
// labels keep room) on linear axes and on the exponents of logarithmic ones, without the time and
// date rules and without measuring label texts. The axis-system subsystem replaces this file.
#include <cmath>

#include "axes/scaling.hpp"
#include "core/messages.hpp"

namespace plk {

void gscale(G_PLAKOR* g, real* a, real* e, real* orig, real* step, int axis) {
  if (axis < 1 || axis > 3) return;
  const int k = axis - 1;
  if (g->ioptsc[k] == 0) return;
  double lo = g->xminsc[k], hi = g->xmaxsc[k];
  if (g->ixlg[k] == 1) {
    g->ixlo[k] = 1;
    if (lo <= 0) {
      warnin(g, 23);
      lo = -1;
      g->xminsc[k] = static_cast<real>(0.1f);
    } else {
      lo = std::log10(lo);
    }
    if (hi <= 0) {
      warnin(g, 24);
      hi = 0;
      g->xmaxsc[k] = 1;
    } else {
      hi = std::log10(hi);
    }
  }
  const double range = hi - lo;
  if (!std::isfinite(range) || range == 0) return;
  const double r_abs = std::fabs(range);
  int q = 0;
  while (q < 50 && r_abs / std::pow(10.0, q) >= 10) ++q;
  for (int i = 0; i < 50 && r_abs / std::pow(10.0, q) < 1; ++i) --q;
  const int n = static_cast<int>(r_abs / std::pow(10.0, q));
  double s = std::pow(10.0, q);
  int nd = q >= 0 ? -1 : -q;
  const int length = k == 0 ? g->nxl : k == 1 ? g->nyl : g->nzl;
  const int dmin = (k == 0) == (g->ixlabt[k] == 0) ? 200 : 100;
  if (n >= 5) {
    if (length / n < dmin) s *= 2;
  } else if (n == 1 && g->ixlg[k] == 1) {
    if (s > 2) s = 1;
  } else if (n == 1 && length / 2 >= dmin) {
    s /= length / 5 >= dmin ? 5 : 2;
    nd = q < 0 ? nd + 1 : q == 0 ? 1 : nd;
  } else if ((n == 2 || n == 3) && g->ixlg[k] == 0 && length / (2 * n) >= dmin) {
    s /= 2;
    nd = q < 0 ? nd + 1 : q == 0 ? 1 : nd;
  }
  if (g->ixlg[k] == 1 && s < 1) s = 1;
  g->ndezx[k] = g->ixlg[k] == 1 ? -1 : nd;
  if (range < 0) s = -s;
  const double v = lo / s;
  double first = lo;
  if (std::fabs(v) <= 2147483647.0) {
    const double t = std::trunc(v);
    if (std::fabs(v - t) >= 1e-15) first = (lo >= 0 ? t + 1 : t) * s;
  }
  *a = static_cast<real>(lo);
  *e = static_cast<real>(hi);
  *orig = static_cast<real>(first);
  *step = static_cast<real>(s);
}

}  // namespace plk
