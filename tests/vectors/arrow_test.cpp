// The arrow drawer read back through the GKSPAK trace: the shaft and head outlines of every head
// kind and count, the fills of the filled kinds, the head sizes of the three size modes, the
// settings head, arrows in every direction, the head colour and the plot origin, and the forms
// that draw nothing or warn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/gkspak_plot.hpp"
#include "figures/arrow.hpp"

namespace {

using plk::test::TraceEvent;

struct Pt {
  double x, y;
};
using Line = std::vector<Pt>;

// The polylines of a trace, each begun by a move (an arrow's lines are far shorter than the
// pen path's buffer, so no line is continued by a move).
std::vector<Line> polylines(const std::vector<TraceEvent>& ev) {
  std::vector<Line> out;
  for (const TraceEvent& e : ev) {
    if (e.kind == TraceEvent::kMove) {
      out.push_back({{e.x, e.y}});
    } else if (e.kind == TraceEvent::kDraw && !out.empty()) {
      out.back().push_back({e.x, e.y});
    }
  }
  return out;
}

std::string show(const Line& l) {
  std::string s;
  for (const Pt& p : l) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
  return s;
}

bool same_line(const Line& a, const Line& b, double tol) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].x - b[i].x) > tol || std::fabs(a[i].y - b[i].y) > tol) return false;
  return true;
}

// Inside the convex polygon p (either orientation), with a margin.
bool inside(const Line& p, Pt q, double margin) {
  int sign = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Pt a = p[i], b = p[(i + 1) % p.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len < 1e-9) continue;
    const double c = ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) / len;
    if (std::fabs(c) <= margin) continue;
    const int s = c > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    if (s != sign) return false;
  }
  return true;
}

// What a drawing must show, in order: a polyline, or a fill inside a convex polygon (one or more
// polylines wholly inside it: the fill's outline and its hatch lines).
struct Item {
  Line points;
  bool fill = false;
};
Item path(Line l) { return {std::move(l), false}; }
Item fill(Line l) { return {std::move(l), true}; }

void expect_items(const std::vector<Line>& got, const std::vector<Item>& want) {
  std::size_t at = 0;
  for (const Item& w : want) {
    if (!w.fill) {
      ASSERT_LT(at, got.size()) << "missing " << show(w.points);
      EXPECT_TRUE(same_line(got[at], w.points, 0.05)) << "got  " << show(got[at]) << "\nwant " << show(w.points);
      ++at;
      continue;
    }
    std::size_t n = 0;
    while (at < got.size()) {
      bool all = true;
      for (const Pt& p : got[at]) all = all && inside(w.points, p, 0.6);
      if (!all) break;
      ++at;
      ++n;
    }
    EXPECT_GT(n, 0u) << "no fill inside " << show(w.points);
  }
  EXPECT_EQ(at, got.size()) << "more drawn than expected, next: " << (at < got.size() ? show(got[at]) : "");
}

class Arrow : public plk::test::GkspakPlotTest {
 protected:
  void next_plot() {
    TearDown();
    SetUp();
  }
  std::vector<Line> drawn() { return polylines(end_plot_pen()); }
};

