// The benchmark polyline of 10^6 points drawn into the memory image and written as a PNG of the
// default page size (853 x 603 pixels): an index image (the default) and an RGBA image. Each
// iteration is one whole plot: plkini, the polyline through the pen path, plkfin with the file.
// The "Encode" benchmarks time the PNG writer alone on the finished picture of the polyline (at
// the default size and at 3412 x 2412), into memory; the counter "bytes" is the PNG's size.
#include <benchmark/benchmark.h>

#include "bench_setup.hpp"
#include "core/gate.hpp"
#include "generated/bodies.hpp"
#include "images/image_writers.hpp"
#include "pen/pen_path.hpp"
#include "raster/memory_image.hpp"
#include "raster/window_layer_record.hpp"

namespace {

using bench::kPoints;

void draw_polyline(G_PLAKOR* g, const bench::Setup& s) {
  plk::strtqq(g, s.x[0], s.y[0]);
  for (int i = 1; i < kPoints; ++i) plk::connqq(g, s.x[i], s.y[i]);
}

void png(benchmark::State& state, int format) {
  bench::Setup& s = bench::setup();
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  for (auto _ : state) {
    g->imagfm = format;
    plk::metafl(g, "PNG");
    plk::plkini(g);
    g->nunit = 0;  // no protocol
    draw_polyline(g, s);
    plk::plkfin(g);
    benchmark::DoNotOptimize(g->nplvec);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

// format 0 index, 1 RGB; width 0 the default window of the page.
void png_encode(benchmark::State& state, int format, int width, int height) {
  bench::Setup& s = bench::setup();
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  g->imagfm = format;
  plk::metafl(g, "PNG");
  if (width > 0) plk::winsiz(g, width, height);
  plk::plkini(g);
  g->nunit = 0;
  draw_polyline(g, s);
  plk::qqstrk(g);
  plk::WindowLayer* wl = plk::window_layer(g);
  plk::qqFlushBuffer(wl, 0);
  const plk::RasterImage img = plk::memory_raster(wl);
  const plk::ImageFileOptions opt = plk::image_file_options(g, 4);
  std::int64_t bytes = 0;
  for (auto _ : state) bytes = plk::qqppng_buffer(img, opt, nullptr, 0);  // counting: deflated, not kept
  state.counters["bytes"] = static_cast<double>(bytes);
  plk::plkfin(g);
  plk::reset(g, "WIND");
  g->imagfm = 0;
}

void BM_Polyline_Png(benchmark::State& st) { png(st, 0); }
void BM_Polyline_PngRgb(benchmark::State& st) { png(st, 1); }
void BM_PngEncode_Index(benchmark::State& st) { png_encode(st, 0, 0, 0); }
void BM_PngEncode_Rgb(benchmark::State& st) { png_encode(st, 1, 0, 0); }
void BM_PngEncode_IndexLarge(benchmark::State& st) { png_encode(st, 0, 3412, 2412); }
void BM_PngEncode_RgbLarge(benchmark::State& st) { png_encode(st, 1, 3412, 2412); }

BENCHMARK(BM_Polyline_Png)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polyline_PngRgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode_Index)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode_Rgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode_IndexLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode_RgbLarge)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
