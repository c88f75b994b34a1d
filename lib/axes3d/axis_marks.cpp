// Ticks, labels and names of the three-dimensional axes drawn along box edges (the label modes
// HORI, PARA and OTHE): each mark stands at the plot point of its value on the edge and reaches
// out along the tick direction.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axis_drawing.hpp"
#include "axes/axis_system.hpp"
#include "axes/label_text.hpp"
#include "axes3d/axes.hpp"
#include "core/numeric.hpp"
#include "generated/bodies/text.hpp"
#include "pen/pen_path.hpp"
#include "text/text_plot.hpp"

namespace plk {

namespace {

// Lets a quotient that rounding left just short of a whole number still count: 9.99995 becomes
// 10.00005 and truncates to 10, so the mark at the axis end is not lost.
constexpr double kSlack = 0.0001f;  // counts of steps are truncated after adding it
constexpr double kDegrees = 180 / 3.1415927;

// The tick direction of a side: (-cos t, sin t) on the page for side 0, the reverse for side 1.
struct TickDirection {
  double dx, dy;
  // The page y axis points down, so side 1 is the direction of angle t itself and side 0 its
  // opposite: for t = 0, side 1 goes right (1, 0) and side 0 left (-1, 0).
  TickDirection(int side, double t) : dx(-(side == 1 ? -1 : 1) * std::cos(t)), dy((side == 1 ? -1 : 1) * std::sin(t)) {}
};

int degrees(double radians) { return static_cast<int>(radians * kDegrees); }

// Draws the ticks of one axis: length (signed) at the user value v (an exponent on a
// logarithmic axis).
class TickPen {
 public:
  TickPen(G_PLAKOR* g, const AxisEdge& edge, int side, double tick_angle)
      : g_(g), edge_(edge), dir_(side, tick_angle) {}
  void operator()(double v, int length) const {
    double x, y;
    // On a logarithmic axis point() raises 10 to v, so callers pass exponents, not user values.
    edge_.point(g_, v, &x, &y);
    strtqq(g_, static_cast<real>(x), static_cast<real>(y));
    connqq(g_, static_cast<real>(x + length * dir_.dx), static_cast<real>(y + length * dir_.dy));
  }

