// Conversions between hue, saturation and value and red, green and blue fractions.
#include "core/messages.hpp"
#include "generated/bodies/colour_tables.hpp"

namespace plk {

namespace {

// Inputs may stray by 0.0001 beyond their range; NaN never passes.
bool within(real x, real hi) {
  const real slack = static_cast<real>(0.0001);
  return x >= -slack && x <= hi + slack;
}

}  // namespace

void hsvrgb(G_PLAKOR* g, plk_real xh, plk_real xs, plk_real xv, plk_real* xr, plk_real* xg, plk_real* xb) {
  if (!within(xh, 360) || !within(xs, 1) || !within(xv, 1) || !xr || !xg || !xb) {
    warnin(g, 2);
    return;
  }
  const real h = xh / 60;
  const int sector = static_cast<int>(h);  // 0..6; 6 is a hue a hair above 360
  const real f = h - static_cast<real>(sector);
  const real p = xv * (1 - xs);
  const real q = xv * (1 - xs * f);
  const real t = xv * (1 - xs * (1 - f));
  real r, gr, b;
  switch (sector) {
    case 1: r = q, gr = xv, b = p; break;
    case 2: r = p, gr = xv, b = t; break;
    case 3: r = p, gr = q, b = xv; break;
    case 4: r = t, gr = p, b = xv; break;
    case 5: r = xv, gr = p, b = q; break;
    default: r = xv, gr = t, b = p; break;  // 0 and 6
  }
  *xr = r;
  *xg = gr;
  *xb = b;
}

void rgbhsv(G_PLAKOR* g, plk_real xr, plk_real xg, plk_real xb, plk_real* xh, plk_real* xs, plk_real* xv) {
  if (!within(xr, 1) || !within(xg, 1) || !within(xb, 1) || !xh || !xs || !xv) {
    warnin(g, 2);
    return;
  }
  *xh = 0;
  const real v = xr > xg ? (xr > xb ? xr : xb) : (xg > xb ? xg : xb);
  const real m = xr < xg ? (xr < xb ? xr : xb) : (xg < xb ? xg : xb);
  const real s = v != 0 ? (v - m) / v : 0;
  *xs = s;
  *xv = v;
  if (s == 0) return;  // grey: hue 0
  const real d = v - m;
  const real rc = (v - xr) / d, gc = (v - xg) / d, bc = (v - xb) / d;
  real sector;
  if (v == xr)
    sector = m == xg ? 5 + bc : 1 - gc;
  else if (v == xg)
    sector = m == xb ? 1 + rc : 3 - bc;
  else
    sector = m == xr ? 3 + gc : 5 - rc;
  *xh = sector * 60;  // pure red gives 360
}

}  // namespace plk
