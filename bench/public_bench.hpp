// What the benchmarks written against the public C interface share: the clock and the start of
// a PostScript plot in an axis system over the unit square, with warnings off.
#pragma once
#include <chrono>
#include <string>

#include "plakor_d.h"

namespace bench {

inline double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline void start_postscript(const std::string& dir, const char* name) {
  metafl("POST");
  setfil((dir + "/" + name).c_str());
  filmod("DELETE");
  plkini();
  errmod("ALL", "OFF");
  graf(0, 1, 0, 0.2, 0, 1, 0, 0.2);
}

}  // namespace bench
