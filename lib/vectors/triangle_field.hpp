// A two-dimensional vector field at the points of a triangulation and its sampler: the triangle
// that holds a point, found through buckets of a uniform grid over the bounding box (each listing,
// in triangle order, the triangles whose box meets it), so that a search tests only the triangles
// near the point and still finds the first containing one in triangle order; then the linear
// interpolation of the components in it.
#pragma once
#include <cstddef>

#include "core/gate.hpp"

namespace plk {

// 1 when (x, y) lies in the triangle (x1, y1), (x2, y2), (x3, y3), border included, with t the
// weight of the second vertex and s that of the third; a degenerate triangle holds nothing.
int jqqbcc(double x, double y, double x1, double y1, double x2, double y2, double x3, double y3, double* s,
           double* t);

class TriangleField {
 public:
  // Vertex numbers count from 1 and must lie in 1..n (checked by the caller).
  TriangleField(const real* xv, const real* yv, const real* xp, const real* yp, const int* i1, const int* i2,
                const int* i3, int ntri);
  ~TriangleField();
  TriangleField(const TriangleField&) = delete;
  TriangleField& operator=(const TriangleField&) = delete;

  bool ok() const { return cell_start_ != nullptr; }  // false: the buckets could not be had

  // The triangle (0-based) that holds (x, y), or -1; the cached triangle is tried first.
  int find(double x, double y, int cached, double* s, double* t) const;

  // The field's sampler interface for the integrator.
  bool inside(double x, double y);
  bool direction(double x, double y, double* du, double* dv);

  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // the bounding box of the vertices the triangles use
  int triangle = -1;                      // the cache of the last search

 private:
  bool holds(int k, double x, double y, double* s, double* t) const;
  bool finite(int k) const;
  void box_of(int k, double margin, int* ax, int* bx, int* ay, int* by) const;
  bool cell_of(double x, double y, std::size_t* c) const;

  const real *xv_, *yv_, *xp_, *yp_;
  const int *i1_, *i2_, *i3_;
  int ntri_;
  int gx_ = 0, gy_ = 0;         // buckets per axis
  double cw_ = 1, ch_ = 1;      // bucket sides
  std::size_t* cell_start_ = nullptr;  // gx x gy + 1 offsets into cell_tri_
  int* cell_tri_ = nullptr;
};

}  // namespace plk
