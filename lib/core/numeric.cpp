// Rounding, angles, extremes, rotation, line intersection, unit conversion and the date check.
#include "core/numeric.hpp"

#include <climits>
#include <cmath>
#include <cstring>

#include "core/messages.hpp"

namespace plk {

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int nintqq(real x) {
  // Saturate outside the int range instead of converting out of range (undefined behaviour).
  const double t = x < 0 ? std::trunc(static_cast<double>(x) - 0.5) : std::trunc(static_cast<double>(x) + 0.5);
  // The negated comparison is also true for NaN, which becomes 0 here and so never reaches the
  // cast.
  if (!(t > -2147483648.0)) return std::isnan(t) ? 0 : -2147483647 - 1;
  if (t > 2147483647.0) return 2147483647;
  return static_cast<int>(t);
}

// Truncates toward zero (-2.9 gives -2) and clamps to one million either way. NaN must be sorted
// out first, since it would pass both limit tests and reach the cast.
int plot_int(real v) {
  constexpr real kLimit = 1000000;
  if (!(v == v)) return 0;
  if (v >= kLimit) return 1000000;
  if (v <= -kLimit) return -1000000;
  return static_cast<int>(v);
}

// Returns b when the two are equal or either is NaN, as the comparison is then false.
real amin1(real a, real b) { return b > a ? a : b; }

// Needs at least one element: a[0] is read whatever n is. The same holds for the three functions
// below.
int jqqmax(const int* a, int n) {
  int m = a[0];
  for (int i = 1; i < n; ++i)
    if (a[i] > m) m = a[i];
  return m;
}

int jqqmin(const int* a, int n) {
  int m = a[0];
  for (int i = 1; i < n; ++i)
    if (a[i] < m) m = a[i];
  return m;
}

// A NaN after the first element is passed over, but one in a[0] stays the result; qqminf behaves
// alike.
real qqmaxf(const real* a, int n) {
  real m = a[0];
  for (int i = 1; i < n; ++i)
    if (a[i] > m) m = a[i];
  return m;
}

real qqminf(const real* a, int n) {
  real m = a[0];
  for (int i = 1; i < n; ++i)
    if (a[i] < m) m = a[i];
  return m;
}

// The position is 1-based, leaving 0 for "not found": "b" in "abc" gives 2.
int jindex(const char* s, const char* t) {
  const char* p = std::strstr(s, t);
  return p ? static_cast<int>(p - s) + 1 : 0;
}

real qqang1(real degrees) { return degrees * (static_cast<real>(kPiFloat) / 180); }

// Brings an angle in radians into 0 to 2 pi with a small tolerance at both ends, so a full turn
// stays 2 pi instead of becoming 0.
real qqang2(real a) {
  if (!std::isfinite(a)) return a;  // would never leave the loops below
  const real twopi = 2 * static_cast<real>(kPiFloat);
  const real lo = static_cast<real>(-0.00001);
  const real hi = twopi + static_cast<real>(0.00001);
  // Far outside one turn the loops below would not end (or not move a large float): reduce first.
  if (std::fabs(a) > 1000) a = std::fmod(a, twopi);
  while (a < lo) a += twopi;
  while (a > hi) a -= twopi;
  return a;
}

void trfro2(real* x, real* y, int n, real s, real c) {
  for (int i = 0; i < n; ++i) {
    // Both old coordinates are saved because x[i] is overwritten before y[i] is computed.
    const real xi = x[i], yi = y[i];
    x[i] = c * xi - s * yi;
    y[i] = s * xi + c * yi;
  }
}

// Intersects the infinite lines through the two point pairs, so the result may lie outside both
// segments. On 0 (parallel), xs and ys are left unset. Vertical lines are handled apart, as their
// slope would divide by zero.
int qqcut2(const real* x1, const real* y1, const real* x2, const real* y2, real* xs, real* ys) {
  if (x1[0] == x1[1]) {
    if (x2[0] == x2[1]) return 0;
    const real k2 = (y2[1] - y2[0]) / (x2[1] - x2[0]);
    *xs = x1[0];
    *ys = y2[0] + (*xs - x2[0]) * k2;
    return 1;
  }
  const real k1 = (y1[1] - y1[0]) / (x1[1] - x1[0]);
  if (x2[0] == x2[1]) {
    *xs = x2[0];
    *ys = y1[0] + (*xs - x1[0]) * k1;
    return 1;
  }
  const real k2 = (y2[1] - y2[0]) / (x2[1] - x2[0]);
  if (std::fabs(k1 - k2) < static_cast<real>(0.001)) return 0;
  // Axis intercepts: slopes 1 and -1 with intercepts 0 and 2 give xs = -2 / -2 = 1 and ys = 1.
  const real c1 = y1[0] - x1[0] * k1;
  const real c2 = y2[0] - x2[0] * k2;
  *xs = (c1 - c2) / (k2 - k1);
  *ys = (k2 * c1 - k1 * c2) / (k2 - k1);
  return 1;
}

real jqqyvl_real(const G_PLAKOR* g, real y) {
  return g->ipgorg == 1 && g->iflgco != 1 ? static_cast<real>(g->nyres) - y : y;
}

int jqqyvl(const G_PLAKOR* g, int y) {
  if (g->ipgorg != 1 || g->iflgco == 1) return y;
  const long long v = static_cast<long long>(g->nyres) - y;  // held in range for INT_MIN
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// The added half makes the truncating cast round non-negative results to the nearest integer.
int jqquni(const G_PLAKOR* g, int v) { return static_cast<int>(v / g->xfcuni + static_cast<real>(0.5)); }

// Century years count only when divisible by 400: 2000 does, 1900 does not.
int jqqyea(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0; }

// Returns 1 for a rejected date. The checks form one chain, so only the first failing value is
// reported, the day before the month and the year.
int jqqdat(G_PLAKOR* g, int day, int month, int year) {
  int bad = 0, value = 0;
  if (day < 1 || day > 31) {
    bad = 1, value = day;
  } else if (month < 1 || month > 12) {
    bad = 1, value = month;
  } else if (year < 1000) {
    bad = 1, value = year;
  } else if (month == 2 && (day > 29 || (day == 29 && !jqqyea(year)))) {
    bad = 1, value = day;
  }
  if (bad) warni1(g, 2, value);
  return bad;
}

}  // namespace plk
