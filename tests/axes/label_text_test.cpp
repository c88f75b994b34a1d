// Label texts of every label type, in both precision builds: numbers, powers of ten, exponent
// forms, times, longitudes and latitudes, user labels, and dates with month and weekday names in
// English, German and Spanish.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "axes/axis_plot.hpp"
#include "axes/dates.hpp"
#include "axes/label_text.hpp"

namespace {

using plk::real;

class LabelText : public plk::test::AxisPlot {
 protected:
  std::string text(double value, int type, int decimals, int axis = 1, int log = 0) {
    g->numx[axis - 1] = type;
    g->ndezx[axis - 1] = decimals;
    char buf[81];
    const int n = plk::glabxy(g, static_cast<real>(value), 0, log, axis, buf, sizeof buf);
    EXPECT_EQ(n, static_cast<int>(std::strlen(buf)));
    return buf;
  }
};

TEST_F(LabelText, Numbers) {
  using namespace plk;
  const struct {
    double v;
    int type, decimals, axis, log, ixlo;
    const char* want;
  } cases[] = {
      {3.14159, kLabFloa, 2, 1, 0, 2, "3.14"},  {-0.004, kLabFloa, 2, 1, 0, 2, "0.00"},
      {5, kLabFloa, -1, 1, 0, 2, "5"},          {5, kLabFloa, 0, 1, 0, 2, "5."},
      {0.25, kLabFloa, 2, 2, 0, 2, "0.25"},     {2, kLabFloa, -1, 1, 1, 2, "100"},
      {2, kLabLog, -1, 1, 1, 1, "10[2$"},       {-1, kLabClog, -1, 2, 1, 1, "10[-1$"},
      {2, kLabElog, 1, 1, 1, 3, "2.0"},         {1500, kLabExp, 1, 1, 0, 2, "1.5*10[3$"},
      {1500, kLabFexp, 1, 1, 0, 2, "1.5E3"},    {1500, kLabXexp, 1, 1, 0, 2, "1.5{D}10[3$"},
      {9.9999, kLabExp, 2, 1, 0, 2, "1.00*10[1$"}, {-0.00025, kLabFexp, 1, 1, 0, 2, "-2.5E-4"},
      {0, kLabExp, 1, 1, 0, 2, "0.0*10[0$"},    {3, kLabExp, 1, 1, 1, 2, "1.0*10[3$"},
      {9.6, kLabFexp, -1, 1, 0, 2, "1E1"},      {-9.6, kLabFexp, 0, 1, 0, 2, "-1.E1"},
  };
  for (const auto& c : cases) {
    g->ixlo[c.axis - 1] = c.ixlo;
    EXPECT_EQ(text(c.v, c.type, c.decimals, c.axis, c.log), c.want) << c.v;
  }
}

TEST_F(LabelText, Times) {
  using namespace plk;
  EXPECT_EQ(text(-60, kLabTime, 0), "2359");
  EXPECT_EQ(text(90, kLabTime, 0), "0002");
  EXPECT_EQ(text(3599.6, kLabTime, 0), "0100");
  EXPECT_EQ(text(86400 + 7200, kLabTime, 0), "0200");
  EXPECT_EQ(text(5400, kLabHour, 0), "2");
  EXPECT_EQ(text(3661, kLabSeco, 0), "010101");
  EXPECT_EQ(text(-1, kLabSeco, 0), "235959");
  g->ipttim = 1;  // timopt
  EXPECT_EQ(text(-60, kLabTime, 0), "23:59");
  EXPECT_EQ(text(3661, kLabSeco, 0), "01:01:01");
}

TEST_F(LabelText, LongitudesAndLatitudes) {
  using namespace plk;
  EXPECT_EQ(text(200, kLabMap, -1, 1), "160[o$ W");
  EXPECT_EQ(text(-190, kLabMap, -1, 1), "170[o$ E");
  EXPECT_EQ(text(-20.5, kLabDmap, 1, 1), "-20.5[o$  ");
  EXPECT_EQ(text(0, kLabDmap, 0, 1), "0.[o$");
  EXPECT_EQ(text(45, kLabLmap, -1, 2), "45[o$ n");
  EXPECT_EQ(text(-30, kLabLmap, -1, 1), "30[o$ w");
  EXPECT_EQ(text(100, kLabMap, -1, 2), "80[o$ N");
  EXPECT_EQ(text(-95, kLabMap, -1, 2), "85[o$ S");
  EXPECT_EQ(text(0, kLabMapn, -1, 1), "0");
  EXPECT_EQ(text(12.5, kLabMapn, 1, 1), "12.5 E");
}

TEST_F(LabelText, UserLabels) {
  g->nlbx[1] = 2;
  std::strcpy(g->claby[0], "one");
  std::strcpy(g->claby[1], "two");
  EXPECT_EQ(text(0, plk::kLabMyla, 1, 2), "one");
  char buf[81];
  plk::glabxy(g, 9, 1, 0, 2, buf, sizeof buf);
  EXPECT_STREQ(buf, "two");
  plk::glabxy(g, 9, 2, 0, 2, buf, sizeof buf);
  EXPECT_STREQ(buf, "");
}

// Dates: format DMY, month form, day form, year form, case and separator per axis, in the three
// languages. "!" is the shift character before an umlaut or accent.
TEST_F(LabelText, Dates) {
  plk::basdat(g, 1, 1, 2000);
  const struct {
    int d, m, y;
    int lan, fmt, mon, day, year, upper;
    char sep;
    const char* want;
  } cases[] = {
      {5, 7, 1999, 0, 0, 0, 1, 0, 0, '-', "5-Jul-1999"},       // the defaults
      {1, 3, 2000, 1, 0, 0, 1, 0, 0, '-', "1-M!ar-2000"},      // German March keeps its umlaut
      {1, 3, 2000, 1, 0, 3, 1, 0, 0, '-', "1-M!arz-2000"},
      {1, 3, 2000, 2, 0, 3, 1, 0, 0, '-', "1-Marzo-2000"},
      {8, 1, 2000, 0, 0, 0, 0, 2, 0, ' ', "Sat Jan"},          // 8 January 2000 was a Saturday
      {8, 1, 2000, 1, 0, 0, 0, 2, 0, ' ', "Sa Jan"},
      {8, 1, 2000, 2, 0, 0, 0, 2, 0, ' ', "S!a Ene"},
      {5, 1, 2000, 2, 0, 2, 0, 2, 0, ' ', "Mi!e"},             // Wednesday: the cut keeps the accent
      {5, 1, 2000, 2, 0, 2, 3, 2, 0, ' ', "Mi!ercoles"},
      {3, 1, 2000, 1, 0, 2, 3, 2, 0, ' ', "Montag"},
      {9, 1, 2000, 1, 0, 2, 0, 2, 0, ' ', "So"},
      {5, 7, 1999, 0, 5, 4, 4, 1, 0, '/', "99/07/05"},         // YMD, LONG, SHOR
      {5, 7, 2005, 0, 2, 1, 1, 1, 0, '.', "7.5.05"},           // MDY
      {5, 12, 1999, 0, 3, 5, 2, 0, 0, '-', "D-1999"},          // MYD, TINY, no day
      {5, 1, 1999, 2, 0, 5, 2, 2, 0, '-', "E"},                // Spanish TINY: Enero
      {5, 1, 1999, 1, 0, 5, 2, 2, 0, '-', "J"},                // German TINY: from the English name
      {5, 10, 1999, 1, 1, 3, 1, 0, 1, '-', "5-1999-OKTOBER"},  // DYM, upper case
      {1, 3, 2000, 1, 4, 0, 0, 0, 1, ' ', "2000 MI M!AR"},     // YDM, upper case keeps the shift
  };
  for (const auto& c : cases) {
    g->ixdlan[0] = c.lan, g->ixdfmt[0] = c.fmt, g->ixdmon[0] = c.mon, g->ixdday[0] = c.day;
    g->ixdyea[0] = c.year, g->ixdupp[0] = c.upper, g->ixdsep[0] = c.sep;
    EXPECT_EQ(text(plk::incdat(g, c.d, c.m, c.y), plk::kLabDate, -1), c.want);
  }
  // Day numbers round half away from zero.
  g->ixdlan[0] = 0, g->ixdfmt[0] = 0, g->ixdmon[0] = 1, g->ixdday[0] = 1, g->ixdyea[0] = 0, g->ixdsep[0] = '.';
  EXPECT_EQ(text(0.5, plk::kLabDate, -1), "2.1.2000");
  EXPECT_EQ(text(-0.5, plk::kLabDate, -1), "31.12.1999");
}

TEST_F(LabelText, NameTablesInThreeLanguages) {
  EXPECT_STREQ(plk::month_name(0, 1), "January");
  EXPECT_STREQ(plk::month_name(1, 12), "Dezember");
  EXPECT_STREQ(plk::month_name(2, 9), "Septiembre");
  EXPECT_STREQ(plk::weekday_name(1, 6), "Sonnabend");
  EXPECT_STREQ(plk::weekday_name(2, 3), "Mi!ercoles");
  EXPECT_STREQ(plk::weekday_name(0, 7), "Sunday");
  EXPECT_STREQ(plk::month_name(0, 13), "");
}

TEST(LabelDecimals, Jqqdig) {
  const struct {
    double v;
    int d;
  } cases[] = {{0.25, 2}, {250, -1}, {0.05, 2}, {0, -1}, {1.5, 1}, {0.125, 3}, {3, -1}, {-0.3, 1}, {1e-7, 7}};
  for (const auto& c : cases) EXPECT_EQ(plk::jqqdig(static_cast<real>(c.v)), c.d) << c.v;
}

// A short buffer is never overrun: the text is cut and terminated.
TEST_F(LabelText, ShortBuffers) {
  char buf[5];
  std::memset(buf, 'x', sizeof buf);
  g->numx[0] = plk::kLabExp;
  g->ndezx[0] = 3;
  EXPECT_EQ(plk::glabxy(g, 12345, 0, 0, 1, buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "1.23");
}

}  // namespace
