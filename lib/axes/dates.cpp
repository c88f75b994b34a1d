// Base date, day numbers and weekdays. The base date lives in the record; nothing here keeps
// state outside it, and no routine changes the base date but basdat.
#include "axes/dates.hpp"

#include <climits>
#include <cstring>

#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "generated/bodies/dates.hpp"
#include "plot/date_texts.hpp"

namespace plk {

namespace {

constexpr unsigned char kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* kNoBaseDate = "No base date is defined with basdat";

long long floor_div(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Day count of the base date of the record (its 1 January plus its day of the year).
long long base_count(const G_PLAKOR* g) { return day_count(g->iyeadt, 1, 1) + g->idoydt - 1; }

}  // namespace

int jqqmon(int month, int year) {
  if (month < 1 || month > 12) return 0;
  return kMonthDays[month - 1] + (month == 2 ? jqqyea(year) : 0);
}

// The civil-to-days form in eras of 400 years (146097 days each), counted from 1 March so that
// the leap day ends the year.
long long day_count(long long year, int month, long long day) {
  const long long y = year - (month <= 2);
  const long long era = floor_div(y, 400);
  const long long yoe = y - era * 400;                                     // 0 .. 399
  const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool date_of_count(long long n, int* day, int* month, int* year) {
  const long long z = n + 719468;
  const long long era = floor_div(z, 146097);
  const long long doe = z - era * 146097;                                  // 0 .. 146096
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);           // 0 .. 365
  const long long mp = (5 * doy + 2) / 153;
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const long long y = yoe + era * 400 + (m <= 2);
  if (y < INT_MIN || y > INT_MAX) return false;
  *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *month = m;
  *year = static_cast<int>(y);
  return true;
}

int qqwkday(int day, int month, int year) {
  // 1 January 1970 was a Thursday.
  const long long d = day_count(year, month, day) + 3;
  return static_cast<int>(d - floor_div(d, 7) * 7) + 1;
}

int qqincdat(G_PLAKOR* g, int day, int month, int year) {
  if (jqqdat(g, day, month, year)) return 0;
  if (g->ioptdt != 1) {
    qqerror(g, 105, kNoBaseDate);
    return 0;
  }
  const long long d = day_count(year, month, day) - base_count(g);
  if (d > INT_MAX || d < INT_MIN) {  // the count of days does not fit the result
    warni1(g, 2, year);
    return 0;
  }
  return static_cast<int>(d);
}

void qqtrfdat(G_PLAKOR* g, int n, int* day, int* month, int* year) {
  if (g->ioptdt != 1) {
    qqerror(g, 111, kNoBaseDate);
    return;
  }
  int d, m, y;
  if (!date_of_count(base_count(g) + n, &d, &m, &y)) {
    warni1(g, 2, n);
    return;
  }
  if (day) *day = d;
  if (month) *month = m;
  if (year) *year = y;
}

// ---- public routines ----------------------------------------------------------------------------

void basdat(G_PLAKOR* g, int day, int month, int year) {
  if (jqqdat(g, day, month, year)) return;
  int doy = day;
  for (int m = 1; m < month; ++m) doy += jqqmon(m, year);
  g->idaydt = day;
  g->imondt = month;
  g->iyeadt = year;
  g->idoydt = doy;
  g->ioptdt = 1;
}

int incdat(G_PLAKOR* g, int day, int month, int year) { return qqincdat(g, day, month, year); }

void trfdat(G_PLAKOR* g, int n, int* day, int* month, int* year) { qqtrfdat(g, n, day, month, year); }

int nwkday(G_PLAKOR* g, int day, int month, int year) {
  if (jqqdat(g, day, month, year)) return 0;
  return qqwkday(day, month, year);
}

void dattim(char* date, char* time) {
  if (date) std::memcpy(date, dddate(), 11);
  if (time) std::memcpy(time, ddtime(), 9);
}

}  // namespace plk
