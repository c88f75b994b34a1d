// Moments, the least-squares line and the circle through three points: values, messages, and
// that a fit without a slope or a correlation leaves the results alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "axes/transform.hpp"
#include "generated/bodies.hpp"
#include "support/capture.hpp"
#include "support/gkspak_plot.hpp"
#include "support/record.hpp"

namespace {

using plk::real;

// Writes the routine name into crout, since the warnings expected below end with it ("in
// moment!"). Each direct call of a routine therefore needs a Named, or another write to crout, on
// the same record first. The struct does not own the record, and snprintf cuts a name that is too
// long.
struct Named {
  G_PLAKOR* g;
  explicit Named(G_PLAKOR* rec, const char* name) : g(rec) { std::snprintf(g->crout, sizeof g->crout, "%s", name); }
};

// Compares each option of moment with a value worked out by hand or in double precision, then
// checks that bad input returns 0 with a message. The options appear in upper and lower case.
TEST(Statistics, Moments) {
  plk::test::OwnRecord own;
  Named n(own.g, "moment");
  const real a[] = {1, 2, 3, 4};
  const real b[] = {2, 4, 4, 4, 5, 5, 7, 9};  // mean 5, sum of squares 32
  const real c[] = {1, 1, 1, 10};
  // The variance divides by n - 1 (32 / 7), but the third and fourth moments below average over n
  // = 8. The fourth also has 3 subtracted, so mixing up the two divisors shows in the THIR and
  // FOUR rows.
  const double m2 = 32.0 / 7, s = std::sqrt(m2);
  double third = 0, fourth = 0;
  for (real v : b) third += std::pow((v - 5) / s, 3), fourth += std::pow((v - 5) / s, 4);
  struct Case {
    const real* x;
    int n;
    const char* option;
    double value;
  };
  const Case cases[] = {
      {a, 4, "MEAN", 2.5},       {a, 4, "aver", 1},          {a, 4, "VARIANCE", 5.0 / 3},
      {a, 4, "STAN", std::sqrt(5.0 / 3)},                   {b, 8, "MEAN", 5},
      {b, 8, "THIR", third / 8}, {b, 8, "FOUR", fourth / 8 - 3},
      {c, 4, "THIR", 0.75},  // (3 (-0.5)^3 + 1.5^3) / 4: mean 3.25, s 4.5
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.option);
    // The tolerance is absolute near zero and relative for larger values.
    EXPECT_NEAR(plk::moment(own.g, k.x, k.n, k.option), k.value, 1e-5 * (1 + std::fabs(k.value)));
  }
  const real flat[] = {3, 3, 3};
  struct Bad {
    const real* x;
    int n;
    const char* option;
    const char* printed;
  };
  const Bad bad[] = {
      {a, 1, "MEAN", " <<<< Warning 106: n must be greater than 1 in moment!\n"},
      {a, 4, "MEDI", " <<<< Warning 2: Incorrect parameter in moment!   (MEDI)\n"},
      {flat, 3, "THIR", " <<<< Warning 107: Variance = 0. Value cannot be calculated in moment!\n"},
      {flat, 3, "FOUR", " <<<< Warning 107: Variance = 0. Value cannot be calculated in moment!\n"},
  };
  // The return value 0 could also be a genuine result, so the printed text is what tells an error
  // apart.
  for (const Bad& k : bad) {
    plk::test::CaptureStdout out;
    EXPECT_EQ(plk::moment(own.g, k.x, k.n, k.option), 0);
    EXPECT_EQ(out.text(), k.printed);
  }
}

