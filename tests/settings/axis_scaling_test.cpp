// Automatic axis parameters (setscl, gaxpar) and the exchange of two axes' settings (swapxy).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "axes/axis_settings.hpp"
#include "settings/setting_fixture.hpp"
#include "settings/settings_support.hpp"

namespace {

using plk::real;
using plk::test::CaptureStdout;

class AxisScaling : public plk::test::SettingTest {};

TEST_F(AxisScaling, SetsclRecordsTheRangeOfTheSelectedAxes) {
  G_PLAKOR* g = at_level(1);
  const real v[] = {3, -2, 8, 5};
  struct Case {
    const char* axis;
    int selected;  // bits X, Y, Z
  };
  const Case cases[] = {{"XYZ", 7}, {"XAXIS", 1}, {"YAXIS", 2}, {"z", 4}, {"YZX", 7}, {"W", 0}, {"", 0}};
  for (const Case& c : cases) {
    for (int a = 0; a < 3; ++a) g->ioptsc[a] = 0;
    CaptureStdout out;
    setscl(v, 4, c.axis);
    EXPECT_EQ(out.text(), "") << c.axis;
    for (int a = 0; a < 3; ++a) {
      const bool on = c.selected & (1 << a);
      EXPECT_EQ(g->ioptsc[a], on ? 1 : 0) << c.axis << " " << a;
      if (on) {
        EXPECT_EQ(g->xminsc[a], -2);
        EXPECT_EQ(g->xmaxsc[a], 8);
      }
    }
  }
  CaptureStdout quiet;
  setscl(v, 4, "XYZ");
  setscl(nullptr, 0, "YRESET");  // a reset reads no values
  EXPECT_EQ(g->ioptsc[0], 1);
  EXPECT_EQ(g->ioptsc[1], 0);
  setscl(nullptr, 0, "RESET");
  EXPECT_EQ(g->ioptsc[0] + g->ioptsc[2], 0);
}

TEST_F(AxisScaling, SetsclWidensARangeOfOneValue) {
  G_PLAKOR* g = at_level(1);
  const real v[] = {4};
  CaptureStdout out;
  setscl(v, 1, "X");
  EXPECT_EQ(out.text(), " <<<< Warning 25: Minimum equal maximum (added -1 and +1) in setscl!\n");
  EXPECT_EQ(g->xminsc[0], 3);
  EXPECT_EQ(g->xmaxsc[0], 5);
  g->nlev = 2;
  CaptureStdout out2;
  setscl(v, 1, "Y");
  EXPECT_EQ(out2.text(), " <<<< Warning 3: Incorrect level in setscl!   ( 2)\n");
  EXPECT_EQ(g->ioptsc[1], 0);
}

// Missing values (NaN) and infinities take no part in the range: an infinite range would make
// the next axis system draw marks without end. With no finite value the range is widened from 0.
TEST_F(AxisScaling, SetsclTakesTheRangeOfTheFiniteValues) {
  G_PLAKOR* g = at_level(1);
  const real nan = std::nan(""), inf = INFINITY;
  struct Case {
    real v[4];
    int n;
    real lo, hi;
    bool widened;
  };
  const Case cases[] = {
      {{nan, 2, -1, 5}, 4, -1, 5, false},  {{-1, nan, inf, 3}, 4, -1, 3, false},
      {{-inf, 0.5f, inf, nan}, 4, -0.5f, 1.5f, true}, {{nan, inf, -inf, nan}, 4, -1, 1, true},
      {{7, 8, 9, 10}, 0, -1, 1, true},
  };
  for (const Case& c : cases) {
    CaptureStdout out;
    setscl(c.v, c.n, "X");
    EXPECT_EQ(out.text().find("Warning 25") != std::string::npos, c.widened) << out.text();
    EXPECT_EQ(g->xminsc[0], c.lo);
    EXPECT_EQ(g->xmaxsc[0], c.hi);
  }
}

struct Params {
  real a, b, orig, step;
  int ndig;
};

// The fields changed between two records, less the working fields of the text layer: measuring a
// label text prepares the alphabet slot and fills the code buffer, which are no settings.
std::string changed_settings(const G_PLAKOR& before, const G_PLAKOR& after) {
  static const char* const work[] = {"xtpwth", "ntpbas", "ntpclr", "nlexan", "icodbf", "ixal",  "iyal",
                                     "ikey",   "xfalf",  "yfalf",  "ispcop", "iswopt", "nhbas", "ipkcur"};
  std::string kept;
  const std::string all = plk::test::changed_fields(before, after);
  std::size_t i = 0;
  while (i < all.size()) {
    std::size_t j = all.find(' ', i);
    if (j == std::string::npos) j = all.size();
    const std::string name = all.substr(i, j - i);
    bool working = false;
    for (const char* w : work) working = working || name == w;
    if (!working && !name.empty()) kept += (kept.empty() ? "" : " ") + name;
    i = j + 1;
  }
  return kept;
}

Params gaxpar_of(real from, real to, const char* opt, const char* axis) {
  Params p{-99, -99, -99, -99, -99};
  gaxpar(from, to, opt, axis, &p.a, &p.b, &p.orig, &p.step, &p.ndig);
  return p;
}

TEST_F(AxisScaling, GaxparChangesNoSetting) {
  G_PLAKOR* g = at_level(1, [](G_PLAKOR* g) {
    g->ioptsc[0] = 1;
    g->xminsc[0] = 7;
    g->xmaxsc[0] = 9;
    g->ndezx[0] = 4;
  });
  auto before = plk::test::snapshot();
  CaptureStdout out;
  const Params p = gaxpar_of(0, 10, "NOEX", "X");
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(changed_settings(*before, *g), "");
  // Labels run from the first label by steps to the upper end.
  EXPECT_EQ(p.a, 0);
  EXPECT_EQ(p.b, 10);
  EXPECT_GT(p.step, 0);
  EXPECT_GE(p.orig, p.a);
  EXPECT_LE(p.orig, p.b);
  const double labels = (p.b - p.orig) / p.step;
  EXPECT_NEAR(labels, std::round(labels), 1e-4);
}

TEST_F(AxisScaling, GaxparExtendsTheEndsToLabels) {
  at_level(1);
  CaptureStdout quiet;
  const Params p = gaxpar_of(0.3f, 9.7f, "EXTEND", "y");
  EXPECT_LE(p.a, 0.3f);
  EXPECT_GE(p.b, 9.7f);
  EXPECT_EQ(p.orig, p.a);  // the lower end is a label
  const double steps = (p.b - p.a) / p.step;
  EXPECT_NEAR(steps, std::round(steps), 1e-3);  // and so is the upper end
}

TEST_F(AxisScaling, GaxparDescending) {
  at_level(1);
  CaptureStdout quiet;
  const Params up = gaxpar_of(0, 10, "NOEX", "X");
  const Params down = gaxpar_of(10, 0, "NOEX", "X");
  EXPECT_EQ(down.a, 10);
  EXPECT_EQ(down.b, 0);
  EXPECT_EQ(down.step, -up.step);
  // The first label is the highest label not above the upper end.
  EXPECT_LE(down.orig, 10);
  EXPECT_GT(down.orig + up.step, 10);
}

TEST_F(AxisScaling, GaxparOnALogarithmicAxisTakesExponents) {
  G_PLAKOR* g = at_level(1, [](G_PLAKOR* g) { g->ixlg[2] = 1; });
  CaptureStdout out;
  const Params p = gaxpar_of(-1, 3, "NOEX", "Z");
  EXPECT_EQ(out.text(), "");  // 0.1 .. 1000 is positive
  EXPECT_NEAR(p.a, -1, 1e-5);
  EXPECT_NEAR(p.b, 3, 1e-5);
  EXPECT_GE(p.step, 1);  // whole decades
  EXPECT_EQ(g->ixlo[2], 2);  // restored
}

TEST_F(AxisScaling, GaxparWarnings) {
  at_level(1);
  {
    CaptureStdout out;
    const Params p = gaxpar_of(5, 5, "NOEX", "X");
    EXPECT_EQ(out.text(), " <<<< Warning 25: Minimum equal maximum (added -1 and +1) in gaxpar!\n");
    EXPECT_EQ(p.a, 4);
    EXPECT_EQ(p.b, 6);
  }
  CaptureStdout out;
  const Params p = gaxpar_of(0, 1, "NOEX", "Q");
  const Params q = gaxpar_of(0, 1, "ALL", "X");
  EXPECT_EQ(out.text(),
            " <<<< Warning 2: Incorrect parameter in gaxpar!   (Q)\n"
            " <<<< Warning 2: Incorrect parameter in gaxpar!   (ALL)\n");
  EXPECT_EQ(p.a, -99);  // no results written
  EXPECT_EQ(q.ndig, -99);
}

TEST_F(AxisScaling, GaxparStopsItsStepsAfterAHundred) {
  at_level(1);
  CaptureStdout quiet;
  // A range of one part in 1e30 of its values cannot be stepped through in a hundred steps.
  const Params p = gaxpar_of(1e30f, 1.0000001e30f, "EXTE", "X");
  EXPECT_TRUE(std::isfinite(p.b));
}

TEST_F(AxisScaling, SwapxyExchangesAndSwapsBack) {
  G_PLAKOR* g = at_level(1, [](G_PLAKOR* g) {
    g->nticx[0] = 5;
    g->numx[2] = 3;
    g->nlbx[0] = 2;
    std::strcpy(g->clabx[1], "two");
    std::strcpy(g->clabz[0], "zz");
    g->ixclr[3] = 9;
  });
  auto before = plk::test::snapshot();
  plk::swapxy(g, 1, 3);
  EXPECT_EQ(g->nticx[2], 5);
  EXPECT_EQ(g->numx[0], 3);
  EXPECT_EQ(g->nlbx[2], 2);
  EXPECT_STREQ(g->clabz[1], "two");
  EXPECT_STREQ(g->clabx[0], "zz");
  EXPECT_EQ(g->izclr[3], 9);
  plk::swapxy(g, 3, 1);
  EXPECT_EQ(plk::test::changed_fields(*before, *g), "");
  plk::swapxy(g, 2, 2);
  plk::swapxy(g, 0, 4);
  EXPECT_EQ(plk::test::changed_fields(*before, *g), "");
}

}  // namespace
