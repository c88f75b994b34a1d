// Filled contours on triangles: a triangle in one band is filled whole; one that spans several
// bands is cut along each level into smaller triangles (at most 100 per input triangle), each
// filled in the band of the mean of its corner values. A triangle with a corner value that is
// not finite is missing and stays empty.
//
// The drawing goes to a painter (a template parameter):
//   p.to_plot(x, y, &px, &py)    user to plot coordinates
//   p.triangle(px, py, colour)   a triangle of three plot points
#pragma once
#include <cmath>

#include "contours/bands.hpp"
#include "core/gate.hpp"

namespace plk::contours {

// The pieces of one triangle, three corners each.
struct TriangleCuts {
  static constexpr int kMax = 100;
  double x[3 * kMax], y[3 * kMax], z[3 * kMax];
  int count = 0;

  void put(int t, const double* px, const double* py, const double* pz) {
    for (int k = 0; k < 3; ++k) x[3 * t + k] = px[k], y[3 * t + k] = py[k], z[3 * t + k] = pz[k];
  }
  // Cuts piece t by the level (corners closer to it than eps count as on it).
  void cut(int t, double level, double eps) {
    double* px = x + 3 * t;
    double* py = y + 3 * t;
    double* pz = z + 3 * t;
    int below[3], above[3], on[3], nb = 0, na = 0, no = 0;
    for (int k = 0; k < 3; ++k) {
      if (level - pz[k] > eps)
        below[nb++] = k;
      else if (pz[k] - level > eps)
        above[na++] = k;
      else
        on[no++] = k;
    }
    // The crossing from corner a towards corner b.
    auto cross = [&](int a, int b, double* q) {
      const double m = (pz[a] - level) / (pz[a] - pz[b]);
      q[0] = px[a] - m * (px[a] - px[b]);
      q[1] = py[a] - m * (py[a] - py[b]);
      q[2] = level;
    };
    auto corner = [&](int k, double* q) { q[0] = px[k], q[1] = py[k], q[2] = pz[k]; };
    auto store = [&](int slot, const double* a, const double* b, const double* d) {
      const double tx[3] = {a[0], b[0], d[0]}, ty[3] = {a[1], b[1], d[1]}, tz[3] = {a[2], b[2], d[2]};
      put(slot, tx, ty, tz);
    };
    if (no == 0 && nb > 0 && na > 0) {
      const int single = nb == 1 ? below[0] : above[0];
      const int* pair = nb == 1 ? above : below;
      double s[3], p1[3], p2[3], q1[3], q2[3];
      corner(single, s), corner(pair[0], p1), corner(pair[1], p2);
      cross(single, pair[0], q1);
      cross(single, pair[1], q2);
      store(t, s, q1, q2);
      store(count++, q1, p1, p2);
      store(count++, q1, q2, p2);
    } else if (no == 1 && nb == 1 && na == 1) {
      double o[3], b[3], a[3], q[3];
      corner(on[0], o), corner(below[0], b), corner(above[0], a);
      cross(above[0], below[0], q);
      store(t, o, b, q);
      store(count++, o, a, q);
    }
  }
};

// Fills one triangle with the corners (x, y, z)[3] in the bands of the ascending levels; colour[k]
// is the colour of band k (-1: not drawn). cuts is working storage.
template <class Painter>
void shade_triangle(Painter& p, const double* x, const double* y, const double* z, const real* lev,
                    int nlev, const int* colour, double eps, TriangleCuts& cuts) {
  for (int k = 0; k < 3; ++k)
    if (!std::isfinite(z[k])) return;
  const int b0 = band_of(lev, nlev, static_cast<real>(z[0]));
  auto fill = [&](const double* tx, const double* ty, int c) {
    if (c == -1) return;
    real px[3], py[3];
    for (int k = 0; k < 3; ++k) p.to_plot(tx[k], ty[k], &px[k], &py[k]);
    p.triangle(px, py, c);
  };
  if (b0 == band_of(lev, nlev, static_cast<real>(z[1])) && b0 == band_of(lev, nlev, static_cast<real>(z[2]))) {
    fill(x, y, colour[b0]);
    return;
  }
  cuts.count = 1;
  cuts.put(0, x, y, z);
  for (int l = 0; l < nlev; ++l) {
    const int existing = cuts.count;
    for (int t = 0; t < existing && cuts.count < TriangleCuts::kMax - 1; ++t) cuts.cut(t, lev[l], eps);
  }
  for (int t = 0; t < cuts.count; ++t) {
    const double* tz = cuts.z + 3 * t;
    const int band = band_of(lev, nlev, static_cast<real>((tz[0] + tz[1] + tz[2]) / 3));
    fill(cuts.x + 3 * t, cuts.y + 3 * t, colour[band]);
  }
}

}  // namespace plk::contours