 private:
  G_PLAKOR* g_;
  // Held by reference: the edge must outlive the pen.
  const AxisEdge& edge_;
  TickDirection dir_;
};

}  // namespace

void qqmr3d(G_PLAKOR* g, real a, real e, real orig, real step, int minor, int major, int intervals, int side, int log,
            const AxisEdge& edge, double tick_angle) {
  const int i = edge.axis - 1;
  const TickPen pen(g, edge, side, tick_angle);
  // A tick at v, left out beyond the axis ends when the first label is off the scaling (d: the
  // step of the ticks, for the slack at the ends).
  const bool off_scale = first_label_off(a, e, orig);
  auto tick = [&](double v, double d, int length) {
    if (!off_scale || on_axis(a, e, static_cast<real>(v), static_cast<real>(d))) pen(v, length);
  };
  int h = intervals;
  double stp = step;

  // Decades: a major tick at every decade, minor ticks at 2..9 times each.
  if (log == 1 && h > 1) {
    // With ilgtic 0 only a label step of one decade qualifies; otherwise a step of any whole
    // number of decades does. A step of 2 then still gets a major tick at each decade, because stp
    // is cut to 1 or -1 below.
    const double whole = g->ilgtic == 0 ? 1 : nintqq(step);
    const bool decades = (std::fabs(stp - whole) < kSlack || std::fabs(stp + whole) < kSlack) &&
                         std::fabs(orig - nintqq(orig)) < kSlack;
    if (decades) {
      stp = stp < 0 ? -1 : 1;
      // Ticks are counted from orig both ways, so that they stay in phase with the labels: a = 0,
      // e = 3, orig = 1 gives lo = 1, hi = 2 and ticks at 0, 1, 2, 3.
      const long long lo = count_of((orig - a) / stp + kSlack), hi = count_of((e - orig) / stp + kSlack);
      for (long long j = -lo; j <= hi; ++j) tick(orig + j * stp, stp, major);
      const double lower = std::min(a, e), upper = std::max(a, e);
      // One decade more at each end reaches the minor ticks of a partly covered decade. With a =
      // 0.5 and orig = 1, k = -1 gives decade 0, where log10(3) = 0.477 is rejected and log10(4) =
      // 0.602 is drawn.
      const long long k0 = count_of((orig - a) / stp + 1 + kSlack), k1 = count_of((e - orig) / stp + 1 + kSlack);
      for (long long k = -k0; k <= k1; ++k) {
        const double decade = orig + k * stp;
        for (int m = 2; m <= 9; ++m) {
          const double w = decade + std::log10(static_cast<double>(m));
          if (w >= lower && w <= upper) pen(w, minor);
        }
      }
      return;
    }
  }

  // Date axes: the tick step of the date tick mode, and the ticks of month-based labels.
  if (g->ixltim[i] == 3) {
    const int mode = g->ixdtic[i], months = g->ixdstp[i];
    // Modes 1 and 7 fix the spacing whatever the label step is: one axis unit, or 1/24 of it, with
    // a major tick at each whole unit from orig.
    if (mode == 1 || mode == 7) {
      stp = stp < 0 ? -1 : 1;
      h = mode == 1 ? 1 : 24;
    } else if (months == 0) {
      h = 1;
    }
    // Month-based labels are unevenly spaced, so their ticks come from qqxlab one by one, and the
    // even division at the end of the method is bypassed.
    if (months != 0) {
      real days;
      const int count = jqqnlb(g, orig, e, months);
      for (int k = 0; k <= count && k <= kMaxMarks; ++k) tick(qqxlab(g, orig, e, &days, k, months), 1, major);
      if (mode == 1) {
        const long long lo = count_of(orig - a + kSlack), hi = count_of(e - orig + kSlack);
        for (long long j = -lo; j <= hi; ++j) tick(orig + static_cast<double>(j), 1, minor);
      } else if (mode >= 2 && mode <= 6) {
        const int up = jqqnlb(g, orig, e, mode - 1), down = jqqnlb(g, orig, a, mode - 1);
        for (int j = 0; j <= up && j <= kMaxMarks; ++j) tick(qqxlab(g, orig, e, &days, j, mode - 1), 1, minor);
        // Starts at 1 because the upward loop has already drawn the tick at orig.
        for (int j = 1; j <= down && j <= kMaxMarks; ++j) tick(qqxlab(g, orig, a, &days, j, mode - 1), 1, minor);
      }
      return;
    }
  }

  // A major tick at every label, h - 1 minor ticks between.
  if (h < 1) return;
  const double d = stp / h;
  const long long lo = count_of((orig - a) / d + kSlack), hi = count_of((e - orig) / d + kSlack);
  // For labels every 10 and h = 5, d is 2 and each fifth j is major. Negative j works too, since
  // the remainder is only compared with 0.
  for (long long j = -lo; j <= hi; ++j) tick(orig + j * d, d, j % h == 0 ? major : minor);
}

// Draws the labels and returns the room they take, which qqax3d hands on to qqnm3d; the labels
// must therefore come before the name.
int qqlb3d(G_PLAKOR* g, real a, real e, real orig, real step, int side, int log, const AxisEdge& edge,
           double axis_angle, double tick_angle) {
  const int i = edge.axis - 1, type = g->numx[i], mode = g->ilab3d;
  LabelTextMode text_mode(g, edge.axis, log);
  const int hgt = g->nhchar;
  const double fb = g->fbasis + g->fexp;
  int d = g->nnumx[i] + tick_offset(g, i);

  const bool monthly = g->ixltim[i] == 3 && g->ixdstp[i] != 0;
  long long count = monthly ? jqqnlb(g, orig, e, g->ixdstp[i]) : count_of((e - orig) / step + kSlack);
  const bool centred = g->ixlabc[i] == 1;
  // Centred labels stand between ticks, so there is one fewer: five steps carry labels 0 to 4.
  if (centred) --count;
  int first, last, inc;
  endpar(static_cast<int>(count), g->ixend[i], &first, &last, &inc);
  // The digit count is stored in the record and not put back here.
  if (g->ixdgop[i] == 1 && g->ioptsc[i] == 0 && !monthly) g->ndezx[i] = std::max(jqqdig(orig), jqqdig(step));

  const bool z = edge.axis == 3;
  int extent;
  // Labels that reach away from the axis take up their greatest width; those parallel to it take
  // up only their height.
  if (z || mode == kLabHori || (mode == kLabOthe && side == 1)) {
    extent = maxnuy(g, e, orig, step, edge.axis);
  } else {
    extent = hgt;
    if ((log == 1 && g->ixlo[i] == 1) || type == kLabExp || type == kLabXexp) {
      // Raised exponents need more room: with hgt = 40 and fb = 1.5, the distance grows by 20 and
      // the extent becomes 60.
      d += static_cast<int>(hgt * (fb - 1));
      extent = nintqq(static_cast<real>(hgt * fb));
    }
  }

  const double ct = std::cos(tick_angle), st = std::sin(tick_angle);
  const double ca = std::cos(axis_angle), sa = std::sin(axis_angle);
  const bool off_scale = first_label_off(a, e, orig);
  char text[81];
  for (long long k = first; k <= last && k - first <= kMaxMarks; k += inc) {
    real days = 0;
    double v = monthly ? qqxlab(g, orig, e, &days, static_cast<int>(k), g->ixdstp[i]) : orig + k * static_cast<double>(step);
    // Rounding can leave a tiny residue where the value should be 0, which an exponent label would
    // print as a power. The half-step test spares real values on very fine axes: with step 1e-8,
    // the value 1e-8 is kept.
    if (exponent_label(type) && std::fabs(v) < 1e-7 && std::fabs(v) < std::fabs(step) / 2) v = 0;
    if (g->iaxsfr == 1 && std::fabs(v) < g->eps) continue;
    // Only the position moves; the text still shows v. With step 2 the label 4 stands at 5.
    const double placed = centred ? v + (monthly ? days / 2 : step / 2.0) : v;
    if (off_scale && !on_axis(a, e, static_cast<real>(placed), monthly ? 1 : step)) continue;
    // A negative nlbx makes the user's labels count from the other end: with count 5, k = 0 takes
    // label 5.
    const long long index = type == kLabMyla && g->nlbx[i] < 0 ? count - k : k;
    glabxy(g, static_cast<real>(v), static_cast<int>(index), log, edge.axis, text, sizeof text);
    v = placed;
    const double w = nlmess(g, text);
    double px, py;
    edge.point(g, v, &px, &py);
    double x, y;
    int angle = 0;
    if (z) {
      // Taking off the full width w makes the text end at the label point; half the height centres
      // it vertically.
      x = px + d * ct - w, y = py - d * st - hgt / 2.0;
    } else if (mode == kLabHori && side == 1) {
      x = px + d * ct, y = py - d * st - hgt / 2.0;
    } else if (mode == kLabHori) {
      x = px - d * ct - w, y = py + d * st;
    } else if (mode == kLabOthe && side == 1) {
      angle = degrees(tick_angle);
      // The text runs along the tick, so it is shifted by half its height along the axis to centre
      // it on the tick.
      x = px + d * ct + hgt * ca / 2, y = py - d * st - hgt * sa / 2;
    } else if (side == 1) {
      angle = degrees(axis_angle);
      // Steps back half the text width along the axis, so the label is centred on its tick at any
      // slope.
      x = px + d * ct - w * ca / 2, y = py - d * st + w * sa / 2;
    } else {
      angle = degrees(axis_angle);
      x = px - d * ct - w * ca / 2, y = py + d * st + w * sa / 2;
    }
    dtext(g, text, plot_int(static_cast<real>(x)), plot_int(static_cast<real>(y)), angle, hgt);
  }
  return extent;
}

void qqnm3d(G_PLAKOR* g, const char* name, real a, real e, int side, int log, int extent, const AxisEdge& edge,
            double axis_angle, double tick_angle) {
  const int i = edge.axis - 1;
  const int hchar = g->nhchar;
  // qqgmsg has no height argument, so the name's height is set for measuring and the label height
  // restored afterwards.
  height(g, g->nhname);
  int hn = 0, depth = 0, wn = 0;
  qqgmsg(g, name, &hn, &depth, &wn);
  height(g, hchar);
  const int q = g->nnamx[i] + tick_offset(g, i) + (g->numx[i] != kLabNone ? g->nnumx[i] : 0);
  double px, py;
  // On a logarithmic axis this is the middle of the exponents: 0 and 4 give 2, the user value 100.
  edge.point(g, (static_cast<double>(a) + e) / 2, &px, &py);
  const double ct = std::cos(tick_angle), st = std::sin(tick_angle);
  const double ca = std::cos(axis_angle), sa = std::sin(axis_angle);
  double p, x, y;
  if (edge.axis == 3) {
    p = side == 1 ? -q : q;
    // The Z labels extend to the left by their full width, so extent is taken straight off x, not
    // along the tick direction.
    x = px - p * ct - wn * ca / 2 - extent - hn;
    y = py + p * st + wn * sa / 2;
  } else {
    if (g->ilab3d == kLabHori) {
      const double u = log == 1 && g->ixlo[i] == 1 ? hchar * (g->fbasis + g->fexp) : hchar;
      // Horizontal labels beside a sloping axis push the name out only by the sine of the slope:
      // at 30 degrees, an extent of 100 adds 50.
      p = hn + q - g->nhname + u + std::fabs(sa) * extent;
    } else {
      // Only the measured height beyond nhname adds distance: hn = 50 with nhname = 36 adds 14.
      p = extent + q + hn - g->nhname;
    }
    if (side == 1) p = -p;
    x = px - p * ct - wn * ca / 2;
    y = py + p * st + wn * sa / 2;
  }
  dtext(g, name, plot_int(static_cast<real>(x)), plot_int(static_cast<real>(y)), degrees(axis_angle), g->nhname);
}

}  // namespace plk
