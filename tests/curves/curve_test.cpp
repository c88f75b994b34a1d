// curve read back through the GKSPAK trace: every interpolation mode, marker symbols, missing
// points and gaps, thick strokes, the attribute cycle over the 30 slots, the chords of Smith
// charts, the bars of logarithmic axes, and the warnings of bad calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "curves/curve_plot.hpp"

namespace {

using plk::real;
using plk::test::Step;
using plk::test::TraceEvent;

const real kNaN = std::numeric_limits<real>::quiet_NaN();

class Curve : public plk::test::CurvePlot {
 protected:
  // A Smith chart of radius 500 filling the axis system, with CURV as the mode.
  void smith_chart() {
    open();
    g->igraf = 4;
    g->xdelta = 500, g->ydelta = 500, g->xrel = 500, g->yrel = 1500;
    plk::call::polcrv(g, "CURV");
  }
  void draw(const std::vector<real>& x, const std::vector<real>& y) {
    plk::call::curve(g, x.data(), y.data(), static_cast<int>(x.size()));
  }
};

// One mode: its settings, the data and the path it must draw in user coordinates (or a function
// of the record for paths in plot units).
struct ModeCase {
  const char* name;
  const char* mode;
  std::function<void(G_PLAKOR*)> setup;
  std::vector<real> x, y;
  std::vector<Step> path;
  std::function<std::vector<TraceEvent>(G_PLAKOR*)> plot_path;
};

std::vector<TraceEvent> narrow_bars(G_PLAKOR* g) {
  // Bars 20 plot units wide standing on the lower edge of the axis system.
  const real x[] = {2, 6}, y[] = {5, 8};
  std::vector<TraceEvent> out;
  for (int i = 0; i < 2; ++i) {
    real px, py;
    plk::qqrel2(g, x[i], y[i], &px, &py);
    const double b = g->nya;
    const double c[4][2] = {{px - 10, b}, {px - 10, py}, {px + 10, py}, {px + 10, b}};
    for (int k = 0; k < 4; ++k) {
      TraceEvent e{k == 0 ? TraceEvent::kMove : TraceEvent::kDraw};
      e.x = c[k][0];
      e.y = c[k][1];
      out.push_back(e);
    }
  }
  return out;
}

void polar_system(G_PLAKOR* g) {
  g->igraf = 1;
  g->nxaorg = 1000, g->nyaorg = 1000, g->xdelta = 40;
  g->ipolps = 0, g->ipoldr = 0;
}

TEST_F(Curve, EveryModeDrawsItsPath) {
  const std::vector<ModeCase> cases = {
      {"LINE", "LINE", nullptr, {1, 3, 5, 7}, {2, 6, 4, 8}, {{'M', 1, 2}, {'D', 3, 6}, {'D', 5, 4}, {'D', 7, 8}}, nullptr},
      {"CURV outside a Smith chart", "CURV", nullptr, {1, 3, 5}, {2, 6, 4}, {{'M', 1, 2}, {'D', 3, 6}, {'D', 5, 4}}, nullptr},
      {"STAI", "STAI", nullptr, {1, 3, 5}, {2, 6, 4},
       {{'M', 1, 2}, {'D', 3, 2}, {'D', 3, 6}, {'D', 5, 6}, {'D', 5, 4}}, nullptr},
      {"STEP", "STEP", nullptr, {2, 4, 6}, {1, 3, 2},
       {{'M', 1, 1}, {'D', 2, 1}, {'D', 3, 1}, {'D', 3, 3}, {'D', 4, 3}, {'D', 5, 3}, {'D', 5, 2}, {'D', 6, 2}, {'D', 7, 2}},
       nullptr},
      {"STEM", "STEM", nullptr, {2, 6}, {5, 8}, {{'M', 2, 0}, {'D', 2, 5}, {'M', 6, 0}, {'D', 6, 8}}, nullptr},
      {"BARS, width in user units", "BARS", [](G_PLAKOR* g) { g->xbarfk = static_cast<real>(0.75); }, {2, 4}, {5, 8},
       {{'M', 1.25, 0}, {'D', 1.25, 5}, {'D', 2.75, 5}, {'D', 2.75, 0},
        {'M', 3.25, 0}, {'D', 3.25, 8}, {'D', 4.75, 8}, {'D', 4.75, 0}}, nullptr},
      {"BARS, width in plot units", "BARS", [](G_PLAKOR* g) { g->xbarfk = -20; }, {2, 6}, {5, 8}, {}, narrow_bars},
      {"BARS, polar wedges", "BARS",
       [](G_PLAKOR* g) {
         polar_system(g);
         g->xbarfk = -10;  // ten degrees wide
       },
       {5, 8}, {0.5f, 2}, {}, [](G_PLAKOR* g) {
         std::vector<TraceEvent> out;
         const real h = 0.5f * 10 * g->fpi;
         const real r[] = {5, 8}, a[] = {0.5f, 2};
         for (int i = 0; i < 2; ++i) {
           const real u[4][2] = {{0, 0}, {r[i], a[i] + h}, {r[i], a[i] - h}, {0, 0}};
           for (int k = 0; k < 4; ++k) {
             real px, py;
             plk::qqrel2(g, u[k][0], u[k][1], &px, &py);
             TraceEvent e{k == 0 ? TraceEvent::kMove : TraceEvent::kDraw};
             e.x = px, e.y = py;
             out.push_back(e);
           }
         }
         return out;
       }},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    restart_plot();
    open();
    plk::call::polcrv(g, c.mode);
    if (c.setup) c.setup(g);
    const std::vector<TraceEvent> want = c.plot_path ? c.plot_path(g) : expect(c.path);
    draw(c.x, c.y);
    const std::vector<TraceEvent> got = pen();
    EXPECT_TRUE(same_path(got, want)) << "got\n" << plk::test::describe(got) << "want\n" << plk::test::describe(want);
  }
}

TEST_F(Curve, FilledBarsFillEachBarAfterItsOutline) {
  open();
  plk::call::polcrv(g, "FBAR");
  plk::call::shdpat(g, 3);
  const std::vector<TraceEvent> outline = expect({{'M', 1.25, 0}, {'D', 1.25, 5}, {'D', 2.75, 5}, {'D', 2.75, 0}});
  draw({2, 4}, {5, 8});
  EXPECT_EQ(g->nshd, 3);  // the pattern comes back
  const std::vector<TraceEvent> got = pen();
  ASSERT_GT(got.size(), 8u);
  EXPECT_TRUE(same_path({got.begin(), got.begin() + 4}, outline)) << plk::test::describe(got);
  // The fill covers the bar: its lines lie inside the outline, and there are many of them.
  int inside = 0;
  for (std::size_t i = 4; i < got.size() && got[i].x < outline[2].x + 1; ++i)
    inside += got[i].x >= outline[0].x - 1 && got[i].y >= outline[1].y - 1 && got[i].y <= outline[0].y + 1;
  EXPECT_GT(inside, 20);
}

// Mended: on a logarithmic Y axis the scaling limit is an exponent, and the bars stand on its
// value (10 for an axis from 10 to 1000), which is the lower edge of the axis system.
TEST_F(Curve, BarsOnALogarithmicAxisStandOnTheLowerEdge) {
  g->ixlg[1] = 1;
  plk::call::graf(g, 0, 10, 0, 2, 1, 3, 1, 1);
  ASSERT_EQ(g->nlev, 2);
  plk::call::polcrv(g, "BARS");
  const std::vector<TraceEvent> want = expect({{'M', 1.25, 10}, {'D', 1.25, 100}, {'D', 2.75, 100}, {'D', 2.75, 10},
                                               {'M', 3.25, 10}, {'D', 3.25, 500}, {'D', 4.75, 500}, {'D', 4.75, 10}});
  EXPECT_NEAR(want[0].y, g->nya, 1.0);
  draw({2, 4}, {100, 500});
  const std::vector<TraceEvent> got = pen();
  EXPECT_TRUE(same_path(got, want)) << plk::test::describe(got);
}

TEST_F(Curve, MissingPointsAndGapsLiftThePen) {
  struct Case {
    const char* name;
    std::function<void(G_PLAKOR*)> setup;
    std::vector<real> x, y;
    std::vector<Step> path;
    int nans;
  };
  std::vector<Case> cases = {
      {"NaN checking on", [](G_PLAKOR* g) { plk::call::nancrv(g, "ON"); },
       {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, kNaN, 6, 7, 8},
       {{'M', 1, 1}, {'D', 2, 2}, {'D', 3, 3}, {'D', 4, 4}, {'M', 6, 6}, {'D', 7, 7}, {'D', 8, 8}}, 1},
      {"NaN first and last", [](G_PLAKOR* g) { plk::call::nancrv(g, "ON"); },
       {kNaN, 2, 3, 4, 5}, {1, 2, 3, 4, kNaN}, {{'M', 2, 2}, {'D', 3, 3}, {'D', 4, 4}}, 2},
      {"NaN in a step line", [](G_PLAKOR* g) {
         plk::call::nancrv(g, "ON");
         plk::call::polcrv(g, "STEP");
       },
       {2, 4, 6, 8}, {1, 3, kNaN, 2}, {{'M', 1, 1}, {'D', 2, 1}, {'D', 3, 1}, {'D', 3, 3}, {'D', 4, 3}, {'M', 8, 2}, {'D', 9, 2}},
       1},
      {"gap on X", [](G_PLAKOR* g) { plk::call::gapcrv(g, 1); },
       {1, 1.5f, 3, 3.5f}, {1, 2, 3, 4}, {{'M', 1, 1}, {'D', 1.5, 2}, {'M', 3, 3}, {'D', 3.5, 4}}, 0},
      {"gap on Y", [](G_PLAKOR* g) { plk::call::gapsiz(g, 2, "Y"); },
       {1, 2, 3, 4}, {1, 2, 5, 6}, {{'M', 1, 1}, {'D', 2, 2}, {'M', 3, 5}, {'D', 4, 6}}, 0},
  };
  // Long curves, which are transformed and drawn a block of points at a time: missing points and
  // gaps on both sides of the blocks' edges (after 256 and 512 points) and at their ends; without
  // them, each block goes on as one run.
  auto long_case = [](const char* name, std::function<void(G_PLAKOR*)> setup, const std::vector<int>& missing,
                      const std::vector<int>& gaps) {
    Case c{name, std::move(setup), {}, {}, {}, static_cast<int>(missing.size())};
    const int n = 700;
    real shift = 0;
    bool up = true;
    for (int i = 0; i < n; ++i) {
      const bool gap = std::find(gaps.begin(), gaps.end(), i) != gaps.end();
      if (gap) shift += 1.1f;
      const real x = 0.5f + 0.005f * static_cast<real>(i) + shift;
      const real y = 5 + 4 * std::sin(0.05f * static_cast<real>(i));
      const bool skip = std::find(missing.begin(), missing.end(), i) != missing.end();
      c.x.push_back(x);
      c.y.push_back(skip ? kNaN : y);
      if (skip) {
        up = true;
        continue;
      }
      c.path.push_back({up || gap ? 'M' : 'D', x, y});
      up = false;
    }
    return c;
  };
  auto nan_on = [](G_PLAKOR* g) { plk::call::nancrv(g, "ON"); };
  cases.push_back(long_case("a long line, drawn a block at a time", [](G_PLAKOR*) {}, {}, {}));
  cases.push_back(long_case("NaN at the blocks' edges", nan_on, {0, 255, 256, 511, 513, 699}, {}));
  cases.push_back(long_case("NaN runs across a block", nan_on, {250, 251, 252, 253, 254, 255, 256, 257, 258}, {}));
  cases.push_back(long_case("gaps at the blocks' edges", [](G_PLAKOR* g) { plk::call::gapcrv(g, 1); }, {},
                            {255, 256, 257, 512, 699}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart_plot();
    open();
    c.setup(g);
    const std::vector<TraceEvent> want = expect(c.path);
    draw(c.x, c.y);
    EXPECT_EQ(g->nnans, c.nans);
    // The pen path's buffer ends a path every 100 points and goes on from its last point: such a
    // move to where the pen stands changes nothing and is left out.
    std::vector<TraceEvent> got;
    for (const TraceEvent& e : pen())
      if (e.kind != TraceEvent::kMove || got.empty() || e.x != got.back().x || e.y != got.back().y) got.push_back(e);
    EXPECT_TRUE(same_path(got, want)) << plk::test::describe(got);
  }
}

// Without NaN checking a NaN value reaches the transform as it is; nothing is counted and the
// plot stays well-formed.
TEST_F(Curve, NaNWithCheckingOffIsNotCounted) {
  open();
  draw({1, 2, 3, 4}, {1, kNaN, 3, 4});
  EXPECT_EQ(g->nnans, 0);
  const std::vector<TraceEvent> got = pen();
  for (const TraceEvent& e : got) EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y));
}

