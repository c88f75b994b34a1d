// A fixture for tests of the pen path and the line code: each test runs inside a plot on the
// default device (GKSPAK) started quietly, and ends it by reading the metafile back through the
// independent trace reader.
#pragma once
#include <memory>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/capture.hpp"
#include "support/gkspak_trace.hpp"
#include "support/plot_fixture.hpp"

namespace plk::test {

class GkspakPlotTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    quiet_ = std::make_unique<CaptureStdout>();
    ::plkini();
    g = plk::qqgglb();
  }
  // Ends the plot; every event of its metafile (checked well-formed), coordinates in plot units.
  // What the plot printed is kept in printed_.
  std::vector<TraceEvent> end_plot() {
    const double w = g->nxres, h = g->nyres;
    ::plkfin();
    printed_ = quiet_->text();
    quiet_.reset();
    const GkspakTrace t = read_gkspak("plakor.met");
    EXPECT_TRUE(t.ok()) << t.error;
    return t.in_plot_units(w > h ? w : h, h);
  }
  // The same, the moves and draws alone.
  std::vector<TraceEvent> end_plot_pen() {
    std::vector<TraceEvent> out;
    for (const TraceEvent& e : end_plot())
      if (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw) out.push_back(e);
    return out;
  }

  G_PLAKOR* g = nullptr;
  std::unique_ptr<CaptureStdout> quiet_;
  std::string printed_;
};

}  // namespace plk::test
