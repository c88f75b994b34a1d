// Axes drawn apart from graf, the lines and crossed axes through the origin, frame, erased inside
// and grids, read back from the GKSPAK metafile through the independent trace reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/gkspak_plot.hpp"
#include "support/trace_segments.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

using plk::test::Seg;
using plk::test::segments;

// The distinct x (or y) positions of the segments that pass the filter, sorted.
std::vector<double> positions(const std::vector<Seg>& segs, const std::function<bool(const Seg&)>& keep, bool x) {
  std::vector<double> out;
  for (const Seg& s : segs) {
    if (!keep(s)) continue;
    const double v = x ? s.x1 : s.y1;
    if (std::none_of(out.begin(), out.end(), [v](double w) { return std::fabs(v - w) < 0.6; })) out.push_back(v);
  }
  std::sort(out.begin(), out.end());
  return out;
}

class SeparateAxes : public plk::test::GkspakPlotTest {
 protected:
  void next_plot() {
    TearDown();
    SetUp();
  }
  // A system of 2000 x 1000 plot units from (500, 1500) upward over the given scaling.
  void axes(real xa, real xe, real xs, real ya, real ye, real ys) {
    axspos(500, 1500);
    axslen(2000, 1000);
    graf(xa, xe, xa, xs, ya, ye, ya, ys);
  }
  // The events after the colour 77 that mark() sets: what the routine under test drew.
  void mark() { setclr(77); }
  std::vector<TraceEvent> drawn() {
    std::vector<TraceEvent> out;
    bool on = false;
    for (const TraceEvent& e : end_plot()) {
      if (e.kind == TraceEvent::kColour && e.colour == 77) on = true;
      if (on && (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw)) out.push_back(e);
    }
    return out;
  }
  static double page_x(real x) {
    real a, b;
    pos2pt(x, 0, &a, &b);
    return a;
  }
  static double page_y(real y) {
    real a, b;
    pos2pt(0, y, &a, &b);
    return b;
  }
  bool printed(const std::string& text) const { return printed_.find(text) != std::string::npos; }
  // grdpol(1, 4) in a system of radius 3 (polmod's start and direction; nullptr: linear), checked.
  void polar_grid(const char* start, const char* direction);
};

TEST_F(SeparateAxes, SingleAxesDrawLineTicksAndLabelsOnTheirSide) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    bool horizontal;
    int side;
  };
  const std::vector<Case> cases = {
      {"xaxis, labels below", [] { xaxis(0, 10, 0, 2, 1000, "X", 0, 300, 1200); }, true, 0},
      {"xaxis, labels above", [] { xaxis(0, 10, 0, 2, 1000, "X", 1, 300, 1200); }, true, 1},
      {"yaxis, labels right", [] { yaxis(0, 10, 0, 2, 1000, "Y", 0, 300, 1200); }, false, 0},
      {"yaxis, labels left", [] { yaxis(0, 10, 0, 2, 1000, "Y", 1, 300, 1200); }, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases.front()) next_plot();
    mark();
    c.draw();
    const std::vector<Seg> segs = segments(drawn());
    // The axis line from the start over 1000 plot units.
    const bool line = std::any_of(segs.begin(), segs.end(), [&](const Seg& s) {
      return c.horizontal ? s.horizontal() && std::fabs(s.y1 - 1200) < 0.6 && std::fabs(s.length() - 999) < 1
                          : s.vertical() && std::fabs(s.x1 - 300) < 0.6 && std::fabs(s.length() - 999) < 1;
    });
    EXPECT_TRUE(line);
    // Ticks at every label 0, 2, .. 10 and (two per step by default) between: 99.9 plot units
    // per unit.
    const std::vector<double> ticks = positions(
        segs,
        [&](const Seg& s) {
          return c.horizontal ? s.vertical() && std::min(s.y1, s.y2) > 1150 && std::max(s.y1, s.y2) < 1250
                              : s.horizontal() && std::min(s.x1, s.x2) > 250 && std::max(s.x1, s.x2) < 350;
        },
        c.horizontal);
    ASSERT_EQ(ticks.size(), 11u);
    for (int k = 0; k < 11; ++k)
      EXPECT_NEAR(ticks[c.horizontal ? k : 10 - k], c.horizontal ? std::trunc(300.5 + 99.9 * k) : std::trunc(1200.5 - 99.9 * k), 0.6);
    // Labels and name stand on the chosen side (positive page coordinates for side 0).
    double lo = 1e9, hi = -1e9;
    for (const Seg& s : segs) {
      const double v = c.horizontal ? std::max(s.y1, s.y2) : std::max(s.x1, s.x2);
      const double w = c.horizontal ? std::min(s.y1, s.y2) : std::min(s.x1, s.x2);
      hi = std::max(hi, v);
      lo = std::min(lo, w);
    }
    const double at = c.horizontal ? 1200 : 300;
    if (c.side == 0) {
      EXPECT_GT(hi, at + 60);
      EXPECT_GT(lo, at - 60);
    } else {
      EXPECT_LT(lo, at - 60);
      EXPECT_LT(hi, at + 60);
    }
  }
}

