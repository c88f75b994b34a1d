// Automatic scaling (gscale) of linear, logarithmic, exponent-labelled, time and date axes, in
// both precision builds, including the quotients that rounding puts a few units in the last
// place beside a whole number; and the scaling checks of one axis (erraxs).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "axes/dates.hpp"
#include "axes/label_text.hpp"
#include "axes/scaling.hpp"
#include "axes/axis_plot.hpp"
#include "support/param_names.hpp"

namespace {

using plk::real;

struct ScaleCase {
  const char* what;
  int axis;        // 1 X, 2 Y
  double lo, hi;   // the recorded data range
  int length;      // axis length in plot units
  int log;         // logarithmic axis
  int label_type;  // numx
  int time;        // ixltim: 0 numeric, 1 time, 3 date
  double a, e, first, step;
  int decimals;    // ndezx afterwards
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.what; }

// Expected values worked by hand from the rules (exact arithmetic).
const ScaleCase kCases[] = {
    {"0..7.3 integers", 1, 0, 7.3, 1500, 0, plk::kLabFloa, 0, 0, 7.3, 0, 1, -1},
    {"0..1.5 fifths of one", 1, 0, 1.5, 1500, 0, plk::kLabFloa, 0, 0, 1.5, 0, 0.2, 1},
    {"0..0.3 is three tenths, not two", 1, 0, 0.3, 1000, 0, plk::kLabFloa, 0, 0, 0.3, 0, 0.1, 1},
    {"0..0.7 is seven tenths", 1, 0, 0.7, 1500, 0, plk::kLabFloa, 0, 0, 0.7, 0, 0.1, 1},
    {"1.1..1.5 keeps 1.1 as first label", 1, 1.1, 1.5, 1500, 0, plk::kLabFloa, 0, 1.1, 1.5, 1.1, 0.1, 1},
    {"0.3-0.2 is a tenth", 1, 0, 0.3 - 0.2, 1500, 0, plk::kLabFloa, 0, 0, 0.3 - 0.2, 0, 0.02, 2},
    {"Y axis across: 0..250", 2, 0, 250, 1400, 0, plk::kLabFloa, 0, 0, 250, 0, 50, -1},
    {"Y axis: 0..9 doubles on a short axis", 2, 0, 9, 800, 0, plk::kLabFloa, 0, 0, 9, 0, 2, -1},
    {"negative range -3.7..8.2", 1, -3.7, 8.2, 1500, 0, plk::kLabFloa, 0, -3.7, 8.2, -2, 2, -1},
    {"exponent labels 0..5000", 1, 0, 5000, 1500, 0, plk::kLabExp, 0, 0, 5000, 0, 1000, 1},
    {"exponent labels 0..7000 double the step", 1, 0, 7000, 1500, 0, plk::kLabExp, 0, 0, 7000, 0, 2000, 1},
    {"exponent labels 0..0.0013", 1, 0, 0.0013, 2000, 0, plk::kLabFexp, 0, 0, 0.0013, 0, 0.0002, 1},
    {"logarithmic 1..1000", 1, 1, 1000, 1500, 1, plk::kLabFloa, 0, 0, 3, 0, 1, -1},
    {"logarithmic 1..1e6", 1, 1, 1e6, 1500, 1, plk::kLabFloa, 0, 0, 6, 0, 1, -1},
    {"logarithmic 1..1e15 steps by decades", 1, 1, 1e15, 1500, 1, plk::kLabFloa, 0, 0, 15, 0, 1, -1},
    {"time 100 s", 1, 0, 100, 1500, 0, plk::kLabTime, 1, 0, 100, 0, 20, 1},
    {"time 7 s", 1, 3, 10, 1500, 0, plk::kLabTime, 1, 3, 10, 3, 1, 1},
    {"time -50..50 s keeps its first label", 1, -50, 50, 1500, 0, plk::kLabTime, 1, -50, 50, -40, 20, 1},
    {"time -3600..3600 s", 1, -3600, 3600, 1500, 0, plk::kLabTime, 1, -3600, 3600, -3600, 1800, 1},
    {"time 50 hours", 1, 0, 180000, 1500, 0, plk::kLabTime, 1, 0, 180000, 0, 600 * 1.2000000476837158 * 60, 1},
    {"time 10 hours", 1, 100, 36100, 1500, 0, plk::kLabTime, 1, 100, 36100, 7200, 7200, 1},
};

class Scaling : public plk::test::AxisPlot, public ::testing::WithParamInterface<ScaleCase> {};

void expect_close(double got, double want, const char* what, const char* name) {
  EXPECT_NEAR(got, want, 1e-5 * (std::fabs(want) > 1 ? std::fabs(want) : 1)) << name << ": " << what;
}

TEST_P(Scaling, StepFirstLabelAndDecimals) {
  const ScaleCase& c = GetParam();
  const int i = c.axis - 1;
  (c.axis == 1 ? g->nxl : g->nyl) = c.length;
  g->ixlabt[i] = 0;  // horizontal: along the X axis, across the Y axis
  g->ixlg[i] = c.log;
  g->numx[i] = c.label_type;
  g->ixltim[i] = c.time;
  g->ioptsc[i] = 1;
  g->xminsc[i] = static_cast<real>(c.lo);
  g->xmaxsc[i] = static_cast<real>(c.hi);
  real a = -99, e = -99, orig = -99, stp = -99;
  plk::gscale(g, &a, &e, &orig, &stp, c.axis);
  expect_close(a, c.log ? std::log10(c.lo) : c.lo, "lower", c.what);
  expect_close(e, c.log ? std::log10(c.hi) : c.hi, "upper", c.what);
  expect_close(orig, c.first, "first label", c.what);
  expect_close(stp, c.step, "step", c.what);
  if (c.time == 0) {
    EXPECT_EQ(g->ndezx[i], c.decimals) << c.what;
  }
  if (c.time == 1) {
    EXPECT_EQ(g->itimlb, c.hi - c.lo < 120 ? 2 : 0) << c.what;
  }
  if (c.log) {
    EXPECT_EQ(g->ixlo[i], 1) << c.what;
  }
  end_plot();
}

INSTANTIATE_TEST_SUITE_P(Table, Scaling, ::testing::ValuesIn(kCases), plk::test::NamedBy<&ScaleCase::what>());

using Scale = plk::test::AxisPlot;

// Date axes count days from the base date; month-based labels start on a first of a month.
TEST_F(Scale, DateAxes) {
  plk::basdat(g, 1, 1, 2021);
  const struct {
    int d1, m1, d2, m2, y2;  // from d1.m1.2021 to d2.m2.y2
    int first_d, first_m, first_y;
    double step;
    int label_step;  // ixdstp
  } cases[] = {{3, 1, 7, 1, 2021, 3, 1, 2021, 1, 0},     {3, 1, 13, 1, 2021, 3, 1, 2021, 2, 0},
               {3, 1, 17, 1, 2021, 3, 1, 2021, 3, 0},    {3, 1, 30, 1, 2021, 3, 1, 2021, 7, 0},
               {15, 2, 1, 5, 2021, 1, 3, 2021, 1, 1},    {15, 2, 22, 3, 2022, 1, 4, 2021, 1, 2},
               {1, 1, 1, 6, 2023, 1, 1, 2021, 1, 3},     {2, 8, 1, 1, 2030, 1, 1, 2022, 1, 4},
               {20, 12, 1, 1, 2024, 1, 1, 2022, 1, 3}};
  for (const auto& c : cases) {
    g->ixltim[0] = 3;
    g->ioptsc[0] = 1;
    g->xminsc[0] = static_cast<real>(plk::incdat(g, c.d1, c.m1, 2021));
    g->xmaxsc[0] = static_cast<real>(plk::incdat(g, c.d2, c.m2, c.y2));
    real a, e, orig, stp;
    plk::gscale(g, &a, &e, &orig, &stp, 1);
    EXPECT_EQ(orig, plk::incdat(g, c.first_d, c.first_m, c.first_y)) << c.d1 << "." << c.m1;
    EXPECT_EQ(stp, c.step) << c.d1 << "." << c.m1;
    EXPECT_EQ(g->ixdstp[0], c.label_step) << c.d1 << "." << c.m1;
    EXPECT_EQ(g->ixdtic[0], 0);
  }
  end_plot();
}

// Non-positive limits of a logarithmic axis are replaced, with warnings 23 and 24, and the
// replacement is kept for later scalings.
TEST_F(Scale, LogarithmicLimitsAtOrBelowZero) {
  g->ixlg[1] = 1;
  g->ioptsc[1] = 1;
  g->xminsc[1] = 0;
  g->xmaxsc[1] = -5;
  real a, e, orig, stp;
  plk::gscale(g, &a, &e, &orig, &stp, 2);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(g->xminsc[1], static_cast<real>(0.1f));
  EXPECT_EQ(g->xmaxsc[1], 1);
  end_plot();
  EXPECT_NE(printed_.find("Warning 23: Non positive minimum for log scaling (set to 0.1)"), std::string::npos)
      << printed_;
  EXPECT_NE(printed_.find("Warning 24: Non positive maximum for log scaling (set to 1.0)"), std::string::npos)
      << printed_;
}

// Without automatic scaling the caller's values stay; a range too wide for a first label falls
// back to the whole range as one step.
TEST_F(Scale, CallerValuesAndHugeQuotients) {
  real a = 1, e = 2, orig = 3, stp = 4;
  plk::gscale(g, &a, &e, &orig, &stp, 1);
  EXPECT_EQ(a + e + orig + stp, 10);
#ifdef PLK_DOUBLE  // a float range is never that narrow against its limits
  g->ioptsc[0] = 1;
  g->xminsc[0] = 1e30;
  g->xmaxsc[0] = 1e30 + 1e19;
  plk::gscale(g, &a, &e, &orig, &stp, 1);
  EXPECT_EQ(orig, a);
  EXPECT_EQ(stp, e - a);
  EXPECT_EQ(g->ndezx[0], 3);
#endif
  end_plot();
}

TEST(WholeQuotients, FewUnitsInTheLastPlace) {
  const real tenth = static_cast<real>(0.1);
  EXPECT_TRUE(plk::near_whole(static_cast<real>(0.3) / tenth));
  EXPECT_EQ(plk::whole_trunc(static_cast<real>(0.3) / tenth), 3);
  EXPECT_EQ(plk::whole_trunc(static_cast<real>(0.7) / tenth), 7);
  EXPECT_TRUE(plk::near_whole(static_cast<real>(1.1) / tenth));
  EXPECT_FALSE(plk::near_whole(static_cast<real>(2.5)));
  EXPECT_FALSE(plk::near_whole(static_cast<real>(3.001)));
  EXPECT_EQ(plk::whole_trunc(static_cast<real>(2.99)), 2);
  EXPECT_EQ(plk::whole_trunc(static_cast<real>(-2.5)), -2);
  EXPECT_EQ(plk::whole_trunc(std::nan("")), 0);
}

// erraxs: equal limits, a zero step and a short axis are errors; a position off the page, a
// first label outside the scaling and a step of the wrong sign only warn.
TEST_F(Scale, AxisChecks) {
  const struct {
    double a, e, orig, stp;
    int len, x, y;
    int result;
    const char* warnings;
  } cases[] = {{0, 10, 0, 1, 100, 0, 0, 0, ""},
               {5, 5, 5, 1, 100, 0, 0, 1, "10 50"},
               {0, 10, 0, 0, 100, 0, 0, 1, "9"},
               {0, 10, 0, 1, 1, 0, 0, 1, "11"},
               {0, 10, 0, 1, 100, -5, -6, 0, "4 5"},
               {0, 10, 11, 1, 100, 0, 0, 0, "12"},
               {0, 10, 0, -1, 100, 0, 0, 0, "50"},
               {10, 0, 10, -1, 100, 0, 0, 0, ""},
               {10, 0, 10, 1, 100, 0, 0, 0, "50"},
               {10, 0, -1, -1, 100, 0, 0, 0, "12"}};
  for (const auto& c : cases) {
    plk::test::CaptureStdout out;
    EXPECT_EQ(plk::erraxs(g, static_cast<real>(c.a), static_cast<real>(c.e), static_cast<real>(c.orig),
                          static_cast<real>(c.stp), c.len, c.x, c.y),
              c.result);
    std::string got, t = out.text();
    for (std::size_t p = t.find("Warning "); p != std::string::npos; p = t.find("Warning ", p + 1)) {
      if (!got.empty()) got += " ";
      got += std::to_string(std::atoi(t.c_str() + p + 8));
    }
    EXPECT_EQ(got, c.warnings) << c.a << " " << c.e << " " << c.orig << " " << c.stp;
  }
  end_plot();
}

}  // namespace
