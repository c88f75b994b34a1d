// graf plus curve to GKSPAK, PostScript, SVG and PDF: 10^6 points as a solid line, the same with a
// symbol on every 100th point, and a spline through 10^4 points drawn in 10^4 steps. Each
// iteration is one whole plot (axis system, curve, file written and closed); the counter "bytes"
// is the size of the file the plot left.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <vector>

#include "bench_setup.hpp"
#include "curve_data.h"

namespace {

constexpr int kSplinePoints = 10000;

struct CurveData {
  CurveData() : x(bench::kPoints), y(bench::kPoints), sx(kSplinePoints), sy(kSplinePoints) {
    bench_curve(x.data(), y.data(), bench::kPoints);
    bench_curve(sx.data(), sy.data(), kSplinePoints);
  }
  std::vector<double> x, y, sx, sy;
};

enum Kind { kSolid, kSymbols, kSpline };

void curve_plot(benchmark::State& state, const char* device, Kind kind) {
  bench::setup();
  static const CurveData d;
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  long long bytes = 0;
  for (auto _ : state) {
    plk::metafl(g, device);
    plk::plkini(g);
    g->nunit = 0;  // no protocol
    plk::axspos(g, 0, 2099);
    plk::axslen(g, 2969, 2099);
    plk::graf(g, 0, 3000, 0, 500, 0, 2100, 0, 500);
    if (kind == kSymbols) plk::incmrk(g, 100);
    if (kind == kSpline) {
      plk::polcrv(g, "SPLI");
      plk::splmod(g, 3, kSplinePoints);
      plk::curve(g, d.sx.data(), d.sy.data(), kSplinePoints);
    } else {
      plk::curve(g, d.x.data(), d.y.data(), bench::kPoints);
    }
    plk::endgrf(g);
    plk::plkfin(g);
    struct stat st;
    bytes = stat(g->cfil, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
  }
  state.SetItemsProcessed(state.iterations() * (kind == kSpline ? kSplinePoints : bench::kPoints));
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Curve_Gkspak(benchmark::State& s) { curve_plot(s, "GKSP", kSolid); }
void BM_Curve_PostScript(benchmark::State& s) { curve_plot(s, "POST", kSolid); }
void BM_Curve_Svg(benchmark::State& s) { curve_plot(s, "SVG", kSolid); }
void BM_Curve_Pdf(benchmark::State& s) { curve_plot(s, "PDF", kSolid); }
void BM_Symbols_PostScript(benchmark::State& s) { curve_plot(s, "POST", kSymbols); }
void BM_Symbols_Svg(benchmark::State& s) { curve_plot(s, "SVG", kSymbols); }
void BM_Symbols_Pdf(benchmark::State& s) { curve_plot(s, "PDF", kSymbols); }
void BM_Spline_PostScript(benchmark::State& s) { curve_plot(s, "POST", kSpline); }
void BM_Spline_Svg(benchmark::State& s) { curve_plot(s, "SVG", kSpline); }
void BM_Spline_Pdf(benchmark::State& s) { curve_plot(s, "PDF", kSpline); }

BENCHMARK(BM_Curve_Gkspak)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Curve_PostScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Curve_Svg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Curve_Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Symbols_PostScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Symbols_Svg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Symbols_Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spline_PostScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spline_Svg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spline_Pdf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
