// Rectangles in plot units: rectan through the public polygon routine, rndrec with rounded
// corners, and the filled boxes point (centred) and recfll (from the corner).
#include <cmath>
#include <cstdlib>

#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/ellipse.hpp"
#include "generated/bodies/attributes.hpp"
#include "generated/bodies/figures.hpp"
#include "pen/areas.hpp"

namespace plk {

namespace {

// dbox with its corners in order: a negative width or height fills the box on the other side.
void box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour) {
  dbox(g, x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1, colour);
}

}  // namespace

// Both ends count, so the far corner is start + size - 1: nx 50 with nw 100 covers 50 to 149. A
// zero size is refused with a warning, while a negative one is let through.
void rectan(G_PLAKOR* g, int nx, int ny, int nw, int nh) {
  if (nw == 0 || nh == 0) {
    warni1(g, 2, nw == 0 ? nw : nh);
    return;
  }
  // The sums are made in 64 bits because nx + nw can pass the int range; held then cuts them to
  // +-2147483647.
  const long long x2 = static_cast<long long>(nx) + nw - 1, y2 = static_cast<long long>(ny) + nh - 1;
  auto held = [](long long v) { return static_cast<int>(v > 2147483647 ? 2147483647 : v < -2147483647 ? -2147483647 : v); };
  const int xs[4] = {nx, held(x2), held(x2), nx};
  const int ys[4] = {ny, ny, held(y2), held(y2)};
  // ny goes on as the caller gave it, whereas rndrec converts its y with jqqyvl before drawing.
  areaf(g, xs, ys, 4);
}

void rndrec(G_PLAKOR* g, int nx, int ny, int nw, int nh, int iopt) {
  // The results are added, not joined by ||, so all three arguments are checked even when the
  // first is bad.
  const int bad = jqqval(g, nw, 1, 32000) + jqqval(g, nh, 1, 32000) + jqqval(g, iopt, 0, 9);
  if (bad != 0) return;
  if (iopt == 0) {
    rectan(g, nx, ny, nw, nh);
    return;
  }
  // iopt 9 rounds by half the shorter side: 200 x 100 gives r = 50, and iopt 3 gives about 16.7.
  const double r = (nw < nh ? nw : nh) * 0.5 * iopt / 9;
  // The steps per corner are the quarter arc's length over xcirsp, at most 400: r 50 with spacing
  // 10 gives 7. Fewer than 4 steps draw a plain rectangle.
  const double quarter = g->xcirsp > 0 ? r * g->xpi * 0.5 / g->xcirsp : 400;
  const int n = quarter >= 400 ? 400 : static_cast<int>(quarter);
  if (n < 4) {
    rectan(g, nx, ny, nw, nh);
    return;
  }
  // A corner adds at most about n + 2 points, and the start and closing points come on top, so 4n
  // + 40 leaves a margin. One block holds x and then y, hence the single free.
  const std::size_t room = 4 * static_cast<std::size_t>(n) + 40;
  real* x = static_cast<real*>(std::malloc(2 * room * sizeof(real)));
  if (!x) {
    warnin(g, 53);
    return;
  }
  real* y = x + room;
  const double x0 = nx, y0 = jqqyvl(g, ny);
  const double cxs[4] = {x0 + r, x0 + nw - 1 - r, x0 + nw - 1 - r, x0 + r};
  const double cys[4] = {y0 + r, y0 + r, y0 + nh - 1 - r, y0 + nh - 1 - r};
  const double pi = g->xpi, step = pi / (2 * n);
  std::size_t m = 0;
  x[m] = static_cast<real>(x0);
  y[m] = static_cast<real>(y0 + r);
  ++m;
  for (int k = 1; k <= 4; ++k) {
    const double from = pi * (1 - (k - 1) / 2.0), to = pi * (1 - k / 2.0);
    auto add = [&](double t) {
      if (m >= room - 1) return;
      x[m] = static_cast<real>(cxs[k - 1] + r * std::cos(t));
      y[m] = static_cast<real>(cys[k - 1] - r * std::sin(t));
      ++m;
    };
    // Repeated subtraction may stop just short of the corner's end, so that angle is added once
    // more exactly.
    for (double t = from; t >= to; t -= step) add(t);
    add(to);
  }
  x[m] = x[0];
  y[m] = y[0];
  ++m;
  {
    // The inner braces end the transparency bracket before the buffer is freed.
    AlphaBlock alpha(g);
    if (g->ilinsh == 1) arealx(g, x, y, static_cast<int>(m));
    if (g->itypsh != 0) dareaf(g, x, y, static_cast<int>(m));
  }
  std::free(x);
}

void point(G_PLAKOR* g, int nx, int ny, int nb, int nh, int ncol) {
  const int colour = g->ncolr;
  const real y = static_cast<real>(jqqyvl(g, ny));
  // Halving as real keeps odd sizes centred: nb 5 reaches 2.5 to either side.
  const real hw = static_cast<real>(nb) / 2, hh = static_cast<real>(nh) / 2;
  box(g, static_cast<real>(nx) - hw, y - hh, static_cast<real>(nx) + hw, y + hh, ncol);
  qqsclr(g, colour);
}

void recfll(G_PLAKOR* g, int nx, int ny, int nw, int nh, int ncol) {
  const int colour = g->ncolr;
  const real y = static_cast<real>(jqqyvl(g, ny));
  box(g, static_cast<real>(nx), y, static_cast<real>(nx) + nw - 1, y + nh - 1, ncol);
  qqsclr(g, colour);
}

}  // namespace plk
