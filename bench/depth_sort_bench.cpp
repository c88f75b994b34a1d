// The depth-sort buffer at 10^5, 10^6 and 4 x 10^6 triangles: storing them with random keys,
// sorting and reading them back farthest first (what dbffin does before it draws), beside
// std::sort of the same keys as the n log n yardstick; the counter "allocs" is the number of
// memory allocations of one pass (the buffer's arrays and arena, never one per polygon). Also
// 10^6 triangles of a sorted scene through tria3d, dbfini and dbffin to a PDF page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench_setup.hpp"
#include "core/gate.hpp"
#include "generated/bodies.hpp"
#include "render3d/depth_sort.hpp"

// Allocations counted through the linker's wrapping of malloc, calloc and realloc (CMake).
namespace {
std::atomic<long> allocations{0};
}
extern "C" {
void* __real_malloc(std::size_t);
void* __real_calloc(std::size_t, std::size_t);
void* __real_realloc(void*, std::size_t);
void* __wrap_malloc(std::size_t n) {
  ++allocations;
  return __real_malloc(n);
}
void* __wrap_calloc(std::size_t n, std::size_t m) {
  ++allocations;
  return __real_calloc(n, m);
}
void* __wrap_realloc(void* p, std::size_t n) {
  ++allocations;
  return __real_realloc(p, n);
}
}

namespace {

struct Scene {
  std::vector<double> keys, x, y;  // three corners per triangle
  explicit Scene(int n) : keys(n), x(3 * std::size_t(n)), y(3 * std::size_t(n)) {
    std::mt19937_64 rng(6212);
    std::uniform_real_distribution<double> u(0, 1), p(0, 2000);
    for (int i = 0; i < n; ++i) {
      keys[i] = u(rng);
      for (int k = 0; k < 3; ++k) x[3 * i + k] = p(rng), y[3 * i + k] = p(rng);
    }
  }
};

void store_sort_read(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Scene s(n);
  G_PLAKOR* g = plk::jqqlev(0, 3, "bench");
  double checksum = 0;
  long allocs = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    int status = 0;
    plk::qqsini(g, 0, 0, &status);
    for (int i = 0; i < n; ++i) plk::qqsput(g, &s.x[3 * i], &s.y[3 * i], 3, s.keys[i], i, 0, &status);
    plk::qqsini(g, 2, 0, &status);
    double xs[plk::kDepthSortPoints], ys[plk::kDepthSortPoints];
    for (int i = 0; i < n; ++i) {
      int c, o, m;
      plk::qqsget(g, xs, ys, i, &c, &o, &m);
      checksum += xs[0];
    }
    allocs = allocations.load() - before;
    plk::qqsini(g, 1, 0, &status);
  }
  benchmark::DoNotOptimize(checksum);
  state.counters["allocs"] = static_cast<double>(allocs);
  state.counters["ns_per_triangle"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void std_sort_keys(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Scene s(n);
  std::vector<int> order(n);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return s.keys[a] < s.keys[b]; });
    benchmark::DoNotOptimize(order.data());
  }
  state.counters["ns_per_triangle"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A whole plot: a 1000 x 500 grid of cells, two triangles each, tilted, through the sort.
void sorted_plot(benchmark::State& state) {
  bench::setup();
  const int m = 1000, k = 500;
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  for (auto _ : state) {
    plk::metafl(g, "PDF");
    plk::setfil(g, "depth_sort.pdf");
    plk::plkini(g);
    g->nunit = 0;  // no protocol
    plk::graf3d(g, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
    plk::shdmod(g, "OFF", "CULL");
    plk::dbfini(g);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < k; ++j) {
        const double x0 = -1 + 2.0 * i / m, x1 = -1 + 2.0 * (i + 1) / m, y0 = -1 + 2.0 * j / k, y1 = -1 + 2.0 * (j + 1) / k;
        const double xs[3] = {x0, x1, x1}, ys[3] = {y0, y0, y1}, xt[3] = {x0, x1, x0}, yt[3] = {y0, y1, y1};
        const double zs[3] = {x0 * y0, x1 * y0, x1 * y1}, zt[3] = {x0 * y0, x1 * y1, x0 * y1};
        plk::setrgb(g, (i % 7) / 7.0, (j % 5) / 5.0, 0.5);
        plk::tria3d(g, xs, ys, zs);
        plk::tria3d(g, xt, yt, zt);
      }
    plk::dbffin(g);
    plk::plkfin(g);
  }
  state.counters["triangles"] = 2.0 * m * k;
}

}  // namespace

BENCHMARK(store_sort_read)->Arg(100000)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond);
BENCHMARK(std_sort_keys)->Arg(100000)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond);
BENCHMARK(sorted_plot)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
