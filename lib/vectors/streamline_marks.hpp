// Where the arrows of a streamline part stand: the first after half the spacing of arc length,
// each further one after the full spacing and at least a tenth of it from the tip before. Shared
// by the planar lines (plot coordinates) and the 3-D lines (box coordinates).
#pragma once
#include <cmath>

namespace plk {

// point(i, p) gives the D coordinates of point i; mark(from, to) draws an arrow from the reference
// point to the current one (forward parts) or back (backward parts, so that both follow the flow)
// and returns false when it may not stand there: the next point is tried instead.
template <int D, class Point, class Mark>
void place_marks(int from, int n, bool forward, double spacing, Point point, Mark mark) {
  auto dist = [](const double* a, const double* b) {
    if constexpr (D == 2)
      return std::hypot(a[0] - b[0], a[1] - b[1]);
    else
      return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
  };
  double ref[D], cur[D], tip[D] = {};
  point(from, ref);
  double acc = 0, divisor = 2;
  bool drawn = false;
  for (int i = from + 1; i < from + n; ++i) {
    point(i, cur);
    acc += dist(cur, ref);
    if (acc <= spacing / divisor) {
      for (int c = 0; c < D; ++c) ref[c] = cur[c];
      continue;
    }
    if (drawn && dist(cur, tip) < spacing / 10) continue;
    const double* tail = forward ? ref : cur;
    const double* head = forward ? cur : ref;
    if (mark(tail, head)) {
      for (int c = 0; c < D; ++c) tip[c] = head[c];
      drawn = true;
      acc = 0;
      divisor = 1;
    }
    for (int c = 0; c < D; ++c) ref[c] = cur[c];
  }
}

}  // namespace plk
