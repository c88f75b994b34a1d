// Numeric helpers: rounding, angles, intersection, unit conversion, the date check and sortr2.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "core/numeric.hpp"
#include "generated/bodies/numeric.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

namespace {

using plk::real;
// Doubles the same single-precision literal that qqang1(180) must equal exactly, so the wraps
// expected in Angles rest on that rounded pi.
const real kTwoPi = 2 * static_cast<real>(3.1415927f);

// The cases 1e20 and -1e20 lie outside int, so the result must be held at INT_MAX and INT_MIN. NaN
// has no nearest integer and gives 0.
TEST(Numeric, RoundingHalvesAwayFromZero) {
  const struct {
    double x;
    int n;
  } cases[] = {{2.5, 3}, {-2.5, -3}, {-0.4, 0}, {0.49, 0}, {1e20, INT_MAX}, {-1e20, INT_MIN}};
  for (const auto& c : cases) EXPECT_EQ(plk::nintqq(static_cast<real>(c.x)), c.n) << c.x;
  EXPECT_EQ(plk::nintqq(std::numeric_limits<real>::quiet_NaN()), 0);
}

TEST(Numeric, Angles) {
  EXPECT_EQ(plk::qqang1(180), static_cast<real>(3.1415927f));
  EXPECT_NEAR(plk::qqang2(static_cast<real>(-0.5)), -0.5 + kTwoPi, 1e-6);
  // A value a hair below zero comes back unchanged instead of jumping a whole turn up. The range
  // check on far below allows the same small margin at both ends.
  EXPECT_EQ(plk::qqang2(static_cast<real>(-0.000005)), static_cast<real>(-0.000005));
  EXPECT_NEAR(plk::qqang2(7), 7 - kTwoPi, 1e-6);
  // At 1e30 neighbouring floating-point values lie much further apart than one turn, so taking off
  // kTwoPi step by step would never change the value.
  const real far = plk::qqang2(static_cast<real>(1e30));  // ends, and lands within one turn
  EXPECT_GE(far, -0.00001);
  EXPECT_LE(far, kTwoPi + 0.00001);
}

TEST(Numeric, ExtremesAndSearch) {
  const int a[] = {3, -1, 7, 2};
  EXPECT_EQ(plk::jqqmax(a, 4), 7);
  EXPECT_EQ(plk::jqqmin(a, 4), -1);
  // With a count of 0 the first element is still read and returned, here 3, so the array must hold
  // at least one element.
  EXPECT_EQ(plk::jqqmax(a, 0), 3);
  const real r[] = {1.5, -2, 0};
  EXPECT_EQ(plk::qqmaxf(r, 3), 1.5);
  EXPECT_EQ(plk::qqminf(r, 3), -2);
  EXPECT_EQ(plk::amin1(1, 2), 1);
  // Positions count from 1: "LOG" starts at C index 5 and gives 6, which leaves 0 free to mean not
  // found.
  EXPECT_EQ(plk::jindex("LIN +LOG ", "LOG"), 6);
  EXPECT_EQ(plk::jindex("LIN +LOG ", "XY"), 0);
}

TEST(Numeric, RotationAndIntersection) {
  real x[] = {1}, y[] = {0};
  plk::trfro2(x, y, 1, 1, 0);
  EXPECT_EQ(x[0], 0);
  EXPECT_EQ(y[0], 1);
  real xs = 0, ys = 0;
  const real ax[] = {0, 1}, ay[] = {0, 1}, bx[] = {0, 1}, by[] = {1, static_cast<real>(2.0005)};
  EXPECT_EQ(plk::qqcut2(ax, ay, bx, by, &xs, &ys), 0);  // slopes 1 and 1.0005: parallel
  const real cx[] = {0, 1}, cy[] = {1, 0};
  ASSERT_EQ(plk::qqcut2(ax, ay, cx, cy, &xs, &ys), 1);
  EXPECT_NEAR(xs, 0.5, 1e-6);
  EXPECT_NEAR(ys, 0.5, 1e-6);
  // A vertical line has no finite slope. The other line is given from (0, 0) to (1, 1) and is met
  // at (2, 2), beyond its second point, so the points define whole lines and not segments.
  const real vx[] = {2, 2}, vy[] = {0, 5};
  ASSERT_EQ(plk::qqcut2(vx, vy, ax, ay, &xs, &ys), 1);
  EXPECT_EQ(xs, 2);
  EXPECT_EQ(ys, 2);
  EXPECT_EQ(plk::qqcut2(vx, vy, vx, vy, &xs, &ys), 0);
}

TEST(Numeric, PageOriginAndUnits) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "test");
  g->nyres = 2099;
  g->ipgorg = 1;
  EXPECT_EQ(plk::jqqyvl(g, 100), 1999);
  // 2099 - INT_MIN does not fit an int, while 2099 - INT_MAX on the next line does and stays
  // exact.
  EXPECT_EQ(plk::jqqyvl(g, INT_MIN), INT_MAX);  // held, not overflowed
  EXPECT_EQ(plk::jqqyvl(g, INT_MAX), 2099 - INT_MAX);
  g->iflgco = 1;
  EXPECT_EQ(plk::jqqyvl(g, 100), 100);
  g->ipgorg = 0;
  g->iflgco = 0;
  EXPECT_EQ(plk::jqqyvl(g, 100), 100);
  g->xfcuni = static_cast<real>(2.54);
  // 16 / 2.54 is 6.299, which becomes 6.
  EXPECT_EQ(plk::jqquni(g, 16), 6);
}

