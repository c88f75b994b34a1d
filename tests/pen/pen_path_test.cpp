// The pen path, observed at the device: a GKSPAK plot read back with the tests' own reader gives
// every move, draw and colour that reached the dispatch.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "dispatch/dispatch.hpp"
#include "pen/line_style.hpp"
#include "pen/pen_path.hpp"
#include "support/gkspak_plot.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;

class PenPath : public plk::test::GkspakPlotTest {
 protected:
  // Ends the plot and returns what reached the device, in plot units.
  std::string device() { return plk::test::describe(end_plot()); }
  static std::string pt(char k, double x, double y) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%c %.1f %.1f\n", k, x, y);
    return buf;
  }
};

TEST_F(PenPath, OnePointPathOnlyMoves) {
  plk::qqmove(g, 100, 200);
  plk::qqstrk(g);
  EXPECT_EQ(g->nplray, 0);
  EXPECT_EQ(device(), "M 100.0 200.0\nE\n");
}

TEST_F(PenPath, LongPolylineIsFlushedAtItsHundredthPointAndGoesOn) {
  // One qqmove and 249 qqdraw calls: flushes at the 100th and 199th point, three polylines that
  // share their joining points.
  auto p = [](int i) { return std::pair<real, real>(static_cast<real>(10 + 10 * i), static_cast<real>(i % 2 ? 300 : 200)); };
  plk::qqmove(g, p(0).first, p(0).second);
  std::string want = pt('M', p(0).first, p(0).second);
  for (int i = 1; i < 250; ++i) {
    plk::qqdraw(g, p(i).first, p(i).second);
    want += pt('D', p(i).first, p(i).second);
    if (i == 99 || i == 198) {
      EXPECT_EQ(g->nplray, 1) << i;  // flushed, and the path goes on from the last point
      want += pt('M', p(i).first, p(i).second);
    }
  }
  EXPECT_EQ(g->nplray, 52);
  EXPECT_EQ(device(), want + "E\n");
}

TEST_F(PenPath, RepeatedPointsOverwriteTheStoredCopy) {
  plk::qqmove(g, 10, 10);
  plk::qqdraw(g, 10, 10);  // stored a second time...
  EXPECT_EQ(g->nplray, 2);
  plk::qqdraw(g, 20, 20);  // ...and overwritten by the next point
  EXPECT_EQ(g->nplray, 2);
  plk::qqdraw(g, 30, 10);
  plk::qqdraw(g, 30, 10);  // three or more points: a repeat replaces the last point
  EXPECT_EQ(g->nplray, 3);
  plk::strtqq(g, 40, 40);
  plk::connqq(g, 50, 50);
  plk::connqq(g, 50, 50);  // the styled line adds the repeat again
  EXPECT_EQ(g->nplray, 3);
  EXPECT_EQ(device(), "M 10.0 10.0\nD 20.0 20.0\nD 30.0 10.0\nM 40.0 40.0\nD 50.0 50.0\nD 50.0 50.0\nE\n");
}

TEST_F(PenPath, StyledLinesAddThePlotOriginSolidLinesDoNot) {
  g->nx0 = 50;
  g->ny0 = 20;
  plk::strtqq(g, 10, 10);
  plk::connqq(g, 20, 30);
  pagera();  // the page border ignores the origin
  EXPECT_EQ(device(),
            "M 60.0 30.0\nD 70.0 50.0\n"
            "M 0.0 0.0\nD 0.0 2099.0\nD 2969.0 2099.0\nD 2969.0 0.0\nD 0.0 0.0\nE\n");
}

TEST_F(PenPath, LineFollowsThePageOrigin) {
  line(100, 100, 200, 300);
  pagorg("BOTT");
  line(100, 100, 200, 300);
  EXPECT_EQ(device(), "M 100.0 100.0\nD 200.0 300.0\nM 100.0 1999.0\nD 200.0 1799.0\nE\n");
}

TEST_F(PenPath, ColourChangeDrawsThePendingPathFirst) {
  plk::qqmove(g, 10, 10);
  plk::qqdraw(g, 100, 10);
  setclr(5);
  EXPECT_EQ(g->nplray, 0);
  plk::qqmove(g, 100, 10);
  plk::qqdraw(g, 100, 100);
  EXPECT_EQ(device(), "M 10.0 10.0\nD 100.0 10.0\nC 5\nM 100.0 10.0\nD 100.0 100.0\nE\n");
}

