// Segment geometry of the map pen: radial clipping, interpolation steps and great circles.
#include "maps/map_segments.hpp"

#include <cmath>

namespace plk {

int aziclp(const G_PLAKOR* g, real* c1, real* c2) {
  const real r = g->xazird;
  const bool out1 = *c1 > r, out2 = *c2 > r;
  if (!out1 && !out2) return 0;
  if (out1 && out2) return -1;
  if (out2) *c2 = r;
  else *c1 = r;
  return 1;
}

int interpolation_steps(real lon1, real lat1, real lon2, real lat2) {
  const double dx = static_cast<double>(lon2) - lon1, dy = static_cast<double>(lat2) - lat1;
  const double n = std::trunc(std::sqrt(dx * dx + dy * dy));
  // NaN gives no steps; an absurdly long segment is cut in at most a million (no int overflow).
  if (!(n >= 0)) return 0;
  return n > 1e6 ? 1000000 : static_cast<int>(n);
}

GreatCircle great_circle(const G_PLAKOR* g, real lon1, real lat1, real lon2, real lat2) {
  GreatCircle c;
  const double f = g->fpi;
  c.fpi = f;
  c.start_lon = lon1;
  const double p1 = lat1 * f, l1 = lon1 * f, p2 = lat2 * f, l2 = lon2 * f;
  const double sp = std::sin((p1 - p2) / 2), sl = std::sin((l1 - l2) / 2);
  c.d = 2 * std::asin(std::sqrt(sp * sp + std::cos(p1) * std::cos(p2) * sl * sl));
  const double m = std::trunc(c.d / 0.01);  // at most 314; NaN gives none
  c.m = m >= 0 ? static_cast<int>(m) : 0;
  c.x1 = std::cos(p1) * std::cos(l1);
  c.y1 = std::cos(p1) * std::sin(l1);
  c.z1 = std::sin(p1);
  c.x2 = std::cos(p2) * std::cos(l2);
  c.y2 = std::cos(p2) * std::sin(l2);
  c.z2 = std::sin(p2);
  return c;
}

void GreatCircle::point(int i, real* lon, real* lat) const {
  const double t = static_cast<double>(i) / (m - 1);
  const double s = std::sin(d);
  const double a = std::sin((1 - t) * d) / s, b = std::sin(t * d) / s;
  const double x = a * x1 + b * x2, y = a * y1 + b * y2, z = a * z1 + b * z2;
  double lo = std::atan2(y, x) / fpi;
  if (lo - start_lon > 180) lo -= 360;
  else if (start_lon - lo > 180) lo += 360;
  *lat = static_cast<real>(std::atan2(z, std::sqrt(x * x + y * y)) / fpi);
  *lon = static_cast<real>(lo);
}

}  // namespace plk