TEST(Numeric, DateCheck) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "basdat");
  const struct {
    int d, m, y, bad;
    const char* line;
  } cases[] = {
      {29, 2, 1900, 1, " <<<< Warning 2: Incorrect parameter in basdat!   ( 29)\n"},
      {29, 2, 2000, 0, ""},
      {31, 4, 2001, 0, ""},
      {1, 1, 999, 1, " <<<< Warning 2: Incorrect parameter in basdat!   ( 999)\n"},
      {0, 13, 999, 1, " <<<< Warning 2: Incorrect parameter in basdat!   ( 0)\n"},
      {5, 13, 2000, 1, " <<<< Warning 2: Incorrect parameter in basdat!   ( 13)\n"},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps its text to that case's message. When day, month and year
    // are all wrong, as in 0, 13, 999, just the day is reported.
    plk::test::CaptureStdout out;
    EXPECT_EQ(plk::jqqdat(g, c.d, c.m, c.y), c.bad);
    EXPECT_EQ(out.text(), c.line);
  }
}

TEST(Numeric, Sortr2OrdersAndRejectsUnknownOptions) {
  plk::test::FreshProcessRecord fresh;
  real x[] = {3, 1, 4, 1, 5, 9, 2, 6}, y[] = {30, 10, 40, 11, 50, 90, 20, 60};
  plk::call::sortr2(plk::jqqlev(0, 3, "t"), x, y, 8, "asc");
  for (int i = 1; i < 8; ++i) EXPECT_LE(x[i - 1], x[i]);
  // Each y must travel with its x. The two entries with x = 1 carry 10 and 11, and either order
  // passes, because nothing here asks for a stable sort.
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(y[i] == 10 * x[i] || (x[i] == 1 && y[i] == 11));
  plk::call::sortr2(plk::qqgglb(), x, y, 8, "desc");
  for (int i = 1; i < 8; ++i) EXPECT_GE(x[i - 1], x[i]);
  real before[8];
  for (int i = 0; i < 8; ++i) before[i] = x[i];
  plk::test::CaptureStdout out;
  plk::call::sortr2(plk::qqgglb(), x, y, 8, "x");
  EXPECT_EQ(out.text(), " <<<< Warning 2: Incorrect parameter in sortr2!   (x)\n");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(x[i], before[i]);
}

}  // namespace
