// Azimuthal projections: the direction and angular distance of a point about the map centre,
// and the radius of each projection at an angular distance c.
#include <cmath>

#include "projections/projections.hpp"

namespace plk {

void azipxy(const G_PLAKOR* g, real* u, real* v) {
  const double f = g->fpi;
  const double lon = *u, lat = *v, lon0 = g->xpol, lat0 = g->ypol;
  double c, w;
  if (lat0 == 90) {
    c = (90 - lat) * f;
    w = (lon - 90 - lon0) * f;
  } else if (lat0 == -90) {
    c = (lat + 90) * f;
    w = -(lon - 90 - lon0) * f;
  } else {
    const double p = lat * f, p0 = lat0 * f;
    c = std::acos(clamp1(std::sin(p0) * std::sin(p) + std::cos(p0) * std::cos(p) * std::cos(std::fabs(lon0 - lon) * f)));
    if (c == 0) {
      w = (lon - 90) * f;
    } else {
      double a = std::acos(clamp1((std::sin(p) - std::sin(p0) * std::cos(c)) / (std::cos(p0) * std::sin(c))));
      // Points east of the centre turn clockwise from north. The longitude difference is taken
      // modulo 360, so that longitudes beyond +-180 (data in 0..360) land on their own side.
      double dlon = std::fmod(lon - lon0, 360.0);
      if (dlon > 180) dlon -= 360;
      else if (dlon <= -180) dlon += 360;
      if (dlon > 0) a = -a;
      w = a + static_cast<double>(g->xpi) / 2;
    }
  }
  *u = static_cast<real>(w);
  *v = static_cast<real>(c);
}

real aziprj(const G_PLAKOR* g, real cr) {
  const double c = cr;
  switch (g->iprojt) {
    case prj::GNOM: return static_cast<real>(std::tan(c));
    case prj::ORTH: return static_cast<real>(c > static_cast<double>(g->xpi) / 2 ? 2 - std::sin(c) : std::sin(c));
    case prj::STER: return static_cast<real>(2 * std::tan(c / 2));
    case prj::AZIM: return cr;
    case prj::LAMB: return static_cast<real>(2 * std::sin(c / 2));
    default: return 0;
  }
}

}  // namespace plk
