// Conic projections: Lambert's conformal conic (CONF), Albers' equal-area conic (ALBE), the
// equidistant conic (CONI) and the polar map with the polar distance as radius (POLY). Polar
// distances t are measured from the pole the map lies nearer to; the standard parallels t1, t2
// arrive as polar distances in radians (y1lat, y2lat). Equal parallels give the cone touching at
// one parallel (iltopt 1), different ones the cone cutting at two (iltopt 2).
#include <cmath>

#include "projections/projections.hpp"

namespace plk {

real poldis(const G_PLAKOR* g, real lat) { return g->ipolds == 1 ? lat + 90 : 90 - lat; }

namespace {

void cone_constants(G_PLAKOR* g) {
  const double t1 = g->y1lat, t2 = g->y2lat;
  if (t1 == t2) {
    g->iltopt = 1;
    const double c = std::cos(t1 / 2);
    g->conprj.a1 = static_cast<real>(std::cos(t1));
    g->conprj.b1 = static_cast<real>(std::tan(t1));
    g->conprj.a2 = static_cast<real>(c * c);  // ALBE: the second parallel lies at the pole
    g->conprj.b2 = static_cast<real>(2 / c);
    g->conprj.b3 = static_cast<real>(std::tan(t1) / std::pow(std::tan(t1 / 2), std::cos(t1)));
    return;
  }
  g->iltopt = 2;
  const double d0 = (t1 + t2) / 2, h = (t2 - t1) / 2;
  g->conprj.d0 = static_cast<real>(d0);
  g->conprj.a1 = static_cast<real>(std::sin(h) * std::cos(d0) / h);
  g->conprj.b1 = static_cast<real>(h * std::tan(d0) / std::tan(h));
  const double n = (std::cos(t1) + std::cos(t2)) / 2;
  g->conprj.a2 = static_cast<real>(n);
  // Albers: rho^2 = (4 sin^2(t1/2) sin^2(t2/2) / n^2) + 4 sin^2(t/2) / n (half angles, squared).
  const double s1 = std::sin(t1 / 2), s2 = std::sin(t2 / 2);
  g->conprj.b2 = static_cast<real>(4 * s1 * s1 * s2 * s2 / (n * n));
  const double a3 = (std::log10(std::sin(t2)) - std::log10(std::sin(t1))) /
                    (std::log10(std::tan(t2 / 2)) - std::log10(std::tan(t1 / 2)));
  g->conprj.a3 = static_cast<real>(a3);
  g->conprj.b3 = static_cast<real>(std::sin(t2) / (std::pow(std::tan(t2 / 2), a3) * a3));
}

}  // namespace

void conprj(G_PLAKOR* g, real* u, real* v) {
  if (g->iltopt == 0) cone_constants(g);
  const double f = g->fpi;
  const double lon = *u * f;
  double t = poldis(g, *v) * f;
  const bool one = g->iltopt == 1;
  const double cap = 179.99 * f;
  double angle = lon, radius = t;
  switch (g->iprojt) {
    case prj::CONF: {
      const double n = one ? g->conprj.a1 : g->conprj.a3;
      if (t > cap) t = cap;
      angle = lon * n;
      radius = std::pow(std::tan(t / 2), n) * g->conprj.b3;
      break;
    }
    case prj::ALBE: {
      const double n = g->conprj.a2;
      angle = lon * n;
      const double s = std::sin(t / 2);
      radius = one ? s * g->conprj.b2 : std::sqrt(g->conprj.b2 + 4 * s * s / n);
      break;
    }
    case prj::CONI:
      angle = lon * g->conprj.a1;
      radius = t + g->conprj.b1 - (one ? static_cast<double>(g->y1lat) : static_cast<double>(g->conprj.d0));
      break;
    default:  // POLY: the polar distance itself
      break;
  }
  *u = static_cast<real>(angle);
  *v = static_cast<real>(radius);
}

}  // namespace plk
