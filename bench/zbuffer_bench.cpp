// The z-buffer benchmark: a shaded surface of N x N cells drawn through the z-buffer into a
// 2000 x 2000 memory image and written as PNG, once as triangles with a colour per corner
// (zbftri, two a cell) and once as the grid of surshd in smooth shading (its colours from the
// colour scale). Usage: plakor_zbuffer_bench N RUNS OUTDIR; prints the best seconds (plkini to
// plkfin, file written) as "zbuffer SECONDS" and "surshd SECONDS", and the triangles as
// "triangles COUNT".
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plakor_d.h"
#include "public_bench.hpp"

extern "C" {
#include "surface_field.h"
}

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 700;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  const std::string dir = argc > 3 ? argv[3] : ".";
  std::vector<double> x(n + 1), y(n + 1), z(static_cast<std::size_t>(n + 1) * (n + 1));
  surface_field(x.data(), y.data(), z.data(), n + 1);
  std::vector<int> colour(z.size());
  for (std::size_t k = 0; k < z.size(); ++k) {
    const double t = (z[k] + 1) / 2;  // the field lies in -1..1
    colour[k] = intrgb(t, 0.3 + 0.4 * t, 1 - t);
  }
  // One plot of the box; draw() inside it; the best time of the runs.
  const auto timed = [&](const char* file, auto&& draw) {
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
      const auto t0 = std::chrono::steady_clock::now();
      metafl("PNG");
      setfil((dir + "/" + file).c_str());
      filmod("DELETE");
      imgfmt("RGB");
      winsiz(2000, 2000);
      page(2000, 2000);
      plkini();
      errmod("ALL", "OFF");
      axspos(100, 1900);
      axslen(1800, 1800);
      graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
      draw();
      plkfin();
      best = std::min(best, bench::seconds_since(t0));
    }
    return best;
  };
  const double triangles = timed("plakor_zbuffer.png", [&] {
    zbfini();
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const std::size_t a = static_cast<std::size_t>(i) * (n + 1) + j, b = a + 1, c = a + n + 1, d = c + 1;
        const double tx1[3] = {x[i], x[i + 1], x[i + 1]}, ty1[3] = {y[j], y[j], y[j + 1]};
        const double tz1[3] = {z[a], z[c], z[d]};
        const int tc1[3] = {colour[a], colour[c], colour[d]};
        zbftri(tx1, ty1, tz1, tc1);
        const double tx2[3] = {x[i], x[i + 1], x[i]}, ty2[3] = {y[j], y[j + 1], y[j + 1]};
        const double tz2[3] = {z[a], z[d], z[b]};
        const int tc2[3] = {colour[a], colour[d], colour[b]};
        zbftri(tx2, ty2, tz2, tc2);
      }
    zbffin();
  });
  const double grid = timed("plakor_surshd.png", [&] {
    shdmod("SMOOTH", "SURF");
    surshd(x.data(), n + 1, y.data(), n + 1, z.data());
  });
  std::printf("zbuffer %.6f\nsurshd %.6f\ntriangles %ld\n", triangles, grid, 2L * n * n);
  return 0;
}