// Symbols on every n-th point in their own colour, the line through all points.
TEST_F(Curve, SymbolsOnEveryNthPoint) {
  struct Case {
    int incm, n;
    std::vector<int> marked;
    int line_draws;
  };
  const std::vector<Case> cases = {{3, 10, {0, 3, 6, 9}, 9}, {-2, 5, {0, 2, 4}, 0}, {-1, 1, {0}, 0}, {1, 3, {0, 1, 2}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("incm " + std::to_string(c.incm) + ", n " + std::to_string(c.n));
    restart_plot();
    open();
    plk::call::incmrk(g, c.incm);
    plk::call::mrkclr(g, 50);
    plk::call::hsymbl(g, 20);
    plk::call::marker(g, 0);
    std::vector<real> x, y;
    for (int i = 0; i < c.n; ++i) x.push_back(static_cast<real>(0.5 + i)), y.push_back(static_cast<real>(1 + 0.5 * i));
    std::vector<double> px, py;
    for (int i = 0; i < c.n; ++i) {
      real u, v;
      plk::qqrel2(g, x[i], y[i], &u, &v);
      px.push_back(u), py.push_back(v);
    }
    draw(x, y);
    plk::call::endgrf(g);
    int colour = -1, line_draws = 0;
    std::vector<bool> marked(c.n, false);
    for (const TraceEvent& e : end_plot()) {
      if (e.kind == TraceEvent::kColour) colour = e.colour;
      if (e.kind != TraceEvent::kDraw) continue;
      if (colour != 50) {
        ++line_draws;
        continue;
      }
      for (int i = 0; i < c.n; ++i)
        if (std::fabs(e.x - px[i]) <= 11 && std::fabs(e.y - py[i]) <= 11) marked[i] = true;
    }
    for (int i = 0; i < c.n; ++i)
      EXPECT_EQ(marked[i], std::count(c.marked.begin(), c.marked.end(), i) == 1) << "point " << i;
    EXPECT_EQ(line_draws, c.line_draws);
  }
}

// nthk strokes offset by 0, +1, -1 plot units (times the unit factor).
TEST_F(Curve, ThickCurvesRepeatTheLineSideways) {
  struct Case {
    int nthk;
    real unit;
    std::vector<double> offsets;
  };
  const std::vector<Case> cases = {{1, 1, {0}}, {3, 1, {-1, 0, 1}}, {4, 1, {-1, 0, 1, 2}}, {2, 2.54f, {-2, -1, 0, 1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("nthk " + std::to_string(c.nthk));
    restart_plot();
    g->xfcuni = c.unit;
    open();
    plk::call::thkcrv(g, c.nthk);
    real px, py;
    plk::qqrel2(g, 5, 5, &px, &py);
    draw({1, 9}, {5, 5});
    EXPECT_EQ(g->xoff, 0);
    std::vector<double> got, want;
    for (const TraceEvent& e : pen())
      if (e.kind == TraceEvent::kMove) got.push_back(std::fabs(e.y - py));
    for (double o : c.offsets) want.push_back(std::fabs(o / c.unit));
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.6) << i;
  }
}

// Colour cycling over the 30 slots: every curve draws in its slot's colour, slot 30 is followed
// by slot 1, and the colour of the plot comes back after each curve.
TEST_F(Curve, AttributeCycleRunsOverThirtySlots) {
  open();
  for (int k = 1; k <= 30; ++k) plk::call::clrcyc(g, k, 100 + k);
  plk::call::chncrv(g, "COLO");
  const int plain = g->ncolr;
  for (int k = 0; k < 31; ++k) draw({1, 9}, {1 + static_cast<real>(k) / 4, 1 + static_cast<real>(k) / 4});
  EXPECT_EQ(g->ncolr, plain);
  EXPECT_EQ(g->ncall, 2);
  int colour = -1;
  std::vector<int> line_colours;
  plk::call::endgrf(g);
  const std::vector<TraceEvent> got = end_plot();
  for (const TraceEvent& e : got) {
    if (e.kind == TraceEvent::kColour) colour = e.colour;
    if (e.kind == TraceEvent::kMove) line_colours.push_back(colour);
  }
  ASSERT_EQ(line_colours.size(), 31u) << plk::test::describe(got);
  for (int k = 0; k < 31; ++k) EXPECT_EQ(line_colours[k], 100 + k % 30 + 1) << "curve " << k + 1 << "\n" << plk::test::describe(got);
}

// Curves share an attribute set by twos: their line styles and legend entries go in pairs.
TEST_F(Curve, CurvesShareAnAttributeSet) {
  open();
  plk::call::chncrv(g, "BOTH");
  plk::call::inccrv(g, 2);
  plk::call::incmrk(g, 1);
  for (int k = 1; k <= 30; ++k) plk::call::lincyc(g, k, k % 8);
  std::vector<int> slots, entries, styles;
  for (int k = 0; k < 5; ++k) {
    slots.push_back(g->ncall);
    entries.push_back(g->ncalls);
    draw({1, 5, 9}, {1, 5, 2});
  }
  EXPECT_EQ(slots, (std::vector<int>{1, 1, 2, 2, 3}));
  EXPECT_EQ(entries, (std::vector<int>{1, 1, 2, 2, 3}));
  EXPECT_EQ(g->nmxleg, 3);
  EXPECT_EQ(g->nrtyp[0], 1);  // slot k draws in line style k % 8
  EXPECT_EQ(g->nrtyp[1], 2);
  EXPECT_EQ(g->nrsym[0], 0);  // the symbol advances with the set
  EXPECT_EQ(g->nrsym[1], 1);
  EXPECT_EQ(g->ityp, 0);  // the line style comes back
  plk::call::endgrf(g);
  EXPECT_EQ(g->ncalls, 1);
  EXPECT_EQ(g->nmxleg, 0);
  end_plot();
}

// In a Smith chart a CURV segment becomes chords of at most 10 plot units on the chart.
TEST_F(Curve, SmithChartSegmentsAreShortChords) {
  smith_chart();
  real ax, ay, bx, by;
  plk::qqrel2(g, 1, 0, &ax, &ay);
  plk::qqrel2(g, 1, 2, &bx, &by);
  draw({1, 1}, {0, 2});
  const std::vector<TraceEvent> got = pen();
  ASSERT_GT(got.size(), 10u);
  EXPECT_NEAR(got.front().x, ax, 1);
  EXPECT_NEAR(got.back().x, bx, 1);
  EXPECT_NEAR(got.back().y, by, 1);
  for (std::size_t i = 1; i < got.size(); ++i) {
    // The constant-resistance circle of r = 1: centre (0.5, 0), radius 0.5 in reflection units.
    EXPECT_LE(std::hypot(got[i].x - got[i - 1].x, got[i].y - got[i - 1].y), 10.6);
    EXPECT_NEAR(std::hypot(got[i].x - (500 + 1.5 * 500), got[i].y - 1000), 250, 1.5);
  }
}

// Admittances are inverted before CURV draws them: the chords run between the impedances, and
// the chart keeps its admittance form.
TEST_F(Curve, SmithChartAdmittancesAreInverted) {
  smith_chart();
  real ax, ay, bx, by;
  plk::qqrel2(g, 2, 1, &ax, &ay);  // the impedances of the admittances 0.4 - 0.2i and 0.5 - 0.5i
  plk::qqrel2(g, 1, 1, &bx, &by);
  g->ismith = 1;
  draw({0.4f, 0.5f}, {-0.2f, -0.5f});
  EXPECT_EQ(g->ismith, 1);
  const std::vector<TraceEvent> got = pen();
  ASSERT_GT(got.size(), 2u);
  EXPECT_NEAR(got.front().x, ax, 1);
  EXPECT_NEAR(got.front().y, ay, 1);
  EXPECT_NEAR(got.back().x, bx, 1);
  EXPECT_NEAR(got.back().y, by, 1);
}

// The spline modes draw nsplpt segments from the first to the last data point.
TEST_F(Curve, SplineModesDrawTheirSteps) {
  struct Case {
    const char* mode;
    int degree, points;
    std::vector<real> x, y;
  };
  const std::vector<Case> cases = {{"SPLI", 3, 200, {1, 2, 4, 5, 7, 9}, {1, 3, 2, 5, 4, 6}},
                                   {"SPLI", 5, 50, {1, 2, 3, 4, 5, 6, 7, 8}, {3, 4, 4.5f, 5, 5.5f, 5, 4, 3}},
                                   {"PSPL", 3, 200, {1, 2, 2, 3}, {1, 2, 3, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " degree " + std::to_string(c.degree));
    restart_plot();
    open();
    plk::call::polcrv(g, c.mode);
    plk::call::splmod(g, c.degree, c.points);
    const std::vector<TraceEvent> ends = expect({{'M', c.x.front(), c.y.front()}, {'D', c.x.back(), c.y.back()}});
    draw(c.x, c.y);
    const std::vector<TraceEvent> got = pen();
    ASSERT_FALSE(got.empty()) << "nothing drawn";
    // One line of nsplpt segments (the pen path hands it on in pieces of 100 points, each
    // starting where the last ended).
    EXPECT_EQ(count(got, TraceEvent::kDraw), c.points);
    for (std::size_t i = 1; i < got.size(); ++i)
      if (got[i].kind == TraceEvent::kMove) {
        EXPECT_TRUE(same_path({got[i]}, {TraceEvent{TraceEvent::kMove, got[i - 1].x, got[i - 1].y}}));
      }
    EXPECT_TRUE(same_path({got.front(), got.back()}, ends));
  }
}

// Refused calls and warnings: the text and what is drawn.
TEST_F(Curve, WarningsOfBadCalls) {
  struct Case {
    const char* name;
    std::function<void(G_PLAKOR*)> setup;
    std::vector<real> x, y;
    int n;
    std::string message;
    bool draws;
  };
  const std::vector<Case> cases = {
      {"no points", nullptr, {1}, {1}, 0, "Warning 2: Incorrect parameter in curve!", false},
      {"one point, no symbols", nullptr, {1}, {1}, 1, "Warning 2: Incorrect parameter in curve!", false},
      {"polar spline", [](G_PLAKOR* g) { polar_system(g), plk::call::polcrv(g, "SPLI"); }, {1, 2, 3, 4}, {1, 2, 3, 4}, 4,
       "Warning 160: Bad interpolation method for polar scaling in curve!", false},
      {"logarithmic axis", [](G_PLAKOR* g) { g->ixlg[1] = 1; }, {1, 2}, {1, 0}, 2,
       "Warning 27: Non positive values for log scaling in curve!", false},
      {"NaN in a spline", [](G_PLAKOR* g) { plk::call::nancrv(g, "ON"), plk::call::polcrv(g, "SPLI"); },
       {1, 2, 3, 4, 5, 6}, {1, 2, kNaN, 4, 5, 3}, 6, "Warning 160: NaN Values are not handled for spline interpolation in curve!",
       true},
      {"out of scaling", nullptr, {1, 20}, {1, 5}, 2, " <<<< (  2.0000e+01 /  5.0000e+00) out of axis scaling in curve!", true},
      {"too few spline points", [](G_PLAKOR* g) { plk::call::polcrv(g, "SPLI"); }, {1, 2, 3}, {1, 2, 3}, 3,
       "Warning 31: Incorrect number of points for spline interpolation in curve!", false},
      {"spline x not increasing", [](G_PLAKOR* g) { plk::call::polcrv(g, "SPLI"); }, {1, 2, 2, 3}, {0, 1, 2, 3}, 4,
       "Warning 32: No increasing x coordinates for spline interpolation in curve!", false},
      {"parametric spline on a repeated point", [](G_PLAKOR* g) { plk::call::polcrv(g, "PSPL"); }, {1, 2, 2, 3},
       {1, 2, 2, 3}, 4, "Warning 38: Singular matrix in curve!", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart_plot();
    if (c.name == std::string("logarithmic axis"))
      g->ixlg[1] = 1, plk::call::graf(g, 0, 10, 0, 2, 0, 2, 0, 1);
    else
      open();
    if (c.setup) c.setup(g);
    plk::call::curve(g, c.x.data(), c.y.data(), c.n);
    const std::vector<TraceEvent> got = pen();
    EXPECT_NE(printed_.find(c.message), std::string::npos) << printed_;
    EXPECT_EQ(count(got, TraceEvent::kDraw) > 0, c.draws);
  }
}

// A thick spline draws the same spline in every stroke, each beside the first; a spline that
// cannot be drawn warns in every stroke, as each stroke ends it.
TEST_F(Curve, ThickSplinesDrawOneSplineInEveryStroke) {
  struct Case {
    const char* mode;
    std::vector<real> x, y;
    const char* warning;  // nullptr: drawn
  };
  const std::vector<Case> cases = {
      {"SPLI", {1, 2, 3, 5, 6, 8}, {2, 7, 3, 6, 4, 5}, nullptr},
      {"PSPL", {1, 4, 6, 5, 3, 2}, {1, 2, 5, 8, 7, 4}, nullptr},
      {"SPLI", {1, 2}, {1, 2}, "Warning 31: Incorrect number of points for spline interpolation in curve!"},
      {"SPLI", {1, 3, 2, 4}, {1, 2, 3, 4}, "Warning 32: No increasing x coordinates for spline interpolation in curve!"},
      {"PSPL", {1, 2, 2, 3}, {1, 2, 2, 3}, "Warning 38: Singular matrix in curve!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + (c.warning ? c.warning : "drawn"));
    restart_plot();
    open();
    plk::call::polcrv(g, c.mode);
    plk::call::splmod(g, 3, 50);
    plk::call::thkcrv(g, 3);
    draw(c.x, c.y);
    const std::vector<TraceEvent> got = pen();
    std::size_t warnings = 0;
    if (c.warning)
      for (std::size_t p = printed_.find(c.warning); p != std::string::npos; p = printed_.find(c.warning, p + 1)) ++warnings;
    EXPECT_EQ(warnings, c.warning ? 3u : 0u) << printed_;
    if (c.warning) {
      EXPECT_EQ(count(got, TraceEvent::kDraw), 0);
      continue;
    }
    // Three strokes: the first of 50 segments, the second and third beside it, their points at
    // most a plot unit and a half from its line (the offsets are one unit to either side; an
    // offset line has points of its own at the corners). A move to where the line is continues
    // it (the pen path hands a line on in pieces).
    std::vector<std::vector<TraceEvent>> strokes;
    for (const TraceEvent& e : got) {
      if (e.kind != TraceEvent::kMove && e.kind != TraceEvent::kDraw) continue;
      if (e.kind == TraceEvent::kMove && !strokes.empty() && strokes.back().back().x == e.x && strokes.back().back().y == e.y)
        continue;
      if (e.kind == TraceEvent::kMove) strokes.emplace_back();
      if (!strokes.empty()) strokes.back().push_back(e);
    }
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[0].size(), 51u);
    auto from_first = [&](const TraceEvent& p) {
      double best = 1e30;
      for (std::size_t i = 0; i + 1 < strokes[0].size(); ++i) {
        const TraceEvent &a = strokes[0][i], &b = strokes[0][i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
      }
      return best;
    };
    for (int k = 1; k < 3; ++k) {
      EXPECT_GE(strokes[k].size(), strokes[0].size());
      for (const TraceEvent& p : strokes[k]) EXPECT_LT(from_first(p), 1.5) << "stroke " << k;
      EXPECT_TRUE(same_path({strokes[k].back()}, {strokes[0].back()}, 1.5));
    }
    EXPECT_FALSE(same_path(strokes[1], strokes[2], 0.1));
  }
}

TEST_F(Curve, SplineThroughThePresentPointsAfterTheNaNWarning) {
  open();
  plk::call::nancrv(g, "ON");
  plk::call::polcrv(g, "SPLI");
  draw({1, 2, 3, 4, 5, 6}, {1, 2, kNaN, 4, 5, 3});
  EXPECT_EQ(g->nnans, 1);
  const std::vector<TraceEvent> got = pen();
  EXPECT_EQ(count(got, TraceEvent::kDraw), 200);  // the five present points make a spline of 200 steps
}

}  // namespace
