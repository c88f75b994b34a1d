// Tubes and pikes: the open lateral surface of a circular tube, or of a cone narrowing to a tip,
// about the axis between two box points. The worker is a template over the facet loop's output
// (as the solid workers are), so that a test can take the patches it sends to the polygon sink;
// qqtube3d is the library's instance, shared by tube3d, pike3d, cyli3d, the cone heads of the
// 3-D arrows and the 3-D curves.
#pragma once
#include <cmath>

#include "axes3d/placement.hpp"
#include "objects3d/solid_frame.hpp"

namespace plk {

// From box point 1 to box point 2 (len their distance): m patches around the axis, k along it,
// radius r (box units) all along (pointed 0) or shrinking linearly to 0 at point 2 (pointed 1).
// side 0 is the outer pass, 1 the inner one. Corners are lit with radial normals from the axis
// point at their height, also on a pike.
template <class Out = PolygonSinkOut>
void tube_worker(G_PLAKOR* g, double x1, double y1, double z1, double x2, double y2, double z2, double r, double len,
                 int m, int k, int side, int pointed, Out out = Out()) {
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, cz = (z1 + z2) / 2;
  double frame[12];
  qqtrfm3d(x1, y1, z1, x2, y2, z2, len, frame);
  FacetLoop<Out> f(g, 4, side, Normals::Vertex, out);
  const double dr = pointed ? r / k : 0, dphi = 2 * double(g->xpi) / m, dz = len / k;
  for (int i = 0; i < k; ++i) {
    const double za = i * dz, zb = za + dz, ra = r - i * dr, rb = ra - dr;
    for (int j = 0; j < m; ++j) {
      const double p0 = j * dphi, p1 = p0 + dphi;
      const double c0 = std::cos(p0), s0 = std::sin(p0), c1 = std::cos(p1), s1 = std::sin(p1);
      // Corners, then the axis points at their heights, through the frame, then the turn about
      // the middle.
      real u[8] = {real(ra * c0), real(ra * c1), real(rb * c1), real(rb * c0), 0, 0, 0, 0};
      real v[8] = {real(ra * s0), real(ra * s1), real(rb * s1), real(rb * s0), 0, 0, 0, 0};
      real w[8] = {real(za), real(za), real(zb), real(zb), real(za), real(za), real(zb), real(zb)};
      qqtrfp3d(u, v, w, 8, frame);
      for (int q = 0; q < 4; ++q) {
        f.x[q] = u[q], f.y[q] = v[q], f.z[q] = w[q];
        f.xr[q] = u[q + 4], f.yr[q] = v[q + 4], f.zr[q] = w[q + 4];
      }
      place_points(g, f.x, f.y, f.z, 4, cx, cy, cz);
      place_points(g, f.xr, f.yr, f.zr, 4, cx, cy, cz);
      f.draw(4);
    }
  }
}

// The library's instance, drawing through the polygon sink.
void qqtube3d(G_PLAKOR* g, double x1, double y1, double z1, double x2, double y2, double z2, double r, double len,
              int m, int k, int side, int pointed);

}  // namespace plk
