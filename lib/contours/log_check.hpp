// The log-axis check of coordinate arrays of any length (grids of n * m points can exceed the
// int count of jqqlgx): 1 after warning 27 when axis 1 (X) or 2 (Y) is logarithmic and a value
// is not positive.
#pragma once
#include <climits>
#include <cstddef>

#include "curves/curve_services.hpp"

namespace plk::contours {

inline int log_values_refused(G_PLAKOR* g, const real* v, std::size_t n, int axis) {
  while (n > 0) {
    const int part = n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
    if (jqqlgx(g, v, part, axis)) return 1;
    v += part;
    n -= static_cast<std::size_t>(part);
  }
  return 0;
}

}  // namespace plk::contours
