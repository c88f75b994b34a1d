/* The contour benchmark drawn with PLplot's PostScript device "psc": plcont with the 20 levels
   and plshades with the 21 bands between them, on the field of contour_field.h. Usage:
   plplot_contours N RUNS OUTDIR; prints the best seconds of each (plinit to plend, file written
   and closed) as "contour SECONDS" and "shades SECONDS". */
#include <plplot.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "contour_field.h"
#include "plplot_page.h"

static void start(const char* dir, const char* name) {
  char path[4096];
  snprintf(path, sizeof path, "%s/%s", dir, name);
  plplot_unit_box("psc", path);
}

int main(int argc, char** argv) {
  const int n = argc > 1 ? atoi(argv[1]) : 1000;
  const int runs = argc > 2 ? atoi(argv[2]) : 3;
  const char* dir = argc > 3 ? argv[3] : ".";
  double *x = malloc(n * sizeof *x), *y = malloc(n * sizeof *y), *z = malloc((size_t)n * n * sizeof *z);
  PLFLT** zz;
  double lev[CONTOUR_LEVELS], edges[CONTOUR_LEVELS + 2];
  PLcGrid grid;
  double best_c = 1e30, best_s = 1e30;
  if (!x || !y || !z) return 1;
  contour_field(x, y, z, n);
  contour_levels(lev);
  plAlloc2dGrid(&zz, n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) zz[i][j] = z[(long)i * n + j];
  grid.xg = x, grid.yg = y, grid.nx = n, grid.ny = n;
  edges[0] = -10;
  for (int k = 0; k < CONTOUR_LEVELS; ++k) edges[k + 1] = lev[k];
  edges[CONTOUR_LEVELS + 1] = 10;
  for (int r = 0; r < runs; ++r) {
    double t0 = now();
    start(dir, "plplot_contour.ps");
    plcont((PLFLT_MATRIX)zz, n, n, 1, n, 1, n, lev, CONTOUR_LEVELS, pltr1, &grid);
    plend();
    double t = now() - t0;
    if (t < best_c) best_c = t;
    t0 = now();
    start(dir, "plplot_shades.ps");
    plshades((PLFLT_MATRIX)zz, n, n, NULL, 0, 1, 0, 1, edges, CONTOUR_LEVELS + 2, 0, 0, 0, plfill, 1, pltr1,
             &grid);
    plend();
    t = now() - t0;
    if (t < best_s) best_s = t;
  }
  printf("contour %.6f\nshades %.6f\n", best_c, best_s);
  plFree2dGrid(zz, n, n);
  free(x), free(y), free(z);
  return 0;
}
