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
#define NMAX 10000000
#define NS 10000

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const char* device = argv[1];
  const char* out = argv[2];
  const char* kind = argv[3];
  const int runs = argc > 4 ? atoi(argv[4]) : 5;
  const int points = argc > 5 ? atoi(argv[5]) : N;
  const int n = strcmp(kind, "spline") == 0 ? NS : points;
  if (points < 2 || points > NMAX) return 2;
  PLFLT* x = malloc(points * sizeof *x);
  PLFLT* y = malloc(points * sizeof *y);
  PLFLT* sx = malloc((points / 100 + 1) * sizeof *sx);
  PLFLT* sy = malloc((points / 100 + 1) * sizeof *sy);
  double best = 1e30, best_cpu = 0;
  if (!x || !y || !sx || !sy) return 1;
  bench_curve(x, y, n);
  for (int i = 0; i < n / 100; ++i) sx[i] = x[100 * i], sy[i] = y[100 * i];
  for (int r = 0; r < runs; ++r) {
    const double t0 = now(), c0 = cpu_now();
    if (strcmp(device, "pngcairo") == 0) plspage(0, 0, 853, 603, 0, 0);
    plplot_page(device, out);
    plvpor(0.08, 0.95, 0.1, 0.92);
    plwind(0, 3000, 0, 2100);
    plbox("bcnst", 500, 0, "bcnstv", 500, 0);
    plline(n, x, y);
    if (strcmp(kind, "symbols") == 0) plpoin(n / 100, sx, sy, 2);
    plend();
    const double t = now() - t0;
    if (t < best) best = t, best_cpu = cpu_now() - c0;
  }
  if (argc > 5)
    printf("%.6f %.6f\n", best, best_cpu);
  else
    printf("%.6f\n", best);
  free(x);
  free(y);
  free(sx);
  free(sy);
  return 0;
}
