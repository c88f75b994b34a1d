/* The benchmark polyline drawn with PLplot's PostScript device "psc": the same 10^6 points on a
   page of the same coordinates. Prints the seconds from plinit to plend (the whole plot, file
   written and closed), the best of the given number of runs (default 5). */
#include <stdio.h>
#include <stdlib.h>

#include "plplot_page.h"
#include "polyline.h"

#define N 1000000

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "plplot_polyline.ps";
  const int runs = argc > 2 ? atoi(argv[2]) : 5;
  PLFLT* x = malloc(N * sizeof *x);
  PLFLT* y = malloc(N * sizeof *y);
  double best = 1e30;
  if (!x || !y) return 1;
  bench_polyline(x, y, N);
  for (int r = 0; r < runs; ++r) {
    const double t0 = now();
    plplot_page("psc", out);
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
