/* The surface of the z-buffer benchmark, shared by the Plakor and the PLplot program: n x n
   points over -1..1 in x and y (x[i], y[j]; z[i * n + j]), a few waves in -1..1. */
#ifndef PLAKOR_BENCH_SURFACE_FIELD_H
#define PLAKOR_BENCH_SURFACE_FIELD_H
#include <math.h>

static void surface_field(double* x, double* y, double* z, int n) {
  for (int i = 0; i < n; ++i) {
    x[i] = -1 + 2.0 * i / (n - 1);
    y[i] = x[i];
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      z[i * n + j] = 0.6 * sin(3 * x[i]) * cos(2 * y[j]) + 0.4 * cos(5 * hypot(x[i], y[j]));
}

#endif
