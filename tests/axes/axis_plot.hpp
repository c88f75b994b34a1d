// The GKSPAK plot fixture for the axis tests; what the library printed (and with it any test
// failure reported while standard output was captured) is shown when a test fails.
#pragma once
#include <cstdio>

#include "support/gkspak_plot.hpp"

namespace plk::test {

class AxisPlot : public GkspakPlotTest {
 protected:
  void TearDown() override {
    if (quiet_) {
      printed_ += quiet_->text();
      quiet_.reset();
    }
    if (HasFailure()) std::fputs(printed_.c_str(), stderr);
    GkspakPlotTest::TearDown();
  }
};

}  // namespace plk::test
