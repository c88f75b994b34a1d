// A polyline of 10^6 points through the pen path (strtqq, connqq) to the GKSPAK and PostScript
// writers, and to a device without a writer (the pen path and the dispatch alone). Each
// iteration is one whole plot: plkini, the polyline, plkfin, in a private folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/gate.hpp"
#include "pen/pen_path.hpp"
#include "generated/bodies.hpp"
#include "bench_setup.hpp"

namespace {

using bench::kPoints;
using bench::Setup;
using bench::setup;

// device: a keyword; `null` replaces the device by one without a writer while the points flow.
void polyline(benchmark::State& state, const char* device, bool null) {
  Setup& s = setup();
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  for (auto _ : state) {
    plk::metafl(g, device);
    plk::plkini(g);
    g->nunit = 0;  // no protocol
    const int ndev = g->ndev;
    if (null) g->ndev = 900;
    plk::strtqq(g, s.x[0], s.y[0]);
    for (int i = 1; i < kPoints; ++i) plk::connqq(g, s.x[i], s.y[i]);
    plk::qqstrk(g);
    g->ndev = ndev;
    plk::plkfin(g);
    benchmark::DoNotOptimize(g->nplvec);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_Polyline_Null(benchmark::State& st) { polyline(st, "GKSP", true); }
void BM_Polyline_Gkspak(benchmark::State& st) { polyline(st, "GKSP", false); }
void BM_Polyline_PostScript(benchmark::State& st) { polyline(st, "POST", false); }

BENCHMARK(BM_Polyline_Null)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polyline_Gkspak)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polyline_PostScript)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
