// The filled ring sector: the prolog procedure of the PostScript writer, a polygon of 1-degree
// steps on every other device. Always filled in the colour given, never outlined.
#include <cmath>

#include "colours/colour_tables.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "devices/cgm_bytes.hpp"
#include "devices/postscript.hpp"
#include "dispatch/device_ops.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/figures.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

constexpr int kMaxPoints = 800;

}  // namespace

void sector(G_PLAKOR* g, int nx, int ny, int nr1, int nr2, real alpha, real beta, int ncol) {
  bool bad = false;
  if (nr2 <= 0) {
    warni1(g, 51, nr2);
    bad = true;
  }
  if (nr1 < 0) {
    warni1(g, 1, nr1);
    bad = true;
  }
  if (bad) return;
  double a1 = alpha, a2 = beta;
  if (!(a2 - a1 >= g->eps)) {  // also NaN
    warnin(g, 8);
    return;
  }
  if (nr2 < nr1) {
    warnin(g, 7);
    return;
  }
  const int y = jqqyvl(g, ny);
  if (device_sector(g, static_cast<double>(nx) + g->nx0, static_cast<double>(y) + g->ny0, nr1, nr2, a1, a2, ncol))
    return;
  if (a2 - a1 > 360) a2 = a1 + 360;
  const double step = g->fpi;  // one degree
  const double u = a1 * g->fpi, v = a2 * g->fpi;
  real px[kMaxPoints], py[kMaxPoints];
  int n = 0;
  auto add = [&](double rad, double t) {
    px[n] = static_cast<real>(nx + rad * std::cos(t));
    py[n] = static_cast<real>(y - rad * std::sin(t));
    ++n;
  };
  // Points beyond the 800 are dropped (a full ring needs 724).
  for (double t = u; t <= v && n < kMaxPoints; t += step) add(nr2, t);
  if (n < kMaxPoints) add(nr2, v);
  if (nr1 > 0) {
    for (double t = v; t >= u && n < kMaxPoints; t -= step) add(nr1, t);
    if (n < kMaxPoints) add(nr1, u);
  } else if (n < kMaxPoints) {
    add(0, 0);
  }
  const int colour = g->ncolr, pattern = g->nshd;
  qqshdpat(g, 16);
  qqsclr(g, ncol);
  dareaf(g, px, py, n);
  qqsclr(g, colour);
  qqshdpat(g, pattern);
}

}  // namespace plk
