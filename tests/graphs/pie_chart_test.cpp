// Pie charts read back through the GKSPAK trace: the angles of the segments' radial edges equal
// the data's shares (flat: of the circle, turned by pierot; 3-D: of the ellipse's area), single,
// zero and negative values, the registered segment routine sees every segment and its changes
// take effect, and the label boxes inside a segment, outside with their line, and aligned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "graphs/graph_trace.hpp"

namespace {

using plk::real;
using plk::test::Seg;
using plk::test::TraceEvent;
using plk::test::segments;

constexpr double kPi = 3.14159265358979323846;

// The pie's box: 1000 x 1000 plot units with its lower left corner at (500, 1500): centre
// (1000, 1000), radius 500.
constexpr double kCx = 1000, kCy = 1000, kR = 500;

class PieCharts : public plk::test::GraphTest {
 protected:
  void box() {
    axspos(500, 1500);
    axslen(1000, 1000);
    chnpie("NONE");
    labels("NONE", "PIE");
  }
  // The directions (degrees, counter-clockwise from the right, 0..360) of the drawn segments that
  // run from the centre (cx, cy) to the rim of the ellipse of semi-axes rx, ry, as parameter
  // angles of the ellipse (the polar angle for a circle).
  static std::vector<double> radial_angles(const std::vector<Seg>& segs, double cx, double cy, double rx,
                                           double ry) {
    std::vector<double> out;
    for (const Seg& s : segs) {
      for (int end = 0; end < 2; ++end) {
        const double ax = end ? s.x2 : s.x1, ay = end ? s.y2 : s.y1, bx = end ? s.x1 : s.x2, by = end ? s.y1 : s.y2;
        if (std::hypot(ax - cx, ay - cy) > 1.5) continue;
        const double u = (bx - cx) / rx, v = -(by - cy) / ry;
        if (std::fabs(std::hypot(u, v) - 1) > 0.01) continue;
        double t = std::atan2(v, u) * 180 / kPi;
        if (t < 0) t += 360;
        if (t > 359.75) t -= 360;
        bool seen = false;
        for (double a : out) seen = seen || std::fabs(a - t) < 0.75;
        if (!seen) out.push_back(t);
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static void expect_angles(std::vector<double> got, std::vector<double> want, double tol) {
    std::sort(want.begin(), want.end());
    ASSERT_EQ(got.size(), want.size()) << "found " << ::testing::PrintToString(got);
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << i;
  }
};

// Flat pies: segment 1 centred on the direction 0, every segment's angle its share of 360
// degrees, pierot turning the whole pie; a single value is a full circle without radial edges;
// a zero value adds no edge.
TEST_F(PieCharts, FlatSectorAnglesAreTheShares) {
  struct Case {
    const char* name;
    std::vector<real> values;
    real rotation;
    std::vector<double> edges;
  };
  const std::vector<Case> cases = {
      {"1 1 2", {1, 1, 2}, 0, {315, 45, 135}},
      {"three equal", {2, 2, 2}, 0, {300, 60, 180}},
      {"turned", {1, 1, 2}, 90, {45, 135, 225}},
      {"zero value", {1, 0, 1}, 0, {270, 90}},
      {"single", {5}, 0, {}},
      {"shares of 100", {10, 20, 30, 40}, 0, {342, 18, 90, 198}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box();
    pierot(c.rotation);
    mark();
    piegrf(" ", 0, c.values.data(), static_cast<int>(c.values.size()));
    EXPECT_EQ(g->nlev, 2);
    endgrf();
    const std::vector<Seg> segs = segments(pen(graph_events()));
    expect_angles(radial_angles(segs, kCx, kCy, kR, kR), c.edges, 0.6);
    if (c.values.size() == 1) {
      ASSERT_FALSE(segs.empty());
      for (const Seg& s : segs) EXPECT_NEAR(std::hypot(s.x2 - kCx, s.y2 - kCy), kR, 1.5);
    }
    TearDown();
    SetUp();
  }
}

// A negative value is drawn with its size and moved out along its middle by 8 % of the radius;
// pieexp moves every segment out.
TEST_F(PieCharts, MovedOutSegments) {
  box();
  mark();
  real v[] = {1, -1, 2};
  piegrf(" ", 0, v, 3);
  endgrf();
  const std::vector<Seg> segs = segments(pen(graph_events()));
  expect_angles(radial_angles(segs, kCx, kCy - 40, kR, kR), {45, 135}, 0.6);  // segment 2, mid 90
  expect_angles(radial_angles(segs, kCx, kCy, kR, kR), {315, 45, 135}, 0.6);
}

// 3-D pies: each segment takes its share of the ellipse's area (equal shares of the parameter
// angle), segment 1 across the direction 0; the hook's radius is not used and pierot has no
// effect. The edges are read from the border pass, in the foreground colour (before it the
// faces are filled in the background colour, which covers what lies behind them).
TEST_F(PieCharts, ThreeDimensionalSharesOfTheArea) {
  box();
  pietyp("3D");
  pierot(40);
  mark();
  real v[] = {1, 2, 3, 4};
  piegrf(" ", 0, v, 4);
  endgrf();
  const double ry = std::trunc(kR * (std::sqrt(0.5) + 45.0 / 500));
  const int border = g->nfgclr;
  std::vector<TraceEvent> inked;
  int current = -1;
  for (const TraceEvent& e : graph_events()) {
    if (e.kind == TraceEvent::kColour) current = e.colour;
    if (current == border) inked.push_back(e);
  }
  const std::vector<Seg> segs = segments(pen(inked));

  expect_angles(radial_angles(segs, kCx, kCy, kR, ry), {342, 18, 90, 198}, 0.6);
}

// The registered segment routine is called for every segment with its number, value and
// percentage, and what it changes is drawn: an offset moves the segment, the draw flag 0 leaves
// it out.
std::vector<std::vector<double>> g_calls;
void on_segment(int seg, real value, real percent, int* radius, int* offset, real* angle, int* lx, int* ly,
                int* draw, int* label) {
  g_calls.push_back({double(seg), value, percent, double(*radius), double(*offset), *angle, double(*lx),
                     double(*ly), double(*draw), double(*label)});
  if (seg == 3) *offset = 100;
  if (seg == 4) *draw = 0;
}

TEST_F(PieCharts, SegmentRoutineSeesEverySegment) {
  box();
  piecbk(on_segment);
  EXPECT_EQ(g->ipiecb, 1);
  mark();
  g_calls.clear();
  real v[] = {1, 1, 2, -4};
  piegrf(" ", 0, v, 4);
  endgrf();
  ASSERT_EQ(g_calls.size(), 4u);
  const double percent[] = {12.5, 12.5, 25, 50};
  const double mid[] = {360, 45, 112.5, 247.5};  // each segment starts where the last ended
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_calls[i][0], i + 1);
    EXPECT_FLOAT_EQ(g_calls[i][1], std::fabs(v[i]));
    EXPECT_NEAR(g_calls[i][2], percent[i], 1e-4);
    EXPECT_EQ(g_calls[i][3], kR);
    EXPECT_EQ(g_calls[i][4], i == 3 ? 40 : 0) << "the negative value is moved out";
    EXPECT_NEAR(g_calls[i][5], mid[i], 1e-3);
    EXPECT_EQ(g_calls[i][8], 1);
    EXPECT_EQ(g_calls[i][9], 1);
  }
  const std::vector<Seg> segs = segments(pen(graph_events()));
  // Segment 3 (67.5 .. 157.5, mid 112.5) moved out by 100 along its middle.
  const double t = 112.5 * kPi / 180;
  const double mx = kCx + std::trunc(std::cos(t) * 100), my = kCy + std::trunc(-std::sin(t) * 100);
  expect_angles(radial_angles(segs, mx, my, kR, kR), {67.5, 157.5}, 0.6);
  // Segment 4 (157.5 .. 337.5) is not drawn: from the centre only the edges of 1 and 2.
  expect_angles(radial_angles(segs, kCx, kCy, kR, kR), {337.5, 22.5, 67.5}, 0.6);
  // A 3-D pie is drawn in two passes; the routine is still called once per segment.
  TearDown();
  SetUp();
  box();
  piecbk(on_segment);
  g_calls.clear();
  pietyp("3D");
  piegrf(" ", 0, v, 4);
  endgrf();
  std::vector<int> called;
  for (const auto& c : g_calls) called.push_back(static_cast<int>(c[0]));
  std::sort(called.begin(), called.end());
  EXPECT_EQ(called, (std::vector<int>{1, 2, 3, 4}));
}

// Label boxes: a percentage that fits into its segment is centred inside it without a line; one
// that does not is placed outside, beyond the rim on its side, with a line towards the rim;
// aligned labels start at one column beside the pie.
TEST_F(PieCharts, LabelPlaces) {
  for (const char* pos : {"INTE", "EXTE", "ALIG"}) {
    SCOPED_TRACE(pos);
    box();
    height(60);
    labels("PERC", "PIE");
    labpos(pos, "PIE");
    labtyp("LEFT", "PIE");
    labclr(5, "PIE");
    mark();
    real v[] = {9, 1};  // segment 1 across the direction 0, segment 2 around 180 degrees (36 degrees wide)
    piegrf(" ", 0, v, 2);
    endgrf();
    const std::vector<TraceEvent> ev = graph_events();
    std::vector<TraceEvent> right, left;
    int current = -1;
    for (const TraceEvent& e : ev) {
      if (e.kind == TraceEvent::kColour) current = e.colour;
      if (current != 5 || e.kind == TraceEvent::kColour) continue;
      (e.x >= kCx ? right : left).push_back(e);
    }
    ASSERT_FALSE(right.empty());
    ASSERT_FALSE(left.empty());
    double rmax = 0, lmin = 1e9, lmax = -1e9;
    for (const TraceEvent& e : right) rmax = std::fmax(rmax, std::hypot(e.x - kCx, e.y - kCy));
    for (const TraceEvent& e : left) lmin = std::fmin(lmin, e.x), lmax = std::fmax(lmax, e.x);
    const double g1 = 80, g2 = 80, d = kR + 20;
    if (pos[0] == 'I') {
      EXPECT_LT(rmax, kR) << "segment 1's label inside";
    } else {
      EXPECT_GT(rmax, kR) << "segment 1's label outside";
    }
    // Segment 2's label (too large for 36 degrees) is always outside, left of the pie, with its
    // line ending at the rim distance d plus the gap.
    EXPECT_LT(lmax, kCx - d + 1) << "left of the rim";
    EXPECT_LT(lmin, kCx - kR - g1) << "beyond the anchor";
    // The broken label line: from the box's edge to the anchor at d + g1, on the middle height.
    // The gap to the box is g2 / 2 near the horizontal; aligned boxes stand at R + g1 + g2 / 2.
    const std::vector<Seg> segs = segments(pen(ev));
    const double anchor = d + g1, gap = pos[0] == 'A' ? kR + g1 + g2 / 2 - anchor : g2 / 2;
    EXPECT_TRUE(plk::test::drawn(segs, kCx - anchor - gap, kCy, kCx - anchor, kCy)) << "segment 2's line";
    EXPECT_EQ(plk::test::drawn(segs, kCx + anchor + gap, kCy, kCx + anchor, kCy), pos[0] != 'I')
        << "segment 1's line";
    TearDown();
    SetUp();
  }
}

}  // namespace
