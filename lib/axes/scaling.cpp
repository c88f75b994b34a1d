// Automatic scaling of linear, logarithmic, time and date axes, and the scaling checks.
#include "axes/scaling.hpp"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "axes/axis_drawing.hpp"
#include "axes/dates.hpp"
#include "axes/label_text.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"

namespace plk {

namespace {

// Units in the last place allowed between a quotient and the whole number it stands for.
constexpr real kWholeUlps = 4;

real tolerance(real q) {
  // The floor of 1 keeps the tolerance from vanishing for quotients near zero; above 1 it grows
  // with the value.
  const real m = std::fabs(q) > 1 ? std::fabs(q) : 1;
  return kWholeUlps * std::numeric_limits<real>::epsilon() * m;
}
bool less_than(real a, real b) { return a < b - tolerance(b); }         // a < b, unless a is b
bool at_least(real a, real b) { return a >= b - tolerance(b); }          // a >= b, or a is b
real pow10(int k) { return static_cast<real>(std::pow(10.0, k)); }

// Needs a nonzero b. Division truncates toward zero, so one is taken off when a remainder is left
// and the signs differ: -7 by 5 gives -1 - 1 = -2.
long long floor_div(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// trunc toward zero into an int, saturated; NaN is 0.
int trunc_int(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

int axis_length(const G_PLAKOR* g, int axis) { return axis == 1 ? g->nxl : axis == 2 ? g->nyl : g->nzl; }

// First label for a step: the lower limit when it is a whole number of steps, else the next
// label inside the range. False when the quotient does not fit an int.
bool first_label(real lower, real step, real* first) {
  const real v = lower / step;
  // Written as a negation so that a NaN quotient fails as well as one that is too large.
  if (!(std::fabs(v) <= static_cast<real>(2147483647))) return false;
  if (near_whole(v)) {
    *first = lower;
  } else {
    // Truncation already moves a negative quotient up into the range, so only a positive one needs
    // the extra step: with step 2, lower 3 gives 4 and lower -3 gives -2.
    const long long k = static_cast<long long>(v);
    *first = lower >= 0 ? static_cast<real>(k + 1) * step : static_cast<real>(k) * step;
  }
  return true;
}

void time_scale(G_PLAKOR* g, real lower, real upper, real* orig, real* stp) {
  const real d = upper - lower;
  const int n = trunc_int(d);
  real step;
  if (n < 120) {
    g->itimlb = 2;
    step = n < 8 ? 1 : n < 15 ? 2 : n < 30 ? 5 : n < 60 ? 10 : 20;
  } else {
    const int m = trunc_int(d / 60);
    g->itimlb = 0;
    real minutes;
    if (m < 240) {
      minutes = m < 8 ? 1 : m < 15 ? 2 : m < 30 ? 5 : m < 60 ? 10 : m < 120 ? 15 : 30;
    } else {
      // The leading digit q of the hour count picks the step: 1500 minutes are 25 hours, so ten =
      // 10, q = 2, s = 600 and the step is 240 minutes.
      int h = m / 60, k = 0;
      long long ten = 1;
      while (h / ten > 9) ten *= 10, ++k;
      const int q = static_cast<int>(h / ten);
      const real s = static_cast<real>(60.0 * static_cast<double>(ten));
      minutes = q == 1 ? s / 5 : q <= 3 ? s / static_cast<real>(2.5) : q <= 7 ? s : 2 * s;
    }
    // Turns decimal multiples of hours into clock and calendar ones: 600 minutes become 720 (half
    // a day), 1200 become 1440 (a day).
    if (minutes > 300) minutes *= static_cast<real>(1.2f);
    step = minutes * 60;
  }
  // The first label is the lower limit when it is a multiple of the step, else the next multiple
  // above it (floor division, so that a negative lower limit keeps its first label).
  const long long a = nintqq(lower), b = nintqq(step);
  *stp = step;
  // The test for b == 0 must come first, as it guards the remainder. With step 5, lower 7 gives 10
  // and lower -7 gives -5.
  if (b == 0 || a % b == 0)
    *orig = lower;
  else
    *orig = static_cast<real>((floor_div(a, b) + 1) * b);
}

void date_scale(G_PLAKOR* g, int i, real lower, real upper, real* orig, real* stp) {
  const real days = upper - lower;  // the span of the axis in days
  *stp = 1;
  // Cleared first, so that a short span, which returns early with a step in days, keeps no month
  // mode from an earlier scaling.
  g->ixdstp[i] = 0;
  g->ixdtic[i] = 0;
  const int first = trunc_int(static_cast<double>(lower) + 0.5);
  *orig = static_cast<real>(first);
  if (days < 36) {
    *stp = days < 6 ? 1 : days < 11 ? 2 : days < 16 ? 3 : 7;
    return;
  }
  int day = 1, month = 1, year = 1970;
  qqtrfdat(g, first, &day, &month, &year);
  // Month steps start on the first of a month, so a date inside a month moves to the next one;
  // month may be 13 until the year is carried below.
  if (day != 1) day = 1, ++month;
  const int mode = days < 160 ? 1 : days < 500 ? 2 : days < 1000 ? 3 : 4;
  // Labels fall on months that begin a period: every third month from January in mode 2, January
  // and July in mode 3, January in mode 4. In mode 2, 15 November becomes month 12, then 13, which
  // is January of the next year.
  const int every = mode == 2 ? 3 : mode == 3 ? 6 : mode == 4 ? 12 : 1;
  while ((month - 1) % every != 0) ++month;
  if (month > 12) month -= 12, ++year;
  // For these longer spans stp stays 1 and the spacing is carried by ixdstp.
  g->ixdstp[i] = mode;
  *orig = static_cast<real>(qqincdat(g, day, month, year));
}

// Starts from a step of one decade of the range, doubles or divides it according to the room of
// len / n per label against dmin, then derives the first label and the decimals. For a logarithmic
// axis the limits are exponents.
void numeric_scale(G_PLAKOR* g, int axis, int log, int dmin, real lower, real upper, real* orig, real* stp) {
  const int i = axis - 1;
  const int len = axis_length(g, axis);
  const bool along = axis == 1 ? g->ixlabt[0] == 0 : g->ixlabt[i] == 1;
  const real range = upper - lower;

  // Decade of the range: 10^q <= range < 10^(q + 1).
  int p = 0;
  while (p < 50 && !less_than(range / pow10(p), 10)) ++p;
  int q = p;
  // The bound of 50 ends the search for a zero range. A range of 0.3 gives q = -1 and, thanks to
  // the tolerance, n = 3 rather than 2.
  for (int s = 0; s < 50 && !at_least(range / pow10(q), 1); ++s) --q;
  const real r = range / pow10(q);
  const int n = static_cast<int>(whole_trunc(r) > 100 ? 100 : whole_trunc(r));
  real step = pow10(q);
  int nd = q >= 0 ? -1 : -q;

  const bool exp_type = exponent_label(g->numx[i]);
  if (along) {  // the widest label sets the least distance between labels
    real first;
    if (!first_label(lower, step, &first)) first = lower;
    g->ndezx[i] = nd;
    char text[81];
    glabxy(g, first, 1, log, axis, text, sizeof text);
    // A quarter is added as a gap between neighbours: a label 180 long raises dmin from 200 to
    // 225.
    const int width = trunc_int(1.25 * label_length(g, text, axis, log));
    if (width > dmin) dmin = width;
  }

  auto finer_decimals = [&] {
    // Dividing a step of 0.1 needs a second decimal, dividing 1 needs a first one, and dividing 10
    // or more still gives whole steps.
    if (q < 0) ++nd;
    if (q == 0) nd = 1;
  };
  if (n >= 5) {
    // With len 1000, n = 6 and dmin 200 there are only 166 units per label, so the step doubles.
    if (len / n < dmin || (n >= 7 && exp_type)) step *= 2;
  } else if (n == 1 && log) {
    // Steps count whole decades here, so a range of 12 exponents goes from step 10 back to 1.
    if (step > 2) step = 1;
  } else if (n == 1 && len / 2 >= dmin) {
    if (exp_type && r > static_cast<real>(1.8f))
      step /= 2;
    else if (len / 5 >= dmin)
      step /= 5;
    else
      step /= 2;
    finer_decimals();
  } else if ((n == 2 || n == 3) && !log && len / (2 * n) >= dmin) {
    // Range 3 on a length of 1500 leaves 250 units for each of six half steps, enough for a dmin
    // of 200.
    step /= 2;
    finer_decimals();
  }
  g->ndezx[i] = nd;

  real first;
  // Computed again because the step may have changed. When the quotient is too large, the whole
  // range becomes the single step.
  if (!first_label(lower, step, &first)) {
    *orig = lower;
    *stp = range;
    g->ndezx[i] = 3;
    return;
  }
  *orig = first;
  *stp = step;

  if (exp_type) {  // the mantissa of the largest label gets the decimals the step needs
    // whole_trunc keeps the last label when rounding puts the quotient just below a whole number.
    const long long count = whole_trunc((upper - first) / step);
    double m = std::fabs(static_cast<double>(first));
    for (long long k = 1; k <= count && k <= 1000; ++k) {
      const double v = std::fabs(static_cast<double>(first + static_cast<real>(k) * step));
      if (v > m) m = v;
    }
    for (int k = 0; k < 400 && m >= 10; ++k) {
      m /= 10;
      // Moving the point left costs a decimal: labels from 12 to 13 in steps of 0.2 have nd = 1,
      // but 12.2 is 1.22 times ten and needs 2.
      if (nd > 0) ++nd;
    }
    for (int k = 0; k < 400 && m > 0 && m < 1; ++k) {
      m *= 10;
      --nd;
    }
    g->ndezx[i] = nd > 1 ? nd : 1;
  }
}

}  // namespace

bool near_whole(real q) {
  if (!std::isfinite(q)) return false;
  return std::fabs(q - std::nearbyint(q)) <= tolerance(q);
}

long long whole_trunc(real q) {
  if (!(q == q)) return 0;
  // The bounds are tested before the casts, since converting a value outside long long is
  // undefined.
  if (q >= static_cast<real>(9.2e18)) return 9200000000000000000LL;
  if (q <= static_cast<real>(-9.2e18)) return -9200000000000000000LL;
  if (near_whole(q)) return static_cast<long long>(std::nearbyint(q));
  return static_cast<long long>(q);
}

void gscale(G_PLAKOR* g, real* a, real* e, real* orig, real* stp, int axis) {
  if (axis < 1 || axis > 3) return;
  const int i = axis - 1;
  // Without automatic scaling the caller's four values stay untouched.
  if (g->ioptsc[i] == 0) return;
  real lower = g->xminsc[i], upper = g->xmaxsc[i];
  const bool along = axis == 1 ? g->ixlabt[0] == 0 : g->ixlabt[i] == 1;
  const int dmin = along ? 200 : 100;

  if (g->ixlg[i] == 1) {
    g->ixlo[i] = 1;
    if (lower <= 0) {
      warnin(g, 23);
      lower = -1;
      // The recorded limit is replaced along with the exponent, because sxyscl takes xmin and xmax
      // from it on an automatic logarithmic axis.
      g->xminsc[i] = static_cast<real>(0.1f);
    } else {
      lower = static_cast<real>(std::log10(lower));
    }
    if (upper <= 0) {
      warnin(g, 24);
      upper = 0;
      g->xmaxsc[i] = 1;
    } else {
      upper = static_cast<real>(std::log10(upper));
    }
    numeric_scale(g, axis, 1, dmin, lower, upper, orig, stp);
  } else if (g->ixltim[i] == 1) {
    time_scale(g, lower, upper, orig, stp);
  } else if (g->ixltim[i] == 3) {
    date_scale(g, i, lower, upper, orig, stp);
  } else {
    numeric_scale(g, axis, 0, dmin, lower, upper, orig, stp);
  }
  *a = lower;
  *e = upper;
}

int erraxs(G_PLAKOR* g, real a, real e, real orig, real stp, int len, int xpos, int ypos) {
  // A scaling with a value that is no finite number has no transform: refused, with the value.
  for (const real v : {a, e, orig, stp})
    if (!std::isfinite(v)) {
      warnc1(g, 2, v != v ? "nan" : v > 0 ? "inf" : "-inf");
      return 1;
    }
  int bad = 0;
  // Equal limits, a zero step or a short length set bad, and each is reported; the position, first
  // label and step direction checks below only warn.
  if (std::fabs(e - a) < g->eps) warnin(g, 10), bad = 1;
  if (std::fabs(stp) < g->eps) warnin(g, 9), bad = 1;
  if (len <= 1) warnin(g, 11), bad = 1;
  // Summed as long long so that a large position plus the page origin cannot overflow; the result
  // is clamped to an int for the message.
  const long long x = static_cast<long long>(xpos) + g->nx0, y = static_cast<long long>(ypos) + g->ny0;
  if (x < 0) warni1(g, 4, static_cast<int>(x < -2147483647 ? -2147483647 : x));
  if (y < 0) warni1(g, 5, static_cast<int>(y < -2147483647 ? -2147483647 : y));
  if (e > a) {
    if (orig < a || orig > e) warnin(g, 12);
    if (stp < 0) warnin(g, 50);
  } else {
    if (orig > a || orig < e) warnin(g, 12);
    if (stp > 0) warnin(g, 50);
  }
  return bad;
}

// Needs different limits on each axis, as the plot units per user unit are (len - 1) / (hi - lo):
// length 1001 over 0 to 10 gives 100.
void sxyscl(G_PLAKOR* g, real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp) {
  auto store = [g](int i, real lo, real hi, int len, int corner, real* a, real* e, real* delta, real* rel,
                   real* mn, real* mx) {
    *a = lo;
    *e = hi;
    *delta = static_cast<real>(len - 1) / (hi - lo);
    *rel = static_cast<real>(corner);
    // The stored minimum and maximum are data values, so exponents are raised back to powers of
    // ten unless the recorded range is at hand.
    if (g->ixlg[i] != 1) {
      *mn = lo, *mx = hi;
    } else if (g->ioptsc[i] != 0) {
      *mn = g->xminsc[i], *mx = g->xmaxsc[i];
    } else {
      *mn = static_cast<real>(std::pow(10.0, static_cast<double>(lo)));
      *mx = static_cast<real>(std::pow(10.0, static_cast<double>(hi)));
    }
    // A descending axis keeps its direction in the limits and in the sign of delta, while the
    // minimum and maximum are put in ascending order.
    if (lo > hi) {
      const real t = *mn;
      *mn = *mx, *mx = t;
    }
  };
  store(0, xa, xe, g->nxl, g->nxa, &g->xa, &g->xe, &g->xdelta, &g->xrel, &g->xmin, &g->xmax);
  g->xorig = xor_;
  g->xstep = xstp;
  store(1, ya, ye, g->nyl, g->nya, &g->ya, &g->ye, &g->ydelta, &g->yrel, &g->ymin, &g->ymax);
  g->yorig = yor;
  g->ystep = ystp;
}

}  // namespace plk
