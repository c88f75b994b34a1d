// The hidden-line horizon on a small mesh of lines: visibility against the horizon, the face
// colours, the horizon modes and the visible faces, read back through the GKSPAK trace.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "pen/horizon.hpp"
#include "pen/pen_path.hpp"
#include "support/gkspak_plot.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;

class Horizon : public plk::test::GkspakPlotTest {
 protected:
  void SetUp() override {
    GkspakPlotTest::SetUp();
    fresh_horizon();
  }
  void TearDown() override {
    plk::dhline(g, 0, 0, 999);
    EXPECT_EQ(g->ihlflg, 0);
    GkspakPlotTest::TearDown();
  }
  void seg(real x0, real y0, real x1, real y1) {
    plk::qqmove(g, x0, y0);
    plk::qqdraw(g, x1, y1);
    plk::qqstrk(g);
  }
  // The events after the flush's own first move of each path, which every path has.
  std::string device() {
    g->ihlopt = 0;
    return plk::test::describe(end_plot());
  }
  // A new plot with a fresh horizon, as SetUp leaves it.
  void restart() {
    quiet_ = std::make_unique<plk::test::CaptureStdout>();
    ::filmod("DELETE");  // the trace reads plakor.met
    ::plkini();
    g = plk::qqgglb();
    fresh_horizon();
  }
  void fresh_horizon() {
    plk::dhline(g, 0, 0, 0);
    g->ihlopt = 1;
    g->imkopt = 1;
    g->isurvs = 0;
    g->isfclr = 1;
    g->ictp = 3;
    g->icbt = 5;
    g->isfcol = 9;
    g->isfcop = 0;
  }
};

TEST_F(Horizon, LinesAgainstTheHorizonWithFaceColours) {
  seg(100, 500, 200, 500);  // empty horizon: drawn whole, top colour
  seg(100, 600, 190, 600);  // below everything: bottom colour
  seg(100, 550, 190, 550);  // inside the covered band: hidden
  seg(50, 550, 150, 550);   // visible over the empty columns only
  g->icbt = -1;             // the bottom colour is the surface's colour
  seg(120, 700, 180, 700);  // below
  seg(1000, 700, 1000, 700);  // length 0: one pixel, one point
  EXPECT_EQ(device(),
            "M 100.0 500.0\nC 3\nD 200.0 500.0\n"
            "M 100.0 600.0\nC 5\nD 190.0 600.0\n"
            // column 190 holds only the first line (the second did not leave its last pixel)
            "M 100.0 550.0\nM 190.0 550.0\nD 190.0 550.0\n"
            "M 50.0 550.0\nC 3\nD 99.0 550.0\nM 150.0 550.0\n"
            "M 120.0 700.0\nC 9\nD 180.0 700.0\n"
            "M 1000.0 700.0\nC 3\nD 1000.0 700.0\nE\n");  // an empty column: top face
}

// Pixels on the edge of the band were drawn by an earlier line: a visible run goes on over them
// and starts at those just before it, so that it meets that line, and a line that runs along the
// horizon is drawn whole instead of in dots. A line inside the band stays hidden, and a line
// drawn twice is not drawn again.
TEST_F(Horizon, RunsMeetTheLinesOnTheEdgeOfTheBand) {
  using Segment = std::array<real, 4>;
  struct Case {
    const char* name;
    std::vector<Segment> before;  // drawn first into the empty horizon
    Segment line;
    bool colours;
    const char* drawn;  // the events of the line (after its path's own first move)
  } const cases[] = {
      {"leaves the band over its edge", {{100, 500, 200, 500}}, {50, 500, 150, 500}, false, "D 150.0 500.0\n"},
      {"enters from the edge", {{100, 500, 200, 500}}, {150, 500, 250, 500}, false, "D 250.0 500.0\n"},
      {"the same line again", {{100, 500, 200, 500}}, {110, 500, 190, 500}, false, "M 190.0 500.0\n"},
      {"inside the band", {{100, 500, 200, 500}, {100, 520, 200, 520}}, {50, 510, 150, 510}, false,
       "D 99.0 510.0\nM 150.0 510.0\n"},
      // From above the band over its edge to below it: one line, each side in its colour.
      {"across the horizon", {{90, 500, 210, 500}}, {100, 498, 200, 502}, true,
       "D 162.0 500.0\nC 5\nD 200.0 502.0\n"},
      // A joint: the line ends on the first line's pixels a unit or two before its corner.
      {"meets a corner", {{200, 600, 210, 500}, {210, 500, 220, 505}}, {300, 480, 210, 500}, false,
       "D 210.0 500.0\n"},
  };
  device();  // the fixture's plot: each case has two of its own
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    g->isfclr = c.colours ? 1 : 0;
    for (const Segment& b : c.before) seg(b[0], b[1], b[2], b[3]);
    const std::string before = device();
    restart();
    g->isfclr = c.colours ? 1 : 0;
    for (const Segment& b : c.before) seg(b[0], b[1], b[2], b[3]);
    seg(c.line[0], c.line[1], c.line[2], c.line[3]);
    const std::string all = device();
    ASSERT_EQ(all.compare(0, before.size() - 2, before, 0, before.size() - 2), 0) << all;  // before its "E"
    std::string own = all.substr(before.size() - 2);
    const std::string first_move = "M " + std::to_string(static_cast<int>(c.line[0])) + ".0 ";
    ASSERT_EQ(own.rfind(first_move, 0), 0u) << all;
    own = own.substr(own.find('\n') + 1);
    EXPECT_EQ(own, std::string(c.drawn) + "E\n");
  }
}

