// The two-dimensional user transformation: trfrot, trfscl and trfshf compose an affine map of the
// page that the pen path applies to every point entering it while ibtrf is 1 (btrf01), trfres
// switches it off. A point (x, y) in plot coordinates, the plot origin included, becomes
// (m1 x + m2 y + m3, m4 x + m5 y + m6) with m1 ... m6 in xbtrf.
#include <cmath>

#include "core/numeric.hpp"
#include "generated/bodies/transformation.hpp"

namespace plk {

namespace {

// Starts a transformation at the identity unless one is in force. Points already in the pen
// path were transformed when they entered it.
void btrini(G_PLAKOR* g) {
  if (g->ibtrf != 0) return;
  real* m = g->xbtrf;
  m[0] = 1, m[1] = 0, m[2] = 0, m[3] = 0, m[4] = 1, m[5] = 0;
  g->ibtrf = 1;
}

}  // namespace

void trfrot(G_PLAKOR* g, real angle, int nx, int ny) {
  btrini(g);
  const double cx = static_cast<double>(g->nx0) + nx, cy = static_cast<double>(g->ny0) + jqqyvl(g, ny);
  const double a = angle * 0.0174533, c = std::cos(a), s = std::sin(a);
  real* m = g->xbtrf;
  const double m1 = m[0], m2 = m[1], m3 = m[2] - cx, m4 = m[3], m5 = m[4], m6 = m[5] - cy;
  // With y pointing down the page, ((c, s), (-s, c)) turns counter-clockwise as seen on it.
  m[0] = static_cast<real>(c * m1 + s * m4);
  m[1] = static_cast<real>(c * m2 + s * m5);
  m[2] = static_cast<real>(c * m3 + s * m6 + cx);
  m[3] = static_cast<real>(c * m4 - s * m1);
  m[4] = static_cast<real>(c * m5 - s * m2);
  m[5] = static_cast<real>(c * m6 - s * m3 + cy);
}

void trfscl(G_PLAKOR* g, real sx, real sy) {
  btrini(g);
  real* m = g->xbtrf;
  for (int i = 0; i < 3; ++i) m[i] *= sx, m[i + 3] *= sy;
}

void trfshf(G_PLAKOR* g, int nx, int ny) {
  btrini(g);
  g->xbtrf[2] += static_cast<real>(nx);
  g->xbtrf[5] += static_cast<real>(ny);
}

void trfres(G_PLAKOR* g) { g->ibtrf = 0; }

}  // namespace plk
