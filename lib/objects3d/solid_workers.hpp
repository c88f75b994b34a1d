// The workers of the shaded solids: each tessellates its body in a local frame about its centre,
// places every facet in box coordinates and draws it through the facet loop. They are templates
// over the loop's output so that a test can take the facets a worker sends to the sink; the
// library's own instances (qqsphe3d and the others) send them to the polygon sink. Box
// coordinates and box units throughout; flag 0 is the outer pass, 1 the inner one.
#pragma once
#include <cmath>
#include <utility>

#include "objects3d/solid_frame.hpp"
#include "objects3d/tubes.hpp"

namespace plk {

// Sphere of radius r: n slices from +X towards +Y, m stacks from the south pole up; normals
// from the centre.
template <class Out = PolygonSinkOut>
void sphere_worker(G_PLAKOR* g, double cx, double cy, double cz, double r, int n, int m, int flag, Out out = Out()) {
  FacetLoop<Out> f(g, 4, flag, Normals::Vertex, out);
  const double pi = g->xpi, dphi = 2 * pi / n, dtheta = pi / m;
  for (int i = 0; i < m; ++i) {
    const double t0 = -pi / 2 + i * dtheta, t1 = t0 + dtheta;
    const double c0 = std::cos(t0) * r, s0 = std::sin(t0) * r, c1 = std::cos(t1) * r, s1 = std::sin(t1) * r;
    for (int j = 0; j < n; ++j) {
      const double p0 = j * dphi, p1 = p0 + dphi;
      const double cp0 = std::cos(p0), sp0 = std::sin(p0), cp1 = std::cos(p1), sp1 = std::sin(p1);
      const double lx[4] = {c0 * cp0, c0 * cp1, c1 * cp1, c1 * cp0}, ly[4] = {c0 * sp0, c0 * sp1, c1 * sp1, c1 * sp0};
      const double lz[4] = {s0, s0, s1, s1};
      for (int k = 0; k < 4; ++k) f.x[k] = lx[k], f.y[k] = ly[k], f.z[k] = lz[k], f.xr[k] = f.yr[k] = f.zr[k] = 0;
      place_points(g, f.x, f.y, f.z, 4, cx, cy, cz);
      place_points(g, f.xr, f.yr, f.zr, 4, cx, cy, cz);
      // At the south pole the first two corners coincide: the culling test takes the last three.
      f.draw(4, i == 0 ? 1 : 0);
    }
  }
}

// The lateral surface of a cone, a frustum or a cylinder about the local Z axis, from radius rb
// at local z = -ht/2 to rt at ht/2, m stacks of n slices. Normals: cylinder (rb == rt) from the
// axis point at the vertex's height, cone or frustum from the axis point where the normal of the
// complete cone's side meets the axis (half angle alpha).
template <class Out>
void lateral_worker(G_PLAKOR* g, double cx, double cy, double cz, double rb, double rt, double ht, double alpha, int n,
                    int m, int flag, Out out) {
  FacetLoop<Out> f(g, 4, flag, Normals::Vertex, out);
  const double pi = g->xpi, dphi = 2 * pi / n, dz = ht / m, dr = (rb - rt) / m, cosa = std::cos(alpha);
  const bool cylinder = rb == rt;
  for (int k = 0; k < m; ++k) {
    const double z0 = -ht / 2 + k * dz, z1 = z0 + dz, r0 = rb - k * dr, r1 = r0 - dr;
    for (int j = 0; j < n; ++j) {
      const double p0 = j * dphi, p1 = p0 + dphi;
      const double cp0 = std::cos(p0), sp0 = std::sin(p0), cp1 = std::cos(p1), sp1 = std::sin(p1);
      const double lx[4] = {r0 * cp0, r0 * cp1, r1 * cp1, r1 * cp0}, ly[4] = {r0 * sp0, r0 * sp1, r1 * sp1, r1 * sp0};
      const double lz[4] = {z0, z0, z1, z1};
      for (int v = 0; v < 4; ++v) {
        f.x[v] = lx[v], f.y[v] = ly[v], f.z[v] = lz[v], f.xr[v] = f.yr[v] = 0;
        if (cylinder) {
          f.zr[v] = lz[v];
        } else {
          const double dzt = ht / 2 - lz[v], s = std::sqrt(lx[v] * lx[v] + ly[v] * ly[v] + dzt * dzt);
          f.zr[v] = ht / 2 - s / cosa;
        }
      }
      place_points(g, f.x, f.y, f.z, 4, cx, cy, cz);
      place_points(g, f.xr, f.yr, f.zr, 4, cx, cy, cz);
      f.draw(4);
    }
  }
}

// Cone of base radius r whose complete height is hf, drawn up to ht (<= hf) from the base at
// the box point (x, y, z); turned about the middle of the drawn height.
template <class Out = PolygonSinkOut>
void cone_worker(G_PLAKOR* g, double x, double y, double z, double r, double ht, double hf, int n, int m, int flag,
                 Out out = Out()) {
  const double alpha = std::atan(r / hf);
  lateral_worker(g, x, y, z + ht / 2, r, std::tan(alpha) * (hf - ht), ht, alpha, n, m, flag, out);
}

// Open cylinder of radius r from the box point (x, y, z) up by h: the tube along the vertical,
// turned about its middle.
template <class Out = PolygonSinkOut>
void cylinder_worker(G_PLAKOR* g, double x, double y, double z, double r, double h, int n, int m, int flag,
                     Out out = Out()) {
  tube_worker(g, x, y, z, x, y, z + h, r, h, n, m, flag, 0, out);
}

// Annulus from r1 to r2 in the horizontal plane through its centre, m rings of n sectors; its
// facets run clockwise seen from +Z, so the outer pass draws the side facing down.
template <class Out = PolygonSinkOut>
void disk_worker(G_PLAKOR* g, double cx, double cy, double cz, double r1, double r2, int n, int m, int flag,
                 Out out = Out()) {
  FacetLoop<Out> f(g, 4, flag, Normals::Facet, out);
  const double dphi = 2 * g->xpi / n, dr = (r2 - r1) / m;
  for (int k = 0; k < m; ++k) {
    const double ra = r1 + k * dr, rb = ra + dr;
    for (int j = 0; j < n; ++j) {
      const double p0 = j * dphi, p1 = p0 + dphi;
      const double cp0 = std::cos(p0), sp0 = std::sin(p0), cp1 = std::cos(p1), sp1 = std::sin(p1);
      const double lx[4] = {ra * cp1, rb * cp1, rb * cp0, ra * cp0}, ly[4] = {ra * sp1, rb * sp1, rb * sp0, ra * sp0};
      for (int v = 0; v < 4; ++v) f.x[v] = lx[v], f.y[v] = ly[v], f.z[v] = 0;
      place_points(g, f.x, f.y, f.z, 4, cx, cy, cz);
      f.draw(4);
    }
  }
}

// A polyhedron given by a vertex list (local frame, placed once) and a face table of nv vertex
// numbers per face, each face counter-clockwise seen from outside.
template <class Out>
void face_table_worker(G_PLAKOR* g, double* vx, double* vy, double* vz, int nvert, const unsigned char* faces,
                       int nfaces, int nv, int flag, Out out) {
  FacetLoop<Out> f(g, nv, flag, Normals::Facet, out);
  for (int i = 0; i < nfaces; ++i) {
    for (int k = 0; k < nv; ++k) {
      const int v = faces[i * nv + k];
      if (v < nvert) f.x[k] = vx[v], f.y[k] = vy[v], f.z[k] = vz[v];
    }
    f.draw(nv);
  }
}

// Pyramid of n (3 or 4) sides with base side a, complete height hf, drawn up to ht; the base
// lies in the horizontal plane through (x, y, z), the turn is about the middle of the drawn height.
template <class Out = PolygonSinkOut>
void pyramid_worker(G_PLAKOR* g, double x, double y, double z, double a, double ht, double hf, int n, int flag,
                    Out out = Out()) {
  static constexpr unsigned char kSquarePointed[] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
  static constexpr unsigned char kSquareFrustum[] = {0, 1, 5, 4, 1, 2, 6, 5, 2, 3, 7, 6, 3, 0, 4, 7};
  static constexpr unsigned char kTrianglePointed[] = {0, 1, 3, 1, 2, 3, 2, 0, 3};
  static constexpr unsigned char kTriangleFrustum[] = {0, 1, 4, 3, 1, 2, 5, 4, 2, 0, 3, 5};
  const double s = a / 2, e = ht / 2;
  const bool pointed = ht == hf;
  double vx[8], vy[8], vz[8];
  int nvert;
  if (n == 4) {
    const double t = s * (hf - ht) / hf;
    const double bx[8] = {-s, s, s, -s, -t, t, t, -t}, by[8] = {-s, -s, s, s, -t, -t, t, t};
    nvert = pointed ? 5 : 8;
    for (int k = 0; k < 8; ++k) vx[k] = bx[k], vy[k] = by[k], vz[k] = k < 4 ? -e : e;
    if (pointed) vx[4] = vy[4] = 0;
  } else {
    const double in = a / std::sqrt(12.0), circ = a / std::sqrt(3.0), f = (hf - ht) / hf;
    const double bx[6] = {-s, s, 0, -s * f, s * f, 0}, by[6] = {-in, -in, circ, -in * f, -in * f, circ * f};
    nvert = pointed ? 4 : 6;
    for (int k = 0; k < 6; ++k) vx[k] = bx[k], vy[k] = by[k], vz[k] = k < 3 ? -e : e;
    if (pointed) vx[3] = vy[3] = 0;
  }
  place_points(g, vx, vy, vz, nvert, x, y, z + e);
  if (n == 4)
    face_table_worker(g, vx, vy, vz, nvert, pointed ? kSquarePointed : kSquareFrustum, 4, pointed ? 3 : 4, flag, out);
  else
    face_table_worker(g, vx, vy, vz, nvert, pointed ? kTrianglePointed : kTriangleFrustum, 3, pointed ? 3 : 4, flag,
                      out);
}

// Cuboid of sides xl, yl, zl about its centre. Without any turn or object matrix and with box
// clipping (WORL), the body is cut to the box by clamping its corners into it: exact for an
// axis-parallel body, whose cut faces close it at the box walls. A body that does not meet the
// box is not drawn (clamped, it would lie flat on the box's surface).
template <class Out = PolygonSinkOut>
void cuboid_worker(G_PLAKOR* g, double x, double y, double z, double xl, double yl, double zl, int flag,
                   Out out = Out()) {
  static constexpr unsigned char kFaces[] = {0, 1, 2, 3, 0, 3, 7, 4, 1, 5, 6, 2, 4, 7, 6, 5, 7, 3, 2, 6, 0, 4, 5, 1};
  const double u = xl / 2, v = yl / 2, w = zl / 2;
  double vx[8] = {-u, u, u, -u, -u, u, u, -u}, vy[8] = {-v, -v, -v, -v, v, v, v, v};
  double vz[8] = {-w, -w, w, w, -w, -w, w, w};
  place_points(g, vx, vy, vz, 8, x, y, z);
  if (g->ibtrf3 == 0 && g->iclp3d == 0 && g->irot3d[0] == 0 && g->irot3d[1] == 0 && g->irot3d[2] == 0) {
    double* c[3] = {vx, vy, vz};
    for (int k = 0; k < 3; ++k) {
      const double half = g->x3axis[k] / 2;
      // Corners 0 and 6 are opposite: the lowest and the highest on every axis.
      if (!(std::fmin(c[k][0], c[k][6]) <= half && std::fmax(c[k][0], c[k][6]) >= -half)) return;
      for (int i = 0; i < 8; ++i) c[k][i] = c[k][i] < -half ? -half : c[k][i] > half ? half : c[k][i];
    }
  }
  face_table_worker(g, vx, vy, vz, 8, kFaces, 6, 4, flag, out);
}

// The regular solids of edge a: kind 1 tetrahedron, 2 octahedron, 3 dodecahedron, 4 icosahedron
// (other kinds draw nothing).
template <class Out = PolygonSinkOut>
void platonic_worker(G_PLAKOR* g, double x, double y, double z, double a, int kind, int flag, Out out = Out()) {
  static constexpr unsigned char kTetra[] = {2, 1, 0, 0, 1, 3, 0, 3, 2, 1, 2, 3};
  static constexpr unsigned char kOcta[] = {0, 1, 5, 1, 2, 5, 2, 3, 5, 3, 0, 5, 0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0};
  static constexpr unsigned char kDode[] = {10, 11, 18, 2,  14, 11, 10, 13, 1,  17, 7,  4,  13, 10, 14,
                                            4,  7,  15, 9,  12, 2,  3,  15, 7,  14, 3,  2,  18, 6,  19,
                                            8,  9,  15, 3,  19, 9,  8,  16, 0,  12, 0,  1,  13, 4,  12,
                                            1,  0,  16, 5,  17, 5,  6,  18, 11, 17, 6,  5,  16, 8,  19};
  static constexpr unsigned char kIcos[] = {0, 1, 4, 2, 3, 7, 7, 4,  10, 4,  7, 9, 10, 11, 2, 11, 10, 1, 5, 6,
                                            11, 6, 5, 8, 3, 2, 6, 9, 8,  0,  8, 9, 3,  5,  1, 0,  7,  10, 2, 9,
                                            7, 3, 10, 4, 1, 4, 9, 0, 6,  2, 11, 3, 6,  8,  5, 11, 1,  8,  5, 0};
  double vx[20], vy[20], vz[20];
  int nvert = 0;
  const double h = a / 2, phi = (1 + std::sqrt(5.0)) / 2, c = phi * h, gg = c + h;
  auto set = [&](int k, double px, double py, double pz) { vx[k] = px, vy[k] = py, vz[k] = pz; };
  if (kind == 1) {
    const double q = a / (2 * std::sqrt(2.0));
    set(0, -q, -q, -q), set(1, q, q, -q), set(2, -q, q, q), set(3, q, -q, q);
    nvert = 4;
  } else if (kind == 2) {
    const double p = a / std::sqrt(2.0);
    set(0, 0, -p, 0), set(1, p, 0, 0), set(2, 0, p, 0), set(3, -p, 0, 0), set(4, 0, 0, -p), set(5, 0, 0, p);
    nvert = 6;
  } else if (kind == 3 || kind == 4) {
    // The icosahedron takes the dodecahedron's first twelve corners with g replaced by c.
    const double l = kind == 3 ? gg : c;
    set(0, -h, 0, -l), set(1, h, 0, -l), set(2, h, 0, l), set(3, -h, 0, l), set(4, 0, -l, -h), set(5, 0, l, -h);
    set(6, 0, l, h), set(7, 0, -l, h), set(8, -l, h, 0), set(9, -l, -h, 0), set(10, l, -h, 0), set(11, l, h, 0);
    nvert = 12;
    if (kind == 3) {
      // Corners 12..19: the cube of half-side c, in the order of the cuboid's corners.
      static constexpr signed char kSign[3][8] = {
          {-1, 1, 1, -1, -1, 1, 1, -1}, {-1, -1, -1, -1, 1, 1, 1, 1}, {-1, -1, 1, 1, -1, -1, 1, 1}};
      for (int k = 0; k < 8; ++k) set(12 + k, kSign[0][k] * c, kSign[1][k] * c, kSign[2][k] * c);
      nvert = 20;
    }
  } else {
    return;
  }
  place_points(g, vx, vy, vz, nvert, x, y, z);
  if (kind == 1) face_table_worker(g, vx, vy, vz, nvert, kTetra, 4, 3, flag, out);
  if (kind == 2) face_table_worker(g, vx, vy, vz, nvert, kOcta, 8, 3, flag, out);
  if (kind == 3) face_table_worker(g, vx, vy, vz, nvert, kDode, 12, 5, flag, out);
  if (kind == 4) face_table_worker(g, vx, vy, vz, nvert, kIcos, 20, 3, flag, out);
}

// A point of the torus surface relative to its centre: ring radius (r1 + r2)/2, tube radius
// (r2 - r1)/2, half thickness h/2.
inline void qqzfun3d(double phi, double theta, double r1, double r2, double h, double* x, double* y, double* z) {
  const double ring = (r1 + r2) / 2 + (r2 - r1) / 2 * std::cos(theta);
  *x = ring * std::cos(phi), *y = ring * std::sin(phi), *z = h / 2 * std::sin(theta);
}

// One side of a torus sector from angle a1 to a2 (radians, about the vertical axis through the
// centre): m points along the ring and k around the tube, (m - 1)(k - 1) patches. Each corner is
// lit with the normal of the surface there, taken by central differences.
template <class Out = PolygonSinkOut>
void torus_worker(G_PLAKOR* g, double cx, double cy, double cz, double r1, double r2, double h, double a1, double a2,
                  int m, int k, int flag, Out out = Out()) {
  FacetLoop<Out> f(g, 4, flag, Normals::Vertex, out);
  if (a2 < a1) std::swap(a1, a2);
  const double dphi = (a2 - a1) / (m - 1), dtheta = 2 * double(g->xpi) / (k - 1);
  const bool lit = g->ilitop == 1 && (g->ishmsh == 0 || g->ishmsh == 1);
  for (int i = 0; i < m - 1; ++i) {
    for (int j = 0; j < k - 1; ++j) {
      const double phi[4] = {a1 + i * dphi, a1 + (i + 1) * dphi, a1 + (i + 1) * dphi, a1 + i * dphi};
      const double theta[4] = {j * dtheta, j * dtheta, (j + 1) * dtheta, (j + 1) * dtheta};
      for (int v = 0; v < 4; ++v) qqzfun3d(phi[v], theta[v], r1, r2, h, &f.x[v], &f.y[v], &f.z[v]);
      place_points(g, f.x, f.y, f.z, 4, cx, cy, cz);
      for (int v = 0; v < 4 && lit; ++v) {
        // A, B along the ring and C, D around the tube; the lighting takes the normal as the
        // direction from a reference point to the corner.
        double px[4], py[4], pz[4];
        const double ep = dphi / 100, et = dtheta / 100;
        qqzfun3d(phi[v] - ep, theta[v], r1, r2, h, &px[0], &py[0], &pz[0]);
        qqzfun3d(phi[v] + ep, theta[v], r1, r2, h, &px[1], &py[1], &pz[1]);
        qqzfun3d(phi[v], theta[v] - et, r1, r2, h, &px[2], &py[2], &pz[2]);
        qqzfun3d(phi[v], theta[v] + et, r1, r2, h, &px[3], &py[3], &pz[3]);
        place_points(g, px, py, pz, 4, cx, cy, cz);
        const double u[3] = {px[1] - px[0], py[1] - py[0], pz[1] - pz[0]};
        const double w[3] = {px[3] - px[2], py[3] - py[2], pz[3] - pz[2]};
        double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (len > 1e-30) n[0] /= len, n[1] /= len, n[2] /= len;
        f.xr[v] = f.x[v] - n[0], f.yr[v] = f.y[v] - n[1], f.zr[v] = f.z[v] - n[2];
      }
      f.draw(4);
    }
  }
}

// The library's own instances, drawing through the polygon sink (also called by the 3-D symbols).
void qqsphe3d(G_PLAKOR* g, double x, double y, double z, double r, int n, int m, int flag);
void qqcone3d(G_PLAKOR* g, double x, double y, double z, double r, double ht, double hf, int n, int m, int flag);
void qqdisk3d(G_PLAKOR* g, double x, double y, double z, double r1, double r2, int n, int m, int flag);
void qqpyra3d(G_PLAKOR* g, double x, double y, double z, double a, double ht, double hf, int n, int flag);
void qqquad3d(G_PLAKOR* g, double x, double y, double z, double xl, double yl, double zl, int flag);
void qqplat3d(G_PLAKOR* g, double x, double y, double z, double xl, int kind, int flag);
void qqtoru3d(G_PLAKOR* g, double x, double y, double z, double r1, double r2, double h, double a1, double a2, int m,
              int k, int flag);

}  // namespace plk
