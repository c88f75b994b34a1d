// The contour benchmark drawn with Plakor to PostScript: contur for each of the 20 levels, and
// conshd with the 20 levels (cell method), on the field of contour_field.h. Usage:
// plakor_contour_bench N RUNS OUTDIR; prints the best seconds of each (plkini to plkfin, file
// written and closed) as "contour SECONDS" and "shades SECONDS".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plakor_d.h"

extern "C" {
#include "contour_field.h"
}

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void start(const std::string& dir, const char* name) {
  metafl("POST");
  setfil((dir + "/" + name).c_str());
  filmod("DELETE");
  plkini();
  errmod("ALL", "OFF");
  graf(0, 1, 0, 0.2, 0, 1, 0, 0.2);
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  const std::string dir = argc > 3 ? argv[3] : ".";
  std::vector<double> x(n), y(n), z(static_cast<std::size_t>(n) * n);
  double lev[CONTOUR_LEVELS];
  contour_field(x.data(), y.data(), z.data(), n);
  contour_levels(lev);
  double best_c = 1e30, best_s = 1e30;
  for (int r = 0; r < runs; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    start(dir, "plakor_contour.ps");
    for (double l : lev) contur(x.data(), n, y.data(), n, z.data(), l);
    endgrf();
    plkfin();
    best_c = std::min(best_c, seconds_since(t0));
    t0 = std::chrono::steady_clock::now();
    start(dir, "plakor_shades.ps");
    conshd(x.data(), n, y.data(), n, z.data(), lev, CONTOUR_LEVELS);
    endgrf();
    plkfin();
    best_s = std::min(best_s, seconds_since(t0));
  }
  std::printf("contour %.6f\nshades %.6f\n", best_c, best_s);
  return 0;
}
