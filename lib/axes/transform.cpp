// User-to-plot transform, pos2pt and the Smith-chart conversions. The transforms run once per
// drawn point: no allocation, no level test.
#include "axes/transform.hpp"

#include <cmath>

#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "core/real_lanes.hpp"
#include "generated/bodies/axes.hpp"
#include "projections/map_transform.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

constexpr real kLimit = 1000000;  // linear results are held within +-1e6 plot units
constexpr double kTiny = 1e-35;

real clamp_plot(real v) { return v > kLimit ? kLimit : v < -kLimit ? -kLimit : v; }  // NaN stays NaN

real log_value(const G_PLAKOR* g, real v) {
  if (v > 0) return static_cast<real>(std::log10(v));
  return g->isetng == 1 ? g->xsetng : static_cast<real>(std::log10(v));
}

void linear(const G_PLAKOR* g, real x, real y, real* xp, real* yp) {
  if (g->ixlg[0] == 1) x = log_value(g, x);
  if (g->ixlg[1] == 1) y = log_value(g, y);
  *xp = clamp_plot((x - g->xa) * g->xdelta + g->xrel);
  *yp = clamp_plot(g->yrel - (y - g->ya) * g->ydelta);
}

void polar(const G_PLAKOR* g, real x, real y, real* xp, real* yp) {
  const real r = x * g->xdelta;
  const real turn = static_cast<real>(g->ipolps) * g->xpi / 2;
  const real phi = g->ipoldr == 1 ? 2 * g->xpi - y + turn : y + turn;
  *xp = static_cast<real>(g->nxaorg) + r * std::cos(phi);
  *yp = static_cast<real>(g->nyaorg) - r * std::sin(phi);
}

// Reflection coefficient (z - 1) / (z + 1) of an impedance z = x + iy (an admittance is first
// inverted).
void reflection(const G_PLAKOR* g, real x, real y, real* xr, real* yr) {
  if (g->ismith == 1) {
    const real d = x * x + y * y;
    if (d < kTiny) {
      *xr = 1, *yr = 0;
      return;
    }
    x = x / d, y = -y / d;
  }
  const real f = x + 1;
  const real q = y * y + f * f;
  if (q < kTiny) {
    *xr = -1, *yr = 0;
    return;
  }
  *xr = (y * y + (x - 1) * f) / q;
  *yr = (f * y - (x - 1) * y) / q;
}

// The inverse: z = (1 + G) / (1 - G), inverted again for an admittance chart.
void impedance(const G_PLAKOR* g, real xr, real yr, real* x, real* y) {
  const real c = 1 - xr;
  const real f = c * c + yr * yr;
  if (f < kTiny) {
    *x = static_cast<real>(1e35), *y = 0;
    return;
  }
  real u = ((1 + xr) * c - yr * yr) / f;
  real v = (c * yr + (1 + xr) * yr) / f;
  if (g->ismith == 1) {
    const real d = u * u + v * v;
    if (d < kTiny) {
      *x = static_cast<real>(1e35), *y = 0;
      return;
    }
    u = u / d, v = -v / d;
  }
  *x = u;
  *y = v;
}

void smith(const G_PLAKOR* g, real x, real y, real* xp, real* yp) {
  real u = 0, v = 0;
  reflection(g, x, y, &u, &v);
  *xp = (u + 1) * g->xdelta + g->xrel;
  *yp = g->yrel - (v + 1) * g->ydelta;
}

