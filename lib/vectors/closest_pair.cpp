// Closest pair by divide and conquer. Pairs not above eps (coincident points) do not count, so
// exact duplicates are dropped first: they would keep the strip of the merge step from narrowing.
#include "vectors/closest_pair.hpp"

#include <algorithm>
#include <limits>

namespace plk {

namespace {

double sq(double v) { return v * v; }

// pts[lo, hi) sorted by x on entry, by y on return; best is the smallest d2 > eps so far.
void solve(PairPoint* pts, PairPoint* work, std::size_t lo, std::size_t hi, double eps, double* best) {
  const std::size_t n = hi - lo;
  if (n <= 3) {
    for (std::size_t i = lo; i < hi; ++i)
      for (std::size_t j = i + 1; j < hi; ++j) {
        const double d = sq(pts[i].x - pts[j].x) + sq(pts[i].y - pts[j].y);
        if (d > eps && d < *best) *best = d;
      }
    std::sort(pts + lo, pts + hi, [](const PairPoint& a, const PairPoint& b) { return a.y < b.y; });
    return;
  }
  const std::size_t mid = lo + n / 2;
  const double xm = pts[mid].x;
  solve(pts, work, lo, mid, eps, best);
  solve(pts, work, mid, hi, eps, best);
  std::merge(pts + lo, pts + mid, pts + mid, pts + hi, work + lo,
             [](const PairPoint& a, const PairPoint& b) { return a.y < b.y; });
  std::copy(work + lo, work + hi, pts + lo);
  // The strip around the dividing line, in y order: each point against those above it that are
  // closer in y than the best distance.
  std::size_t m = lo;
  for (std::size_t i = lo; i < hi; ++i)
    if (sq(pts[i].x - xm) < *best) work[m++] = pts[i];
  for (std::size_t i = lo; i < m; ++i)
    for (std::size_t j = i + 1; j < m && sq(work[j].y - work[i].y) < *best; ++j) {
      const double d = sq(work[i].x - work[j].x) + sq(work[i].y - work[j].y);
      if (d > eps && d < *best) *best = d;
    }
}

}  // namespace

bool closest_squared(PairPoint* pts, PairPoint* work, std::size_t n, double eps, double* d2) {
  std::sort(pts, pts + n, [](const PairPoint& a, const PairPoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  n = static_cast<std::size_t>(std::unique(pts, pts + n, [](const PairPoint& a, const PairPoint& b) {
                                 return a.x == b.x && a.y == b.y;
                               }) -
                               pts);
  double best = std::numeric_limits<double>::infinity();
  if (n >= 2) solve(pts, work, 0, n, eps, &best);
  if (!(best < std::numeric_limits<double>::infinity())) return false;
  *d2 = best;
  return true;
}

}  // namespace plk
