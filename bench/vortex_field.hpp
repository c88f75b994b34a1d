// The field of the vector benchmarks: a vortex pair in a stream over the unit square, sampled at
// n x n nodes (the y index running fastest), as bench/plplot_vectors.c samples it for PLplot.
#pragma once
#include <cstddef>
#include <vector>

namespace bench {

struct VortexField {
  std::vector<double> x, u, v;
  explicit VortexField(int n) : x(n), u(static_cast<std::size_t>(n) * n), v(u.size()) {
    for (int i = 0; i < n; ++i) x[i] = static_cast<double>(i) / (n - 1);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const double ax = x[i] - 0.3, ay = x[j] - 0.5, bx = x[i] - 0.7, by = x[j] - 0.5;
        const double ra = ax * ax + ay * ay + 0.01, rb = bx * bx + by * by + 0.01;
        u[static_cast<std::size_t>(i) * n + j] = -ay / ra + by / rb + 2;
        v[static_cast<std::size_t>(i) * n + j] = ax / ra - bx / rb;
      }
  }
};

}  // namespace bench
