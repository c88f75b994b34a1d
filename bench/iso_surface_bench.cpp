// Times of the iso-surfaces, for bench/iso_surface_compare.sh.
//   iso FIELD N RUNS FILE  the field (sphere or gyroid) on N^3 points, kept in FILE as doubles
//                          for the peer; the best of RUNS extractions by isopts (the count, then
//                          the triangles): "iso COUNT_SECONDS SECONDS TRIANGLES"
//   draw FIELD N FILE      suriso of the same field, lit, through the z-buffer into the PNG
//                          FILE: "draw SECONDS"
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plakor_d.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct Field {
  std::vector<double> x, w;
  double level;
};

Field make_field(const char* kind, int n) {
  Field f;
  const bool gyroid = std::strcmp(kind, "gyroid") == 0;
  for (int i = 0; i < n; ++i) f.x.push_back(-1 + 2.0 * i / (n - 1));
  f.w.resize(static_cast<std::size_t>(n) * n * n);
  std::size_t p = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) {
        const double a = f.x[i], b = f.x[j], c = f.x[k];
        f.w[p++] = gyroid ? std::sin(6 * a) * std::cos(6 * b) + std::sin(6 * b) * std::cos(6 * c) +
                                std::sin(6 * c) * std::cos(6 * a)
                          : a * a + b * b + c * c;
      }
  f.level = gyroid ? 0.3071 : 0.6413;
  return f;
}

void open_box(const char* device, const char* file) {
  metafl(device);
  setfil(file);
  filmod("DELETE");
  plkini();
  errmod("PROT", "OFF");
  graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 6 && std::strcmp(argv[1], "iso") == 0) {
    const int n = std::atoi(argv[3]), runs = std::atoi(argv[4]);
    const Field f = make_field(argv[2], n);
    if (std::FILE* out = std::fopen(argv[5], "wb")) {
      std::fwrite(f.w.data(), sizeof(double), f.w.size(), out);
      std::fclose(out);
    }
    open_box("VIRT", "none");
    double best = 1e30, best_count = 1e30;
    int tris = 0;
    std::vector<double> tx, ty, tz;
    for (int r = 0; r < runs; ++r) {
      const auto t0 = std::chrono::steady_clock::now();
      isopts(f.x.data(), n, f.x.data(), n, f.x.data(), n, f.w.data(), f.level, nullptr, nullptr, nullptr, 0, &tris);
      const double counted = seconds_since(t0);
      tx.resize(3 * static_cast<std::size_t>(tris)), ty.resize(tx.size()), tz.resize(tx.size());
      int stored = 0;
      isopts(f.x.data(), n, f.x.data(), n, f.x.data(), n, f.w.data(), f.level, tx.data(), ty.data(), tz.data(),
             3 * tris, &stored);
      best = std::min(best, seconds_since(t0));
      best_count = std::min(best_count, counted);
    }
    plkfin();
    std::printf("iso %.4f %.4f %d\n", best_count, best, tris);
    return 0;
  }
  if (argc >= 5 && std::strcmp(argv[1], "draw") == 0) {
    const int n = std::atoi(argv[3]);
    const Field f = make_field(argv[2], n);
    winsiz(1000, 1000);
    scrmod("REVE");
    imgfmt("RGB");
    open_box("PNG", argv[4]);
    shdmod("SMOOTH", "SURF");
    light("ON");
    matop3(1, 0.55, 0.2, "DIFFUSE");
    const auto t0 = std::chrono::steady_clock::now();
    suriso(f.x.data(), n, f.x.data(), n, f.x.data(), n, f.w.data(), f.level);
    plkfin();
    std::printf("draw %.4f\n", seconds_since(t0));
    return 0;
  }
  std::fprintf(stderr, "usage: %s iso FIELD N RUNS FILE | draw FIELD N FILE\n", argv[0]);
  return 2;
}
