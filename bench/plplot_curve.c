/* The benchmark curve drawn with PLplot on a device given by name ("psc", "svg", "pdfcairo"):
   an axis box with ticks and labels, then the curve with plline; "symbols" adds a symbol on
   every 100th point (plpoin), "spline" draws the 10^4-point data. Prints the seconds from plinit
   to plend, the best of the given number of runs.
   Usage: plplot_curve DEVICE FILE solid|symbols|spline [RUNS] */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "curve_data.h"
#include "plplot_page.h"

#define N 1000000
#define NS 10000

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const char* device = argv[1];
  const char* out = argv[2];
  const char* kind = argv[3];
  const int runs = argc > 4 ? atoi(argv[4]) : 5;
  const int n = strcmp(kind, "spline") == 0 ? NS : N;
  PLFLT* x = malloc(N * sizeof *x);
  PLFLT* y = malloc(N * sizeof *y);
  PLFLT* sx = malloc(N / 100 * sizeof *sx);
  PLFLT* sy = malloc(N / 100 * sizeof *sy);
  double best = 1e30;
  if (!x || !y || !sx || !sy) return 1;
  bench_curve(x, y, n);
  for (int i = 0; i < n / 100; ++i) sx[i] = x[100 * i], sy[i] = y[100 * i];
  for (int r = 0; r < runs; ++r) {
    const double t0 = now();
    plplot_page(device, out);
    plvpor(0.08, 0.95, 0.1, 0.92);
    plwind(0, 3000, 0, 2100);
    plbox("bcnst", 500, 0, "bcnstv", 500, 0);
    plline(n, x, y);
    if (strcmp(kind, "symbols") == 0) plpoin(n / 100, sx, sy, 2);
    plend();
    const double t = now() - t0;
    if (t < best) best = t;
  }
  printf("%.6f\n", best);
  free(x);
  free(y);
  free(sx);
  free(sy);
  return 0;
}