TEST_F(SeparateAxes, LogarithmicAxisTicksAtDecadesAndSingleAxisErrors) {
  mark();
  xaxlg(0, 3, 0, 1, 901, "", 0, 300, 1200);
  const std::vector<Seg> segs = segments(drawn());
  const std::vector<double> ticks = positions(segs, [](const Seg& s) { return s.vertical() && std::max(s.y1, s.y2) < 1250; }, true);
  // Decades at 0, 300, 600, 900 and the sub-ticks 2..9 between.
  ASSERT_EQ(ticks.size(), 4u + 3 * 8);
  EXPECT_NEAR(ticks.front(), 300, 0.6);
  EXPECT_NEAR(ticks.back(), 1200, 0.6);
  EXPECT_NE(std::find_if(ticks.begin(), ticks.end(), [](double v) { return std::fabs(v - (300 + 300 * std::log10(2.0))) < 1.1; }),
            ticks.end());

  struct Case {
    const char* name;
    std::function<void()> draw;
    bool drawn;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"equal limits", [] { xaxis(1, 1, 1, 1, 1000, "", 0, 300, 1200); }, false, "Warning 10"},
      {"zero step", [] { yaxis(0, 10, 0, 0, 1000, "", 0, 300, 1200); }, false, "Warning 9"},
      {"length 1", [] { xaxis(0, 10, 0, 2, 1, "", 0, 300, 1200); }, false, "Warning 11"},
      {"first label outside: warned, drawn", [] { xaxis(0, 10, 12, 2, 1000, "", 0, 300, 1200); }, true, "Warning 12"},
      {"step of the wrong sign: warned, drawn", [] { xaxis(0, 10, 0, -2, 1000, "", 0, 300, 1200); }, true, "Warning 50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_plot();
    mark();
    c.draw();
    EXPECT_EQ(!drawn().empty(), c.drawn);
    EXPECT_TRUE(printed(c.warning)) << printed_;
  }
}

