// The benchmark polyline of 10^6 points drawn into the memory image and written as a PNG of the
// default page size (853 x 603 pixels): an index image (the default) and an RGBA image. Each
// iteration is one whole plot: plkini, the polyline through the pen path, plkfin with the file.
#include <benchmark/benchmark.h>

#include "bench_setup.hpp"
#include "core/gate.hpp"
#include "generated/bodies.hpp"
#include "pen/pen_path.hpp"

namespace {

using bench::kPoints;

void png(benchmark::State& state, int format) {
  bench::Setup& s = bench::setup();
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  for (auto _ : state) {
    g->imagfm = format;
    plk::metafl(g, "PNG");
    plk::plkini(g);
    g->nunit = 0;  // no protocol
    plk::strtqq(g, s.x[0], s.y[0]);
    for (int i = 1; i < kPoints; ++i) plk::connqq(g, s.x[i], s.y[i]);
    plk::plkfin(g);
    benchmark::DoNotOptimize(g->nplvec);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_Polyline_Png(benchmark::State& st) { png(st, 0); }
void BM_Polyline_PngRgb(benchmark::State& st) { png(st, 1); }

BENCHMARK(BM_Polyline_Png)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polyline_PngRgb)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
