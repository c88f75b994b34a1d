// The quick plots of a matrix on the device chosen before: a whole plot from level 0 back to 0,
// the Z scaling from the data or from the fixed quick-plot scaling, and the level count of
// qplcon with its error.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/gkspak_trace.hpp"
#include "support/unit_square_plot.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

class QuickPlots : public plk::test::PlotTest {
 protected:
  // A 5 x 4 matrix with values 0..7 (z = i + j).
  std::vector<real> matrix() const {
    std::vector<real> z;
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 4; ++j) z.push_back(static_cast<real>(i + j));
    return z;
  }
  // The colours of the trace of plakor.met, which is removed.
  static std::vector<int> colours_drawn() {
    const plk::test::GkspakTrace t = plk::test::read_gkspak("plakor.met");
    EXPECT_TRUE(t.ok()) << t.error;
    std::remove("plakor.met");
    std::vector<int> out;
    for (const TraceEvent& e : t.events)
      if (e.kind == TraceEvent::kColour) out.push_back(e.colour);
    return out;
  }
};

// qplclr: level 0 afterwards, the Z axis scaled from the data (0..7) or from the fixed scaling,
// and cells in colours of the range in the file.
TEST_F(QuickPlots, ColourMatrix) {
  const std::vector<real> z = matrix();
  G_PLAKOR* g = nullptr;
  {
    plk::test::CaptureStdout quiet;
    ::metafl("GKSP");
    ::qplclr(z.data(), 5, 4);
    g = plk::qqgglb();
  }
  EXPECT_EQ(g->nlev, 0);
  EXPECT_LE(g->za, 0);
  EXPECT_GE(g->ze, 7);
  int cells = 0;
  for (const int c : colours_drawn()) cells += c >= 1 && c <= 254;
  EXPECT_GT(cells, 20);  // 20 cells and the bar

  {
    plk::test::CaptureStdout quiet;
    g->iopqp[2] = 1;
    g->xaqp[2] = -10, g->xeqp[2] = 10, g->xorqp[2] = -10, g->xstpqp[2] = 5;
    ::metafl("GKSP");
    ::qplclr(z.data(), 5, 4);
  }
  EXPECT_EQ(g->za, -10);
  EXPECT_EQ(g->ze, 10);
  std::remove("plakor.met");
  g->iopqp[2] = 0;
}

// qplcon: a level count below 1 is error 113 and 8 levels are drawn (the contour curves of the plot counted);
// the plot ends at level 0.
TEST_F(QuickPlots, ContourLevels) {
  const std::vector<real> z = matrix();
  struct Case {
    int nlev, curves;
    bool error;
  };
  for (const Case c : {Case{0, 8, true}, Case{3, 3, false}, Case{1, 1, false}}) {
    std::string printed;
    G_PLAKOR* g = nullptr;
    int curves = -1;
    {
      plk::test::CaptureStdout out;
      ::metafl("GKSP");
      g = plk::qqgglb();
      ::qplcon(z.data(), 5, 4, c.nlev);
      curves = g->icallc;  // counted from 0 since the start of the plot
      printed = out.text();
    }
    std::remove("plakor.met");
    EXPECT_EQ(g->nlev, 0) << c.nlev;
    EXPECT_EQ(printed.find("Bad number of levels") != std::string::npos, c.error) << printed;
    EXPECT_EQ(curves, c.curves) << c.nlev;
  }
}

}  // namespace