TEST_F(SeparateAxes, LinesThroughTheOriginOnlyWhereTheScalingSpansZero) {
  struct Case {
    const char* name;
    real xa, xe, ya, ye;
    std::function<void()> draw;
    int horizontal, vertical;
  };
  const std::vector<Case> cases = {
      {"axgit, X 1..10, Y -5..5", 1, 10, -5, 5, [] { axgit(); }, 1, 0},
      {"axgit, X -5..5, Y -5..5", -5, 5, -5, 5, [] { axgit(); }, 1, 1},
      {"xaxgit alone", -5, 5, -5, 5, [] { xaxgit(); }, 1, 0},
      {"yaxgit alone", -5, 5, -5, 5, [] { yaxgit(); }, 0, 1},
      {"axgit, Y 0..10: 0 on the edge draws no line", -5, 5, 0, 10, [] { axgit(); }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases.front()) next_plot();
    axspos(500, 1500);
    axslen(2000, 1000);
    graf(c.xa, c.xe, c.xa, 1, c.ya, c.ye, c.ya, 1);
    const double py = c.ya < 0 ? page_y(0) : 0, px = c.xa < 0 ? page_x(0) : 0;
    mark();
    c.draw();
    const std::vector<Seg> segs = segments(drawn());
    int h = 0, v = 0;
    for (const Seg& s : segs) {
      if (s.horizontal() && std::fabs(s.y1 - py) < 0.6 && std::fabs(std::min(s.x1, s.x2) - 500) < 0.6 &&
          std::fabs(std::max(s.x1, s.x2) - 2499) < 0.6)
        ++h;
      else if (s.vertical() && std::fabs(s.x1 - px) < 0.6 && std::fabs(std::min(s.y1, s.y2) - 501) < 0.6 &&
               std::fabs(std::max(s.y1, s.y2) - 1500) < 0.6)
        ++v;
      else
        ADD_FAILURE() << "other segment " << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2;
    }
    EXPECT_EQ(h, c.horizontal);
    EXPECT_EQ(v, c.vertical);
  }
}

TEST_F(SeparateAxes, CrossDrawsTicksWithoutLabelsAndKeepsTheLabelSettings) {
  axes(-5, 5, 1, -5, 5, 1);
  labels("EXP", "X");
  const double py = page_y(0), px = page_x(0);
  mark();
  cross();
  EXPECT_EQ(g->numx[0], 2);
  EXPECT_EQ(g->numx[1], 1);
  const std::vector<Seg> segs = segments(drawn());
  int ticks_x = 0, ticks_y = 0;
  bool line_x = false, line_y = false;
  for (const Seg& s : segs) {
    // Everything lies on one of the two axes, within the tick length (no labels, no names).
    const bool near_x = std::fabs(s.y1 - py) < 40 && std::fabs(s.y2 - py) < 40;
    const bool near_y = std::fabs(s.x1 - px) < 40 && std::fabs(s.x2 - px) < 40;
    EXPECT_TRUE(near_x || near_y) << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2;
    if (s.horizontal() && near_x && s.length() > 1900) line_x = true;
    if (s.vertical() && near_y && s.length() > 900) line_y = true;
    if (s.vertical() && near_x && s.length() < 40) ++ticks_x;
    if (s.horizontal() && near_y && s.length() < 40) ++ticks_y;
  }
  EXPECT_TRUE(line_x);
  EXPECT_TRUE(line_y);
  // Two ticks per label step by default: 21 on each axis of -5..5.
  EXPECT_EQ(ticks_x, 21);
  EXPECT_EQ(ticks_y, 21);
}

TEST_F(SeparateAxes, FrameAndErasedInside) {
  axes(0, 10, 1, 0, 10, 1);
  mark();
  box2d();
  std::vector<TraceEvent> ev = drawn();
  ASSERT_FALSE(ev.empty());
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const TraceEvent& e : ev) x0 = std::min(x0, e.x), x1 = std::max(x1, e.x), y0 = std::min(y0, e.y), y1 = std::max(y1, e.y);
  EXPECT_NEAR(x0, 500, 0.6);
  EXPECT_NEAR(x1, 2499, 0.6);
  EXPECT_NEAR(y0, 501, 0.6);
  EXPECT_NEAR(y1, 1500, 0.6);

  // The erased inside, one plot unit within the frame on GKSPAK, in the axis background colour
  // or else the background colour (which GKSPAK numbers 256).
  for (const int background : {-1, 5}) {
    SCOPED_TRACE(background);
    next_plot();
    if (background != -1) axsbgd(background);
    axes(0, 10, 1, 0, 10, 1);
    mark();
    axsers();
    bool on = false;
    std::vector<int> colours;
    x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const TraceEvent& e : end_plot()) {
      if (e.kind == TraceEvent::kColour && e.colour == 77) on = true;
      if (!on) continue;
      if (e.kind == TraceEvent::kColour) colours.push_back(e.colour);
      if (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw)
        x0 = std::min(x0, e.x), x1 = std::max(x1, e.x), y0 = std::min(y0, e.y), y1 = std::max(y1, e.y);
    }
    EXPECT_EQ(colours, (std::vector<int>{77, background == -1 ? 256 : background, 77}));
    EXPECT_NEAR(x0, 501, 0.6);
    EXPECT_NEAR(x1, 2498, 0.6);
    EXPECT_NEAR(y0, 502, 0.6);
    EXPECT_NEAR(y1, 1499, 0.6);
  }
}

