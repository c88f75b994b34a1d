// Error bars: the current symbol at each data point and a bar with end caps through it, from
// the value minus the lower error to the value plus the upper one; vertical, or horizontal when
// the bar type is not the vertical one. A missing value (NaN) draws nothing for its point.
#include <cmath>

#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "curves/curve_services.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/graphs.hpp"
#include "pen/pen_path.hpp"
#include "pen/symbols.hpp"

namespace plk {

namespace {

// The plot coordinate of an end of an error bar on axis ax (0 X, 1 Y), rounded; v is the end
// value, w the point's value on the other axis. On a logarithmic axis an end at or below zero
// has no place: it is held at the axis's lower limit, and *clipped says so (no cap is drawn
// there).
int bar_end(G_PLAKOR* g, int ax, real v, real w, bool* clipped) {
  *clipped = false;
  if (g->ixlg[ax] == 1 && g->isetng == 0 && !(v > 0)) {
    const double lo = ax == 0 ? (g->xa < g->xe ? g->xa : g->xe) : (g->ya < g->ye ? g->ya : g->ye);
    v = static_cast<real>(std::pow(10.0, lo));
    *clipped = true;
  }
  real xp, yp;
  if (ax == 0)
    qqrel2(g, v, w, &xp, &yp);
  else
    qqrel2(g, w, v, &xp, &yp);
  return plot_int((ax == 0 ? xp : yp) + static_cast<real>(0.5));
}

}  // namespace

void errbar(G_PLAKOR* g, const real* x, const real* y, const real* e1, const real* e2, int n) {
  if (n < 1 || !x || !y || !e1 || !e2) {
    warnin(g, 2);
    return;
  }
  if (jqqlog(g, x, y, n) != 0) return;
  chkscl(g, x, y, n);
  sclpax(g, 0);
  const int c = g->nhsym / 3;
  const bool vertical = g->ibartp == 0;
  for (int i = 0; i < n; ++i) {
    // A missing value has no place on the page: its point and bar are left out.
    if (std::isnan(x[i]) || std::isnan(y[i]) || std::isnan(e1[i]) || std::isnan(e2[i])) continue;
    real xp, yp;
    qqrel2(g, x[i], y[i], &xp, &yp);
    const int ix = plot_int(xp + static_cast<real>(0.5)), iy = plot_int(yp + static_cast<real>(0.5));
    const int keep = g->ncolr;
    if (g->ncsym != -1) qqsclr(g, g->ncsym);
    dsymbl(g, g->nsym, ix, iy);
    if (g->ncsym != -1) qqsclr(g, keep);
    bool clip1, clip2;
    if (vertical) {
      const int y1 = bar_end(g, 1, y[i] - e1[i], x[i], &clip1), y2 = bar_end(g, 1, y[i] + e2[i], x[i], &clip2);
      lineqq(g, ix, y1, ix, y2);
      if (!clip1) lineqq(g, ix - c, y1, ix + c, y1);
      if (!clip2) lineqq(g, ix - c, y2, ix + c, y2);
    } else {
      const int x1 = bar_end(g, 0, x[i] - e1[i], y[i], &clip1), x2 = bar_end(g, 0, x[i] + e2[i], y[i], &clip2);
      lineqq(g, x1, iy, x2, iy);
      if (!clip1) lineqq(g, x1, iy - c, x1, iy + c);
      if (!clip2) lineqq(g, x2, iy - c, x2, iy + c);
    }
  }
  sclpax(g, 1);
}

}  // namespace plk
