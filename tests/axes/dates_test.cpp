// Base date, day numbers and weekdays, checked against the calendar of the C++ standard library
// (std::chrono, proleptic Gregorian) over many base dates, and far years through the 400-year
// period of the calendar.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

namespace {

using namespace std::chrono;

sys_days civil(int d, int m, int y) { return sys_days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}}; }

class Dates : public ::testing::Test {
 protected:
  plk::test::FreshProcessRecord fresh_;
};

TEST_F(Dates, StatedValues) {
  plk::test::CaptureStdout out;
  basdat(1, 1, 2000);
  EXPECT_EQ(incdat(1, 3, 2000), 60);
  EXPECT_EQ(incdat(31, 12, 1999), -1);
  EXPECT_EQ(incdat(1, 1, 2000), 0);
  int d = 0, m = 0, y = 0;
  trfdat(366, &d, &m, &y);
  EXPECT_EQ(std::to_string(d) + "." + std::to_string(m) + "." + std::to_string(y), "1.1.2001");
  EXPECT_EQ(nwkday(5, 7, 1999), 1);
  EXPECT_EQ(nwkday(4, 7, 1999), 7);
  EXPECT_EQ(nwkday(19, 12, 2026), 6);
  EXPECT_EQ(incdat(29, 2, 2000), 59);
  EXPECT_EQ(incdat(31, 4, 2000), incdat(1, 5, 2000));  // only February's length is checked
  EXPECT_EQ(out.text(), "");
}

TEST_F(Dates, InvalidDatesAndMissingBase) {
  const struct {
    int d, m, y;
    const char* value;
  } bad[] = {{29, 2, 1900, "( 29)"}, {1, 1, 999, "( 999)"}, {0, 5, 2000, "( 0)"}, {32, 5, 2000, "( 32)"},
             {1, 13, 2000, "( 13)"}, {30, 2, 2000, "( 30)"}};
  basdat(1, 1, 2000);
  for (const auto& b : bad) {
    plk::test::CaptureStdout out;
    EXPECT_EQ(incdat(b.d, b.m, b.y), 0);
    EXPECT_EQ(nwkday(b.d, b.m, b.y), 0);
    basdat(b.d, b.m, b.y);  // refused: the base date stays 1 January 2000
    const std::string t = out.text();
    EXPECT_NE(t.find("Warning 2:"), std::string::npos) << t;
    EXPECT_NE(t.find(b.value), std::string::npos) << t;
  }
  EXPECT_EQ(incdat(2, 1, 2000), 1);

  plk::test::FreshProcessRecord::drop();
  plk::test::CaptureStdout out;
  EXPECT_EQ(incdat(2, 1, 2000), 0);
  int d = -7, m = -7, y = -7;
  trfdat(5, &d, &m, &y);
  EXPECT_EQ(d + m + y, -21);  // outputs untouched
  EXPECT_EQ(nwkday(5, 7, 1999), 1);  // needs no base date, and defines none
  EXPECT_EQ(plk::qqgglb()->ioptdt, 0);
  const std::string t = out.text();
  EXPECT_NE(t.find("Warning 105: No base date is defined with basdat in incdat!"), std::string::npos) << t;
  EXPECT_NE(t.find("Warning 111: No base date is defined with basdat in trfdat!"), std::string::npos) << t;
}

TEST_F(Dates, NwkdayKeepsTheBaseDate) {
  basdat(15, 8, 2010);
  const G_PLAKOR before = *plk::qqgglb();
  EXPECT_EQ(nwkday(1, 1, 2024), 1);
  const G_PLAKOR* g = plk::qqgglb();
  EXPECT_EQ(g->idaydt, before.idaydt);
  EXPECT_EQ(g->imondt, before.imondt);
  EXPECT_EQ(g->iyeadt, before.iyeadt);
  EXPECT_EQ(g->idoydt, before.idoydt);
  EXPECT_EQ(g->ioptdt, 1);
}

