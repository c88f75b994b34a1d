/* The surface of surface_field.h drawn with PLplot's plsurf3d (shaded with a colour map, no
   mesh) to "pngcairo" at 2000 x 2000 pixels. Usage: plplot_surface N RUNS OUT.png; prints the
   best seconds from plinit to plend as "surface SECONDS". */
#include <plplot.h>
#include <stdio.h>
#include <stdlib.h>

#include "plplot_page.h"
#include "surface_field.h"

int main(int argc, char** argv) {
  const int n = argc > 1 ? atoi(argv[1]) : 700;
  const int runs = argc > 2 ? atoi(argv[2]) : 3;
  const char* out = argc > 3 ? argv[3] : "plplot_surface.png";
  const int m = n + 1;
  PLFLT* x = malloc(m * sizeof *x);
  PLFLT* y = malloc(m * sizeof *y);
  PLFLT* z = malloc((size_t)m * m * sizeof *z);
  PLFLT** zz = malloc(m * sizeof *zz);
  if (!x || !y || !z || !zz) return 1;
  surface_field(x, y, z, m);
  for (int i = 0; i < m; ++i) zz[i] = z + (size_t)i * m;
  double best = 1e30;
  for (int r = 0; r < runs; ++r) {
    const double t0 = now();
    plsdev("pngcairo");
    plsfnam(out);
    plspage(0, 0, 2000, 2000, 0, 0);
    plinit();
    pladv(0);
    plvpor(0.05, 0.95, 0.05, 0.95);
    plwind(-1.2, 1.2, -1.2, 1.2);
    plw3d(1, 1, 1, -1, 1, -1, 1, -1, 1, 40, 30);
    plsurf3d(x, y, (const PLFLT* const*)zz, m, m, MAG_COLOR, NULL, 0);
    plend();
    const double t = now() - t0;
    if (t < best) best = t;
  }
  printf("surface %.6f\n", best);
  return 0;
}
