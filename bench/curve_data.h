/* The benchmark curve, shared by the Plakor benchmark and the PLplot program: n points of a wave
   whose x rises across the axis system (0..3000 by 0..2100 user units) while y swings 97 times
   up and down, so that every mode (splines too) takes the same data. */
#ifndef PLAKOR_BENCH_CURVE_DATA_H
#define PLAKOR_BENCH_CURVE_DATA_H
#include <math.h>

static inline void bench_curve(double* x, double* y, int n) {
  for (int i = 0; i < n; ++i) {
    const double t = (double)i / (n - 1);
    x[i] = 100 + 2800 * t;
    y[i] = 1050 + 900 * sin(2 * 3.141592653589793 * 97 * t);
  }
}

#endif
