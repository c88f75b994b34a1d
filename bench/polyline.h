/* The benchmark polyline, shared by the Plakor benchmark and the PLplot program: n points of a
   wave that crosses the A4 landscape page (2969 x 2099 plot units) back and forth. */
#ifndef PLAKOR_BENCH_POLYLINE_H
#define PLAKOR_BENCH_POLYLINE_H
#include <math.h>

/* Point i of n. */
static inline void bench_point(long long i, long long n, double* x, double* y) {
  const double t = (double)i / n;
  *x = 100 + 2769 * fabs(fmod(40 * t, 2.0) - 1);
  *y = 1050 + 900 * sin(2 * 3.141592653589793 * 97 * t);
}

static inline void bench_polyline(double* x, double* y, int n) {
  for (int i = 0; i < n; ++i) bench_point(i, n, &x[i], &y[i]);
}

#endif
