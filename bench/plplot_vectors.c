/* The vector-field benchmark drawn with PLplot's PostScript device "psc": plvect on the vortex
   pair of vector_bench.cpp at N / 2 and N nodes per side, with the fixed scale SCALE (user units
   per field unit, default 0.001; PLplot's automatic scale, 0, searches for minutes at 1000^2).
   Usage: plplot_vectors N RUNS OUTDIR [SCALE]; prints the best seconds (plinit to plend, file
   written and closed) and the processor seconds of that run as "vecmat SIZE SECONDS CPU", the
   lines of plakor_vector_bench that it stands beside. */
#include <plplot.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "plplot_page.h"

int main(int argc, char** argv) {
  const int full = argc > 1 ? atoi(argv[1]) : 1000;
  const int runs = argc > 2 ? atoi(argv[2]) : 3;
  const char* dir = argc > 3 ? argv[3] : ".";
  const double scale = argc > 4 ? atof(argv[4]) : 0.001;
  char path[4096];
  snprintf(path, sizeof path, "%s/plplot_vectors.ps", dir);
  for (int half = 2; half >= 1; --half) {
    const int n = full / half;
    PLFLT **u, **v;
    PLFLT* x = malloc(n * sizeof *x);
    PLcGrid grid;
    double best = 1e30, best_cpu = 0;
    if (!x) return 1;
    plAlloc2dGrid(&u, n, n);
    plAlloc2dGrid(&v, n, n);
    for (int i = 0; i < n; ++i) x[i] = (double)i / (n - 1);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const double ax = x[i] - 0.3, ay = x[j] - 0.5, bx = x[i] - 0.7, by = x[j] - 0.5;
        const double ra = ax * ax + ay * ay + 0.01, rb = bx * bx + by * by + 0.01;
        u[i][j] = -ay / ra + by / rb + 2;
        v[i][j] = ax / ra - bx / rb;
      }
    grid.xg = x, grid.yg = x, grid.nx = n, grid.ny = n;
    for (int r = 0; r < runs; ++r) {
      const double t0 = now(), c0 = cpu_now();
      plplot_unit_box("psc", path);
      plvect((PLFLT_MATRIX)u, (PLFLT_MATRIX)v, n, n, scale, pltr1, &grid);
      plend();
      const double t = now() - t0;
      if (t < best) best = t, best_cpu = cpu_now() - c0;
    }
    printf("vecmat %d %.6f %.6f\n", n, best, best_cpu);
    plFree2dGrid(u, n, n);
    plFree2dGrid(v, n, n);
    free(x);
  }
  return 0;
}
