// Wind barbs in plot units: a staff from the station against the wind direction with pennants
// (50), full barbs (10) and half barbs (5), the speed rounded to the nearest 5; a calm station is
// two concentric circles.
#include <cmath>

#include "core/numeric.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/user_figures.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"
#include "pen/symbols.hpp"

namespace plk {

namespace {

// The barb's frame: the station at the origin, the staff up to (0, -L) before the turn by the
// direction (clockwise on the page) and the move to the station.
struct BarbFrame {
  real sn, cs, x0, y0;
  void apply(real* x, real* y, int n) const {
    trfro2(x, y, n, sn, cs);
    for (int i = 0; i < n; ++i) {
      x[i] += x0;
      y[i] += y0;
    }
  }
  void line(G_PLAKOR* g, real xa, real ya, real xb, real yb) const {
    real x[2] = {xa, xb}, y[2] = {ya, yb};
    apply(x, y, 2);
    strtqq(g, x[0], y[0]);
    connqq(g, x[1], y[1]);
  }
};

}  // namespace

void windbr(G_PLAKOR* g, real xvel, int nx, int ny, int nw, real angle) {
  const int colour = g->ncolr, pattern = g->nshd;
  const int h = g->nhsym;
  const real m = static_cast<real>(h / 3);
  const int y = jqqyvl(g, ny);
  const real s = nw < 0 ? -1 : 1;
  const real len = static_cast<real>(nw < 0 ? -static_cast<double>(nw) : nw);
  const double speed = xvel;
  if (!(std::trunc(speed + 0.5) >= 1)) {  // calm (also NaN)
    qqshdpat(g, 0);
    dsymbl(g, 15, nx, y);
    g->nhsym = h - h / 5;
    dsymbl(g, 15, nx, y);
    g->nhsym = h;
    qqshdpat(g, pattern);
    if (g->ncolr != colour) qqsclr(g, colour);
    return;
  }
  // Counts, each part rounded to the nearest 5 (the speed held at 1e6, where the staff is long
  // full of pennants already).
  auto whole = [](double v) { return static_cast<int>(std::trunc(std::fmin(v, 1e6))); };
  const int pennants = whole(speed + 2.5) / 50;
  const double r1 = std::fmin(speed, 1e6) - 50.0 * pennants;
  const int full = whole(r1 + 2.5) / 10;
  const double r2 = r1 - 10.0 * full;
  const int half = whole(r2 + 2.5) / 5;

  const double w = angle * 3.1415927 / 180;
  const BarbFrame f{static_cast<real>(std::sin(w)), static_cast<real>(std::cos(w)), static_cast<real>(nx),
                    static_cast<real>(y)};
  const real hs = static_cast<real>(h);
  f.line(g, 0, 0, 0, -len);
  qqshdpat(g, 16);
  real j = 0;
  for (int i = 0; i < pennants && i < 1000; ++i) {
    real tx[3] = {0, s * hs, 0}, ty[3] = {j - len, j - len, j - len + m};
    f.apply(tx, ty, 3);
    dareaf(g, tx, ty, 3);
    j += m / 2 + hs / 3;
  }
  if (pennants > 0) j += m / 2;
  for (int i = 0; i < full && i < 1000; ++i) {
    f.line(g, 0, j - len, s * hs, j - len - hs / 3);
    j += m;
  }
  if (pennants == 0 && full == 0 && half == 1) {
    f.line(g, 0, j - len + hs / 2, s * hs / 2, j - len);
  } else {
    for (int i = 0; i < half && i < 1000; ++i) {
      f.line(g, 0, j - len, s * hs / 2, j - len - hs / 6);
      j += m;
    }
  }
  qqshdpat(g, pattern);
  if (g->ncolr != colour) qqsclr(g, colour);
}

}  // namespace plk
