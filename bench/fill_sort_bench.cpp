// The software fill and the public sorts at growing sizes (10^5, 10^6 and 10^7 points), to show
// their n log n growth: a hatched and a solid polygon through areaf on devices without their own
// fill (PostScript hatch, GKSPAK), and sortr2 of random keys, plain and with a third of them NaN.
// At 10^6 keys also sortr1 and sortr2 of keys all equal and of ten distinct keys (many equal keys
// must cost no more than random ones), beside std::sort of the same keys in the same run as the
// n log n yardstick. Each fill iteration is one whole plot.
#include <benchmark/benchmark.h>

#include <algorithm>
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

enum Keys { kRandom, kThirdNaN, kEqual, kTen };
enum Sorter { kSortr1, kSortr2, kStdSort };

void sort(benchmark::State& state, Keys kind, Sorter sorter = kSortr2) {
  const int n = static_cast<int>(state.range(0));
  std::vector<double> kx(static_cast<std::size_t>(n)), ky(static_cast<std::size_t>(n));
  std::mt19937 rng(1);
  for (int i = 0; i < n; ++i) {
    const auto r = rng();
    kx[i] = kind == kThirdNaN && i % 3 == 1 ? std::numeric_limits<double>::quiet_NaN()
            : kind == kEqual                ? 1.0
            : kind == kTen                  ? static_cast<double>(r % 10)
                                            : static_cast<double>(r) / 4096;
    ky[i] = i;
  }
  std::vector<double> x(kx.size()), y(ky.size());
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  for (auto _ : state) {
    state.PauseTiming();
    x = kx;
    y = ky;
    state.ResumeTiming();
    if (sorter == kSortr1)
      plk::sortr1(g, x.data(), n, "A");
    else if (sorter == kSortr2)
      plk::sortr2(g, x.data(), y.data(), n, "A");
    else
      std::sort(x.begin(), x.end());
    benchmark::DoNotOptimize(x.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Areaf_HatchPostScript(benchmark::State& st) { fill(st, "POST", 1); }
void BM_Areaf_SolidGkspak(benchmark::State& st) { fill(st, "GKSP", 16); }
void BM_Sortr2(benchmark::State& st) { sort(st, kRandom); }
void BM_Sortr2_ThirdNaN(benchmark::State& st) { sort(st, kThirdNaN); }
void BM_Sortr2_Equal(benchmark::State& st) { sort(st, kEqual); }
void BM_Sortr2_TenKeys(benchmark::State& st) { sort(st, kTen); }
void BM_Sortr1_Random(benchmark::State& st) { sort(st, kRandom, kSortr1); }
void BM_Sortr1_Equal(benchmark::State& st) { sort(st, kEqual, kSortr1); }
void BM_Sortr1_TenKeys(benchmark::State& st) { sort(st, kTen, kSortr1); }
void BM_StdSort_Random(benchmark::State& st) { sort(st, kRandom, kStdSort); }
void BM_StdSort_TenKeys(benchmark::State& st) { sort(st, kTen, kStdSort); }

BENCHMARK(BM_Areaf_HatchPostScript)->RangeMultiplier(10)->Range(100000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Areaf_SolidGkspak)->RangeMultiplier(10)->Range(100000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr2)->RangeMultiplier(10)->Range(100000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr2_ThirdNaN)->RangeMultiplier(10)->Range(100000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr2_Equal)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr2_TenKeys)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr1_Random)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr1_Equal)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr1_TenKeys)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSort_Random)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSort_TenKeys)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
