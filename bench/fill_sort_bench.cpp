// The software fill and the public sorts at growing sizes (10^5, 10^6 and 10^7 points), to show
// their n log n growth: a hatched and a solid polygon through areaf on devices without their own
// fill (PostScript hatch, GKSPAK), and sortr2 of random keys, plain and with a third of them NaN.
// At 10^6 keys also sortr1 and sortr2 of keys all equal and of ten distinct keys (many equal keys
// must cost no more than random ones), beside std::sort of the same keys in the same run as the
// n log n yardstick. In the adversarial order of the halving gaps (the larger half of the keys at
// the even places), with distinct keys and with each key four times, sortr1, sortr2 and histog
// at 2^16, 2^18 and 2^20 values beside std::sort and std::stable_sort of the same keys
// (bench/adversarial_sort.sh adds numpy's sort). Each fill iteration is one whole plot.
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

enum Keys { kRandom, kThirdNaN, kEqual, kTen, kAdversarial, kAdversarialTied };
enum Sorter { kSortr1, kSortr2, kStdSort, kHistog, kStdStableSortPairs };

// Key i of n in the adversarial order, or that key divided by four (each value four times).
double adversarial_key(int i, int n, bool tied) {
  const double v = i % 2 == 0 ? n / 2 + i / 2 : i / 2;
  return tied ? std::floor(v / 4) : v;
}

void sort(benchmark::State& state, Keys kind, Sorter sorter = kSortr2) {
  const int n = static_cast<int>(state.range(0));
  std::vector<double> kx(static_cast<std::size_t>(n)), ky(static_cast<std::size_t>(n));
  std::mt19937 rng(1);
  for (int i = 0; i < n; ++i) {
    const auto r = rng();
    kx[i] = kind == kThirdNaN && i % 3 == 1 ? std::numeric_limits<double>::quiet_NaN()
            : kind == kEqual                ? 1.0
            : kind == kTen                  ? static_cast<double>(r % 10)
            : kind >= kAdversarial          ? adversarial_key(i, n, kind == kAdversarialTied)
                                            : static_cast<double>(r) / 4096;
    ky[i] = i;
  }
  std::vector<double> x(kx.size()), y(ky.size()), h(kx.size()), counts(kx.size());
  std::vector<std::pair<double, double>> pairs(kx.size());
  int nh = 0;
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  for (auto _ : state) {
    state.PauseTiming();
    x = kx;
    y = ky;
    for (int i = 0; i < n; ++i) pairs[i] = {kx[i], ky[i]};
    state.ResumeTiming();
    if (sorter == kSortr1)
      plk::sortr1(g, x.data(), n, "A");
    else if (sorter == kSortr2)
      plk::sortr2(g, x.data(), y.data(), n, "A");
    else if (sorter == kHistog)
      plk::histog(g, kx.data(), n, h.data(), counts.data(), &nh);
    else if (sorter == kStdStableSortPairs)
      std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    else
      std::sort(x.begin(), x.end());
    benchmark::DoNotOptimize(x.data());
    benchmark::DoNotOptimize(h.data());
    benchmark::DoNotOptimize(pairs.data());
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

void BM_Sortr1_Adversarial(benchmark::State& st) { sort(st, kAdversarial, kSortr1); }
void BM_Sortr2_Adversarial(benchmark::State& st) { sort(st, kAdversarial, kSortr2); }
void BM_Sortr2_AdversarialTied(benchmark::State& st) { sort(st, kAdversarialTied, kSortr2); }
void BM_Histog_Adversarial(benchmark::State& st) { sort(st, kAdversarial, kHistog); }
void BM_Histog_AdversarialTied(benchmark::State& st) { sort(st, kAdversarialTied, kHistog); }
void BM_StdSort_Adversarial(benchmark::State& st) { sort(st, kAdversarial, kStdSort); }
void BM_StdStableSortPairs_Adversarial(benchmark::State& st) { sort(st, kAdversarial, kStdStableSortPairs); }
void BM_StdStableSortPairs_AdversarialTied(benchmark::State& st) { sort(st, kAdversarialTied, kStdStableSortPairs); }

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
BENCHMARK(BM_Sortr1_Adversarial)->RangeMultiplier(4)->Range(1 << 16, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr2_Adversarial)->RangeMultiplier(4)->Range(1 << 16, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr2_AdversarialTied)->RangeMultiplier(4)->Range(1 << 16, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Histog_Adversarial)->RangeMultiplier(4)->Range(1 << 16, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Histog_AdversarialTied)->RangeMultiplier(4)->Range(1 << 16, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSort_Adversarial)->RangeMultiplier(4)->Range(1 << 16, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdStableSortPairs_Adversarial)->RangeMultiplier(4)->Range(1 << 16, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdStableSortPairs_AdversarialTied)->RangeMultiplier(4)->Range(1 << 16, 1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
