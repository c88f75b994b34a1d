// Analytic vector fields sampled on a grid for the streamline and convolution tests, and a plot on
// the GKSPAK device to run them in.
#pragma once
#include <cmath>
#include <functional>
#include <vector>

#include "support/gkspak_plot.hpp"

namespace plk::test {

struct GridSample {
  int n = 0, m = 0;
  std::vector<real> x, y, u, v;  // grid lines and components, element (i, j) at i x m + j

  // n x m nodes over [x0, x1] x [y0, y1] (either order) with the field f(x, y) -> (u, v).
  GridSample(int nn, int mm, double x0, double x1, double y0, double y1,
             const std::function<void(double, double, double*, double*)>& f)
      : n(nn), m(mm), x(nn), y(mm), u(static_cast<std::size_t>(nn) * mm), v(u.size()) {
    for (int i = 0; i < n; ++i) x[i] = static_cast<real>(x0 + (x1 - x0) * i / (n - 1));
    for (int j = 0; j < m; ++j) y[j] = static_cast<real>(y0 + (y1 - y0) * j / (m - 1));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < m; ++j) {
        double a, b;
        f(x[i], y[j], &a, &b);
        u[static_cast<std::size_t>(i) * m + j] = static_cast<real>(a);
        v[static_cast<std::size_t>(i) * m + j] = static_cast<real>(b);
      }
  }
};

inline void uniform_field(double, double, double* u, double* v) {
  *u = 1;
  *v = 0.5;
}
inline void rotation_field(double x, double y, double* u, double* v) {
  *u = -y;
  *v = x;
}
inline void saddle_field(double x, double y, double* u, double* v) {
  *u = x;
  *v = -y;
}

}  // namespace plk::test
