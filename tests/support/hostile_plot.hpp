// What the tests of hostile calls share: one SVG plot around the calls, with the warnings they
// printed, the size of the file and the number of lines drawn, and a watchdog that turns a hang
// into a failure.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/plot_fixture.hpp"

namespace plk::test {

// Ends the process when a call does not return in time: a hang fails the test instead of
// stopping the run.
struct Watchdog {
  explicit Watchdog(unsigned seconds) { alarm(seconds); }
  ~Watchdog() { alarm(0); }
};

inline long long file_size(const char* name) {
  struct stat st;
  return stat(name, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// The warning lines of a printed text ("<<<< Warning" lines only, not the protocol box).
inline std::vector<std::string> warning_lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t at = text.find("<<<< Warning"); at != std::string::npos; at = text.find("<<<< Warning", at + 1))
    out.push_back(text.substr(at, text.find('\n', at) - at));
  return out;
}

struct HostileResult {
  std::vector<std::string> warnings;
  long long bytes;
  int vectors;  // lines the calls drew
};

// One SVG plot (plakor.svg in the working folder): page() after plkini, then draw().
inline HostileResult hostile_plot(const std::function<void()>& draw, const std::function<void()>& page = {}) {
  G_PLAKOR* g = jqqlev(0, 0, "test");
  ::metafl("SVG");
  ::filmod("DELETE");
  HostileResult r{};
  {
    CaptureStdout out;
    ::plkini();
    if (page) page();
    const int before = g->nplvec;
    draw();
    r.vectors = g->nplvec - before;
    g->nunit = 0;  // no protocol box
    ::plkfin();
    g->nunit = 6;
    r.warnings = warning_lines(out.text());
  }
  r.bytes = file_size("plakor.svg");
  return r;
}

}  // namespace plk::test
