// Object placement: the rot3d turn about a centre, the segment matrices of tubes and curves, and
// the nearest point of two lines.
#include "axes3d/placement.hpp"

#include <algorithm>
#include <cmath>

#include "axes3d/object_matrix.hpp"

namespace plk {

void qqtrf3d(const G_PLAKOR* g, real* x, real* y, real* z, int n, double cx, double cy, double cz) {
  const double c0 = g->cosa3d[0], s0 = g->sina3d[0], c1 = g->cosa3d[1], s1 = g->sina3d[1];
  const double c2 = g->cosa3d[2], s2 = g->sina3d[2];
  for (int i = 0; i < n; ++i) {
    double u = x[i], v = y[i], w = z[i];
    if (g->irot3d[0] == 1) {
      const double t = c0 * v - s0 * w;
      w = s0 * v + c0 * w, v = t;
    }
    if (g->irot3d[1] == 1) {
      const double t = c1 * u + s1 * w;
      w = -s1 * u + c1 * w, u = t;
    }
    if (g->irot3d[2] == 1) {
      const double t = c2 * u - s2 * v;
      v = s2 * u + c2 * v, u = t;
    }
    u += cx, v += cy, w += cz;
    object_point(g, &u, &v, &w);
    x[i] = static_cast<real>(u), y[i] = static_cast<real>(v), z[i] = static_cast<real>(w);
  }
}

void qqtrfp3d(real* x, real* y, real* z, int n, const double m[12]) {
  for (int i = 0; i < n; ++i) {
    const double u = x[i], v = y[i], w = z[i];
    x[i] = static_cast<real>(m[0] * u + m[1] * v + m[2] * w + m[3]);
    y[i] = static_cast<real>(m[4] * u + m[5] * v + m[6] * w + m[7]);
    z[i] = static_cast<real>(m[8] * u + m[9] * v + m[10] * w + m[11]);
  }
}

void qqtrfm3d(double x1, double y1, double z1, double x2, double y2, double z2, double length, double m[12]) {
  const double dx = x2 - x1, dy = y2 - y1, h = std::sqrt(dx * dx + dy * dy);
  // Angles of the direction; arguments held in -1..1 against rounding, a null length upright.
  double f = h <= 1e-35 ? 0 : std::acos(std::clamp(dx / h, -1.0, 1.0));
  if (dy < 0) f = -f;
  const double t = length <= 1e-35 ? 0 : std::acos(std::clamp((z2 - z1) / length, -1.0, 1.0));
  const double cf = std::cos(f), sf = std::sin(f), ct = std::cos(t), st = std::sin(t);
  // The turn by t about Y, then by f about Z.
  const double r[12] = {cf * ct, -sf, cf * st, (x1 - x2) / 2,  //
                        sf * ct, cf,  sf * st, (y1 - y2) / 2,  //
                        -st,     0,   ct,      (z1 - z2) / 2};
  std::copy(r, r + 12, m);
}

void qqcut3d(const double a[3], const double b[3], const double c[3], const double d[3], double p[3]) {
  double d1[3], d2[3], w0[3];
  for (int i = 0; i < 3; ++i) d1[i] = b[i] - a[i], d2[i] = d[i] - c[i], w0[i] = a[i] - c[i];
  auto dot = [](const double* u, const double* v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
  const double pp = dot(d1, d1), q = dot(d1, d2), r = dot(d2, d2), det = r * pp - q * q;
  if (!(det >= 1e-35)) {  // parallel lines (or no numbers)
    std::copy(b, b + 3, p);
    return;
  }
  const double s = (q * dot(d2, w0) - r * dot(d1, w0)) / det;
  for (int i = 0; i < 3; ++i) p[i] = a[i] + s * d1[i];
}

}  // namespace plk