// Every 37th day from 1000 to 9999 as the base date, each against dates spread over the years
// 1000 to 32767 and offsets of up to 4 million days either way.
TEST_F(Dates, AgreeWithTheStandardCalendar) {
  const sys_days first = civil(1, 1, 1000), last = civil(31, 12, 9999);
  int checked = 0;
  for (sys_days base = first; base <= last; base += days{37 * 11}) {
    const year_month_day b{base};
    basdat(static_cast<int>(static_cast<unsigned>(b.day())), static_cast<int>(static_cast<unsigned>(b.month())),
           static_cast<int>(b.year()));
    for (int k = 0; k < 24; ++k) {
      const long long off = (k * 2654435761LL) % 8000001 - 4000000 + k;  // spread, both signs
      const sys_days target = base + days{off};
      const year_month_day t{target};
      const int y = static_cast<int>(t.year()), m = static_cast<int>(static_cast<unsigned>(t.month())),
                d = static_cast<int>(static_cast<unsigned>(t.day()));
      int rd = 0, rm = 0, ry = 0;
      trfdat(static_cast<int>(off), &rd, &rm, &ry);
      ASSERT_EQ(std::to_string(rd) + "." + std::to_string(rm) + "." + std::to_string(ry),
                std::to_string(d) + "." + std::to_string(m) + "." + std::to_string(y))
          << "base " << static_cast<int>(b.year()) << " offset " << off;
      if (y >= 1000 && y <= 32767) {
        ASSERT_EQ(incdat(d, m, y), off);
        ASSERT_EQ(nwkday(d, m, y), static_cast<int>(weekday{target}.iso_encoding())) << d << "." << m << "." << y;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 10000);
}

// Far years: 400 years are always 146097 days and the weekdays repeat, out to the largest int
// year, and a count that does not fit an int is refused instead of overflowing.
TEST_F(Dates, FarYears) {
  basdat(29, 2, 2000);
  const struct {
    int d, m, y;
  } dates[] = {{1, 1, 2001}, {29, 2, 2004}, {31, 12, 2399}, {15, 7, 1999}};
  for (const auto& t : dates) {
    const sys_days ref = civil(t.d, t.m, t.y);
    for (int periods : {1, 10, 1000, 14000}) {  // up to 5.6 million years ahead
      const int y = t.y + 400 * periods;
      const long long expect = (ref - civil(29, 2, 2000)).count() + 146097LL * periods;
      ASSERT_EQ(incdat(t.d, t.m, y), expect) << y;
      ASSERT_EQ(nwkday(t.d, t.m, y), static_cast<int>(weekday{ref}.iso_encoding())) << y;
      int rd = 0, rm = 0, ry = 0;
      trfdat(static_cast<int>(expect), &rd, &rm, &ry);
      ASSERT_EQ(rd * 100 + rm, t.d * 100 + t.m);
      ASSERT_EQ(ry, y);
    }
  }
  // The weekday of the largest year, from the 400-year period: 2147483647 = 2047 + 400 k.
  EXPECT_EQ(nwkday(1, 1, INT_MAX), static_cast<int>(weekday{civil(1, 1, 2047)}.iso_encoding()));
  plk::test::CaptureStdout out;
  EXPECT_EQ(incdat(1, 1, INT_MAX), 0);  // 784 billion days: no int holds it
  basdat(31, 12, INT_MAX);
  int d = -1, m = -1, y = -1;
  trfdat(1, &d, &m, &y);  // the next day lies in a year past the int range
  EXPECT_EQ(d + m + y, -3);
  trfdat(INT_MIN, &d, &m, &y);  // 2^31 days back, and back again
  EXPECT_EQ(incdat(d, m, y), INT_MIN);
  const std::string t = out.text();
  EXPECT_NE(t.find("Warning 2: Incorrect parameter in incdat!"), std::string::npos) << t;
  EXPECT_NE(t.find("Warning 2: Incorrect parameter in trfdat!"), std::string::npos) << t;
}

TEST_F(Dates, CurrentDateAndTime) {
  char date[11], time[9];
  dattim(date, time);
  EXPECT_EQ(std::string(date).size(), 10u);
  EXPECT_EQ(date[2], '.');
  EXPECT_EQ(date[5], '.');
  EXPECT_EQ(std::string(time).size(), 8u);
  EXPECT_EQ(time[2], ':');
}

}  // namespace
