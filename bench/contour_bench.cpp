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
#include "public_bench.hpp"

extern "C" {
#include "contour_field.h"
}

namespace {

using bench::seconds_since;
using bench::start_postscript;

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
    start_postscript(dir, "plakor_contour.ps");
    for (double l : lev) contur(x.data(), n, y.data(), n, z.data(), l);
    endgrf();
    plkfin();
    best_c = std::min(best_c, seconds_since(t0));
    t0 = std::chrono::steady_clock::now();
    start_postscript(dir, "plakor_shades.ps");
    conshd(x.data(), n, y.data(), n, z.data(), lev, CONTOUR_LEVELS);
    endgrf();
    plkfin();
    best_s = std::min(best_s, seconds_since(t0));
  }
  std::printf("contour %.6f\nshades %.6f\n", best_c, best_s);
  return 0;
}
