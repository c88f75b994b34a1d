// The benchmark polyline (10^6 points through the pen path) to the SVG writer and the PDF writer
// with and without compression. Each iteration is one whole plot in a private folder; the
// counter "bytes" is the size of the file the plot left.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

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

void polyline(benchmark::State& state, const char* device, bool compress) {
  Setup& s = setup();
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  long long bytes = 0;
  for (auto _ : state) {
    plk::metafl(g, device);
    plk::pdfmod(g, compress ? "ON" : "OFF", "COMP");
    plk::plkini(g);
    g->nunit = 0;  // no protocol
    plk::strtqq(g, s.x[0], s.y[0]);
    for (int i = 1; i < kPoints; ++i) plk::connqq(g, s.x[i], s.y[i]);
    plk::plkfin(g);
    struct stat st;
    bytes = stat(g->cfil, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Polyline_Svg(benchmark::State& st) { polyline(st, "SVG", true); }
void BM_Polyline_PdfCompressed(benchmark::State& st) { polyline(st, "PDF", true); }
void BM_Polyline_PdfUncompressed(benchmark::State& st) { polyline(st, "PDF", false); }

BENCHMARK(BM_Polyline_Svg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polyline_PdfCompressed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polyline_PdfUncompressed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
