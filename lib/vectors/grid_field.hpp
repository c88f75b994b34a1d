// A two-dimensional vector field on a rectilinear grid and its sampler: the unit direction of the
// field at a point by bilinear interpolation in the grid cell that holds it, the last cell kept so
// that the search runs again only when a point leaves it.
#pragma once
#include <cmath>

#include "core/gate.hpp"

namespace plk {

// lower = min(a, b), upper = max(a, b).
inline void qqextr(double a, double b, double* lower, double* upper) {
  if (b >= a) {
    *lower = a;
    *upper = b;
  } else {
    *lower = b;
    *upper = a;
  }
}

// The first interval i in 0..n-2 of a strictly monotonic grid that holds v (bounds included), or
// -1. A binary search finds an interval; v on a grid line also lies in the interval before it,
// which is the first.
inline int qqitrv(const real* grid, int n, double v) {
  if (n < 2) return -1;
  const bool up = grid[n - 1] > grid[0];
  const double first = grid[0], last = grid[n - 1];
  if (up ? !(v >= first && v <= last) : !(v <= first && v >= last)) return -1;
  int lo = 0, hi = n - 1;  // grid[lo] is on v's side of the start, grid[hi] beyond v or on it
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    if (up ? grid[mid] <= v : grid[mid] >= v)
      lo = mid;
    else
      hi = mid;
  }
  if (lo > 0 && static_cast<double>(grid[lo]) == v) --lo;
  return lo;
}

struct GridField {
  const real* u;  // x components, element (i, j) at i x ny + j
  const real* v;
  int nx, ny;
  const real* xg;
  const real* yg;
  double x0, x1, y0, y1;  // the domain
  int ix = -1, iy = -1;   // the cell of the last sample

  GridField(const real* xv, const real* yv, int n, int m, const real* xp, const real* yp)
      : u(xv), v(yv), nx(n), ny(m), xg(xp), yg(yp) {
    qqextr(xp[0], xp[n - 1], &x0, &x1);
    qqextr(yp[0], yp[m - 1], &y0, &y1);
  }

  // A point on the border is inside.
  bool inside(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

  static bool between(double v, double a, double b) { return a <= b ? v >= a && v <= b : v >= b && v <= a; }

  // The unit direction at (x, y); false outside the grid or where the field is zero.
  bool direction(double x, double y, double* du, double* dv) {
    if (ix < 0 || iy < 0 || !between(x, xg[ix], xg[ix + 1]) || !between(y, yg[iy], yg[iy + 1])) {
      ix = qqitrv(xg, nx, x);
      iy = qqitrv(yg, ny, y);
      if (ix < 0 || iy < 0) {
        ix = iy = -1;
        return false;
      }
    }
    const double t = (x - xg[ix]) / (static_cast<double>(xg[ix + 1]) - xg[ix]);
    const double s = (y - yg[iy]) / (static_cast<double>(yg[iy + 1]) - yg[iy]);
    const std::size_t a = static_cast<std::size_t>(ix) * static_cast<std::size_t>(ny) + static_cast<std::size_t>(iy);
    const std::size_t b = a + static_cast<std::size_t>(ny);
    const double ua = u[a] + t * (static_cast<double>(u[b]) - u[a]);
    const double ub = u[a + 1] + t * (static_cast<double>(u[b + 1]) - u[a + 1]);
    const double va = v[a] + t * (static_cast<double>(v[b]) - v[a]);
    const double vb = v[a + 1] + t * (static_cast<double>(v[b + 1]) - v[a + 1]);
    const double fu = ua + s * (ub - ua), fv = va + s * (vb - va);
    const double len = std::sqrt(fu * fu + fv * fv);
    if (!(len >= 1e-35)) return false;  // zero (or not a number): the line ends here
    *du = fu / len;
    *dv = fv / len;
    return true;
  }
};

}  // namespace plk

namespace plk {

// A three-dimensional field on a rectilinear grid, element (i, j, k) at (i x ny + j) x nz + k:
// the unit direction by trilinear interpolation in the cell that holds the point, the last cell
// kept.
struct GridField3 {
  const real* c[3];  // the x, y and z components
  int n[3];
  const real* grid[3];
  double lo[3], hi[3];  // the domain
  int cell[3] = {-1, -1, -1};

  GridField3(const real* u, const real* v, const real* w, int nx, int ny, int nz, const real* xg, const real* yg,
             const real* zg)
      : c{u, v, w}, n{nx, ny, nz}, grid{xg, yg, zg} {
    for (int a = 0; a < 3; ++a) qqextr(grid[a][0], grid[a][n[a] - 1], &lo[a], &hi[a]);
  }

  // A point on the border is inside.
  bool inside(double x, double y, double z) const {
    return x >= lo[0] && x <= hi[0] && y >= lo[1] && y <= hi[1] && z >= lo[2] && z <= hi[2];
  }

  bool direction(double x, double y, double z, double* du, double* dv, double* dw) {
    const double p[3] = {x, y, z};
    bool cached = cell[0] >= 0;
    for (int a = 0; a < 3 && cached; ++a) cached = GridField::between(p[a], grid[a][cell[a]], grid[a][cell[a] + 1]);
    if (!cached) {
      for (int a = 0; a < 3; ++a) {
        cell[a] = qqitrv(grid[a], n[a], p[a]);
        if (cell[a] < 0) {
          cell[0] = cell[1] = cell[2] = -1;
          return false;
        }
      }
    }
    double t[3];
    for (int a = 0; a < 3; ++a) {
      const double g0 = grid[a][cell[a]];
      t[a] = (p[a] - g0) / (static_cast<double>(grid[a][cell[a] + 1]) - g0);
    }
    const std::size_t sy = static_cast<std::size_t>(n[2]), sx = static_cast<std::size_t>(n[1]) * sy;
    const std::size_t base = static_cast<std::size_t>(cell[0]) * sx + static_cast<std::size_t>(cell[1]) * sy +
                             static_cast<std::size_t>(cell[2]);
    double f[3];
    for (int a = 0; a < 3; ++a) {
      const real* q = c[a] + base;
      // Along x on the four (y, z) corners, then along y, then along z.
      auto along_x = [&](std::size_t o) { return q[o] + t[0] * (static_cast<double>(q[o + sx]) - q[o]); };
      const double x00 = along_x(0), x10 = along_x(sy), x01 = along_x(1), x11 = along_x(sy + 1);
      const double y0 = x00 + t[1] * (x10 - x00), y1 = x01 + t[1] * (x11 - x01);
      f[a] = y0 + t[2] * (y1 - y0);
    }
    const double len = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    if (!(len >= 1e-35)) return false;
    *du = f[0] / len;
    *dv = f[1] / len;
    *dw = f[2] / len;
    return true;
  }
};

}  // namespace plk
