// graf and endgrf: levels and refusals, crossed systems, nograf, the sides that setgrf lets be
// drawn, the clip window, and tick positions read back from the GKSPAK file against the tick
// formulas (linear, logarithmic and month-based date axes), and the month steps of date labels
// against the calendar of the standard library.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "axes/axis_drawing.hpp"
#include "axes/axis_plot.hpp"
#include "axes/transform.hpp"
#include "generated/bodies.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

// A drawn segment, ends ordered.
struct Segment {
  double x1, y1, x2, y2;
  bool vertical() const { return std::fabs(x1 - x2) < 0.01; }
  bool horizontal() const { return std::fabs(y1 - y2) < 0.01; }
};

class Graf : public plk::test::AxisPlot {
 protected:
  void SetUp() override {
    AxisPlot::SetUp();
    // A system of 1000 x 601 plot units with its lower left corner at (500, 1500).
    g->nxl = 1000, g->nyl = 601, g->nxa = 500, g->nya = 1500;
  }
  std::vector<Segment> segments() {
    std::vector<Segment> out;
    const std::vector<TraceEvent> ev = end_plot_pen();
    for (std::size_t i = 1; i < ev.size(); ++i) {
      if (ev[i].kind != TraceEvent::kDraw) continue;
      Segment s{ev[i - 1].x, ev[i - 1].y, ev[i].x, ev[i].y};
      if (s.x1 > s.x2 || (s.x1 == s.x2 && s.y1 > s.y2)) std::swap(s.x1, s.x2), std::swap(s.y1, s.y2);
      out.push_back(s);
    }
    return out;
  }
  // The x positions of the vertical ticks below the bottom axis of the given length.
  static std::vector<double> bottom_ticks(const std::vector<Segment>& all, double nya, int length) {
    std::vector<double> out;
    for (const Segment& s : all)
      if (s.vertical() && std::fabs(s.y1 - nya) < 0.01 && std::fabs(s.y2 - (nya + length)) < 0.01) {
        EXPECT_NEAR(s.x1, std::round(s.x1), 0.01);  // ticks lie on whole plot units
        out.push_back(std::round(s.x1));
      }
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(Graf, LevelsAndRefusals) {
  plk::call::graf(g, 0, 10, 0, 2, 0, 6, 0, 1);
  EXPECT_EQ(g->nlev, 2);
  EXPECT_EQ(g->igraf, 0);
  plk::call::graf(g, 0, 10, 0, 2, 0, 6, 0, 1);  // only at level 1
  plk::call::endgrf(g);
  EXPECT_EQ(g->nlev, 1);
  plk::call::graf(g, 5, 5, 5, 1, 0, 6, 0, 1);  // equal limits: refused, level 1
  EXPECT_EQ(g->nlev, 1);
  plk::call::graf(g, 0, 10, 0, 0, 0, 6, 0, 1);  // a zero step
  EXPECT_EQ(g->nlev, 1);
  plk::call::graf(g, 0, 10, 11, 2, 0, 6, 0, 1);  // first label outside: only a warning
  EXPECT_EQ(g->nlev, 2);
  plk::call::endgrf(g);
  g->iaxsfr = 1;
  g->ixlg[1] = 1;
  plk::call::graf(g, -1, 1, -1, 1, 0, 2, 0, 1);
  EXPECT_EQ(g->nlev, 1);
  g->ixlg[1] = 0;
  plk::call::graf(g, 1, 10, 1, 1, -1, 1, -1, 1);  // no origin in 1..10
  EXPECT_EQ(g->nlev, 1);
  end_plot();
  const char* expected[] = {"Warning 3: Incorrect level in graf!", "Warning 10: Begin and end of scaling are equal in graf!",
                            "Warning 9: Step equal zero in graf!", "Warning 12: Startlabel out of scaling in graf!",
                            "Warning 150: Crossed axis systems must have linear scaling in graf!",
                            "Warning 151: No origin found for crossed axis system in graf!"};
  std::size_t at = 0;
  for (const char* w : expected) {
    const std::size_t p = printed_.find(w, at);
    EXPECT_NE(p, std::string::npos) << w << "\n" << printed_;
    if (p != std::string::npos) at = p;
  }
}

// The scaling stored for the transform, and the clip window of the system with its grace.
TEST_F(Graf, ScalingAndClipWindow) {
  g->ngrc = 10;
  g->nx0 = 20, g->ny0 = 30;
  plk::call::graf(g, -2, 8, -2, 2, 10, 0, 10, -2);
  EXPECT_EQ(g->xdelta, static_cast<real>(999) / 10);
  EXPECT_EQ(g->ydelta, static_cast<real>(600) / -10);
  EXPECT_EQ(g->xrel, 500);
  EXPECT_EQ(g->yrel, 1500);
  EXPECT_EQ(g->ymin, 0);  // ordered
  EXPECT_EQ(g->ymax, 10);
  EXPECT_EQ(g->nclx, 500 + 20 - 10);
  EXPECT_EQ(g->ncly, 1500 + 30 - 601 - 10 + 1);
  EXPECT_EQ(g->nclu, 500 + 20 + 1000 + 10 - 1);
  EXPECT_EQ(g->nclv, 1500 + 30 + 10);
  EXPECT_EQ(g->nenx, 1499);
  EXPECT_EQ(g->neny, 900);
  EXPECT_EQ(g->rad, static_cast<real>(300.5 + 10));
  real x, y;
  plk::qqrel2(g, 8, 0, &x, &y);
  EXPECT_NEAR(x, 1499, 1e-3);
  EXPECT_NEAR(y, 900, 1e-3);
  end_plot();
}

// Crossed axes run through the user origin; only the two axes are drawn.
TEST_F(Graf, CrossedAxesThroughTheOrigin) {
  g->iaxsfr = 1;
  g->nfra = 1;
  plk::call::graf(g, -4, 6, -4, 2, -2, 4, -2, 1);
  real px, py;
  plk::qqrel2(g, 0, 0, &px, &py);
  EXPECT_EQ(g->nxaorg, static_cast<int>(px + 0.5));
  EXPECT_EQ(g->nyaorg, static_cast<int>(py + 0.5));
  EXPECT_EQ(g->nxaorg, 500 + static_cast<int>(4 * 99.9 + 0.5));
  const std::vector<Segment> all = segments();
  int lines = 0;
  for (const Segment& s : all) {
    if (s.horizontal() && s.x2 - s.x1 > 900) {
      ++lines;
      EXPECT_NEAR(s.y1, g->nyaorg, 0.01);
      EXPECT_NEAR(s.x1, 500, 0.01);
    }
    if (s.vertical() && s.y2 - s.y1 > 500) {
      ++lines;
      EXPECT_NEAR(s.x1, g->nxaorg, 0.01);
    }
  }
  EXPECT_EQ(lines, 2);  // no top or right side, no frame
}

// Placed by its origin: the corner follows from it.
TEST_F(Graf, CrossedAxesPlacedByTheOrigin) {
  g->iaxsfr = 1;
  g->iaxorg = 1;
  g->nxaorg = 1000, g->nyaorg = 1000;
  g->nxl = 1001, g->nyl = 1001;
  plk::call::graf(g, -5, 5, -5, 1, -5, 5, -5, 1);
  EXPECT_EQ(g->nxa, 1000 - 500);
  EXPECT_EQ(g->nya, 1000 + 500);
  end_plot();
}

TEST_F(Graf, NografComputesButDrawsNothing) {
  g->inogr = 1;
  plk::call::graf(g, 0, 10, 0, 2, 0, 6, 0, 1);
  EXPECT_EQ(g->nlev, 2);
  EXPECT_EQ(g->nclx, 500 + 1);  // the default grace of -1
  for (const TraceEvent& e : end_plot_pen()) EXPECT_NE(e.kind, TraceEvent::kDraw);
}

// setgrf NONE for the top side leaves it empty; the bottom side is drawn whole.
TEST_F(Graf, SidesAsSetgrfLetsThem) {
  g->nfra = 0;
  g->isetgr[2] = 0;
  plk::call::graf(g, 0, 10, 0, 2, 0, 6, 0, 1);
  plk::call::endgrf(g);
  const std::vector<Segment> all = segments();
  const double top = 1500 - 601 + 1;
  int at_top = 0, bottom_line = 0;
  for (const Segment& s : all) {
    const bool over_the_axis = s.x1 > 500.5 && s.x1 < 1498.5;  // not the Y labels beside it
    if (s.vertical() && over_the_axis && s.y1 < top - 0.01) ++at_top;                 // ticks above the top
    if (s.horizontal() && std::fabs(s.y1 - top) < 0.01 && s.x2 - s.x1 > 100) ++at_top;  // the top axis line
    if (s.horizontal() && std::fabs(s.y1 - 1500) < 0.01 && s.x2 - s.x1 > 998) ++bottom_line;
  }
  EXPECT_EQ(at_top, 0);
  EXPECT_EQ(bottom_line, 1);
  EXPECT_EQ(bottom_ticks(all, 1500, 24).size(), 6u);
}

// Linear ticks: trunc(x + 0.5 + (or - a) s + j dt s), a major tick at every label and nticx - 1
// minor ticks between.
TEST_F(Graf, LinearTickPositions) {
  g->nticx[0] = 4;
  plk::call::graf(g, -1, 9, 0, 2, 0, 6, 0, 1);  // s = 99.9 plot units per unit
  const std::vector<Segment> all = segments();
  const double s = 999.0 / 10;
  std::vector<double> major, minor;
  for (int j = -2; j <= 4 * 4 + 2; ++j) {  // dt = 0.5: J = 2, K = 18
    const double pos = std::trunc(500 + 0.5 + 1 * s + j * 0.5 * s);
    (j % 4 == 0 ? major : minor).push_back(pos);
  }
  EXPECT_EQ(bottom_ticks(all, 1500, 24), major);
  EXPECT_EQ(bottom_ticks(all, 1500, 16), minor);
}

// A logarithmic axis over three decades with 10 ticks: major ticks at every decade, minor ticks
// at 2 .. 9 times each decade.
TEST_F(Graf, LogarithmicTickPositions) {
  g->ixlg[0] = 1;
  g->nticx[0] = 10;
  plk::call::graf(g, 0, 3, 0, 1, 0, 6, 0, 1);
  const std::vector<Segment> all = segments();
  const double s = 999.0 / 3;
  std::vector<double> major, minor;
  for (int k = 0; k <= 3; ++k) major.push_back(std::trunc(500 + 0.5 + k * s));
  for (int k = 0; k < 3; ++k)
    for (int m = 2; m <= 9; ++m) minor.push_back(500 + std::lround((std::log10(m) + k) * s));
  std::sort(minor.begin(), minor.end());
  EXPECT_EQ(bottom_ticks(all, 1500, 24), major);
  EXPECT_EQ(bottom_ticks(all, 1500, 16), minor);
}

// Month-based date labels: a major tick at the first of each month, minor ticks at every day.
TEST_F(Graf, DateTickPositions) {
  plk::basdat(g, 1, 1, 2024);
  g->ixltim[0] = 3;
  g->ixdstp[0] = 1;  // monthly labels
  g->ixdtic[0] = 1;  // day ticks
  const int a = plk::incdat(g, 15, 1, 2024), e = plk::incdat(g, 10, 5, 2024), first = plk::incdat(g, 1, 2, 2024);
  plk::call::graf(g, a, e, first, 1, 0, 6, 0, 1);
  const std::vector<Segment> all = segments();
  const double s = 999.0 / (e - a);
  std::vector<double> major, minor;
  for (int m = 2; m <= 5; ++m) major.push_back(std::trunc(0.5 + 500 + (plk::incdat(g, 1, m, 2024) - a) * s));
  for (int d = a; d <= e; ++d) minor.push_back(std::trunc(500 + 0.5 + (d - a) * s));
  EXPECT_EQ(bottom_ticks(all, 1500, 24), major);
  EXPECT_EQ(bottom_ticks(all, 1500, 16), minor);
}

// The month steps of date labels against the calendar of the standard library, in every mode,
// forward and backward, across year ends and leap days, from the first of a month and from a day
// within it: the number of label steps between two days (whole months from the first of the
// start's month, in steps of the mode), and the day of the i-th label (the start moved by the
// days between the first of its month and the first of the month i steps away).
TEST_F(Graf, MonthStepsFollowTheCalendar) {
  using namespace std::chrono;
  plk::basdat(g, 1, 1, 2000);
  const sys_days base = sys_days{year{2000} / January / 1};
  const int kMonths[8] = {1, 1, 3, 6, 12, 2, 24, 48};
  const struct {
    int d, m, y, span, mode;
  } cases[] = {{15, 1, 2024, 116, 1}, {1, 11, 1999, 800, 2},  {31, 1, 2023, 400, 1},  {1, 3, 2020, 3000, 4},
               {20, 12, 1999, 9000, 7}, {1, 2, 2000, 1000, 5}, {1, 6, 2001, 2000, 3}, {1, 1, 2001, 5000, 6},
               {29, 2, 1996, 1500, 4}, {1, 1, 1990, 27, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + "." + std::to_string(c.m) + "." + std::to_string(c.y) + " mode " +
                 std::to_string(c.mode));
    const year_month start = year{c.y} / month{static_cast<unsigned>(c.m)};
    const auto month_day = [&](int n) {  // days from the first of the start's month, n months on
      return (sys_days{(start + months{n}) / 1} - sys_days{start / 1}).count();
    };
    int whole = 0;
    while (month_day(whole + 1) <= c.span) ++whole;
    const int step = kMonths[c.mode], labels = c.mode == 1 ? whole : whole / step;
    const real day1 = static_cast<real>((sys_days{year{c.y} / month{static_cast<unsigned>(c.m)} / c.d} - base).count());
    EXPECT_EQ(plk::jqqnlb(g, day1, day1 + c.span, c.mode), labels);
    EXPECT_EQ(plk::jqqnlb(g, day1, day1 - c.span, c.mode), labels);
    const real width = c.mode == 4 ? 365 : c.mode == 6 ? 730 : c.mode == 7 ? 1461 : 30;
    for (int i = 0; i <= labels + 1; ++i) {
      real days = 0;
      EXPECT_EQ(plk::qqxlab(g, day1, day1 + c.span, &days, i, c.mode), day1 + static_cast<real>(month_day(i * step)))
          << i;
      EXPECT_EQ(days, width);
      EXPECT_EQ(plk::qqxlab(g, day1, day1 - c.span, &days, i, c.mode), day1 + static_cast<real>(month_day(-i * step)))
          << i;
    }
  }
}

// Absurd scalings end in bounded time, NaN limits never reach a device as garbage integers.
TEST_F(Graf, AbsurdScalingsStayBounded) {
  plk::call::graf(g, 0, static_cast<real>(1e30), 0, static_cast<real>(1e-30), 0, 6, 0, 1);
  plk::call::endgrf(g);
  const real nan = std::nan("");
  plk::call::graf(g, 0, nan, 0, 1, 0, 6, 0, 1);
  plk::call::endgrf(g);
  end_plot();
}

}  // namespace