TEST_F(SeparateAxes, GridLinesAtTheLabelsAndBetween) {
  struct Case {
    const char* name;
    bool log;
    int nx, ny;
    std::vector<double> xs;  // user values of the vertical lines
    int horizontal;
  };
  std::vector<double> log_lines;
  for (int d = 0; d < 3; ++d)
    for (int m = d == 0 ? 2 : 1; m <= 9; ++m) log_lines.push_back(d + std::log10(static_cast<double>(m)));
  const std::vector<Case> cases = {
      {"grid(1, 1): a line at every label", false, 1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 9},
      {"grid(2, 1): one more X line between labels", false, 2, 1,
       {.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7, 7.5, 8, 8.5, 9, 9.5}, 9},
      {"grid(0, 2): no X lines", false, 0, 2, {}, 19},
      {"logarithmic X, grid(2, 1): decades and 2..9 between", true, 2, 1, log_lines, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases.front()) next_plot();
    if (c.log) axsscl("LOG", "X");
    axes(0, c.log ? 3 : 10, 1, 0, 10, 1);
    mark();
    grid(c.nx, c.ny);
    // Clipped to the system with the default grace of -1: one plot unit inside the frame, so
    // the lines on the frame itself are cut away.
    const std::vector<Seg> segs = segments(drawn());
    const auto across_y = [](const Seg& s) { return s.vertical() && std::fabs(s.length() - 997) < 1; };
    const auto across_x = [](const Seg& s) { return s.horizontal() && std::fabs(s.length() - 1997) < 1; };
    const std::vector<double> vs = positions(segs, across_y, true);
    const std::vector<double> hs = positions(segs, across_x, false);
    for (const Seg& s : segs) EXPECT_TRUE(across_y(s) || across_x(s)) << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2;
    ASSERT_EQ(vs.size(), c.xs.size());
    for (std::size_t i = 0; i < vs.size(); ++i) EXPECT_NEAR(vs[i], 500 + c.xs[i] * 1999 / (c.log ? 3 : 10), 1.1) << i;
    EXPECT_EQ(static_cast<int>(hs.size()), c.horizontal);
  }
}

// The polar grid around the origin of a linear system, and around the pole of a polar system
// wherever its angles start: the circles' radii are the distances of the radius steps from the
// centre (with the angles starting at the top the steps lie straight above the pole).
TEST_F(SeparateAxes, PolarGridCirclesAndRadialLines) {
  struct Case {
    const char* name;
    const char* start;  // nullptr: a linear system
    const char* direction;
  };
  const Case cases[] = {{"linear system", nullptr, nullptr},
                        {"polar, from the right", "RIGHT", "ANTI"},
                        {"polar, from the top", "TOP", "ANTI"},
                        {"polar, from the bottom, clockwise", "BOTTOM", "CLOCK"},
                        {"polar, from the left", "LEFT", "ANTI"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases[0]) next_plot();
    polar_grid(c.start, c.direction);
  }
}

