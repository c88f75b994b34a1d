// Elliptic projections: Sanson-Flamsteed, and Aitoff, Hammer and Winkel's tripel, which share the
// angular distance D from the map centre and the direction A. MOLL and ELLI keep both values in
// degrees (an equirectangular map inside the curved frame), which stored plots rely on.
#include <cmath>

#include "projections/projections.hpp"

namespace plk {

void ellprj(const G_PLAKOR* g, real* u, real* v) {
  const int k = g->iprojt;
  const double f = g->fpi;
  if (k == prj::SANS) {
    const double p = *v * f;
    *u = static_cast<real>(*u * f * std::cos(p));
    *v = static_cast<real>(p);
    return;
  }
  if (k != prj::AITO && k != prj::HAMM && k != prj::WINK) return;
  const double l = *u * f, p = *v * f;
  const double d = std::acos(clamp1(std::cos(p) * std::cos(l / 2)));
  double a = d == 0 ? 0 : std::acos(clamp1(std::sin(p) / std::sin(d)));
  if (*u < 0) a = -a;
  double x, y;
  if (k == prj::AITO) {
    x = 2 * d * std::sin(a);
    y = d * std::cos(a);
  } else if (k == prj::HAMM) {
    x = 4 * std::sin(d / 2) * std::sin(a);
    y = 2 * std::sin(d / 2) * std::cos(a);
  } else {
    x = (0.7660444 * l + 2 * d * std::sin(a)) / 2;
    y = (p + d * std::cos(a)) / 2;
  }
  *u = static_cast<real>(x);
  *v = static_cast<real>(y);
}

}  // namespace plk
