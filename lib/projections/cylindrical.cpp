// Cylindrical projections. Only MERC and EQUA have a latitude formula; EXAC, CORR, UTM and OBLI
// keep the latitude in degrees beside the longitude in radians, which stored plots rely on.
#include <cmath>

#include "projections/projections.hpp"

namespace plk {

void cylprj(const G_PLAKOR* g, real* u, real* v) {
  const double f = g->fpi;
  double lat = *v;
  switch (g->iprojt) {
    case prj::CYLI:
      lat *= f;
      break;
    case prj::MERC:
      // Only the poles themselves are moved off the infinite value.
      if (lat == 90) lat = 89.99;
      else if (lat == -90) lat = -89.99;
      lat = std::log(std::tan((lat / 2 + 45) * f));
      break;
    case prj::EQUA:
      lat = std::sin(lat * f);
      break;
    default:
      break;
  }
  *u = static_cast<real>(*u * f);
  *v = static_cast<real>(lat);
}

}  // namespace plk