TEST_F(Horizon, UpdateOnlyModeAndVisibleFaces) {
  g->isfclr = 0;
  g->imkopt = 2;
  seg(300, 500, 400, 500);  // horizon only: nothing of the walk reaches the device
  g->imkopt = 1;
  seg(300, 550, 390, 550);  // below the recorded line: drawn
  g->imkopt = 0;
  seg(300, 450, 390, 450);  // tested and drawn, horizon unchanged...
  seg(300, 420, 390, 420);  // ...so this one above is drawn too
  g->imkopt = 1;
  g->isurvs = 1;            // top faces only
  seg(600, 500, 700, 500);  // drawn (empty columns: top)
  seg(600, 550, 690, 550);  // bottom: not drawn
  g->isurvs = 2;            // bottom faces only
  seg(800, 500, 900, 500);  // empty columns count as bottom now: drawn
  seg(800, 450, 890, 450);  // top: not drawn
  EXPECT_EQ(device(),
            "M 300.0 500.0\n"
            "M 300.0 550.0\nD 390.0 550.0\n"
            "M 300.0 450.0\nD 390.0 450.0\n"
            "M 300.0 420.0\nD 390.0 420.0\n"
            "M 600.0 500.0\nD 700.0 500.0\n"
            "M 600.0 550.0\nM 690.0 550.0\n"
            "M 800.0 500.0\nD 900.0 500.0\n"
            "M 800.0 450.0\nM 890.0 450.0\nE\n");
}

TEST_F(Horizon, SteepLinesRecordTheColumnWhereTheyLeaveIt) {
  g->isfclr = 0;
  seg(500, 100, 501, 300);  // steep: column 500 keeps the y where the line steps to column 501
  const short* top = static_cast<short*>(g->dhline.imktop);
  const short* bottom = static_cast<short*>(g->dhline.imkbot);
  EXPECT_NEAR(top[500], 200, 1);
  EXPECT_EQ(bottom[500], top[500]);
  EXPECT_EQ(top[501], -1);  // the last pixel is recorded only when a later walk leaves it
  seg(495, 250, 505, 250);  // below the recorded point of column 500: drawn whole
  EXPECT_EQ(device(), "M 500.0 100.0\nD 501.0 300.0\nM 495.0 250.0\nD 505.0 250.0\nE\n");
}

TEST_F(Horizon, WalksBeyondThePageAndWithoutArraysDrawNothingThere) {
  g->isfclr = 0;
  plk::dhline(g, -50, 500, 3);
  plk::dhline(g, 10, 500, 2);  // columns below 0 are hidden and not recorded
  plk::dhline(g, 0, 0, 999);
  plk::dhline(g, 100, 100, 3);
  plk::dhline(g, 200, 100, 2);  // no arrays: nothing
  plk::dhline(g, 0, 0, 0);
  g->ihlopt = 0;
  EXPECT_EQ(device(), "M 0.0 500.0\nD 10.0 500.0\nE\n");
}

}  // namespace
