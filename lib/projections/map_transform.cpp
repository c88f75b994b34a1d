// The map branch of the user-to-plot transform. One scale, ydelta, serves both directions.
#include "projections/map_transform.hpp"

#include <cmath>

#include "projections/projections.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {
constexpr double kLimit = 1000000;
inline real held(double v) { return static_cast<real>(v > kLimit ? kLimit : v < -kLimit ? -kLimit : v); }
}  // namespace

void azimuthal_position(const G_PLAKOR* g, real w, real c, real* xp, real* yp) {
  // With ypol 90, a point on the meridian xpol gets w = -90 degrees; its sine is -1, so it lands
  // at yrel + r, below the centre.
  const double r = static_cast<double>(aziprj(g, c)) * g->ydelta;
  *xp = held(g->xrel + std::cos(static_cast<double>(w)) * r);
  *yp = held(g->yrel - std::sin(static_cast<double>(w)) * r);
}

void map_position(G_PLAKOR* g, real lon, real lat, real* xp, real* yp) {
  const int k = g->iprojt;
  const real m = (g->xa + g->xe) / 2;  // the central meridian
  // azipxy subtracts xpol itself, so the longitude goes in whole and m plays no part.
  if (azimuthal_map(k)) {
    real w = lon, c = lat;
    azipxy(g, &w, &c);
    azimuthal_position(g, w, c, xp, yp);
    return;
  }
  if (k == prj::MYPR) {
    qqwprjcb(g, &lon, &lat);
    *xp = held(static_cast<double>(g->xrel) + lon);
    *yp = held(static_cast<double>(g->yrel) - lat);
    return;
  }
  double p, q;
  if (conic_map(k)) {
    real u = lon - m, r = lat;
    // conprj may scale this angle by the cone constant, after which a surplus full turn would no
    // longer cancel: with m 170, longitude -170 gives -340 and becomes 20.
    if (u < -180) u += 360;
    else if (u > 180) u -= 360;
    conprj(g, &u, &r);
    p = static_cast<double>(r) * std::sin(static_cast<double>(u));
    q = g->ymlat - static_cast<double>(r) * std::cos(static_cast<double>(u));
    // Radii from the south pole grow northwards, so the sign is turned to keep north up.
    if (g->ipolds == 1) q = -q;
  } else {
    real u = lon - m, v = lat;
    if (k < 10) cylprj(g, &u, &v);
    else ellprj(g, &u, &v);
    p = u, q = v;
  }
  *xp = held(g->xrel + p * g->ydelta);
  *yp = held(g->yrel - q * g->ydelta);
}

}  // namespace plk
