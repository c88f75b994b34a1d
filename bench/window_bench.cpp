// The window benchmark drawn with Plakor into an X11 window (the display of DISPLAY, Xvfb in
// bench/plplot_window.sh): the 10^6-segment polyline (xmove, xdraw) and 10^5 filled
// quadrilaterals in eight colours (areaf). Each run is a whole plot in an 853 x 603 window,
// plkini to plkfin (NOHO: the window closes, and the display with it, once the server has drawn
// everything). Usage: plakor_window_bench RUNS; prints the best seconds as "lines SECONDS" and
// "polygons SECONDS".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "plakor_d.h"
#include "public_bench.hpp"

extern "C" {
#include "window_shapes.h"
}

namespace {

using bench::seconds_since;

void start_window() {
  metafl("XWIN");
  setpag("DA4L");
  winsiz(WINDOW_WIDTH, WINDOW_HEIGHT);
  plkini();
  winmod("NOHO");  // after plkini, which starts every plot from the default mode
  errmod("PROTOCOL", "OFF");
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  std::vector<double> x(WINDOW_SEGMENTS + 1), y(WINDOW_SEGMENTS + 1);
  bench_polyline(x.data(), y.data(), WINDOW_SEGMENTS + 1);
  std::vector<int> qx(4 * WINDOW_POLYGONS), qy(4 * WINDOW_POLYGONS), colour(WINDOW_POLYGONS);
  for (int i = 0; i < WINDOW_POLYGONS; ++i) colour[i] = bench_quad(i, &qx[4 * i], &qy[4 * i]);
  static const char* const kColours[8] = {"RED", "GREEN", "BLUE", "YELLOW", "CYAN", "ORANGE", "MAGENTA", "WHITE"};
  double best_lines = 1e30, best_polygons = 1e30;
  for (int r = 0; r < runs; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    start_window();
    xmove(x[0], y[0]);
    for (int i = 1; i <= WINDOW_SEGMENTS; ++i) xdraw(x[i], y[i]);
    plkfin();
    best_lines = std::min(best_lines, seconds_since(t0));
    t0 = std::chrono::steady_clock::now();
    start_window();
    shdpat(16);
    for (int i = 0; i < WINDOW_POLYGONS; ++i) {
      color(kColours[colour[i]]);
      areaf(&qx[4 * i], &qy[4 * i], 4);
    }
    plkfin();
    best_polygons = std::min(best_polygons, seconds_since(t0));
  }
  std::printf("lines %.6f\npolygons %.6f\n", best_lines, best_polygons);
  return 0;
}