TEST(Statistics, LeastSquaresLine) {
  plk::test::OwnRecord own;
  Named n(own.g, "linfit");
  struct Case {
    std::vector<real> x, y;
    double a, b, r;
  };
  // In the last row both means are 2.5, so a = 3 / 5 = 0.6, b = 2.5 - 0.6 x 2.5 = 1 and r = 3 /
  // sqrt(5 x 5) = 0.6.
  const Case cases[] = {
      {{0, 1, 2}, {1, 3, 5}, 2, 1, 1},                        // on y = 2x + 1
      {{0, 1, 2, 3}, {3, 1, -1, -3}, -2, 3, -1},
      {{1, 2, 3, 4}, {2, 1, 4, 3}, 0.6, 1, 0.6},              // Sxy 3, Sxx 5, Syy 5
  };
  for (const Case& c : cases) {
    real a = 0, b = 0, r = 0;
    plk::linfit(own.g, c.x.data(), c.y.data(), static_cast<int>(c.x.size()), &a, &b, &r, "NONE");
    EXPECT_NEAR(a, c.a, 1e-5);
    EXPECT_NEAR(b, c.b, 1e-5);
    EXPECT_NEAR(r, c.r, 1e-5);
  }
  // No slope (all x equal: vertical, or one point repeated) or no correlation (all y equal):
  // a message, and the results keep their values.
  const real nan = std::numeric_limits<real>::quiet_NaN();
  struct Bad {
    std::vector<real> x, y;
    const char* option;
    const char* printed;
  };
  const Bad bad[] = {
      {{2, 2, 2}, {1, 2, 3}, "NONE", " <<<< Warning 107: Variance = 0. Value cannot be calculated in linfit!\n"},
      {{2, 2}, {5, 5}, "NONE", " <<<< Warning 107: Variance = 0. Value cannot be calculated in linfit!\n"},
      {{1, 2, 3}, {4, 4, 4}, "NONE", " <<<< Warning 107: Variance = 0. Value cannot be calculated in linfit!\n"},
      {{1}, {1}, "NONE", " <<<< Warning 2: Incorrect parameter in linfit!   ( 1)\n"},
      {{1, 2}, {1, 2}, "FIT", " <<<< Warning 2: Incorrect parameter in linfit!   (FIT)\n"},
      {{1, 2}, {1, 2}, "LINE", "Warning 3: Incorrect level"},  // plotting: levels 2-3
  };
  for (const Bad& c : bad) {
    SCOPED_TRACE(c.printed);
    // Three different start values show whether any result was written. The NaN in a needs isnan
    // below, because NaN compares unequal even to itself.
    real a = nan, b = 7, r = 8;
    plk::test::CaptureStdout out;
    plk::linfit(own.g, c.x.data(), c.y.data(), static_cast<int>(c.x.size()), &a, &b, &r, c.option);
    // A search instead of a full comparison, because the level message is given only in part.
    EXPECT_NE(out.text().find(c.printed), std::string::npos) << out.text();
    EXPECT_TRUE(std::isnan(a));
    EXPECT_EQ(b, 7);
    EXPECT_EQ(r, 8);
  }
}

// Plotted: LINE draws the fitted segment from the first to the last x; ALL the points as
// symbols before it.
class LinfitPlot : public plk::test::GkspakPlotTest {};

TEST_F(LinfitPlot, DrawsTheLineInTheAxisSystem) {
  g->inogr = 1;  // no axes: the trace holds the fit alone
  plk::call::graf(g, 0, 10, 0, 2, 0, 10, 0, 2);
  // The fit is a = 85 / 98, about 0.867, and b = 2 / 7, about 0.286, so the line runs from about y
  // = 1.15 at x = 1 to 8.09 at x = 9, within the 0 to 10 axes.
  const real x[] = {1, 4, 9}, y[] = {1, 4, 8};  // the fitted line stays inside the axis system
  real a, b, r;
  // Plotting the line must leave incm as it was before the call.
  const int incm = g->incm;
  plk::call::linfit(g, x, y, 3, &a, &b, &r, "LINE");
  EXPECT_EQ(g->incm, incm);
  real p0x, p0y, p1x, p1y;
  // The expected ends are converted while the axis system from graf is still open, so this comes
  // before endgrf.
  plk::qqpos2(g, 1, b + a * 1, &p0x, &p0y);
  plk::qqpos2(g, 9, b + a * 9, &p1x, &p1y);
  plk::call::endgrf(g);
  const auto ev = end_plot_pen();
  // One straight segment gives exactly two pen events, one at each end; a symbol or an axis line
  // would add more.
  ASSERT_EQ(ev.size(), 2u) << printed_;
  EXPECT_NEAR(ev[0].x, p0x, 0.6);
  EXPECT_NEAR(ev[0].y, p0y, 0.6);
  EXPECT_NEAR(ev[1].x, p1x, 0.6);
  EXPECT_NEAR(ev[1].y, p1y, 0.6);
}

