// The 3-D vector-field benchmark: vecmat3d on an N x N x N grid as lit, smoothly shaded 3-D
// arrows (cone heads) through the z-buffer into a 1200 x 850 PNG, for each size given.
// Usage: plakor_vector3d_bench RUNS OUTDIR N...; prints "vecmat3d N ARROWS SECONDS" per size,
// the best of RUNS (vecmat3d alone, the z-buffer started and the page written outside the time).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plakor_d.h"
#include "public_bench.hpp"

namespace {

// A swirl about the vertical axis with an upward drift, on a grid over -1..1.
struct Field3 {
  std::vector<double> g, u, v, w;
  explicit Field3(int n) : g(n), u(std::size_t(n) * n * n), v(u.size()), w(u.size()) {
    for (int i = 0; i < n; ++i) g[i] = -1 + 2.0 * i / (n - 1);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k) {
          const std::size_t at = (std::size_t(i) * n + j) * n + k;
          u[at] = -g[j], v[at] = g[i], w[at] = 0.3 + 0.2 * g[k];
        }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s RUNS OUTDIR N...\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const std::string dir = argv[2];
  for (int a = 3; a < argc; ++a) {
    const int n = std::atoi(argv[a]);
    const Field3 f(n);
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
      metafl("PNG");
      setfil((dir + "/vecmat3d_" + std::to_string(n) + ".png").c_str());
      filmod("DELETE");
      scrmod("REVE");
      imgfmt("RGB");
      winsiz(1200, 850);
      plkini();
      errmod("ALL", "OFF");
      axspos(300, 1900);
      axslen(2200, 1700);
      view3d(-5, -8, 6, "ABS");
      graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
      zbfini();
      light("ON");
      shdmod("SMOO", "SURF");
      const auto t0 = std::chrono::steady_clock::now();
      vecmat3d(f.u.data(), f.v.data(), f.w.data(), n, n, n, f.g.data(), f.g.data(), f.g.data(), -2);
      best = std::min(best, bench::seconds_since(t0));
      zbffin();
      plkfin();
    }
    std::printf("vecmat3d %d %zu %.3f\n", n, std::size_t(n) * n * n, best);
    std::fflush(stdout);
  }
  return 0;
}
