// The drawn segments of a GKSPAK trace: each draw with the point before it.
#pragma once
#include <cmath>
#include <vector>

#include "support/gkspak_trace.hpp"

namespace plk::test {

struct Seg {
  double x1, y1, x2, y2;
  bool vertical() const { return std::fabs(x1 - x2) < 0.6; }
  bool horizontal() const { return std::fabs(y1 - y2) < 0.6; }
  double length() const { return std::hypot(x2 - x1, y2 - y1); }
};

inline std::vector<Seg> segments(const std::vector<TraceEvent>& ev) {
  std::vector<Seg> out;
  for (std::size_t i = 1; i < ev.size(); ++i)
    if (ev[i].kind == TraceEvent::kDraw) out.push_back({ev[i - 1].x, ev[i - 1].y, ev[i].x, ev[i].y});
  return out;
}

}  // namespace plk::test
