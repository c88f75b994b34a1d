/* The benchmark polyline drawn with a PLplot device, the PostScript device "psc" unless another is
   named ("pngcairo": a PNG of 853 x 603 pixels, Plakor's default raster size): the same 10^6
   points on a page of the same coordinates. Prints the seconds from plinit to plend (the whole
   plot, file written and closed), the best of the given number of runs (default 5).
   Usage: plplot_polyline [OUT [RUNS [DEVICE]]] */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "plplot_page.h"
#include "polyline.h"

#define N 1000000

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "plplot_polyline.ps";
  const int runs = argc > 2 ? atoi(argv[2]) : 5;
  const char* device = argc > 3 ? argv[3] : "psc";
  const int raster = strcmp(device, "pngcairo") == 0;
  PLFLT* x = malloc(N * sizeof *x);
  PLFLT* y = malloc(N * sizeof *y);
  double best = 1e30;
  if (!x || !y) return 1;
  bench_polyline(x, y, N);
  for (int r = 0; r < runs; ++r) {
    const double t0 = now();
    if (raster) plspage(0, 0, 853, 603, 0, 0);
    plplot_page(device, out);
    plline(N, x, y);
    plend();
    const double t = now() - t0;
    if (t < best) best = t;
  }
  printf("%.6f\n", best);
  free(x);
  free(y);
  return 0;
}
