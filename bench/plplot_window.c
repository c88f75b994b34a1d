/* The window benchmark drawn with PLplot on an X11 display (its "xwin" or "xcairo" device, in an
   853 x 603 window, no pause at the end): the 10^6-segment polyline (plline) and 10^5 filled
   quadrilaterals in eight colours (plfill), the data of window_shapes.h on a page of Plakor's
   plot coordinates. Each run is plinit to plend. Prints the best seconds as "lines SECONDS" and
   "polygons SECONDS". Usage: plplot_window DEVICE RUNS */
#include <stdio.h>
#include <stdlib.h>

#include "plplot_page.h"
#include "window_shapes.h"

static void start(const char* device) {
  plsdev(device);
  plspause(0);
  plspage(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, 0, 0);
  plinit();
  pladv(0);
  plvpor(0, 1, 0, 1);
  plwind(0, 2969, 2099, 0);
}

int main(int argc, char** argv) {
  const char* device = argc > 1 ? argv[1] : "xwin";
  const int runs = argc > 2 ? atoi(argv[2]) : 3;
  PLFLT* x = malloc((WINDOW_SEGMENTS + 1) * sizeof *x);
  PLFLT* y = malloc((WINDOW_SEGMENTS + 1) * sizeof *y);
  PLFLT* qx = malloc(4 * WINDOW_POLYGONS * sizeof *qx);
  PLFLT* qy = malloc(4 * WINDOW_POLYGONS * sizeof *qy);
  int* colour = malloc(WINDOW_POLYGONS * sizeof *colour);
  if (!x || !y || !qx || !qy || !colour) return 1;
  for (int i = 0; i <= WINDOW_SEGMENTS; ++i) bench_point(i, WINDOW_SEGMENTS + 1, &x[i], &y[i]);
  for (int i = 0; i < WINDOW_POLYGONS; ++i) {
    int ix[4], iy[4];
    colour[i] = bench_quad(i, ix, iy);
    for (int k = 0; k < 4; ++k) {
      qx[4 * i + k] = ix[k];
      qy[4 * i + k] = iy[k];
    }
  }
  double best_lines = 1e30, best_polygons = 1e30;
  for (int r = 0; r < runs; ++r) {
    double t0 = now();
    start(device);
    plline(WINDOW_SEGMENTS + 1, x, y);
    plend();
    double t = now() - t0;
    if (t < best_lines) best_lines = t;
    t0 = now();
    start(device);
    plpsty(0);
    for (int i = 0; i < WINDOW_POLYGONS; ++i) {
      plcol0(1 + colour[i]);
      plfill(4, &qx[4 * i], &qy[4 * i]);
    }
    plend();
    t = now() - t0;
    if (t < best_polygons) best_polygons = t;
  }
  printf("lines %.6f\npolygons %.6f\n", best_lines, best_polygons);
  free(x);
  free(y);
  free(qx);
  free(qy);
  free(colour);
  return 0;
}
