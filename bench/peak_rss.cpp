// Peak memory of one plot of the benchmark polyline on one device: the points are made one at a
// time (no arrays), so the peak resident size above the program's own is what the pen path and
// the writer hold. Prints the peak before the plot and after it, in kilobytes.
//
//   plakor_peak_rss KEYWORD POINTS [ON|OFF|BUFF]   (PDF: compressed, uncompressed, in memory)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/gate.hpp"
#include "generated/bodies/file_options.hpp"
#include "generated/bodies/files.hpp"
#include "generated/bodies/plot.hpp"
#include "pen/pen_path.hpp"
#include "polyline.h"

namespace {

// The peak resident size so far (VmHWM), in kilobytes.
long peak_kb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
  std::fclose(f);
  return kb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s KEYWORD POINTS [ON|OFF|BUFF]\n", argv[0]);
    return 2;
  }
  const long long n = std::atoll(argv[2]);
  if (n < 2) return 2;
  G_PLAKOR* g = plk::jqqlev(0, 0, "bench");
  plk::plklog(g, "none");
  plk::filmod(g, "DELE");
  plk::metafl(g, argv[1]);
  if (argc > 3 && std::strcmp(argv[3], "BUFF") == 0)
    plk::pdfmod(g, "ON", "BUFF");  // the document in memory
  else if (argc > 3)
    plk::pdfmod(g, argv[3], "COMP");
  const long before = peak_kb();
  plk::plkini(g);
  g->nunit = 0;  // no protocol
  double x, y;
  bench_point(0, n, &x, &y);
  plk::strtqq(g, x, y);
  for (long long i = 1; i < n; ++i) {
    bench_point(i, n, &x, &y);
    plk::connqq(g, x, y);
  }
  plk::plkfin(g);
  std::printf("%ld %ld\n", before, peak_kb());
  return 0;
}
