// Drawing a streamline: each part one line through the line path, then arrow heads along each
// part, the first after half the spacing and the others after the full spacing of arc length,
// a head that would touch another put off along the line; and the seed candidate beside a
// segment.
#include <cmath>

#include "axes/transform.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/pen_path.hpp"
#include "figures/arrow.hpp"
#include "vectors/streamline.hpp"
#include "vectors/streamline_marks.hpp"

namespace plk {

namespace {

void part_line(G_PLAKOR* g, const real* xo, const real* yo, int from, int n) {
  const int colour = g->ncolr;
  real px, py;
  qqrel2(g, xo[from], yo[from], &px, &py);
  strtqq(g, px, py);
  for (int i = from + 1; i < from + n; ++i) {
    qqrel2(g, xo[i], yo[i], &px, &py);
    connqq(g, px, py);
  }
  if (g->ncolr != colour) qqsclr(g, colour);
}

// Heads along one part, spaced by D plot units of arc length; forward parts point from the
// reference point to the current one, backward parts the other way, so both follow the flow. A
// head that would touch one already placed waits for the next point of the line.
void part_arrows(G_PLAKOR* g, const real* xo, const real* yo, int from, int n, bool forward, double spacing,
                 PlacedHeads* heads) {
  place_marks<2>(
      from, n, forward, spacing,
      [&](int i, double* p) {
        real px, py;
        qqrel2(g, xo[i], yo[i], &px, &py);
        p[0] = px, p[1] = py;
      },
      [&](const double* t, const double* h) {
        if (heads && !heads->clear(t[0], t[1], h[0], h[1])) return false;
        qqvec(g, t[0], t[1], h[0], h[1], g->nstmar, kArrowOnLine, 0);
        if (heads) heads->place(t[0], t[1], h[0], h[1]);
        return true;
      });
}

}  // namespace

void qqstm2(G_PLAKOR* g, const real* xo, const real* yo, int nf, int nb, PlacedHeads* heads) {
  if (nf > 0) part_line(g, xo, yo, 0, nf);
  if (nb > 0) part_line(g, xo, yo, nf, nb);
  if (g->istmar != 1) return;
  const int colour = g->ncolr;
  if (g->ivcclr >= 0) qqsclr(g, g->ivcclr);
  const double spacing = static_cast<double>(g->nxl) * g->xstmar;
  if (nf > 0) part_arrows(g, xo, yo, 0, nf, true, spacing, heads);
  if (nb > 0) part_arrows(g, xo, yo, nf, nb, false, spacing, heads);
  if (g->ncolr != colour) qqsclr(g, colour);
}

void qqstm3(double x, double y, double xp, double yp, int mode, double d, double* sx, double* sy) {
  const double bx = mode == 1 ? x : xp, by = mode == 1 ? y : yp;
  if (std::fabs(y - yp) < 1e-35) {
    *sx = bx;
    *sy = by + d;
  } else if (std::fabs(x - xp) < 1e-35) {
    *sx = bx - d;
    *sy = by;
  } else {
    const double a = std::atan2(yp - y, xp - x);
    *sx = bx - d * std::sin(a);
    *sy = by + d * std::cos(a);
  }
}

}  // namespace plk
