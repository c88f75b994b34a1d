/* The benchmark polyline drawn with a PLplot device given by name ("svg", "pdfcairo"): the same
   10^6 points on a page of the same coordinates. Prints the seconds from plinit to plend (the
   whole plot, file written and closed), the best of the given number of runs, and the size of
   the file in bytes. Usage: plplot_svg_pdf DEVICE FILE [RUNS] */
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "plplot_page.h"
#include "polyline.h"

#define N 1000000

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const char* device = argv[1];
  const char* out = argv[2];
  const int runs = argc > 3 ? atoi(argv[3]) : 5;
  PLFLT* x = malloc(N * sizeof *x);
  PLFLT* y = malloc(N * sizeof *y);
  double best = 1e30;
  struct stat st;
  if (!x || !y) return 1;
  bench_polyline(x, y, N);
  for (int r = 0; r < runs; ++r) {
    const double t0 = now();
    plplot_page(device, out);
    plline(N, x, y);
    plend();
    const double t = now() - t0;
    if (t < best) best = t;
  }
  printf("%.6f %lld\n", best, stat(out, &st) == 0 ? (long long)st.st_size : -1LL);
  free(x);
  free(y);
  return 0;
}
