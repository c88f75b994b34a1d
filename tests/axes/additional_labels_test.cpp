// Extra labels at chosen axis values, read back from the GKSPAK metafile through the independent
// trace reader. The axis system's own labels are the measure: an extra label with the text and at
// the value of a regular one must stroke the same lines (and its major tick the regular tick), on
// every axis, tick position, orientation and colour-bar position.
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
using plk::test::Seg;
using plk::test::segments;
using plk::test::TraceEvent;

bool same(const Seg& a, const Seg& b, double tol) {
  const auto near = [tol](double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) <= tol && std::fabs(y1 - y2) <= tol;
  };
  return (near(a.x1, a.y1, b.x1, b.y1) && near(a.x2, a.y2, b.x2, b.y2)) ||
         (near(a.x1, a.y1, b.x2, b.y2) && near(a.x2, a.y2, b.x1, b.y1));
}

class AdditionalLabels : public plk::test::GkspakPlotTest {
 protected:
  void next_plot() {
    TearDown();
    SetUp();
  }
  // What was drawn before the colour 77 that mark() sets (the axis system) and after it.
  void mark() { setclr(77); }
  // Strokes in colour 77 after it was set are the routine's; the colour bar's cells, which reach
  // the file later, belong to the axis system.
  void split(std::vector<Seg>* before, std::vector<Seg>* after) {
    std::vector<TraceEvent> a, b;
    bool on = false;
    int colour = -1;
    for (const TraceEvent& e : end_plot()) {
      if (e.kind == TraceEvent::kColour) colour = e.colour;
      if (colour == 77) on = true;
      if (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw) (on && colour == 77 ? b : a).push_back(e);
    }
    *before = segments(a);
    *after = segments(b);
  }
  bool printed(const std::string& text) const { return printed_.find(text) != std::string::npos; }
};

