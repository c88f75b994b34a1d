/* The benchmark field of the contour benchmarks: a smooth function on an n x n grid over the
   unit square, and its 20 levels, shared by the Plakor and the PLplot programs. z(i, j) at
   i * n + j (i along x). */
#ifndef CONTOUR_FIELD_H
#define CONTOUR_FIELD_H
#include <math.h>

#define CONTOUR_LEVELS 20

static void contour_field(double* x, double* y, double* z, int n) {
  for (int i = 0; i < n; ++i) x[i] = y[i] = (double)i / (n - 1);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      z[(long)i * n + j] = sin(6.0 * x[i]) * cos(5.0 * y[j]) + x[i] * y[j];
}

static void contour_levels(double* lev) {
  for (int k = 0; k < CONTOUR_LEVELS; ++k) lev[k] = -0.95 + 0.1 * k;
}

#endif
