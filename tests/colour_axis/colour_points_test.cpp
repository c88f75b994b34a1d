// The coloured cells of the colour plots, the point test and the automatic cell size, with the
// 2-D scaling set by hand (an identity transform: one plot unit per user unit).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "colour_axis/colour_points.hpp"
#include "colour_axis/colour_scale.hpp"
#include "devices/device_numbers.hpp"
#include "support/gkspak_plot.hpp"

namespace {

using plk::real;

class ColourPoints : public plk::test::GkspakPlotTest {
 protected:
  void SetUp() override {
    GkspakPlotTest::SetUp();
    g->nlev = 3;
    g->xa = 0, g->ya = 0, g->xdelta = 1, g->ydelta = 1, g->xrel = 0, g->yrel = 2000;
    g->xmin = 0, g->xmax = 2000, g->ymin = 0, g->ymax = 2000;
    g->nca = 1, g->nce = 254, g->ncmin = 0, g->ncmax = 255;
    plk::setzpa(g, 0, 1);
  }
};

// A 3 x 3 cell centred at X = 100 spans 98.5 to 101.5; its fill stays inside and takes the
// colour of its value.
TEST_F(ColourPoints, CellAroundItsPoint) {
  plk::rpoint(g, 100, 500, real(0.5), 3, 3);
  const auto events = end_plot();
  double lo = 1e9, hi = -1e9, ylo = 1e9, yhi = -1e9;
  bool coloured = false;
  for (const auto& e : events) {
    if (e.kind == plk::test::TraceEvent::kColour) coloured |= e.colour == 128;
    if (e.kind == plk::test::TraceEvent::kMove || e.kind == plk::test::TraceEvent::kDraw)
      lo = std::min(lo, e.x), hi = std::max(hi, e.x), ylo = std::min(ylo, e.y), yhi = std::max(yhi, e.y);
  }
  EXPECT_TRUE(coloured) << plk::test::describe(events);
  EXPECT_GE(lo, 98.5 - 0.6);
  EXPECT_LE(hi, 101.5 + 0.6);
  EXPECT_GE(ylo, 1500 - 1.5 - 0.6);
  EXPECT_LE(yhi, 1500 + 1.5 + 0.6);
  EXPECT_LT(lo, 100);
  EXPECT_GT(hi, 100);
}

// Points outside the scaling are skipped and reported once each ("%12.4e" layout); values that
// are not numbers are counted; the lowest colour is skipped after nobgd.
TEST_F(ColourPoints, PointTestAndSkips) {
  {
    plk::test::CaptureStdout cap;
    EXPECT_EQ(plk::ckpkt2(g, -5, 10), 1);
    EXPECT_EQ(plk::ckpkt2(g, 5, 2500), 2);
    EXPECT_EQ(plk::ckpkt2(g, NAN, 10), 1);
    EXPECT_EQ(plk::ckpkt2(g, 10, NAN), 2);
    EXPECT_EQ(plk::ckpkt2(g, 10, 10), 0);
    const std::string text = cap.text();
    EXPECT_NE(text.find(" <<<< ( -5.0000e+00 /  1.0000e+01) out of axis scaling in "), std::string::npos) << text;
    EXPECT_NE(text.find("(  5.0000e+00 /  2.5000e+03) out of axis scaling"), std::string::npos) << text;
  }
  EXPECT_EQ(g->nnouts, 2);
  EXPECT_EQ(g->nnans, 2);
  g->inobgd = 1;
  plk::rpoint(g, 100, 100, real(-1), 3, 3);  // under colour: skipped
  plk::rpoint2(g, 10, 10, 20, 20, NAN);      // counted, skipped
  EXPECT_EQ(g->nnans, 3);
  for (const auto& e : end_plot())
    EXPECT_NE(e.kind, plk::test::TraceEvent::kDraw) << "nothing drawn";
}

// The cell size from a count and a length: (length - 1) / (count - 1) rounded up, at least 1,
// one unit more on files.
TEST_F(ColourPoints, AutomaticCellSize) {
  int w, h;
  plk::gautrs(g, &w, &h, 10, 1000, 1000, 500);
  EXPECT_EQ(w, 112);  // ceiling(999 / 9) = 111, on a file
  EXPECT_EQ(h, 2);    // ceiling(499 / 999) = 1
  g->ndev = plk::kWindow;
  plk::gautrs(g, &w, &h, 10, 2, 1000, 500);
  EXPECT_EQ(w, 111);
  EXPECT_EQ(h, 499);
  g->ndev = plk::kGkspak;
  end_plot();
}

}  // namespace
