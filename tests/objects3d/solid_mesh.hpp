// The facets a solid worker sends to the polygon sink, taken by a recorder in its place, and the
// mesh they make: corners merged within a tolerance, polygons cut into the sink's fan of
// triangles, edge counts, area and the volume they enclose.
#pragma once
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "core/gate.hpp"
#include "render3d/polygon_sink.hpp"

namespace plk::test {

using Point = std::array<double, 3>;
struct Polygon {
  std::vector<Point> corners;
  int colour;
};

// Takes the place of the polygon sink.
struct Recorder {
  std::vector<Polygon>* out;
  void operator()(const PolygonSink&, double* x, double* y, double* z, double*, double*, double*, int n,
                  int colour) const {
    Polygon p{{}, colour};
    for (int k = 0; k < n; ++k) p.corners.push_back({x[k], y[k], z[k]});
    out->push_back(p);
  }
};

struct Mesh {
  std::vector<Point> points;
  std::vector<std::array<int, 3>> triangles;  // degenerate ones (two equal corners) left out
  std::map<std::pair<int, int>, int> directed;  // directed edge -> count

  // Corners nearer than tol are one point (found through a grid of cells of size 10 tol).
  explicit Mesh(const std::vector<Polygon>& polys, double tol = 1e-6) {
    std::map<std::tuple<long, long, long>, std::vector<int>> cells;
    const double cell = 10 * tol;
    auto id = [&](const Point& p) {
      const long c[3] = {std::lround(p[0] / cell), std::lround(p[1] / cell), std::lround(p[2] / cell)};
      for (long i = -1; i <= 1; ++i)
        for (long j = -1; j <= 1; ++j)
          for (long k = -1; k <= 1; ++k) {
            auto it = cells.find({c[0] + i, c[1] + j, c[2] + k});
            if (it == cells.end()) continue;
            for (int q : it->second) {
              const Point& o = points[q];
              if (std::fabs(o[0] - p[0]) < tol && std::fabs(o[1] - p[1]) < tol && std::fabs(o[2] - p[2]) < tol) return q;
            }
          }
      points.push_back(p);
      cells[{c[0], c[1], c[2]}].push_back(int(points.size()) - 1);
      return int(points.size()) - 1;
    };
    for (const Polygon& poly : polys) {
      std::vector<int> ids;
      for (const Point& p : poly.corners) ids.push_back(id(p));
      for (std::size_t k = 1; k + 1 < ids.size(); ++k) {
        const int a = ids[0], b = ids[k], c = ids[k + 1];
        if (a == b || b == c || a == c) continue;
        triangles.push_back({a, b, c});
        ++directed[{a, b}], ++directed[{b, c}], ++directed[{c, a}];
      }
    }
  }
  // Every edge in exactly two triangles, run once in each direction (closed and consistently
  // turned).
  bool closed() const { return boundary_edges() == 0 && !repeated(); }
  // Directed edges run twice the same way: triangles turned against their neighbours.
  bool repeated() const {
    for (const auto& [e, n] : directed)
      if (n != 1) return true;
    return false;
  }
  int boundary_edges() const {
    int n = 0;
    for (const auto& [e, c] : directed)
      if (!directed.count({e.second, e.first})) ++n;
    return n;
  }
  double area() const {
    double s = 0;
    for (const auto& t : triangles) s += norm(normal(t)) / 2;
    return s;
  }
  // Signed volume of the cones from o over every triangle (positive for outward turned ones).
  double volume(const Point& o = {0, 0, 0}) const {
    double s = 0;
    for (const auto& t : triangles) {
      Point a = sub(points[t[0]], o), b = sub(points[t[1]], o), c = sub(points[t[2]], o);
      s += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
    }
    return s / 6;
  }
  Point normal(const std::array<int, 3>& t) const {
    const Point u = sub(points[t[1]], points[t[0]]), v = sub(points[t[2]], points[t[0]]);
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  }
  static Point sub(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
  static double norm(const Point& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
};

}  // namespace plk::test