void SeparateAxes::polar_grid(const char* start, const char* direction) {
  // X and Y over -3..3 on a square of 1201 plot units: 200 plot units per unit (a polar system
  // of radius 3 on the same square has the same factor).
  axspos(500, 1700);
  axslen(1201, 1201);
  if (start) {
    polmod(start, direction);
    grafp(3, 0, 1, 0, 90);
  } else {
    graf(-3, 3, -3, 1, -3, 3, -3, 1);
  }
  const double cx = std::trunc(page_x(0) + 0.5), cy = std::trunc(page_y(0) + 0.5);
  mark();
  grdpol(1, 4);
  const std::vector<TraceEvent> ev = drawn();
  const std::vector<Seg> segs = segments(ev);
  int on_circle[4] = {0, 0, 0, 0};
  std::vector<Seg> radial;
  for (const Seg& s : segs) {
    const double r1 = std::hypot(s.x1 - cx, s.y1 - cy), r2 = std::hypot(s.x2 - cx, s.y2 - cy);
    if (std::min(r1, r2) < 1) {
      radial.push_back(r1 < 1 ? s : Seg{s.x2, s.y2, s.x1, s.y1});
      continue;
    }
    const int k = static_cast<int>(std::lround(r1 / 200));
    ASSERT_TRUE(k >= 1 && k <= 3) << r1;
    EXPECT_NEAR(r1, 200 * k, 1.2);
    EXPECT_NEAR(r2, 200 * k, 1.2);
    ++on_circle[k];
  }
  for (int k = 1; k <= 3; ++k) EXPECT_GT(on_circle[k], 20) << k;
  // Radial lines at 90, 180, 270 and 360 degrees, in that order, 600 plot units long.
  ASSERT_EQ(radial.size(), 4u);
  const double ends[4][2] = {{0, -600}, {-600, 0}, {0, 600}, {600, 0}};
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(radial[j].x2 - cx, ends[j][0], 1.1) << j;
    EXPECT_NEAR(radial[j].y2 - cy, ends[j][1], 1.1) << j;
  }
}

// More circles and radial lines than the plot units can tell apart: each radius and each end
// point that the counts give is drawn once, in the order of the counts (200 plot units per unit,
// radius 3: the circles of radius 1 ... 600 and the lines to the end points of a circle of 600).
TEST_F(SeparateAxes, DensePolarGridDrawsEachCircleAndLineOnce) {
  axspos(500, 1700);
  axslen(1201, 1201);
  graf(-3, 3, -3, 1, -3, 3, -3, 1);
  const double cx = std::trunc(page_x(0) + 0.5), cy = std::trunc(page_y(0) + 0.5);
  constexpr int kCount = 100000;
  // The radii and end points of the counts, each run of equal ones once.
  std::vector<double> radii;
  const real d = static_cast<real>(1) / kCount;
  for (int i = 1; i <= 3 * kCount; ++i) {
    const double r = std::fabs(std::trunc(page_x(static_cast<real>(i) * d) + 0.5) - cx);
    if (r != 0 && (radii.empty() || radii.back() != r)) radii.push_back(r);
  }
  std::vector<std::pair<double, double>> ends;
  const double len = std::fabs(std::trunc(page_x(3) + 0.5) - cx), a = 2 * M_PI / kCount;
  for (int j = 1; j <= kCount; ++j) {
    const std::pair<double, double> e{std::trunc(static_cast<real>(cx + len * std::cos(j * a))),
                                      std::trunc(static_cast<real>(cy - len * std::sin(j * a)))};
    if (ends.empty() || ends.back() != e) ends.push_back(e);
  }
  ASSERT_EQ(radii.size(), 600u);
  mark();
  grdpol(kCount, kCount);
  // A line starts at the centre; the points of the other paths lie on circles, and a circle ends
  // where a point lies at another distance (points of one circle, its clipped ends included, lie
  // on it within a few hundredths).
  const std::vector<TraceEvent> ev = drawn();
  std::vector<double> circles;
  std::vector<std::pair<double, double>> lines;
  for (std::size_t k = 0; k < ev.size(); ++k) {
    const double r = std::hypot(ev[k].x - cx, ev[k].y - cy);
    if (ev[k].kind == TraceEvent::kMove && r < 0.6 && k + 1 < ev.size()) {
      lines.push_back({ev[k + 1].x, ev[k + 1].y});
      ++k;
    } else if (circles.empty() || std::fabs(r - circles.back()) > 0.3) {
      circles.push_back(r);
    }
  }
  // The circle of radius 1 is too small for the ellipse routine's spacing of points.
  radii.erase(radii.begin());
  ASSERT_EQ(circles.size(), radii.size());
  for (std::size_t k = 0; k < radii.size(); ++k) EXPECT_NEAR(circles[k], radii[k], 0.6) << k;
  ASSERT_EQ(lines.size(), ends.size());
  for (std::size_t k = 0; k < ends.size(); ++k) {  // the system's clip window takes up to a unit off
    EXPECT_NEAR(lines[k].first, ends[k].first, 1.1) << k;
    EXPECT_NEAR(lines[k].second, ends[k].second, 1.1) << k;
  }
}

