// The public sorts at 10^6 values: random keys, all keys equal and ten distinct keys, sortr1 and
// sortr2 (whose second array shows the order of equal keys), beside std::sort of the same keys
// in the same run as the n log n yardstick. Many equal keys must cost no more than random ones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/gate.hpp"
#include "generated/bodies.hpp"

namespace {

enum Keys { kRandom, kEqual, kTen };

std::vector<double> keys(int n, Keys kind) {
  std::vector<double> k(static_cast<std::size_t>(n));
  std::mt19937 rng(1);
  for (int i = 0; i < n; ++i)
    k[i] = kind == kRandom ? static_cast<double>(rng()) / 4096 : kind == kEqual ? 1.0 : static_cast<double>(rng() % 10);
  return k;
}

template <int kWhich>  // 1 sortr1, 2 sortr2, 0 std::sort
void sort(benchmark::State& state, Keys kind) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> kx = keys(n, kind);
  std::vector<double> ky(kx.size());
  for (int i = 0; i < n; ++i) ky[i] = i;
  std::vector<double> x(kx.size()), y(ky.size());
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  for (auto _ : state) {
    state.PauseTiming();
    x = kx;
    y = ky;
    state.ResumeTiming();
    if constexpr (kWhich == 1) plk::sortr1(g, x.data(), n, "A");
    if constexpr (kWhich == 2) plk::sortr2(g, x.data(), y.data(), n, "A");
    if constexpr (kWhich == 0) std::sort(x.begin(), x.end());
    benchmark::DoNotOptimize(x.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Sortr1_Random(benchmark::State& st) { sort<1>(st, kRandom); }
void BM_Sortr1_Equal(benchmark::State& st) { sort<1>(st, kEqual); }
void BM_Sortr1_TenKeys(benchmark::State& st) { sort<1>(st, kTen); }
void BM_Sortr2_Random(benchmark::State& st) { sort<2>(st, kRandom); }
void BM_Sortr2_Equal(benchmark::State& st) { sort<2>(st, kEqual); }
void BM_Sortr2_TenKeys(benchmark::State& st) { sort<2>(st, kTen); }
void BM_StdSort_Random(benchmark::State& st) { sort<0>(st, kRandom); }
void BM_StdSort_TenKeys(benchmark::State& st) { sort<0>(st, kTen); }

}  // namespace

BENCHMARK(BM_Sortr1_Random)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr1_Equal)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr1_TenKeys)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr2_Random)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr2_Equal)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sortr2_TenKeys)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSort_Random)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSort_TenKeys)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
