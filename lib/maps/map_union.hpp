// The land and sea unions of shaded maps: rings collected unprojected, up to a number of points
// and rings, then projected, moved by the page origin and filled at once by the ring fill.
#pragma once
#include <cstddef>
#include <vector>

#include "core/gate.hpp"

namespace plk {

struct MapUnion {
  std::size_t max_points, max_rings;
  std::vector<real> x, y;
  std::vector<int> counts;

  // Keeps the ring of n points; false (nothing kept) when it would pass a limit.
  bool add(const real* px, const real* py, int n);
  // Fills the rings (mode 0 inside them, 1 the axis system outside them) with at most maxint
  // crossings on a scan line.
  void fill(G_PLAKOR* g, int mode, int maxint);
};

}  // namespace plk
