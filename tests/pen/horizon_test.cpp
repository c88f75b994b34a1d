// The hidden-line horizon on a small mesh of lines: visibility against the horizon, the face
// colours, the horizon modes and the visible faces, read back through the GKSPAK trace.
#include <gtest/gtest.h>

#include <memory>
#include <string>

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