// Every stroke of the extra label (and its tick) lies on a stroke of the axis system's own label
// at the same value.
TEST_F(AdditionalLabels, LineUpWithTheAxisLabels) {
  struct Case {
    const char* name;
    std::function<void()> settings;  // before graf
    bool colour_axis;
    const char* text;
    real value;
    int tick;
    const char* axis;
  };
  const std::vector<Case> cases = {
      {"X, ticks on the label side, major tick", [] {}, false, "5", 5, 1, "X"},
      {"X, centred ticks", [] { ticpos("CENT", "XY"); }, false, "5", 5, 1, "X"},
      {"X, reversed ticks", [] { ticpos("REVE", "XY"); }, false, "5", 5, 1, "X"},
      {"X, vertical labels", [] { labtyp("VERT", "X"); }, false, "5", 5, 0, "X"},
      {"X on a logarithmic Y axis: anchored at the lower Y limit", [] { axsscl("LOG", "Y"); }, false, "5", 5, 1,
       "X"},
      {"Y, horizontal labels", [] {}, false, "4", 4, 1, "Y"},
      {"Y, vertical labels", [] { labtyp("VERT", "Y"); }, false, "4", 4, 0, "Y"},
      {"Y, centred ticks", [] { ticpos("CENT", "XY"); }, false, "4", 4, 1, "Y"},
      {"XTOP above the upper X axis", [] { setgrf("NAME", "NAME", "LABE", "LABE"); }, false, "7", 7, 1, "XTOP"},
      {"YRIG right of the right Y axis", [] { setgrf("NAME", "NAME", "LABE", "LABE"); }, false, "3", 3, 1, "YRIG"},
      {"YLEF is the right Y axis too", [] { setgrf("NAME", "NAME", "LABE", "LABE"); }, false, "3", 3, 1, "YLEF"},
      {"colour axis of a bar on the right", [] { posbar("RIGH"); }, true, "6", 6, 0, "Z"},
      {"colour axis of a fixed bar", [] { posbar("FIXE"); }, true, "6", 6, 0, "Z"},
      {"colour axis of a bar on the left", [] { posbar("LEFT"); }, true, "6", 6, 0, "Z"},
      {"colour axis of a bar at the bottom", [] { posbar("BOTT"); }, true, "6", 6, 0, "Z"},
      {"colour axis of a bar on top: the negative side", [] { posbar("TOP"); }, true, "6", 6, 0, "Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases.front()) next_plot();
    axspos(500, 1500);
    axslen(1600, 1000);
    labdig(-1, "XYZ");
    c.settings();
    if (c.colour_axis) {
      colran(100, 200);  // the bar's cells keep clear of the mark colour 77
      graf3(0, 9, 0, 1, 0, 9, 0, 1, 0, 9, 0, 1);
    } else if (std::string(c.name).find("logarithmic") != std::string::npos) {
      graf(0, 9, 0, 1, 0, 2, 0, 1);
    } else {
      graf(0, 9, 0, 1, 0, 9, 0, 1);
    }
    const int nnumx[3] = {g->nnumx[0], g->nnumx[1], g->nnumx[2]};
    const int nnamx[3] = {g->nnamx[0], g->nnamx[1], g->nnamx[2]};
    mark();
    addlab(c.text, c.value, c.tick, c.axis);
    for (int i = 0; i < 3; ++i) {  // the negated distances of the negative side are put back
      EXPECT_EQ(g->nnumx[i], nnumx[i]);
      EXPECT_EQ(g->nnamx[i], nnamx[i]);
    }
    std::vector<Seg> axis_system, label;
    split(&axis_system, &label);
    ASSERT_GE(label.size(), 2u);
    for (const Seg& s : label) {
      const bool found = std::any_of(axis_system.begin(), axis_system.end(),
                                     [&](const Seg& a) { return same(a, s, 1.6); });
      EXPECT_TRUE(found) << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2;
    }
  }
}

// The tick alone: its direction and length per tick option and position; the text beside it
// keeps its distance whether or not the tick is drawn.
TEST_F(AdditionalLabels, TickLengthsAndDirections) {
  struct Case {
    const char* name;
    const char* ticpos;
    int tick;
    const char* axis;
    double dx, dy;  // the tick from the anchor, in plot units (0 for none)
  };
  // ticlen: major 30, minor 12; the axis system from (500, 1500), 1600 x 1000 over 0..8 x 0..10.
  const std::vector<Case> cases = {
      {"X, major, label side: downward", "LABE", 1, "X", 0, 30},
      {"X, minor (any option but 1)", "LABE", 5, "X", 0, 12},
      {"X, major, reversed: upward", "REVE", 1, "X", 0, -30},
      {"X, major, centred: across the axis", "CENT", 1, "X", 0, 30},
      {"XTOP, major, label side: upward", "LABE", 1, "XTOP", 0, -30},
      {"Y, major, label side: leftward", "LABE", 1, "Y", -30, 0},
      {"YRIG, minor, label side: rightward", "LABE", 2, "YRIG", 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases.front()) next_plot();
    axspos(500, 1500);
    axslen(1600, 1000);
    ticlen(30, 12);
    ticpos(c.ticpos, "XY");
    graf(0, 8, 0, 1, 0, 10, 0, 1);
    mark();
    addlab("", 4, c.tick, c.axis);
    std::vector<Seg> axis_system, label;
    split(&axis_system, &label);
    ASSERT_EQ(label.size(), 1u);
    const Seg& t = label.front();
    const bool vertical_axis = c.axis[0] == 'Y';
    // The anchor: X value 4 at x 500 + 4 * 1599 / 8, Y value 4 at y 1500 - 4 * 999 / 10.
    const double ax = vertical_axis ? (std::string(c.axis) == "Y" ? 500 : 2099) : 500 + 4 * 1599.0 / 8;
    const double ay = vertical_axis ? 1500 - 4 * 999.0 / 10 : (std::string(c.axis) == "X" ? 1500 : 501);
    const double lo_x = std::min(t.x1, t.x2), hi_x = std::max(t.x1, t.x2);
    const double lo_y = std::min(t.y1, t.y2), hi_y = std::max(t.y1, t.y2);
    EXPECT_NEAR(hi_x - lo_x, std::fabs(c.dx), 1.1);
    EXPECT_NEAR(hi_y - lo_y, std::fabs(c.dy), 1.1);
    if (std::string(c.ticpos) == "CENT") {
      EXPECT_NEAR((lo_y + hi_y) / 2, ay, 1.1);
    } else if (c.dy != 0) {
      EXPECT_NEAR(c.dy > 0 ? lo_y : hi_y, ay, 1.1);
      EXPECT_NEAR(t.x1, ax, 1.1);
    } else {
      EXPECT_NEAR(c.dx > 0 ? lo_x : hi_x, ax, 1.1);
      EXPECT_NEAR(t.y1, ay, 1.1);
    }
  }
}

TEST_F(AdditionalLabels, Refusals) {
  struct Case {
    const char* name;
    bool colour_axis;
    int igraf;  // written into the record after the axis system (3: a three-dimensional one)
    const char* axis;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"an axis outside the list", false, 0, "W", "Warning 2"},
      {"an axis name longer than its keyword", false, 0, "XBOT", "Warning 2"},
      {"the colour axis without a colour axis system", false, 0, "Z", "Warning 3"},
      {"a three-dimensional axis system", true, 3, "X", "Additional labels for graf3d are not supported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases.front()) next_plot();
    if (c.colour_axis) colran(100, 200);
    if (c.colour_axis)
      graf3(0, 9, 0, 1, 0, 9, 0, 1, 0, 9, 0, 1);
    else
      graf(0, 9, 0, 1, 0, 9, 0, 1);
    if (c.igraf != 0) g->igraf = c.igraf;
    const int nnumx = g->nnumx[0], ntic1 = g->ntic1;
    mark();
    addlab("5", 5, 1, c.axis);
    EXPECT_EQ(g->nnumx[0], nnumx);
    EXPECT_EQ(g->ntic1, ntic1);
    std::vector<Seg> axis_system, label;
    split(&axis_system, &label);
    EXPECT_TRUE(label.empty());
    EXPECT_TRUE(printed(c.warning)) << printed_;
  }
}

}  // namespace
