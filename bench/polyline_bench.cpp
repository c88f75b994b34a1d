// A polyline of 10^6 points through the pen path (strtqq, connqq) to the GKSPAK and PostScript
// writers, and to a device without a writer (the pen path and the dispatch alone). Each
// iteration is one whole plot: plkini, the polyline, plkfin, in a private folder; the counter
// "bytes" is the size of the file the plot left. The "File" benchmarks write the bytes of a
// writer's file again, in blocks of the plot files' line block, to a new file: what writing that
// many bytes costs alone, the floor under the writer.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/gate.hpp"
#include "devices/line_buffer.hpp"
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
  long long bytes = 0;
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
    struct stat st;
    bytes = stat(g->cfil, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The file that one plot on the device leaves, written again in blocks of the plot files' line
// block (kLineBlock), the last copy removed first as the plots remove theirs.
void file_alone(benchmark::State& state, const char* device) {
  setup();
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  plk::metafl(g, device);
  plk::plkini(g);
  g->nunit = 0;
  const Setup& s = setup();
  plk::strtqq(g, s.x[0], s.y[0]);
  for (int i = 1; i < kPoints; ++i) plk::connqq(g, s.x[i], s.y[i]);
  plk::plkfin(g);
  std::string bytes;
  if (std::FILE* f = std::fopen(g->cfil, "rb")) {
    char buf[1 << 16];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    std::fclose(f);
  }
  std::remove(g->cfil);
  for (auto _ : state) {
    std::remove("copy");
    std::FILE* f = std::fopen("copy", "wb");
    if (!f) std::abort();
    constexpr std::size_t kBlock = plk::kLineBlock;
    for (std::size_t at = 0; at < bytes.size(); at += kBlock)
      std::fwrite(bytes.data() + at, 1, std::min(kBlock, bytes.size() - at), f);
    std::fclose(f);
  }
  std::remove("copy");
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_Polyline_Null(benchmark::State& st) { polyline(st, "GKSP", true); }
void BM_Polyline_Gkspak(benchmark::State& st) { polyline(st, "GKSP", false); }
void BM_Polyline_PostScript(benchmark::State& st) { polyline(st, "POST", false); }

void BM_Polyline_GkspakFile(benchmark::State& st) { file_alone(st, "GKSP"); }
void BM_Polyline_PostScriptFile(benchmark::State& st) { file_alone(st, "POST"); }

BENCHMARK(BM_Polyline_Null)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polyline_Gkspak)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polyline_PostScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polyline_GkspakFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polyline_PostScriptFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
