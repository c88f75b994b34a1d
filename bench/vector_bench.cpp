// The vector-field benchmark: vecmat on an N x N field (at the fixed scale of the peer's program)
// and stream with automatic seeding on an M x M field, both to PostScript, and licpts on a T x T
// texture, each at half and at full size.
// Usage: plakor_vector_bench N M T RUNS OUTDIR; prints the best seconds of each (plkini to
// plkfin, file written and closed; licpts alone) as "NAME SIZE SECONDS".
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "plakor_d.h"
#include "public_bench.hpp"
#include "vortex_field.hpp"

namespace {

using bench::seconds_since;
using bench::start_postscript;

using Field = bench::VortexField;

template <class F>
double best_of(int runs, F f) {
  double best = 1e30;
  for (int r = 0; r < runs; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, seconds_since(t0));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int nv = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int ns = argc > 2 ? std::atoi(argv[2]) : 512;
  const int nt = argc > 3 ? std::atoi(argv[3]) : 1024;
  const int runs = argc > 4 ? std::atoi(argv[4]) : 3;
  const std::string dir = argc > 5 ? argv[5] : ".";
  for (const int half : {2, 1}) {
    const int n = nv / half;
    const Field f(n);
    std::printf("vecmat %d %.6f\n", n, best_of(runs, [&] {
                  start_postscript(dir, "plakor_vecmat.ps");
                  vecopt(0.001, "SCAL");  // the peer's fixed scale
                  vecmat(f.u.data(), f.v.data(), n, n, f.x.data(), f.x.data(), 1201);
                  endgrf();
                  plkfin();
                }));
  }
  for (const int half : {2, 1}) {
    const int n = ns / half;
    const Field f(n);
    std::printf("stream %d %.6f\n", n, best_of(runs, [&] {
                  start_postscript(dir, "plakor_stream.ps");
                  stmmod("ON", "ARROWS");
                  stream(f.u.data(), f.v.data(), n, n, f.x.data(), f.x.data(), nullptr, nullptr, 0);
                  endgrf();
                  plkfin();
                }));
  }
  for (const int half : {2, 1}) {
    const int n = nt / half;
    const Field f(n);
    std::vector<int> texture(f.u.size()), hits(f.u.size());
    std::vector<double> w(f.u.size());
    std::mt19937 rng(5);
    for (int& t : texture) t = static_cast<int>(rng() % 256);
    metafl("POST");
    setfil((dir + "/plakor_lic.ps").c_str());
    filmod("DELETE");
    plkini();
    std::printf("licpts %d %.6f\n", n, best_of(runs, [&] {
                  licpts(f.u.data(), f.v.data(), n, n, texture.data(), hits.data(), w.data());
                }));
    plkfin();
  }
  return 0;
}