// One axis of the linear transform over a whole array, in the arithmetic of linear(): the X axis
// rises from xrel, the Y axis falls from yrel. A linear axis goes through the vector registers,
// the same operations on several values a step; the values are held within the limit
// afterwards, only when one lies beyond it (the running extremes ignore NaN, which clamp_plot
// keeps).
template <bool Log, bool Down>
void axis_run(const G_PLAKOR* g, const real* v, int n, real lo, real delta, real rel, real* out) {
  int i = 0;
  bool beyond = false;
#if PLK_REAL_LANES
  if constexpr (!Log) {
    using namespace lanes;
    const Real vlo = all(lo), vdelta = all(delta), vrel = all(rel);
    Real top = all(0), bottom = all(0);
    for (; i + kLanes <= n; i += kLanes) {
      const Real d = mul(sub(load(v + i), vlo), vdelta);
      const Real p = Down ? sub(vrel, d) : add(d, vrel);
      store(out + i, p);
      top = larger(p, top);
      bottom = smaller(p, bottom);
    }
    beyond = any(either(greater(top, all(kLimit)), less(bottom, all(-kLimit))));
  }
#endif
  for (; i < n; ++i) {
    const real u = Log ? log_value(g, v[i]) : v[i];
    const real p = Down ? rel - (u - lo) * delta : (u - lo) * delta + rel;
    out[i] = p;
    beyond |= (p > kLimit) | (p < -kLimit);
  }
  if (beyond)
    for (int k = 0; k < n; ++k) out[k] = clamp_plot(out[k]);
}

template <bool Down>
void axis_run(const G_PLAKOR* g, bool log, const real* v, int n, real lo, real delta, real rel, real* out) {
  if (log)
    axis_run<true, Down>(g, v, n, lo, delta, rel, out);
  else
    axis_run<false, Down>(g, v, n, lo, delta, rel, out);
}

}  // namespace

void qqrel2(G_PLAKOR* g, real x, real y, real* xp, real* yp) {
  if (g->igraf == 1)
    polar(g, x, y, xp, yp);
  else if (g->igraf == 4)
    smith(g, x, y, xp, yp);
  else
    linear(g, x, y, xp, yp);
}

void qqrel2_run(const G_PLAKOR* g, const real* x, const real* y, int n, real* xp, real* yp) {
  if (g->igraf == 1) {
    for (int i = 0; i < n; ++i) polar(g, x[i], y[i], &xp[i], &yp[i]);
  } else if (g->igraf == 4) {
    for (int i = 0; i < n; ++i) smith(g, x[i], y[i], &xp[i], &yp[i]);
  } else {
    axis_run<false>(g, g->ixlg[0] == 1, x, n, g->xa, g->xdelta, g->xrel, xp);
    axis_run<true>(g, g->ixlg[1] == 1, y, n, g->ya, g->ydelta, g->yrel, yp);
  }
}

// Polar systems and Smith charts keep their own transform whatever projection an earlier map
// left in iprojt; only a geographic system projects.
void qqpos2(G_PLAKOR* g, real x, real y, real* xp, real* yp) {
  if (g->igraf == 2 && g->iprojt != 0)
    map_position(g, x, y, xp, yp);
  else
    qqrel2(g, x, y, xp, yp);
}

void pos2pt_record(G_PLAKOR* g, real x, real y, real* xp, real* yp) {
  if (!g) return;
  real px, py;
  qqpos2(g, x, y, &px, &py);
  py = jqqyvl_real(g, py);
  if (xp) *xp = px;
  if (yp) *yp = py;
}

// ---- public routines ----------------------------------------------------------------------------

void pos2pt(real x, real y, real* xp, real* yp) { pos2pt_record(qqgglb(), x, y, xp, yp); }

// Smith-chart conversions of the public interface; a null result is left out.
void getrco(G_PLAKOR* g, real x, real y, real* xr, real* yr) {
  real u, v;
  reflection(g, x, y, &u, &v);
  if (xr) *xr = u;
  if (yr) *yr = v;
}

void getico(G_PLAKOR* g, real xr, real yr, real* x, real* y) {
  real u, v;
  impedance(g, xr, yr, &u, &v);
  if (x) *x = u;
  if (y) *y = v;
}

// The user's map projection for geographic systems of projection 100.
void setcbk(G_PLAKOR* g, void (*routine)(real*, real*), const char* copt) {
  if (jqqind(g, "MYPR", 1, copt) == 1) qqwsetcb(g, routine);
}

void piecbk(G_PLAKOR* g, PieRoutine routine) {
  qqspiecb(g, routine);
  g->ipiecb = 1;
}

}  // namespace plk
