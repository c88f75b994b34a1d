// The library's side of bench/peer_rows.sh, written against the public C interface only, so that
// the same program builds on an older tree for a before-and-after run. Each command does its work
// once and prints "WALL CPU [EXTRA]": the wall and processor seconds of the work alone (data made
// beforehand), and a count the comparison checks (bytes written, elements decoded, triangles).
//   curve DEVICE FILE N     graf + curve of the benchmark wave (N points) on DEVICE (PDF, POST,
//                           SVG, PNG, GKSP): the whole plot, file written and closed; EXTRA bytes
//   ldimg FILE              ldimg of FILE as packed RGB bytes (nc -1) into a fresh array
//   fits FILE               fitsopn, fitsimg of the primary data into a fresh buffer, fitscls
//   iso N                   isopts of the gyroid on N^3 points: the count, then the triangles;
//                           EXTRA triangles (the field is also written to N.bin for the peer)
//   vector N SCALE FILE FORM  vecmat of the vortex pair on N x N nodes to PostScript with arrows
//                           of SCALE user units per field unit (a fixed scale, as the peer's) in
//                           the arrow form FORM (1221: an open head of two strokes, as plvect's)
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "curve_data.h"
#include "plakor_d.h"
#include "vortex_field.hpp"

namespace {

double clock_of(clockid_t id) {
  timespec t;
  clock_gettime(id, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct Timer {
  double wall = clock_of(CLOCK_MONOTONIC), cpu = clock_of(CLOCK_PROCESS_CPUTIME_ID);
  void print(double extra) const {
    std::printf("%.6f %.6f %.0f\n", clock_of(CLOCK_MONOTONIC) - wall, clock_of(CLOCK_PROCESS_CPUTIME_ID) - cpu, extra);
  }
};

double file_size(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  std::fseek(f, 0, SEEK_END);
  const long n = std::ftell(f);
  std::fclose(f);
  return static_cast<double>(n);
}

int curve_plot(const char* device, const char* file, int n) {
  std::vector<double> x(n), y(n);
  bench_curve(x.data(), y.data(), n);
  const Timer t;
  metafl(device);
  setfil(file);
  filmod("DELETE");
  plkini();
  errmod("ALL", "OFF");
  axspos(0, 2099);
  axslen(2969, 2099);
  graf(0, 3000, 0, 500, 0, 2100, 0, 500);
  curve(x.data(), y.data(), n);
  endgrf();
  plkfin();
  t.print(file_size(file));
  return 0;
}

int load_image(const char* file) {
  metafl("VIRT");
  setfil("none");
  plkini();
  errmod("ALL", "OFF");
  const int need = ldimg(file, nullptr, 0, -1);
  if (need <= 0) return 1;
  const Timer t;
  // A fresh array, as a caller's new one: its pages are first touched by the decoder.
  auto* a = static_cast<short*>(std::malloc(static_cast<std::size_t>(need) * sizeof(short)));
  const int got = a ? ldimg(file, a, need, -1) : 0;
  t.print(got);
  std::free(a);
  plkfin();
  return got == need ? 0 : 1;
}

int load_fits(const char* file) {
  metafl("VIRT");
  setfil("none");
  plkini();
  errmod("ALL", "OFF");
  const Timer t;
  if (fitsopn(file) != 0) return 1;
  const int n = fitsimg(nullptr, 0);
  void* buffer = n > 0 ? std::malloc(static_cast<std::size_t>(n)) : nullptr;
  const int got = buffer ? fitsimg(buffer, n) : -1;
  fitscls();
  t.print(got);
  std::free(buffer);
  plkfin();
  return got == n ? 0 : 1;
}

int iso_surface(int n) {
  std::vector<double> x(n), w(static_cast<std::size_t>(n) * n * n);
  for (int i = 0; i < n; ++i) x[i] = -1 + 2.0 * i / (n - 1);
  std::size_t p = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k)
        w[p++] = std::sin(6 * x[i]) * std::cos(6 * x[j]) + std::sin(6 * x[j]) * std::cos(6 * x[k]) +
                 std::sin(6 * x[k]) * std::cos(6 * x[i]);
  const std::string name = std::to_string(n) + ".bin";
  if (std::FILE* out = std::fopen(name.c_str(), "wb")) {
    std::fwrite(w.data(), sizeof(double), w.size(), out);
    std::fclose(out);
  }
  const double level = 0.3071;
  metafl("VIRT");
  setfil("none");
  plkini();
  errmod("ALL", "OFF");
  graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
  const Timer t;
  int tris = 0, stored = 0;
  isopts(x.data(), n, x.data(), n, x.data(), n, w.data(), level, nullptr, nullptr, nullptr, 0, &tris);
  // Fresh arrays, as a caller's new ones: their pages are first touched by isopts.
  const std::size_t points = 3 * static_cast<std::size_t>(tris);
  auto* tx = static_cast<double*>(std::malloc(points * sizeof(double)));
  auto* ty = static_cast<double*>(std::malloc(points * sizeof(double)));
  auto* tz = static_cast<double*>(std::malloc(points * sizeof(double)));
  if (tx && ty && tz)
    isopts(x.data(), n, x.data(), n, x.data(), n, w.data(), level, tx, ty, tz, 3 * tris, &stored);
  t.print(tris);
  std::free(tx);
  std::free(ty);
  std::free(tz);
  plkfin();
  return stored == 3 * tris ? 0 : 1;
}

int vector_field(int n, double scale, const char* file, int form) {
  const bench::VortexField f(n);
  const Timer t;
  metafl("POST");
  setfil(file);
  filmod("DELETE");
  plkini();
  errmod("ALL", "OFF");
  graf(0, 1, 0, 0.2, 0, 1, 0, 0.2);
  vecopt(scale, "SCAL");
  vecmat(f.u.data(), f.v.data(), n, n, f.x.data(), f.x.data(), form);
  endgrf();
  plkfin();
  t.print(file_size(file));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "curve" && argc == 5) return curve_plot(argv[2], argv[3], std::atoi(argv[4]));
  if (what == "ldimg" && argc == 3) return load_image(argv[2]);
  if (what == "fits" && argc == 3) return load_fits(argv[2]);
  if (what == "iso" && argc == 3) return iso_surface(std::atoi(argv[2]));
  if (what == "vector" && argc == 6)
    return vector_field(std::atoi(argv[2]), std::atof(argv[3]), argv[4], std::atoi(argv[5]));
  std::fprintf(stderr,
               "usage: %s curve DEVICE FILE N | ldimg FILE | fits FILE | iso N | vector N SCALE FILE FORM\n", argv[0]);
  return 2;
}
