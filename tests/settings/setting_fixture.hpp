// A fixture for the setting tests: a fresh record per case, brought to a plot level inside a
// GKSPAK plot (or to level 0 after one, so that the settings hold the values a plot leaves), and
// the plot ended again.
#pragma once
#include <functional>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/capture.hpp"
#include "support/plot_fixture.hpp"
#include "support/record.hpp"

namespace plk::test {

class SettingTest : public PlotTest {
 protected:
  void TearDown() override {
    leave();
    PlotTest::TearDown();
  }
  G_PLAKOR* at_level(int level, const std::function<void(G_PLAKOR*)>& prepare = nullptr) {
    leave();
    CaptureStdout quiet;
    ::filmod("DELETE");
    ::plkini();
    if (level == 0) ::plkfin();
    plotting_ = level > 0;
    G_PLAKOR* g = qqgglb();
    g->nlev = level;
    if (prepare) prepare(g);
    return g;
  }
  void leave() {
    CaptureStdout quiet;
    if (G_PLAKOR* g = qqgglb(); g && plotting_) {
      g->nlev = 1;
      ::plkfin();
    }
    plotting_ = false;
    FreshProcessRecord::drop();
  }

 private:
  bool plotting_ = false;
};

}  // namespace plk::test
