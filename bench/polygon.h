/* The benchmark polygon, shared by the Plakor benchmark and the PLplot program: n vertices of a
   toothed wheel (40 teeth) in integer page coordinates on the A4 landscape page, in the order a
   caller would give them, so that their y values come in no sorted order. */
#ifndef PLAKOR_BENCH_POLYGON_H
#define PLAKOR_BENCH_POLYGON_H
#include <math.h>

static void bench_polygon(int* x, int* y, int n) {
  for (int i = 0; i < n; ++i) {
    const double a = 2 * 3.141592653589793 * i / n;
    const double r = (long long)i * 80 / n % 2 ? 900 : 780;
    x[i] = (int)lround(1485 + r * cos(a));
    y[i] = (int)lround(1050 + r * sin(a));
  }
}

#endif
