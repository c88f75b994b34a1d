// The software fill and the public sort at growing sizes (10^5, 10^6 and 10^7 points), to show
// their n log n growth: a hatched and a solid polygon through areaf on devices without their own
// fill (PostScript hatch, GKSPAK), and sortr2 of random keys, plain and with a third of them NaN.
// Each fill iteration is one whole plot.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "bench_setup.hpp"
#include "core/gate.hpp"
#include "generated/bodies.hpp"
#include "polygon.h"

namespace {

void fill(benchmark::State& state, const char* device, int pattern) {
  bench::setup();
  const int n = static_cast<int>(state.range(0));
  std::vector<int> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  bench_polygon(x.data(), y.data(), n);
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  for (auto _ : state) {
    plk::metafl(g, device);
    plk::plkini(g);
    g->nunit = 0;  // no protocol
    plk::shdpat(g, pattern);
    plk::areaf(g, x.data(), y.data(), n);
    plk::plkfin(g);
    benchmark::DoNotOptimize(g->nplvec);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void sort(benchmark::State& state, bool with_nan) {
  const int n = static_cast<int>(state.range(0));
  std::vector<double> kx(static_cast<std::size_t>(n)), ky(static_cast<std::size_t>(n));
  std::mt19937 rng(1);
  for (int i = 0; i < n; ++i) {
    kx[i] = with_nan && i % 3 == 1 ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(rng()) / 4096;
    ky[i] = i;
  }
  std::vector<double> x(kx.size()), y(ky.size());
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  for (auto _ : state) {
    state.PauseTiming();
    x = kx;
    y = ky;
    state.ResumeTiming();
    plk::sortr2(g, x.data(), y.data(), n, "A");
    benchmark::DoNotOptimize(x.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Areaf_HatchPostScript(benchmark::State& st) { fill(st, "POST", 1); }
void BM_Areaf_SolidGkspak(benchmark::State& st) { fill(st, "GKSP", 16); }
void BM_Sortr2(benchmark::State& st) { sort(st, false); }
void BM_Sortr2_ThirdNaN(benchmark::State& st) { sort(st, true); }

BENCHMARK(BM_Areaf_HatchPostScript)->RangeMultiplier(10)->Range(100000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Areaf_SolidGkspak)->RangeMultiplier(10)->Range(100000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr2)->RangeMultiplier(10)->Range(100000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr2_ThirdNaN)->RangeMultiplier(10)->Range(100000, 10000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
