// What every benchmark shares: a private folder to write into, the 10^6-point polyline, and a
// record with the usage log off whose plots replace their last file.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/gate.hpp"
#include "generated/bodies.hpp"
#include "polyline.h"

namespace bench {

constexpr int kPoints = 1000000;

struct Setup {
  Setup() {
    char tmpl[] = "/tmp/plakor-bench-XXXXXX";
    if (!mkdtemp(tmpl) || chdir(tmpl) != 0) std::abort();
    dir = tmpl;
    x.resize(kPoints);
    y.resize(kPoints);
    bench_polyline(x.data(), y.data(), kPoints);
    G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
    plk::plklog(g, "none");  // no usage log
    plk::filmod(g, "DELE");  // every plot replaces the last file
  }
  ~Setup() { std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string dir;
  std::vector<double> x, y;
};

inline Setup& setup() {
  static Setup s;
  return s;
}

}  // namespace bench
