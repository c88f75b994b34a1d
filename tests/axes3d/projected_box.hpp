// The outline of a projected box for the tests of the 3-D axes: the convex hull of its corners'
// plot points and how far a point lies inside it.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

namespace plk::test {

struct PagePoint {
  double x, y;
};

// The convex hull (Andrew's monotone chain), counter-clockwise with y taken upward.
inline std::vector<PagePoint> convex_hull(std::vector<PagePoint> pts) {
  std::sort(pts.begin(), pts.end(), [](PagePoint a, PagePoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto turn = [](PagePoint o, PagePoint a, PagePoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<PagePoint> hull;
  for (int pass = 0; pass < 2; ++pass) {
    const std::size_t start = hull.size();
    for (const PagePoint& p : pts) {
      while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
      hull.push_back(p);
    }
    hull.pop_back();
    std::reverse(pts.begin(), pts.end());
  }
  return hull;
}

// The distance of p inside the hull from its nearest edge (negative outside).
inline double depth_inside(const std::vector<PagePoint>& hull, PagePoint p) {
  double d = 1e300;
  for (std::size_t k = 0; k < hull.size(); ++k) {
    const PagePoint a = hull[k], b = hull[(k + 1) % hull.size()];
    d = std::min(d, ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / std::hypot(b.x - a.x, b.y - a.y));
  }
  return d;
}

}  // namespace plk::test