// A right arrow (1000, 1000) -> (1500, 1000) with head length L = 30 and half-width 10 (h = 2,
// k = 1) in size mode 0: base at 1470, notch at 1480; the second heads at 1000..1030.
TEST_F(Arrow, HeadKindsAndCounts) {
  const Line shaft{{1000, 1000}, {1500, 1000}};
  const Line tri{{1470, 990}, {1500, 1000}, {1470, 1010}, {1470, 990}};
  const Line open{{1470, 990}, {1500, 1000}, {1470, 1010}};
  const Line notch{{1470, 990}, {1500, 1000}, {1470, 1010}, {1480, 1000}, {1470, 990}};
  const Line back_tri{{1030, 990}, {1000, 1000}, {1030, 1010}, {1030, 990}};
  const Line back_open{{1030, 990}, {1000, 1000}, {1030, 1010}};
  const Line back_notch{{1030, 990}, {1000, 1000}, {1030, 1010}, {1020, 1000}, {1030, 990}};
  const Line fwd_tri{{1000, 990}, {1030, 1000}, {1000, 1010}, {1000, 990}};
  struct Case {
    int form;
    std::vector<Item> want;
  };
  const Case cases[] = {
      {1201, {path(shaft), path(tri), fill(tri)}},
      {1211, {path({{1000, 1000}, {1470, 1000}}), path(tri)}},
      {1221, {path(shaft), path(open)}},
      {1231, {path(shaft), path(tri)}},
      {1241, {path({{1000, 1000}, {1480, 1000}}), path(notch), fill(tri)}},
      {1251, {path({{1000, 1000}, {1480, 1000}}), path(notch)}},
      {1202, {path(shaft), path(tri), fill(tri), path(back_tri), fill(back_tri)}},
      {1212, {path({{1030, 1000}, {1470, 1000}}), path(tri), path(back_tri)}},
      {1222, {path(shaft), path(open), path(back_open)}},
      {1252, {path({{1020, 1000}, {1480, 1000}}), path(notch), path(back_notch)}},
      {1203, {path(shaft), path(tri), fill(tri), path(fwd_tri), fill(fwd_tri)}},
      {1213, {path({{1030, 1000}, {1470, 1000}}), path(tri), path(fwd_tri)}},
      {1253, {path({{1030, 1000}, {1480, 1000}}), path(notch),
              path({{1000, 990}, {1030, 1000}, {1000, 1010}, {1010, 1000}, {1000, 990}})}},
      {0, {path(shaft)}},
      {1200, {path(shaft)}},
      // Head length digit 0 and width digit 0: L = 10, half-width 10 x 0.5 / 4.5.
      {21, {path(shaft), path({{1490, 1000 - 10.0 / 9}, {1500, 1000}, {1490, 1000 + 10.0 / 9}})}},
      // Width digit 9: half-width = L x 9.5 / 4.5.
      {9231, {path(shaft), path({{1470, 1000 - 30 * 9.5 / 4.5}, {1500, 1000}, {1470, 1000 + 30 * 9.5 / 4.5},
                                 {1470, 1000 - 30 * 9.5 / 4.5}})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    plk::qqvec(g, 1000, 1000, 1500, 1000, c.form, plk::kArrowPlotUnits, 0);
    expect_items(drawn(), c.want);
    next_plot();
  }
}

// The size modes (size factor 1.5): the head grows with the arrow in mode 1 (u = length / 100), a head on a line
// draws no shaft in mode 2 but the shortened shaft of kinds 1, 4 and 5, and a drawn shaft leaves
// only the heads. Form -1 on a line takes the symbol size as head length.
TEST_F(Arrow, SizeModesAndDrawnShafts) {
  struct Case {
    int form, mode, shaft_drawn;
    std::vector<Item> want;
  };
  const double w20 = std::tan(20 * M_PI / 180);
  const double hs = 36 * 1.5;  // symbol size 36 below, xvcsiz 1.5
  const Case cases[] = {
      {1231, plk::kArrowOfLength, 0,
       {path({{1000, 1000}, {1500, 1000}}), path({{1275, 925}, {1500, 1000}, {1275, 1075}, {1275, 925}})}},
      {1231, plk::kArrowOnLine, 0, {path({{1455, 985}, {1500, 1000}, {1455, 1015}, {1455, 985}})}},
      {1211, plk::kArrowOnLine, 0,
       {path({{1000, 1000}, {1455, 1000}}), path({{1455, 985}, {1500, 1000}, {1455, 1015}, {1455, 985}})}},
      {1211, plk::kArrowPlotUnits, 1, {path({{1455, 985}, {1500, 1000}, {1455, 1015}, {1455, 985}})}},
      {1221, plk::kArrowPlotUnits, 1, {path({{1455, 985}, {1500, 1000}, {1455, 1015}})}},
      {0, plk::kArrowOnLine, 0, {}},
      {-1, plk::kArrowOnLine, 0, {path({{1500 - hs, 1000 - hs * w20}, {1500, 1000}, {1500 - hs, 1000 + hs * w20}})}},
      {-1, plk::kArrowPlotUnits, 1,
       {path({{1500 - 0.375 * 500, 1000 - 0.375 * 500 * w20}, {1500, 1000},
              {1500 - 0.375 * 500, 1000 + 0.375 * 500 * w20}})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.form << " mode " << c.mode << " drawn " << c.shaft_drawn);
    g->xvcsiz = 1.5;
    g->nhsym = 36;
    plk::qqvec(g, 1000, 1000, 1500, 1000, c.form, c.mode, c.shaft_drawn);
    expect_items(drawn(), c.want);
    next_plot();
  }
}

// The settings head: angle, length fraction and size factor; angle 0 or length 0 leave the shaft.
TEST_F(Arrow, SettingsHead) {
  struct Case {
    double angle, length;
    std::vector<Item> want;
  };
  const Line shaft{{1000, 1000}, {1400, 1000}};
  const double w20 = 100 * std::tan(20 * M_PI / 180), w45 = 40;
  const Case cases[] = {
      {20, 0.25, {path(shaft), path({{1300, 1000 - w20}, {1400, 1000}, {1300, 1000 + w20}})}},
      {45, 0.1, {path(shaft), path({{1360, 1000 - w45}, {1400, 1000}, {1360, 1000 + w45}})}},
      {0, 0.25, {path(shaft)}},
      {20, 0, {path(shaft)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.angle << " " << c.length);
    g->ivcang = static_cast<int>(c.angle);
    g->xvclen = static_cast<plk::real>(c.length);
    plk::qqvec(g, 1000, 1000, 1400, 1000, -1, plk::kArrowPlotUnits, 0);
    expect_items(drawn(), c.want);
    next_plot();
  }
}

// Arrows in every direction, nearly horizontal and nearly vertical ones included: the shaft of
// kind 1 ends at the base L before the tip, the tip is the end point, and the corners lie W to
// either side of the base, across the arrow.
TEST_F(Arrow, EveryDirection) {
  const double len = 400, hl = 30, hw = 10;
  std::vector<Pt> ends;
  for (int i = 0; i < 24; ++i) {
    const double a = i * 15 * M_PI / 180;
    ends.push_back({1000 + len * std::cos(a), 1000 - len * std::sin(a)});
  }
  // Off the axes by less than the drawer's tolerance of 0.001 plot units, on either side.
  for (const Pt d : {Pt{-400, 0.0005}, Pt{-400, -0.0005}, Pt{400, 0.0005}, Pt{0.0005, 400}, Pt{-0.0005, -400}})
    ends.push_back({1000 + d.x, 1000 + d.y});
  for (const Pt e : ends) {
    SCOPED_TRACE(::testing::Message() << e.x << " " << e.y);
    plk::qqvec(g, 1000, 1000, e.x, e.y, 1211, plk::kArrowPlotUnits, 0);
    const double d = std::hypot(e.x - 1000, e.y - 1000);
    const double ux = (e.x - 1000) / d, uy = (e.y - 1000) / d;
    const Pt b{e.x - hl * ux, e.y - hl * uy};
    const Pt c1{b.x + hw * uy, b.y - hw * ux}, c2{b.x - hw * uy, b.y + hw * ux};
    expect_items(drawn(), {path({{1000, 1000}, b}), path({c1, e, c2, c1})});
    next_plot();
  }
}

// Points closer than 0.001 in both directions draw nothing; a digit out of range warns with its
// value after the full shaft of kinds 0, 2 and 3, without one otherwise.
TEST_F(Arrow, NothingOrWarning) {
  struct Case {
    double x2, y2;
    int form;
    std::vector<Item> want;
    const char* value;  // the value of warning 2, or null for none
  };
  const Line shaft{{1000, 1000}, {1500, 1000}};
  const Case cases[] = {
      {1000.0009, 999.9991, 1201, {}, nullptr},
      {1000.0009, 999.9991, -1, {}, nullptr},
      {1000.0009, 999.9991, 9, {}, nullptr},
      {1500, 1000, 9, {path(shaft)}, "( 9)"},
      {1500, 1000, 1234, {path(shaft)}, "( 4)"},
      {1500, 1000, 1264, {}, "( 6)"},
      {1500, 1000, 1294, {}, "( 9)"},
      {1500, 1000, 1214, {}, "( 4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    plk::qqvec(g, 1000, 1000, c.x2, c.y2, c.form, plk::kArrowPlotUnits, 0);
    expect_items(drawn(), c.want);
    if (c.value) {
      EXPECT_NE(printed_.find("Warning 2: Incorrect parameter"), std::string::npos) << printed_;
      EXPECT_NE(printed_.find(c.value), std::string::npos) << printed_;
    } else {
      EXPECT_EQ(printed_.find("<<<< Warning"), std::string::npos) << printed_;
    }
    next_plot();
  }
}

// With a head colour the shaft keeps the current colour and the head is drawn in the head colour;
// afterwards the current colour is the one at entry. The plot origin moves shaft and head alike.
TEST_F(Arrow, HeadColourAndOrigin) {
  for (const int form : {-1, 1231}) {
    SCOPED_TRACE(form);
    setclr(40);
    g->ivcclr = 5;
    plk::qqvec(g, 1000, 1000, 1400, 1000, form, plk::kArrowPlotUnits, 0);
    EXPECT_EQ(g->ncolr, 40);
    std::vector<int> colours;
    int draws_after_5 = 0, draws_before_5 = 0;
    bool in5 = false;
    for (const TraceEvent& e : end_plot()) {
      if (e.kind == TraceEvent::kColour) {
        colours.push_back(e.colour);
        in5 = e.colour == 5;
      }
      if (e.kind == TraceEvent::kDraw) ++(in5 ? draws_after_5 : draws_before_5);
    }
    ASSERT_GE(colours.size(), 3u);
    EXPECT_EQ(colours[colours.size() - 3], 40);
    EXPECT_EQ(colours[colours.size() - 2], 5);
    EXPECT_EQ(colours.back(), 40);
    EXPECT_EQ(draws_before_5, 1);  // the shaft
    EXPECT_GE(draws_after_5, 2);   // the head
    next_plot();
  }
  for (const int form : {-1, 1231}) {
    SCOPED_TRACE(form);
    plk::qqvec(g, 1000, 1000, 1400, 1000, form, plk::kArrowPlotUnits, 0);
    const std::vector<Line> at0 = drawn();
    next_plot();
    origin(200, 100);
    plk::qqvec(g, 1000, 1000, 1400, 1000, form, plk::kArrowPlotUnits, 0);
    const std::vector<Line> moved = drawn();
    ASSERT_EQ(at0.size(), moved.size());
    for (std::size_t i = 0; i < at0.size(); ++i) {
      Line shifted = at0[i];
      for (Pt& p : shifted) p = {p.x + 200, p.y + 100};
      EXPECT_TRUE(same_line(shifted, moved[i], 0.05)) << show(shifted) << "\n" << show(moved[i]);
    }
    next_plot();
  }
}

}  // namespace
