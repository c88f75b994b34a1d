// Decoding of an image file into the image store, the best of several runs: the reader's side of
// bench/image_read_compare.sh, which times PIL (libpng's zlib, libtiff) on the same files.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/gate.hpp"
#include "images/file_type.hpp"
#include "images/image_readers.hpp"
#include "images/image_store.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  G_PLAKOR* g = plk::jqqlev(0, 3, "bench");
  int w = 0, h = 0;
  const int type = plk::qqchkfil(g, argv[1], &w, &h);
  double best = 1e30;
  for (int k = 0; k < runs; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    plk::ReaderTarget t;
    t.clipw = w;
    t.cliph = h;
    const int r = plk::read_image(g, type, argv[1], t);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (r != 0) {
      std::fprintf(stderr, "%s: result %d\n", argv[1], r);
      return 1;
    }
    plk::store_release(g);
    if (s < best) best = s;
  }
  std::printf("%.4f\n", best);
  return 0;
}
