// Styled lines of 10^6 points through the pen path: solid, dashed, with software width 10 and
// through 50 shielded rectangles, each to PostScript and to a device without a writer (the pen
// path, clipping, styles and shield test alone). Each iteration is one whole plot.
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

// Picks the one setting that styled() changes before drawing. kSolid matches no branch there, so
// it is the baseline for the other three.
enum Style { kSolid, kDashed, kWide, kShielded };

// Every iteration reuses the record g, and the time includes opening and closing the plot as well
// as drawing the line.
void styled(benchmark::State& state, const char* device, bool null, Style style) {
  Setup& s = setup();
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  for (auto _ : state) {
    plk::metafl(g, device);
    plk::plkini(g);
    // Set after plkini in each pass, so the values hold for the drawing that follows.
    g->nunit = 0;
    g->nfra = 0;  // no region frames
    if (style == kDashed) plk::dash(g);
    if (style == kWide) g->nlinwd = 10;
    // Ten columns by five rows: i = 0 gives (100, 200) and i = 49 gives (2530, 1600).
    if (style == kShielded)
      for (int i = 0; i < 50; ++i) plk::shlrec(g, 100 + 270 * (i % 10), 200 + 350 * (i / 10), 30, 150);
    const int ndev = g->ndev;
    // Switched only once plkini has opened the plot for the real device, so just the drawing runs
    // without a writer.
    if (null) g->ndev = 900;
    plk::strtqq(g, s.x[0], s.y[0]);
    for (int i = 1; i < kPoints; ++i) plk::connqq(g, s.x[i], s.y[i]);
    // Called before ndev is put back, so that ending the line also counts as drawing on the
    // substitute device.
    plk::qqstrk(g);
    // plkfin must see the device that plkini opened.
    g->ndev = ndev;
    // Undoes kWide; the other styles rewrite the same 1.
    g->nlinwd = 1;
    plk::plkfin(g);
    benchmark::DoNotOptimize(g->nplvec);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_Solid_Null(benchmark::State& st) { styled(st, "POST", true, kSolid); }
void BM_Dashed_Null(benchmark::State& st) { styled(st, "POST", true, kDashed); }
void BM_Width10_Null(benchmark::State& st) { styled(st, "POST", true, kWide); }
void BM_Shield50_Null(benchmark::State& st) { styled(st, "POST", true, kShielded); }
void BM_Solid_PostScript(benchmark::State& st) { styled(st, "POST", false, kSolid); }
void BM_Dashed_PostScript(benchmark::State& st) { styled(st, "POST", false, kDashed); }
void BM_Width10_PostScript(benchmark::State& st) { styled(st, "POST", false, kWide); }
void BM_Shield50_PostScript(benchmark::State& st) { styled(st, "POST", false, kShielded); }

BENCHMARK(BM_Solid_Null)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dashed_Null)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Width10_Null)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shield50_Null)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Solid_PostScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dashed_PostScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Width10_PostScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shield50_PostScript)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
