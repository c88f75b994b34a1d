// Times of the triangulation and of the PLY export, for bench/triangulation_ply_compare.sh.
//   triang N RUNS FILE  N random points in the unit square (kept in FILE as x, y doubles for the
//                       peer): "triang SECONDS TRIANGLES", the best of RUNS calls
//   ply N RUNS DIR      a height field of about N triangles with shared corners through the
//                       polygon sink's record and plyfin into DIR: "ply SECONDS VERTICES", the best
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "plakor_d.h"
#include "core/gate.hpp"
#include "render3d/ply_export.hpp"

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

int bench_triang(int n, int runs, const char* file) {
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<double> x(n + 3), y(n + 3), xy(2 * size_t(n));
  for (int k = 0; k < n; ++k) xy[2 * k] = u(rng), xy[2 * k + 1] = u(rng);
  if (std::FILE* f = std::fopen(file, "wb")) {
    std::fwrite(xy.data(), sizeof(double), xy.size(), f);
    std::fclose(f);
  }
  const int nmax = 2 * n + 1;
  std::vector<int> i1(nmax), i2(nmax), i3(nmax);
  double best = 1e30;
  int tris = 0;
  for (int r = 0; r < runs; ++r) {
    for (int k = 0; k < n; ++k) x[k] = xy[2 * k], y[k] = xy[2 * k + 1];
    const auto t0 = std::chrono::steady_clock::now();
    tris = triang(x.data(), y.data(), n, i1.data(), i2.data(), i3.data(), nmax);
    best = std::min(best, seconds_since(t0));
  }
  std::printf("triang %.4f %d\n", best, tris);
  return 0;
}

int bench_ply(int n, int runs, const char* dir) {
  const int side = static_cast<int>(std::sqrt(n / 2.0)) + 1;
  metafl("GKSPAK");
  filmod("DELE");
  double best = 1e30;
  int vertices = 0;
  for (int r = 0; r < runs; ++r) {
    setfil((std::string(dir) + "/bench.met").c_str());
    plkini();
    errmod("PROT", "OFF");
    G_PLAKOR* g = plk::qqgglb();
    plyini("STAN");
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i + 1 < side; ++i)
      for (int j = 0; j + 1 < side; ++j) {
        const double x[4] = {double(i), double(i + 1), double(i + 1), double(i)};
        const double y[4] = {double(j), double(j), double(j + 1), double(j + 1)};
        double z[4], c[4];
        for (int k = 0; k < 4; ++k) z[k] = std::sin(0.01 * x[k]) * std::cos(0.01 * y[k]), c[k] = 0.5 + 0.5 * z[k];
        const double ax[3] = {x[0], x[1], x[2]}, ay[3] = {y[0], y[1], y[2]}, az[3] = {z[0], z[1], z[2]};
        const double bx[3] = {x[0], x[2], x[3]}, by[3] = {y[0], y[2], y[3]}, bz[3] = {z[0], z[2], z[3]};
        const double ac[3] = {c[0], c[1], c[2]}, bc[3] = {c[0], c[2], c[3]};
        int status = 0;
        plk::qqply1(g, ax, ay, az, ac, ac, ac, 3, &status);
        plk::qqply1(g, bx, by, bz, bc, bc, bc, 3, &status);
      }
    plyfin((std::string(dir) + "/bench.ply").c_str(), "bench");
    best = std::min(best, seconds_since(t0));
    vertices = side * side;
    plkfin();
  }
  std::printf("ply %.4f %d %d\n", best, vertices, 2 * (side - 1) * (side - 1));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s triang|ply N RUNS FILE|DIR\n", argv[0]);
    return 2;
  }
  const std::string what = argv[1];
  const int n = std::atoi(argv[2]), runs = std::atoi(argv[3]);
  return what == "triang" ? bench_triang(n, runs, argv[4]) : bench_ply(n, runs, argv[4]);
}
