// The 3-D streamline benchmark: stream3d through K start points of a swirl on a 32^3 grid,
// drawn as 3-D lines into a 1200 x 850 PNG, for each K given (the figures take 500 and
// 1000). Usage: plakor_stream3d_bench RUNS OUTDIR K...; prints "stream3d K POINTS SECONDS" per
// count, the best of RUNS (stream3d alone; the plot and the page written outside the time).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plakor_d.h"
#include "public_bench.hpp"

namespace {

constexpr int kGrid = 32;

// A swirl about the vertical axis with an upward drift that grows with the height.
struct Field3 {
  std::vector<double> g, u, v, w;
  Field3() : g(kGrid), u(std::size_t(kGrid) * kGrid * kGrid), v(u.size()), w(u.size()) {
    for (int i = 0; i < kGrid; ++i) g[i] = -1 + 2.0 * i / (kGrid - 1);
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j)
        for (int k = 0; k < kGrid; ++k) {
          const std::size_t at = (std::size_t(i) * kGrid + j) * kGrid + k;
          u[at] = -g[j], v[at] = g[i], w[at] = 0.2 + 0.3 * g[k] * g[k];
        }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s RUNS OUTDIR K...\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const std::string dir = argv[2];
  const Field3 f;
  for (int a = 3; a < argc; ++a) {
    const int k = std::atoi(argv[a]);
    // Start points on a lattice of the lower half of the box, the same ones for every count.
    std::vector<double> xs(k), ys(k), zs(k);
    for (int i = 0; i < k; ++i) {
      xs[i] = -0.9 + 1.8 * ((i * 37) % 101) / 100.0;
      ys[i] = -0.9 + 1.8 * ((i * 59) % 103) / 102.0;
      zs[i] = -0.95 + 0.9 * ((i * 17) % 97) / 96.0;
    }
    // The points the lines carry, counted once through stmpts3d.
    long points = 0;
    std::vector<double> px(2000), py(2000), pz(2000);
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
      metafl("PNG");
      setfil((dir + "/stream3d_" + std::to_string(k) + ".png").c_str());
      filmod("DELETE");
      scrmod("REVE");
      winsiz(1200, 850);
      plkini();
      errmod("ALL", "OFF");
      axspos(300, 1900);
      axslen(2200, 1700);
      view3d(-5, -8, 6, "ABS");
      graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
      if (r == 0)
        for (int i = 0; i < k; ++i) {
          int n = 0;
          stmpts3d(f.u.data(), f.v.data(), f.w.data(), kGrid, kGrid, kGrid, f.g.data(), f.g.data(), f.g.data(), xs[i],
                   ys[i], zs[i], px.data(), py.data(), pz.data(), 2000, &n);
          points += n;
        }
      const auto t0 = std::chrono::steady_clock::now();
      stream3d(f.u.data(), f.v.data(), f.w.data(), kGrid, kGrid, kGrid, f.g.data(), f.g.data(), f.g.data(), xs.data(),
               ys.data(), zs.data(), k);
      best = std::min(best, bench::seconds_since(t0));
      plkfin();
    }
    std::printf("stream3d %d %ld %.3f\n", k, points, best);
    std::fflush(stdout);
  }
  return 0;
}