TEST_F(LinfitPlot, AllDrawsThePointsAsSymbolsFirst) {
  g->inogr = 1;
  plk::call::graf(g, 0, 10, 0, 2, 0, 10, 0, 2);
  plk::call::marker(g, 3);  // a symbol of lines
  const real x[] = {1, 4, 9}, y[] = {1, 4, 8};
  real a, b, r;
  plk::call::linfit(g, x, y, 3, &a, &b, &r, "ALL");
  real lx, ly, px, py;
  plk::qqpos2(g, 9, b + a * 9, &lx, &ly);
  plk::qqpos2(g, 1, 1, &px, &py);
  plk::call::endgrf(g);
  const auto ev = end_plot_pen();
  ASSERT_GT(ev.size(), 2u) << printed_;
  // The symbols come first, around the data points; the fitted line ends the drawing.
  EXPECT_NEAR(ev[0].x, px, 40);
  // The tolerance is wide because a symbol's strokes start somewhere around the data point, not on
  // it. The line end below is held to 0.6.
  EXPECT_NEAR(ev[0].y, py, 40);
  EXPECT_NEAR(ev.back().x, lx, 0.6);
  EXPECT_NEAR(ev.back().y, ly, 0.6);
}

TEST(Statistics, CircleThroughThreePoints) {
  plk::test::OwnRecord own;
  Named n(own.g, "circ3p");
  struct Case {
    // Three points as x, y pairs, in the order circ3p takes them.
    real p[6];
    double xm, ym, r;
  };
  // The first circle has its right angle at the origin, so its centre is the midpoint (1, 1) of
  // the opposite side. In the second, all points lie 5 from the origin; in the third, all lie 2
  // from (12, 1).
  const Case cases[] = {
      {{0, 0, 2, 0, 0, 2}, 1, 1, std::sqrt(2.0)},
      {{3, 4, -3, 4, 5, 0}, 0, 0, 5},
      {{10, 1, 12, 3, 14, 1}, 12, 1, 2},
  };
  for (const Case& c : cases) {
    real xm = 0, ym = 0, r = 0;
    plk::circ3p(own.g, c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], &xm, &ym, &r);
    EXPECT_NEAR(xm, c.xm, 1e-5);
    EXPECT_NEAR(ym, c.ym, 1e-5);
    EXPECT_NEAR(r, c.r, 1e-5);
  }
  // Repeated points count as collinear too: two equal points in the second row, three in the last.
  const real collinear[][6] = {{0, 0, 1, 1, 2, 2}, {1, 1, 1, 1, 3, 5}, {0, 0, 0, 0, 0, 0}};
  for (const auto& p : collinear) {
    // The 9s are start values that a rejected call must leave in place.
    real xm = 9, ym = 9, r = 9;
    plk::test::CaptureStdout out;
    plk::circ3p(own.g, p[0], p[1], p[2], p[3], p[4], p[5], &xm, &ym, &r);
    EXPECT_EQ(out.text(), " <<<< Warning 102: Points are collinear in circ3p!\n");
    EXPECT_EQ(xm, 9);
    EXPECT_EQ(r, 9);
  }
}

}  // namespace
