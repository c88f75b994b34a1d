/* The window benchmark's data, shared by the Plakor program and the PLplot program: the
   benchmark polyline (polyline.h) and n small filled quadrilaterals scattered over the A4
   landscape page (2969 x 2099 plot units), turned and sized by a fixed pseudo-random sequence,
   each in one of eight colours. */
#ifndef PLAKOR_BENCH_WINDOW_SHAPES_H
#define PLAKOR_BENCH_WINDOW_SHAPES_H
#include <math.h>

#include "polyline.h"

enum { WINDOW_SEGMENTS = 1000000, WINDOW_POLYGONS = 100000, WINDOW_WIDTH = 853, WINDOW_HEIGHT = 603 };

/* The corners of quadrilateral i in integer plot units, and its colour 0..7. */
static inline int bench_quad(int i, int x[4], int y[4]) {
  unsigned long long s = 0x9E3779B97F4A7C15ull * (unsigned long long)(i + 1);
  s ^= s >> 29;
  s *= 0xBF58476D1CE4E5B9ull;
  s ^= s >> 32;
  const double cx = 60 + (double)(s % 2850), cy = 60 + (double)((s >> 12) % 1980);
  const double r = 20 + (double)((s >> 24) % 40), a = (double)((s >> 32) % 628) / 100;
  for (int k = 0; k < 4; ++k) {
    const double t = a + k * 1.5707963267948966 + (k % 2) * 0.3;
    x[k] = (int)lround(cx + r * cos(t));
    y[k] = (int)lround(cy + r * sin(t));
  }
  return (int)((s >> 40) % 8);
}

#endif