// A first label outside the scaling is warning 12; the labels and ticks it puts beyond the axis
// ends are left out: of the labels -5, -3, ..., 9 on the axis 0 .. 10 those from 1 on are drawn,
// and nothing lies left of the axis.
TEST_F(SeparateAxes, MarksOfAFirstLabelOffTheScalingStayOnTheAxis) {
  mark();
  xaxis(0, 10, -5, 2, 1000, "", 0, 300, 1200);
  const std::vector<Seg> segs = segments(drawn());
  EXPECT_TRUE(printed("Warning 12: Startlabel out of scaling")) << printed_;
  EXPECT_FALSE(printed("out of page")) << printed_;
  double left = 1e9;
  for (const Seg& s : segs) left = std::min(left, std::min(s.x1, s.x2));
  EXPECT_GE(left, 300 - 40);  // the label "1" of half a digit's width at 399.9 at most
  // Major ticks at 1, 3, ..., 9 and minor ones at 0, 2, ..., 10 (two per label step).
  const std::vector<double> ticks = positions(
      segs, [](const Seg& s) { return s.vertical() && std::min(s.y1, s.y2) >= 1199 && std::max(s.y1, s.y2) < 1250; }, true);
  ASSERT_EQ(ticks.size(), 11u);
  for (int k = 0; k <= 10; ++k) EXPECT_NEAR(ticks[k], std::trunc(300.5 + 99.9 * k), 0.6);
}

TEST_F(SeparateAxes, GridRefusals) {
  struct Case {
    const char* name;
    bool log;
    real ya;
    std::function<void()> draw;
    bool drawn;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"grdpol on logarithmic axes", true, -3, [] { grdpol(1, 4); }, false, "Non linear scaling"},
      {"grdpol without the origin in the scaling", false, 1, [] { grdpol(1, 4); }, false,
       "No origin found in axis system scaling"},
      {"grdpol with a negative count: warned, the rest drawn", false, -3, [] { grdpol(-1, 4); }, true, "Warning 2"},
      {"grid with a negative count: warned, the rest drawn", false, -3, [] { grid(1, -1); }, true, "Warning 2"},
      {"gridre outside a Smith chart", false, -3, [] { gridre(1, -1, 1, 10); }, false, "No call to GRAFR before"},
      {"gridim outside a Smith chart", false, -3, [] { gridim(1, 0, 1, 10); }, false, "No call to GRAFR before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases.front()) next_plot();
    axspos(500, 1700);
    axslen(1201, 1201);
    if (c.log) {
      axsscl("LOG", "X");
      graf(0, 3, 0, 1, -3, 3, -3, 1);
    } else {
      graf(-3, 3, -3, 1, c.ya, 3, c.ya, 1);
    }
    mark();
    c.draw();
    EXPECT_EQ(!drawn().empty(), c.drawn);
    EXPECT_TRUE(printed(c.warning)) << printed_;
  }
}

}  // namespace
