// A fixture for tests of texts in the output files: a plot on a device into a file, quietly,
// with the text layer's plot start, and readers of what the file and the tools say.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/plot_fixture.hpp"

namespace plk::test {

class DeviceTextTest : public PlotTest {
 protected:
  static std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The four numbers after a key ("%%HiResBoundingBox:") in a text; empty when it is missing.
  static std::vector<double> numbers_after(const std::string& text, const std::string& key) {
    std::vector<double> v;
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return v;
    std::istringstream in(text.substr(at + key.size()));
    for (double x; v.size() < 4 && in >> x;) v.push_back(x);
    return v;
  }
  // Starts a plot on device into file with the page mode, quietly; angle 0 and the default
  // font.
  void start(const char* device, const std::string& file, const char* page = "NONE") {
    CaptureStdout quiet;
    ::metafl(device);
    ::pagmod(page);
    ::setfil(file.c_str());
    ::filmod("DELETE");
    ::plkini();
    ::angle(0);
    ::plkalf();
  }
  void finish() {
    CaptureStdout quiet;
    ::plkfin();
  }
  static G_PLAKOR* g() { return qqgglb(); }
};

}  // namespace plk::test
