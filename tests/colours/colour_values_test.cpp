// Colour values from fractions: the range limits, rounding, the nearest table entry and its
// first match, setrgb; trifll fills in the current colour with the page origin's flip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "generated/bodies.hpp"
#include "support/capture.hpp"
#include "support/gkspak_plot.hpp"
#include "support/record.hpp"

namespace {

using plk::real;

TEST(ColourValues, ExplicitValuesAndTheirRange) {
  struct Case {
    real r, g, b;
    int value;
  };
  const Case cases[] = {
      {1, 0, 0, 0x10000FF},
      {0, 1, 0, 0x100FF00},
      {0, 0, 1, 0x1FF0000},
      {0.5f, 0.5f, 0.5f, 0x1808080},           // 128: 127.5 + 0.5 truncated
      {1.0005f, 0, 0, 0x10000FF},              // within 1.001
      {1.001f, -0.001f, 0, 0x10000FF},         // the single-precision bounds themselves
      {1.01f, 0, 0, -1},
      {0, -0.0011f, 0, -1},
      {0, 0, NAN, -1},
      {0.2f, 0.4f, 0.6f, 0x1000000 + 51 + 256 * 102 + 65536 * 153},
  };
  for (const Case& c : cases) EXPECT_EQ(plk::intrgb(c.r, c.g, c.b), c.value) << c.r << " " << c.g << " " << c.b;
}

TEST(ColourValues, NearestTableEntry) {
  plk::test::OwnRecord own;
  G_PLAKOR* g = own.g;
  std::snprintf(g->crout, sizeof g->crout, "indrgb");
  for (int i = 0; i < 256; ++i) g->ivlt[i] = 0xFFFFFF;
  g->ivlt[3] = 0x000000, g->ivlt[5] = 0x000000;  // two blacks: the first wins
  g->ivlt[7] = 0xFF0000, g->ivlt[12] = 0x00FF00, g->ivlt[200] = 0x0000FF;
  struct Case {
    int table;  // nclrtb: 0 nine entries, 7 sixteen, others 256
    real r, g, b;
    int index;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 3},     {0, 0.9f, 0.1f, 0, 7}, {7, 0, 0.8f, 0, 12}, {0, 0, 0.8f, 0, 3},  // 12 lies beyond 9
      {1, 0, 0, 1, 200},   {7, 0, 0, 1, 3},       {1, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    g->nclrtb = c.table;
    EXPECT_EQ(plk::indrgb(g, c.r, c.g, c.b), c.index) << c.table << ": " << c.r << " " << c.g << " " << c.b;
  }
  plk::test::CaptureStdout out;
  EXPECT_EQ(plk::indrgb(g, 2, 0, 0), -1);
  EXPECT_EQ(out.text(), " <<<< Warning 2: Incorrect parameter in indrgb!\n");
}

class ColourPlot : public plk::test::GkspakPlotTest {};

TEST_F(ColourPlot, SetrgbAndTheFilledTriangle) {
  plk::call::setrgb(g, 0, 1, 0);
  EXPECT_EQ(g->ncolr, 0x100FF00);
  {
    plk::test::CaptureStdout out;
    plk::call::setrgb(g, 0, 2, 0);
    EXPECT_NE(out.text().find("Warning 2: Incorrect parameter in setrgb"), std::string::npos);
  }
  EXPECT_EQ(g->ncolr, 0x100FF00);
  plk::call::shdpat(g, 3);
  g->ipgorg = 1;  // y from the bottom: the triangle is flipped
  const real x[3] = {100, 400, 100}, y[3] = {1999, 1999, 1699};
  plk::call::trifll(g, x, y);
  EXPECT_EQ(g->nshd, 3);  // the pattern is restored
  const auto ev = end_plot_pen();
  ASSERT_FALSE(ev.empty()) << printed_;
  for (const auto& e : ev) {  // inside the triangle (100,100) (400,100) (100,400) from the top
    EXPECT_GE(e.x, 99.4);
    EXPECT_GE(e.y, 99.4);
    EXPECT_LE(e.x + e.y, 500.6);
  }
}

}  // namespace
