// A fixture for the tests of the text layer: a quiet GKSPAK plot whose metafile is read back by
// the tests' own reader, with helpers for the box of what a text drew. The public C routines of
// the build's precision come with it.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "support/gkspak_plot.hpp"

namespace plk::test {

// The extent of the pen moves and draws of a trace.
struct Extent {
  double x0 = std::numeric_limits<double>::max(), y0 = std::numeric_limits<double>::max();
  double x1 = -std::numeric_limits<double>::max(), y1 = -std::numeric_limits<double>::max();
  int points = 0;
  void add(double x, double y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
    ++points;
  }
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
};

inline Extent extent(const std::vector<TraceEvent>& events) {
  Extent e;
  for (const TraceEvent& t : events)
    if (t.kind == TraceEvent::kMove || t.kind == TraceEvent::kDraw) e.add(t.x, t.y);
  return e;
}

class TextPlotTest : public GkspakPlotTest {
 protected:
  // The plot prints into a capture; a test that failed inside it shows what was printed there,
  // its failure messages among it.
  void TearDown() override {
    if (quiet_) printed_ += quiet_->text();
    quiet_.reset();
    if (HasFailure()) std::fprintf(stderr, "%s", printed_.c_str());
    GkspakPlotTest::TearDown();
  }
};

// What the text tests use by their short names.
namespace text {
using plk::test::Extent;
using plk::test::TextPlotTest;
using plk::test::TraceEvent;
}  // namespace text

}  // namespace plk::test
