// Texts through the text layer to PostScript and SVG: N characters (10^3, 10^4, 10^5) in texts
// of 100 characters, one whole plot per iteration. The time per character (items per second)
// stays the same as N grows when nothing in the text path costs more with the amount drawn.
// A second family draws one text whose string is N characters long: the text holds at most 256
// codes, so its cost must not grow with the string either.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_setup.hpp"
#include "core/gate.hpp"
#include "generated/bodies.hpp"
#include "text_sample.h"

namespace {

using bench::setup;

void texts(benchmark::State& state, const char* device) {
  setup();
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  const int n = static_cast<int>(state.range(0));
  char line[kTextSampleLength + 1];
  for (auto _ : state) {
    plk::metafl(g, device);
    plk::plkini(g);
    g->nunit = 0;  // no protocol
    plk::angle(g, 0);
    plk::plkalf(g);
    plk::simplx(g);  // the simplex strokes, as PLplot's default font
    for (int i = 0; i < n / kTextSampleLength; ++i) {
      text_sample(i, line);
      plk::messag(g, line, 100, 100 + (i % 19) * 100);
    }
    plk::plkfin(g);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void long_string(benchmark::State& state) {
  setup();
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  const std::string text(static_cast<std::size_t>(state.range(0)), 'a');
  plk::metafl(g, "POST");
  plk::plkini(g);
  g->nunit = 0;  // the refusal of the too long text is not printed
  for (auto _ : state) benchmark::DoNotOptimize(plk::nlmess(g, text.c_str()));
  plk::plkfin(g);
}

void BM_Text_PostScript(benchmark::State& st) { texts(st, "POST"); }
void BM_Text_Svg(benchmark::State& st) { texts(st, "SVG"); }
void BM_Text_LongString(benchmark::State& st) { long_string(st); }

BENCHMARK(BM_Text_PostScript)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text_Svg)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text_LongString)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
