// The smallest squared distance above a threshold between two of n points, found by divide and
// conquer over the points sorted by x (O(n log n)); the same minimum as comparing every pair.
#pragma once
#include <cstddef>

namespace plk {

struct PairPoint {
  double x, y;
};

// The smallest squared distance d2 > eps between two of the n points, which the call reorders;
// work has room for n points. False when no pair lies further apart than eps.
bool closest_squared(PairPoint* pts, PairPoint* work, std::size_t n, double eps, double* d2);

}  // namespace plk
