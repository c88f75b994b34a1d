/* The pictures of the PNG size comparison, written with Plakor's C interface into OUTDIR: the
   benchmark polyline (10^6 points, bench/polyline.h) at the default window (853 x 603) and at
   3412 x 2412, and the shaded contours of the contour benchmark (20 levels, 300 x 300 grid) at
   both sizes, each as an index and as an RGB image ("poly-853-IND.png" ...).
   Usage: png_pictures OUTDIR */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "contour_field.h"
#include "plakor_d.h"
#include "polyline.h"

static void start(const char* dir, const char* what, int w, int h, const char* format) {
  char name[4096];
  snprintf(name, sizeof name, "%s/%s-%d-%s.png", dir, what, w, format);
  metafl("PNG");
  setfil(name);
  filmod("DELETE");
  winsiz(w, h);
  imgfmt(format);
  plkini();
  errmod("ALL", "OFF");
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int n = 1000000, grid = 300;
  double* x = malloc(grid * sizeof *x);
  double* y = malloc(grid * sizeof *y);
  double* z = malloc((size_t)grid * grid * sizeof *z);
  double lev[CONTOUR_LEVELS];
  if (!x || !y || !z) return 1;
  contour_field(x, y, z, grid);
  contour_levels(lev);
  plklog("none");
  static const int sizes[2][2] = {{853, 603}, {3412, 2412}};
  for (int s = 0; s < 2; ++s)
    for (int f = 0; f < 2; ++f) {
      const char* format = f ? "RGB" : "IND";
      start(argv[1], "poly", sizes[s][0], sizes[s][1], format);
      double px, py;
      bench_point(0, n, &px, &py);
      strtpt(px, py);
      for (int i = 1; i < n; ++i) {
        bench_point(i, n, &px, &py);
        connpt(px, py);
      }
      plkfin();
      start(argv[1], "shades", sizes[s][0], sizes[s][1], format);
      graf(0, 1, 0, 0.2, 0, 1, 0, 0.2);
      conshd(x, grid, y, grid, z, lev, CONTOUR_LEVELS);
      endgrf();
      plkfin();
    }
  free(x);
  free(y);
  free(z);
  return 0;
}
