/* The benchmark polyline, shared by the Plakor benchmark and the PLplot program: n points of a
   wave that crosses the A4 landscape page (2969 x 2099 plot units) back and forth. */
#ifndef PLAKOR_BENCH_POLYLINE_H
#define PLAKOR_BENCH_POLYLINE_H
#include <math.h>

static void bench_polyline(double* x, double* y, int n) {
  for (int i = 0; i < n; ++i) {
    const double t = (double)i / n;
    x[i] = 100 + 2769 * fabs(fmod(40 * t, 2.0) - 1);
    y[i] = 1050 + 900 * sin(2 * 3.141592653589793 * 97 * t);
  }
}

#endif