TEST_F(PenPath, LineRestoresTheColourThatDashColoursChanged) {
  setclr(4);
  g->nmrk = 2;  // a dashed line with one dash colour
  g->nmrkc = 1;
  g->nmrayc[0] = 7;
  g->nmidxc = 1;
  plk::lineqq(g, 10, 10, 20, 20);
  EXPECT_EQ(g->ncolr, 4);
  g->nmrk = 1;
  g->nmrkc = 0;
  EXPECT_EQ(device(), "C 4\nC 7\nM 10.0 10.0\nD 20.0 20.0\nC 4\nE\n");
}

// connqq_run is connqq point by point: a solid line (the run into the buffer, across its
// flushes), unusable points in a run (NaN, beyond the pen limit), points outside the clip window,
// a plot origin, and the lines it hands on (dashed, with an offset, with the user
// transformation). Each case draws the points both ways in one plot, a colour change between.
TEST_F(PenPath, ARunOfPointsReachesTheDeviceAsConnqqOfEachPoint) {
  const real nan = std::numeric_limits<real>::quiet_NaN();
  std::vector<real> x, y;
  for (int i = 0; i < 333; ++i) {
    x.push_back(static_cast<real>(20 + 7 * i % 2500));
    y.push_back(static_cast<real>(i % 50 == 7 ? -300 : 100 + (i * i) % 1500));  // some above the page
  }
  x[120] = nan;
  y[121] = nan;
  x[230] = static_cast<real>(1e38);
  struct Case {
    const char* name;
    int nmrk;        // 1 solid, else a dash pattern of two elements
    real xoff;       // the parallel offset of thick curves
    int ibtrf;       // the user transformation
    int from, to;    // the points drawn
  };
  const Case cases[] = {{"solid", 1, 0, 0, 0, 333},  {"solid, no bad points", 1, 0, 0, 0, 110},
                        {"solid, one point", 1, 0, 0, 0, 2}, {"dashed", 2, 0, 0, 0, 333},
                        {"offset", 1, 3, 0, 0, 333}, {"transformed", 1, 0, 1, 0, 333}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g->nx0 = 5;
    g->ny0 = 9;
    g->nmrk = c.nmrk;
    g->nmray[0] = g->nmray[1] = 20;
    g->xoff = c.xoff;
    g->ibtrf = c.ibtrf;
    g->xbtrf[0] = 1, g->xbtrf[1] = 0, g->xbtrf[2] = 3;  // a shift by (3, 4)
    g->xbtrf[3] = 0, g->xbtrf[4] = 1, g->xbtrf[5] = 4;
    real ends[2][3];
    for (int way = 0; way < 2; ++way) {
      plk::inityp(g);
      plk::strtqq(g, x[c.from], y[c.from]);
      if (way == 0)
        for (int i = c.from + 1; i < c.to; ++i) plk::connqq(g, x[i], y[i]);
      else
        plk::connqq_run(g, x.data() + c.from + 1, y.data() + c.from + 1, c.to - c.from - 1);
      ends[way][0] = g->xstrt, ends[way][1] = g->ystrt, ends[way][2] = static_cast<real>(g->nplray);
      setclr(way == 0 ? 5 : 6);
    }
    EXPECT_EQ(std::memcmp(ends[0], ends[1], sizeof ends[0]), 0);
    g->nmrk = 1, g->xoff = 0, g->ibtrf = 0;
    const std::string out = device();
    const std::size_t a = out.find("C 5\n"), b = out.find("C 6\n");
    ASSERT_NE(b, std::string::npos);
    EXPECT_EQ(out.substr(0, a), out.substr(a + 4, b - a - 4));
    EXPECT_GT(a, 20u);
    SetUp();  // a new plot for the next case
  }
}

TEST_F(PenPath, VectorsAreCountedAtTheDevice) {
  line(0, 0, 10, 10);
  pagera();
  plk::qqstrk(g);
  EXPECT_EQ(g->nplvec, 5);
  device();
}

TEST_F(PenPath, OutsideLevelsLineAndPageraDoNothing) {
  plkfin();
  quiet_.reset();
  const int points = g->nplray, vectors = g->nplvec;
  plk::test::CaptureStdout out;
  line(0, 0, 10, 10);
  pagera();
  EXPECT_EQ(out.text(),
            " <<<< Warning 3: Incorrect level in line!   ( 0)\n"
            " <<<< Warning 3: Incorrect level in pagera!   ( 0)\n");
  EXPECT_EQ(g->nplray, points);
  EXPECT_EQ(g->nplvec, vectors);
}

}  // namespace
