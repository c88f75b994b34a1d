// Financial bars: per day a candlestick (a wick from the low to the high value and a body between
// the opening and the closing value, filled when the price rose in the rising colour or only
// outlined, filled in the falling colour when it fell) or open-high-low-close ticks.
#include <cmath>

#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/graphs.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

void line(G_PLAKOR* g, real x1, real y1, real x2, real y2) {
  strtqq(g, x1, y1);
  connqq(g, x2, y2);
}

// A line in colour c (-1: the current one), the current colour set again afterwards.
void coloured_line(G_PLAKOR* g, int c, real x1, real y1, real x2, real y2) {
  const int keep = g->ncolr;
  if (c != -1) qqsclr(g, c);
  line(g, x1, y1, x2, y2);
  if (c != -1 && g->ncolr != keep) qqsclr(g, keep);
}

}  // namespace

void fbars(G_PLAKOR* g, const real* x, const real* open, const real* high, const real* low, const real* close,
           int n) {
  if (n < 1 || !x || !open || !high || !low || !close) {
    warnin(g, 2);
    return;
  }
  g->iflgco = 1;
  double h = 0;
  if (g->xbarfk > 0) {
    double dist;
    if (n == 1) {
      dist = g->xstep * g->xdelta;
    } else {
      real x0, y0, x1, y1;
      qqrel2(g, x[0], open[0], &x0, &y0);
      qqrel2(g, x[1], open[1], &x1, &y1);
      dist = static_cast<double>(x1) - x0;
    }
    h = 0.5 * std::fabs(g->xbarfk * dist);
  } else if (g->xbarfk < 0) {
    h = 0.5 * std::fabs(static_cast<double>(g->xbarfk));
  }
  const real hw = static_cast<real>(h);
  sclpax(g, 0);
  const int pattern = g->nshd, colour = g->ncolr;
  qqshdpat(g, 16);
  for (int i = 0; i < n; ++i) {
    real xp, yo, yh, yl, yc, unused;
    qqrel2(g, x[i], open[i], &xp, &yo);
    qqrel2(g, x[i], high[i], &unused, &yh);
    qqrel2(g, x[i], low[i], &unused, &yl);
    qqrel2(g, x[i], close[i], &unused, &yc);
    if (g->icandl == 1) {
      const bool rising = close[i] >= open[i];
      const int keep = g->ncolr;
      if (g->ibarc1 != -1) qqsclr(g, g->ibarc1);
      line(g, xp, yl, xp, rising ? yo : yc);
      line(g, xp, rising ? yc : yo, xp, yh);
      if (g->ncolr != keep) qqsclr(g, keep);
      real bx[4] = {xp - hw, xp + hw, xp + hw, xp - hw}, by[4] = {yo, yo, yc, yc};
      if (rising && g->ibarc2 == -1) {
        arealx(g, bx, by, 4);
      } else {
        const int c = rising ? g->ibarc2 : g->ibarc3;
        if (c != -1) qqsclr(g, c);
        dareaf(g, bx, by, 4);
        if (g->ncolr != keep) qqsclr(g, keep);
      }
    } else {
      coloured_line(g, g->ibarc1, xp, yl, xp, yh);
      coloured_line(g, g->ibarc2, xp, yo, xp - hw, yo);
      coloured_line(g, g->ibarc3, xp, yc, xp + hw, yc);
    }
  }
  sclpax(g, 1);
  g->iflgco = 0;
  qqshdpat(g, pattern);
  if (g->ncolr != colour) qqsclr(g, colour);
}

}  // namespace plk
