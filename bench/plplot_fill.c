/* The benchmark polygon filled with PLplot's PostScript device "psc" and its hatch pattern 3
   (lines at 45 degrees), the same vertices on a page of the same coordinates. Prints the seconds
   from plinit to plend for each size given (default 10^5, 10^6, 10^7), the best of the given
   number of runs. Usage: plplot_fill OUT.ps RUNS N... */
#include <stdio.h>
#include <stdlib.h>

#include "plplot_page.h"
#include "polygon.h"

static double fill(const char* out, int n, int runs) {
  int* ix = malloc(n * sizeof *ix);
  int* iy = malloc(n * sizeof *iy);
  PLFLT* x = malloc(n * sizeof *x);
  PLFLT* y = malloc(n * sizeof *y);
  double best = 1e30;
  if (!ix || !iy || !x || !y) exit(1);
  bench_polygon(ix, iy, n);
  for (int i = 0; i < n; ++i) {
    x[i] = ix[i];
    y[i] = iy[i];
  }
  for (int r = 0; r < runs; ++r) {
    const double t0 = now();
    plplot_page("psc", out);
    plpsty(3);
    plfill(n, x, y);
    plend();
    const double t = now() - t0;
    if (t < best) best = t;
  }
  free(ix);
  free(iy);
  free(x);
  free(y);
  return best;
}

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "plplot_fill.ps";
  const int runs = argc > 2 ? atoi(argv[2]) : 3;
  static const int sizes[] = {100000, 1000000, 10000000};
  if (argc > 3) {
    for (int i = 3; i < argc; ++i) printf("%d %.6f\n", atoi(argv[i]), fill(out, atoi(argv[i]), runs));
  } else {
    for (int i = 0; i < 3; ++i) printf("%d %.6f\n", sizes[i], fill(out, sizes[i], runs));
  }
  return 0;
}
