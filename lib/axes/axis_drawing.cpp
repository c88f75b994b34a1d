// One axis: line, ticks, labels and name; the space they need beside the axis.
#include "axes/axis_drawing.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "axes/axis_system.hpp"
#include "axes/dates.hpp"
#include "axes/label_text.hpp"
#include "core/messages.hpp"
#include "axes/transform.hpp"
#include "core/numeric.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/text.hpp"
#include "pen/pen_path.hpp"
#include "text/text_plot.hpp"

namespace plk {

namespace {

// These values are compared with ixljus. labelx replaces kJusAuto by kJusLeft for power-of-ten and
// kLabMyla labels.
enum Justification { kJusAuto, kJusLeft, kJusRight, kJusOutward, kJusInward };

// Labels of the power-of-ten form "10^k" on a logarithmic axis (LOG and CLOG).
bool log_form(const G_PLAKOR* g, int axis, int log) {
  // Axis numbers run from 1 while the per-axis arrays start at 0, hence the axis - 1 here and in
  // the routines below.
  const int i = axis - 1;
  const int type = g->numx[i];
  return log == 1 && g->ixlo[i] == 1 && (type == kLabFloa || type == kLabLog || type == kLabClog || type == kLabElog);
}

// Month steps of the date label modes 1..7.
int months_of_mode(int mode) {
  // The modes are not in order of length: 4 is a year, 5 is two months, 6 and 7 are two and four
  // years. Entry 0 just fills the slot, as a mode outside 1..7 counts as one month.
  static const int kMonths[8] = {1, 1, 3, 6, 12, 2, 24, 48};
  return mode >= 1 && mode <= 7 ? kMonths[mode] : 1;
}

// Days from the first of month m of year y to the first of the month n months later (or earlier,
// for n < 0).
long long days_to_month(long long y, int m, long long n) {
  // k counts months from January of year y. The negative branch rounds the year down, since plain
  // division would round toward zero. One month before January 2000 gives k = -1, yy = 1999 and
  // month 12.
  const long long k = m - 1 + n;
  const long long yy = y + (k >= 0 ? k / 12 : -((11 - k) / 12));
  return day_count(yy, static_cast<int>(k - (yy - y) * 12) + 1, 1) - day_count(y, m, 1);
}

// The date of a day number, as the month-stepping routines take it (one tenth of a day of slack
// against the rounding of the day number).
bool date_near(G_PLAKOR* g, real day, int* d, int* m, int* y) {
  // Without the date option nothing is written to d, m and y, so callers give them starting values
  // and test the result.
  if (g->ioptdt != 1) return false;
  // The cast below cuts toward zero, so the slack is added away from zero: 2.95 becomes day 3 and
  // -2.95 day -3. The limits of 2e9 keep the number inside an int.
  const double v = static_cast<double>(day) + (day < 0 ? -0.1 : 0.1);
  const long long n = v > 2e9 ? 2000000000LL : v < -2e9 ? -2000000000LL : static_cast<long long>(v);
  qqtrfdat(g, static_cast<int>(n), d, m, y);
  return true;
}

}  // namespace

// Turns a quotient into a loop count, cut toward zero. NaN gives 0 and infinities are held at
// kMaxMarks, so a zero step cannot make a loop run without end. Callers add 0.0001 first, so that
// 4.99999 still counts as 5.
long long count_of(double v) {
  if (!(v == v)) return 0;
  if (v > kMaxMarks) return kMaxMarks;
  if (v < -kMaxMarks) return -kMaxMarks;
  return static_cast<long long>(v);
}

// Compares the number of ticks with the plot units of the axis and returns the step unchanged when
// they fit. A zero step gives an infinite or NaN count and is returned as it is too.
real shown_step(real a, real e, real stp, int nticks, double len) {
  const double span = std::fabs(static_cast<double>(e) - a), step = std::fabs(static_cast<double>(stp));
  const double ticks = span / step * (nticks > 1 ? nticks : 1), room = len > 2 ? len : 2;
  // Fits (a step thinned before fits again, whatever its rounding), or nothing to thin.
  if (!(ticks > room * (1 + 1e-4)) || !std::isfinite(ticks)) return stp;
  // Thinned as automatic scaling spaces labels, at least kLabelSpacing apart: the smallest
  // multiple of the step by 1, 2 or 5 times a power of ten that gives so few.
  const double least = span / step / std::max(1.0, room / kLabelSpacing);
  // With least = 37 the decade is 10, the factors 1 and 2 give too little, and k becomes 50. With
  // least = 60 none of the three reaches it, and k stays at 10 * decade = 100.
  double k = 1;
  if (least > 1) {
    const double decade = std::pow(10.0, std::floor(std::log10(least)));
    k = 10 * decade;
    for (const double f : {1.0, 2.0, 5.0})
      if (f * decade >= least * (1 - 1e-9)) {
        k = f * decade;
        break;
      }
  }
  // The thinned step is held to the axis span, and it keeps the sign of the given step, which
  // descending axes rely on.
  const double thinned = std::min(step * k, span);
  return static_cast<real>(stp < 0 ? -thinned : thinned);
}

// Month-based date labels pass unchanged, because their positions come from the calendar and not
// from stp. Any other step that shown_step thins is reported in a warning with both values.
real checked_step(G_PLAKOR* g, real a, real e, real stp, double len, int i) {
  if (g->ixltim[i] == 3 && g->ixdstp[i] != 0) return stp;
  const real shown = shown_step(a, e, stp, g->nticx[i], len);
  if (shown != stp) {
    char text[80] = "step ";
    char* p = text + std::strlen(text);
    char* const end = text + sizeof text - 1;
    // The first number must leave 40 characters for the words and the second number. to_chars
    // writes no terminating zero, so one byte is kept for it at the end.
    p = std::to_chars(p, end - 40, static_cast<double>(stp), std::chars_format::general, 4).ptr;
    std::memcpy(p, " shown as ", 10);
    p = std::to_chars(p + 10, end, static_cast<double>(shown), std::chars_format::general, 4).ptr;
    *p = '\0';
    warnc1(g, 2, text);
  }
  return shown;
}

// The test follows the direction of the axis: from 10 down to 0, a first label at 5 is on the axis
// and one at 12 is off.
bool first_label_off(real a, real e, real orig) { return e > a ? orig < a || orig > e : orig > a || orig < e; }

// The slack is a ten-thousandth of the step d, so that a mark on an axis end is not lost to
// rounding.
bool on_axis(real a, real e, real v, real d) {
  const real slack = std::fabs(d) * static_cast<real>(0.0001);
  return v >= std::min(a, e) - slack && v <= std::max(a, e) + slack;
}

// The signed major tick length toward the labels: all of it for ticks on the label side, half
// for centred ticks, nothing for reversed ticks or none.
int tick_offset(const G_PLAKOR* g, int i) {
  // ntic2 carries the sign that settic gave it for the side, so inside an AxisSide the result can
  // be added to a coordinate as it is.
  if (g->nticx[i] < 1) return 0;
  if (g->nrvx[i] == 0) return g->ntic2;
  if (g->nrvx[i] == 2) return g->ntic2 / 2;
  return 0;
}

// Saves the text settings and switches them to what the axis's labels need. Measuring and drawing
// must both happen while such an object lives, or the lengths would not match the text drawn.
// Objects may nest, as when labelx calls maxnuy: each puts back what it found.
LabelTextMode::LabelTextMode(G_PLAKOR* g, int axis, int log) : g_(g) {
  const int i = axis - 1;
  nmix_ = g->nmix, itexop_ = g->itexop, imixbt_ = g->imixbt, nalfbt_ = g->nalfbt[0];
  ialfbt_ = g->ialfbt[0], ialfb2_ = g->ialfb2[0], ieusft_ = g->ieusft;
  std::memcpy(igsft_, g->igsft, sizeof igsft_);
  const int type = g->numx[i];
  if (log_form(g, axis, log) || type == kLabExp || type == kLabXexp || g->ixltim[i] == 2) {
    g->nmix = 1;
    g->itexop = 0;
  }
  // Labels of this type use braces as the control pair, whatever pair the caller has set, until
  // the destructor restores it.
  if (type == kLabXexp) {
    g->imixbt = 1;
    g->nalfbt[0] = 3;
    g->ialfbt[0] = '{';
    g->ialfb2[0] = '}';
  }
  // All shift characters are cleared first, so that '!' is the single one in force while the month
  // or day names are written.
  if (type == kLabDate && (g->ixdlan[i] == 1 || g->ixdlan[i] == 2)) {
    std::memset(g->igsft, 0, sizeof g->igsft);
    g->igsft[g->ixdlan[i] == 1 ? 0 : 4] = '!';  // the GERM or the ACUT set
    g->ieusft = 1;
  }
}

// Restores every setting the constructor may have changed, also on an early return from the
// routine that holds the object.
LabelTextMode::~LabelTextMode() {
  g_->nmix = nmix_, g_->itexop = itexop_, g_->imixbt = imixbt_, g_->nalfbt[0] = nalfbt_;
  g_->ialfbt[0] = ialfbt_, g_->ialfb2[0] = ialfb2_, g_->ieusft = ieusft_;
  std::memcpy(g_->igsft, igsft_, sizeof igsft_);
}


// Each call swaps the ends of the line, so that after one tick the pen is on the side where the
// next begins. The toggle lives in g and carries over from one axis to the next, so an added or
// dropped tick reverses the lines after it.
void rvline(G_PLAKOR* g, int x1, int y1, int x2, int y2) {
  if (g->rvline.itog)
    lineqq(g, x2, y2, x1, y1);
  else
    lineqq(g, x1, y1, x2, y2);
  g->rvline.itog = !g->rvline.itog;
}

// Counts the whole label steps between two days, which is also the index of the last label. 14
// months at mode 2, three months a step, give 14 / 3 = 4. It returns 0 when the date option is
// off.
int jqqnlb(G_PLAKOR* g, real day1, real day2, int mode) {
  int d = 1, m = 1, y = 1970;
  if (!date_near(g, day1, &d, &m, &y)) return 0;
  // A descending range is mirrored about day1, so 100 down to 40 is counted as 100 up to 160.
  if (day2 < day1) day2 = 2 * day1 - day2;
  // Whole months from day1: the largest n with day1 + (days of the n months from its month) <= day2.
  const double span = static_cast<double>(day2) - static_cast<double>(day1);
  // Written as a negated comparison so that a NaN span also returns 0.
  if (!(span >= 0)) return 0;
  // No month is shorter than 28 days, so span / 28 + 2 is an upper bound for the search.
  long long lo = 0, hi = static_cast<long long>(std::min(span / 28 + 2, 1e9));
  // mid is rounded up: with lo = 3 and hi = 4 it is 4, so lo = mid makes progress and the loop
  // ends.
  while (lo < hi) {  // the days grow with the months
    const long long mid = (lo + hi + 1) / 2;
    if (static_cast<double>(days_to_month(y, m, mid)) <= span) lo = mid;
    else hi = mid - 1;
  }
  const int n = static_cast<int>(std::min<long long>(lo, 2147483647));
  return mode == 1 ? n : n / months_of_mode(mode);
}

// Gives the day of label i, counted from first toward limit, which serves for the direction alone.
// The length of the months passed is added to first, so the day within the month is kept: 15
// January plus one month adds 31 days and gives 15 February. days receives a nominal step length,
// which labelx halves to centre a label.
real qqxlab(G_PLAKOR* g, real first, real limit, real* days, int i, int mode) {
  *days = mode == 4 ? 365 : mode == 6 ? 730 : mode == 7 ? 1461 : 30;
  if (i == 0) return first;
  int d = 1, m = 1, y = 1970;
  if (!date_near(g, first, &d, &m, &y)) return first;
  const long long months = static_cast<long long>(i) * months_of_mode(mode) * (first <= limit ? 1 : -1);
  return first + static_cast<real>(days_to_month(y, m, months));
}

// Draws the ticks of one axis by one of three ways: month-based date ticks, which return early,
// evenly spaced ticks, or decades with logarithmic sub-ticks added at the end. x and y are the
// start of the axis, and the tick lengths already carry the sign of the side.
void markx(G_PLAKOR* g, real a, real e, real orig, real stp, int len, int minor, int major, int nticks, int x, int y,
           int log, int tick_position, int axis) {
  int n = nticks;
  if (n < 1) return;
  const int i = axis - 1;
  // An axis of len units ends at len - 1, so 0 to 10 on 101 units gives 10 units for each value
  // step.
  const real s = static_cast<real>(len - 1) / (e - a);
  const int start = axis == 1 ? y : x;
  // Centred ticks start half their length before the axis line. Major and minor ticks need
  // separate starts because their lengths differ.
  const int v0 = tick_position == 2 ? start - major / 2 : start;
  const int q0 = tick_position == 2 ? start - minor / 2 : start;
  auto tick = [&](int pos, int base, int length) {
    if (axis == 1)
      rvline(g, pos, base, pos, base + length);
    else
      rvline(g, base, pos, base + length, pos);
  };
  auto at = [&](real value) {  // the tick position of a value on the axis
    // Plot Y grows downward, so the offset is subtracted for a Y axis.
    const real off = (value - a) * s;
    return axis == 1 ? plot_int(static_cast<real>(x) + static_cast<real>(0.5) + off)
                     : plot_int(static_cast<real>(y) + static_cast<real>(0.5) - off);
  };
  // A tick at a value: left out beyond the axis ends when the first label is off the scaling.
  const bool off_scale = first_label_off(a, e, orig);
  auto mark = [&](real value, real d, int base, int length) {
    if (!off_scale || on_axis(a, e, value, d)) tick(at(value), base, length);
  };
  bool sub_ticks = false;

  if (log == 1 && n > 1) {
    // Sub-ticks need whole exponents at the first label and in the step. With ilgtic 0 the step
    // must be 1 or -1; otherwise any whole step will do, and the ticks are still set at each
    // decade.
    const real h = g->ilgtic == 0 ? 1 : static_cast<real>(nintqq(stp));
    const bool decades = (std::fabs(stp - h) < static_cast<real>(0.0001) || std::fabs(stp + h) < static_cast<real>(0.0001)) &&
                         std::fabs(orig - static_cast<real>(nintqq(orig))) < static_cast<real>(0.0001);
    if (decades) {
      stp = stp < 0 ? -1 : 1;
      n = 1;
      sub_ticks = true;
    }
  } else if (g->ixltim[i] == 3) {
    const int mode = g->ixdtic[i];
    const int labels = g->ixdstp[i];
    // Modes 1 and 7 tick by the day, and mode 7 divides each day into 24 parts.
    if (mode == 1 || mode == 7) {
      stp = stp < 0 ? -1 : 1;
      n = mode == 1 ? 1 : 24;
    } else {
      n = labels != 0 ? nticks : 1;
    }
    if (labels != 0) {  // month-based labels: a major tick at every label
      real days;
      const int count = jqqnlb(g, orig, e, labels);
      for (int k = 0; k <= count && k <= kMaxMarks; ++k) mark(qqxlab(g, orig, e, &days, k, labels), 1, v0, major);
      if (mode == 1) {
        const long long lo = count_of((orig - a) / stp + 0.0001), hi = count_of((e - orig) / stp + 0.0001);
        for (long long j = -lo; j <= hi; ++j) mark(orig + static_cast<real>(j) * stp, stp, v0, minor);
      } else if (mode >= 2 && mode <= 6) {
        // Tick modes 2..6 are the label modes 1..5 shifted by one. The ticks run from the first
        // label toward e and then toward a; the second loop starts at 1, as the first has drawn
        // the tick at orig.
        const int up = jqqnlb(g, orig, e, mode - 1), down = jqqnlb(g, orig, a, mode - 1);
        for (int j = 0; j <= up && j <= kMaxMarks; ++j) mark(qqxlab(g, orig, e, &days, j, mode - 1), 1, v0, minor);
        for (int j = 1; j <= down && j <= kMaxMarks; ++j) mark(qqxlab(g, orig, a, &days, j, mode - 1), 1, v0, minor);
      }
      return;
    }
  }

  // Linear ticks: a major tick at every label, n - 1 minor ticks between.
  const real dt = stp / static_cast<real>(n);
  // Counts the ticks on both sides of the first label: with a = -10, orig = 0, e = 10 and dt =
  // 2.5, j runs from -4 to 4.
  const long long lo = count_of((orig - a) / dt + 0.0001), hi = count_of((e - orig) / dt + 0.0001);
  const real base = (orig - a) * s;
  for (long long j = -lo; j <= hi; ++j) {
    if (off_scale && !on_axis(a, e, orig + static_cast<real>(j) * dt, dt)) continue;
    const real off = base + static_cast<real>(j) * dt * s;
    const int pos = axis == 1 ? plot_int(static_cast<real>(x) + static_cast<real>(0.5) + off)
                              : plot_int(static_cast<real>(y) + static_cast<real>(0.5) - off);
    // j = 0 is the first label, so multiples of n are major ticks on either side of it; the
    // remainder is zero for negative multiples as well.
    if (j % n == 0)
      tick(pos, v0, major);
    else
      tick(pos, q0, minor);
  }

  // Logarithmic sub-ticks at 2..9 times each decade inside the scaling.
  if (sub_ticks) {
    const real lower = std::min(a, e), upper = std::max(a, e);
    // The extra 1 takes in the unfinished decade at each end. For -0.5 to 1.5 with orig 0, k
    // starts at -1, and of 0.2 to 0.9 the ticks from 0.4 on pass the range test.
    const long long k0 = count_of((orig - a) / stp + 1.0001), k1 = count_of((e - orig) / stp + 1.0001);
    for (long long k = -k0; k <= k1; ++k) {
      const double b = std::pow(10.0, static_cast<double>(static_cast<real>(k) * stp + orig));
      for (int m = 2; m <= 9; ++m) {
        const real w = static_cast<real>(std::log10(m * b));
        if (w < lower || w > upper) continue;
        const int off = nintqq((w - a) * s);
        tick(axis == 1 ? x + off : y - off, q0, minor);
      }
    }
  }
}

int label_length(G_PLAKOR* g, const char* text, int axis, int log) {
  LabelTextMode mode(g, axis, log);
  return nlmess(g, text);
}

// Builds each label text just as labelx does and returns the greatest length, or 0 when there is
// no label. The length is the space that labels need when they run at right angles to the axis.
int maxnuy(G_PLAKOR* g, real e, real orig, real stp, int axis) {
  const int i = axis - 1;
  const int log = g->ixlg[i];
  const long long count = count_of((e - orig) / stp + 0.0001);
  int first, last, step;
  // endpar turns the count and the axis's ixend option into the first and last index and the
  // stride.
  endpar(static_cast<int>(count), g->ixend[i], &first, &last, &step);
  LabelTextMode mode(g, axis, log);
  int widest = 0;
  char text[81];
  for (long long k = first; k <= last; k += step) {
    const real v = orig + static_cast<real>(k) * stp;
    if (g->iaxsfr == 1 && v < 0) continue;
    glabxy(g, v, static_cast<int>(k), log, axis, text, sizeof text);
    widest = std::max(widest, nlmess(g, text));
  }
  return widest;
}

// Places and draws the labels and returns their extent across the axis, which daxis passes on to
// namex so that the name clears them. The fixed coordinate across the axis is settled first; the
// loop then finds the position along it for each label.
int labelx(G_PLAKOR* g, real a, real e, real orig, real stp, int len, int side, int x, int y, int log, int axis) {
  const int i = axis - 1;
  const int type = g->numx[i];
  if (type == kLabNone) return 0;
  LabelTextMode mode(g, axis, log);
  const bool lform = log_form(g, axis, log);
  int jus = g->ixljus[i];
  if ((lform || type == kLabMyla) && jus == kJusAuto) jus = kJusLeft;
  if (type == kLabMyla && g->nlcn == 1) jus = kJusRight;

  const bool monthly = g->ixltim[i] == 3 && g->ixdstp[i] != 0;
  long long count = monthly ? jqqnlb(g, orig, e, g->ixdstp[i]) : count_of((e - orig) / stp + 0.0001);
  const bool centred = g->ixlabc[i] == 1;
  const bool shifted = g->ixlabc[i] == 2;
  // Centred labels stand between the ticks, so there is one fewer than there are ticks.
  if (centred) --count;
  int first, last, step;
  endpar(static_cast<int>(count), g->ixend[i], &first, &last, &step);
  // The automatic number of digits is stored in g and stays there after the call. It is set before
  // maxnuy measures the labels below.
  if (g->ixdgop[i] == 1 && g->ioptsc[i] == 0 && !monthly) g->ndezx[i] = std::max(jqqdig(orig), jqqdig(stp));

  const int h = g->nhchar;
  const real fb = g->fbasis + g->fexp;
  // The line across the axis where the labels begin. Both the label distance and the tick offset
  // are signed, so one sum serves either side.
  const int o = (axis == 1 ? y : x) + g->nnumx[i] + tick_offset(g, i);
  // The exponent stands above the base and needs more room: with h = 40 and fb = 1.5 the extent is
  // 60 and the rise 20, and p_log is 10 where a plain label takes h / 2 = 20.
  const int log_extent = plot_int(static_cast<real>(h) * fb + static_cast<real>(0.5));
  const int log_rise = plot_int(static_cast<real>(h) * (fb - 1));
  const int p_log = plot_int(static_cast<real>(h) - fb * static_cast<real>(h) / 2);
  const bool vertical = g->ixlabt[i] != 0;
  int extent, angle = 0, p = h / 2, across = 0;
  if (lform && g->ilgx[i] == 1) p = p_log;
  if (axis == 1 && !vertical) {
    extent = lform ? log_extent : h;
    across = side == 1 ? o - h : lform ? o + log_rise : o;
  } else if (axis == 1) {
    extent = maxnuy(g, e, orig, stp, 1);
    angle = 90;
    if (g->ixlabt[i] == 2) angle = 270, p = -p;
  } else if (vertical) {
    extent = lform ? log_extent : h;
    if (side == 1) {
      angle = 90, across = o - h;
    } else if (g->irvnam == 1) {
      angle = 90, across = lform ? o + log_rise : o;
    } else {
      angle = 270, across = o + h;
    }
  } else {
    extent = maxnuy(g, e, orig, stp, 2);
  }

  // The same scale as in markx, so that labels and ticks of one value meet.
  const real s = static_cast<real>(len - 1) / (e - a);
  const bool off_scale = first_label_off(a, e, orig);
  const bool outer = jus == kJusOutward || jus == kJusLeft || jus == kJusInward;
  const bool left = jus == kJusLeft || jus == kJusInward;
  char text[81];
  for (long long k = first; k <= last && k - first <= kMaxMarks; k += step) {
    real days = 0;
    real v = monthly ? qqxlab(g, orig, e, &days, static_cast<int>(k), g->ixdstp[i])
                     : orig + static_cast<real>(k) * stp;
    // Rounding can leave a tiny remainder where zero is meant, which an exponent form would print.
    // The test against half the step keeps real values on an axis with very small steps.
    if (exponent_label(type) && std::fabs(v) < static_cast<real>(1e-7) && std::fabs(v) < std::fabs(stp) / 2) v = 0;
    if (g->iaxsfr == 1 && std::fabs(v) < g->eps) continue;
    // The text comes from v, the position from placed: a centred label moves half a step on but
    // still shows the value where its interval begins.
    const real placed = centred ? v + (monthly ? days / 2 : stp / 2) : v;
    if (off_scale && !on_axis(a, e, placed, monthly ? 1 : stp)) continue;
    // A negative nlbx takes the user's labels in reverse order: with count 4, index 0 becomes 4.
    const long long index = type == kLabMyla && g->nlbx[i] < 0 ? count - k : k;
    glabxy(g, v, static_cast<int>(index), log, axis, text, sizeof text);
    v = placed;
    // When the exponent extends along the axis, the label is centred on its \"10\" alone, so that
    // the base stands at the tick.
    const bool ten = lform && ((axis == 1 && !vertical && g->ilgx[i] == 0) || (axis == 2 && vertical && g->ilgx[i] == 1));
    const int l = nlmess(g, ten ? "10" : text);
    const real off = (v - a) * s;
    int px, py;
    if (axis == 1 && !vertical) {
      px = plot_int(static_cast<real>(0.5) + static_cast<real>(x) + off - static_cast<real>(l) / 2);
      // Shifted labels are held between the axis ends, so the first and last do not stick out.
      if (shifted) px = std::max(x, std::min(px, x + len - l));
      py = across;
    } else if (axis == 1) {
      px = plot_int(static_cast<real>(0.5) + static_cast<real>(x) + off - static_cast<real>(p));
      if (side == 1) {
        if (left) py = angle == 270 ? o - extent : o;
        else py = angle == 270 ? o - l : o - extent + l;
      } else {
        // Text at 90 degrees runs upward from its start, so it starts at the far end of its space;
        // at 270 degrees it runs downward, and its length is taken off.
        py = (outer ? o + extent : o + l) - (angle == 270 ? l : 0);
      }
      if (shifted) px = angle == 270 ? std::max(x + h, std::min(px, x + len)) : std::max(x, std::min(px, x + len - h));
    } else if (vertical) {
      py = plot_int(static_cast<real>(-0.5) + static_cast<real>(y) - off + static_cast<real>(l / 2)) - (angle == 270 ? l : 0);
      if (shifted) py = angle == 270 ? std::max(y - len + 1, std::min(py, y - l)) : std::max(y - len + 1 + l, std::min(py, y));
      px = across;
    } else {
      py = plot_int(static_cast<real>(-0.5) + static_cast<real>(y) - off - static_cast<real>(p));
      if (shifted) py = std::max(y - len, std::min(py, y - h));
      if (side == 1) px = outer ? o - extent : o - l;
      else px = left ? o : o + extent - l;
    }
    dtext(g, text, px, py, angle, h);
  }
  return extent;
}

// Places the axis name beyond ticks and labels. extent must be the value labelx returned for the
// same axis and side; an empty or null name draws nothing.
void namex(G_PLAKOR* g, const char* name, int len, int side, int x, int y, int extent, int axis) {
  if (!name || !name[0]) return;
  const int i = axis - 1;
  const int m = g->nnamx[i] + tick_offset(g, i) + (g->numx[i] != kLabNone ? g->nnumx[i] : 0);
  const int hchar = g->nhchar;
  // The name height is set just for the measurement and then put back, so the caller's character
  // height survives; dtext gets the name height as an argument.
  height(g, g->nhname);
  int h = 0, dp = 0, l = 0;
  qqgmsg(g, name, &h, &dp, &l);
  height(g, hchar);
  const int jus = g->ixjnam[i];
  // With len = 1000 and a name of length 200, the offset is 0, 800 or, centred, 400.
  const int o = jus == 1 ? 0 : jus == 2 ? len - l : plot_int(static_cast<real>(len - l) * static_cast<real>(0.5));
  int px, py, angle;
  if (axis == 1) {
    angle = 0;
    px = x + o;
    py = side == 1 ? y + m - extent - dp - g->nhname : y + m + extent + h - g->nhname;
  } else if (side == 1) {
    angle = 90, px = x + m - extent - h, py = y - o;
  } else if (g->irvnam == 1) {
    angle = 90, px = x + m + extent + dp, py = y - o;
  } else {
    angle = 270, px = x + m + extent + h, py = y - len + 1 + o;
  }
  dtext(g, name, px, py, angle, g->nhname);
}

// Turns the distances and tick lengths toward one side of the axis for as long as the object
// lives. It must exist before ntic1, ntic2 or the distances are read, as daxis and addlab do.
AxisSide::AxisSide(G_PLAKOR* g, int i, int side)
    : g_(g), i_(i), nnum_(g->nnumx[i]), nnam_(g->nnamx[i]), tick_position_(g->nrvx[i]) {
  if (side == 1) {
    g->nnumx[i] = -nnum_;
    g->nnamx[i] = -nnam_;
  }
  settic(g, side, tick_position_);
}

AxisSide::~AxisSide() {
  settic(g_, 0, 0);
  g_->nnumx[i_] = nnum_;
  g_->nnamx[i_] = nnam_;
}

// The end point is included, so a length of 1000 from x = 200 ends at 1199; a Y axis runs to
// smaller coordinates.
void axis_line(G_PLAKOR* g, int x, int y, int len, int axis) {
  PartColour c(g, axis, 0);
  if (axis == 1)
    lineqq(g, x, y, x + len - 1, y);
  else
    lineqq(g, x, y, x, y - len + 1);
}

// Draws line, ticks, labels and name in that order, since the name needs the labels' extent. Each
// part has its own block, so that its PartColour ends before the next begins.
void daxis(G_PLAKOR* g, real a, real e, real orig, real stp, int len, const char* name, int side, int x, int y,
           int log, int axis) {
  const int i = axis - 1;
  const AxisSide flag(g, i, side);
  stp = checked_step(g, a, e, stp, len, i);  // an axis system has thinned its steps before
  if (g->naxx[i] != 0) axis_line(g, x, y, len, axis);
  {
    PartColour c(g, axis, 1);
    markx(g, a, e, orig, stp, len, g->ntic1, g->ntic2, g->nticx[i], x, y, log, flag.tick_position(), axis);
  }
  int extent;
  {
    PartColour c(g, axis, 2);
    extent = labelx(g, a, e, orig, stp, len, side, x, y, log, axis);
  }
  if (g->iaxsfr == 1 || g->igraf == 1) {  // the name beside the positive half, from the origin
    len -= axis == 1 ? g->nxaorg - g->nxa : g->nya - g->nyaorg;
    x = g->nxaorg;
    y = g->nyaorg;
  }
  {
    PartColour c(g, axis, 3);
    namex(g, name, len, side, x, y, extent, axis);
  }
}

// Adds up the space used beside the axis as the side's level rises: ticks from 2, labels from 3,
// the name at 4. A side outside 0..3 is taken at level 4, the full space. Absolute values are used
// because the lengths may be signed for a side.
int jqqdist(G_PLAKOR* g, int side) {
  const int i = side == 0 || side == 2 ? 0 : 1;
  const int level = side >= 0 && side <= 3 ? g->isetgr[side] : 4;
  const bool ticks = g->nticx[i] >= 1;
  if (ticks && level < 2) return 0;
  int space = 0;
  if (ticks && g->nrvx[i] == 0) space = std::abs(g->ntic2);
  else if (ticks && g->nrvx[i] == 2) space = std::abs(g->ntic2) / 2;
  if (g->numx[i] != kLabNone && level >= 3) {
    int extent;
    if (i == 0)
      extent = g->ixlabt[0] == 0 ? g->nhchar : maxnuy(g, g->xe, g->xorig, g->xstep, 1);
    else
      extent = g->ixlabt[1] == 1 ? g->nhchar : maxnuy(g, g->ye, g->yorig, g->ystep, 2);
    space += extent + std::abs(g->nnumx[i]);
  }
  const char* name = i == 0 ? g->cxnam : g->cynam;
  if (level == 4 && name[0]) space += g->nhname + std::abs(g->nnamx[i]);
  return space;
}

// Converts a length in axis units to plot units: by xdelta for igraf 1, by the distance between
// two transformed points for igraf 4. Other systems give 0.
int jqqglen(G_PLAKOR* g, real value) {
  if (g->igraf == 1) return plot_int(std::fabs(value * g->xdelta) + static_cast<real>(0.5));
  if (g->igraf == 4) {
    real x0, y0, x1, y1;
    qqpos2(g, 0, 0, &x0, &y0);
    qqpos2(g, value, 0, &x1, &y1);
    return plot_int(std::fabs(x1 - x0) + static_cast<real>(0.5));
  }
  return 0;
}

}  // namespace plk
