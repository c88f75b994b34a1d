// The vector field routines through the GKSPAK trace: the automatic scale (closest spacing of the
// start points inside the axis limits over the longest vector), the given scale, colours by
// length on level 2 and inside the colour axis system, arrows between given points with their
// log-axis checks, the single arrow in page coordinates, and the refused calls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "colour_axis/colour_scale.hpp"
#include "support/gkspak_plot.hpp"
#include "support/trace_segments.hpp"

namespace {

using plk::real;
using plk::test::Seg;
using plk::test::TraceEvent;

class VectorFields : public plk::test::GkspakPlotTest {
 protected:
  void next_plot() {
    TearDown();
    SetUp();
  }
  // 2000 x 1000 plot units over 0..10 x 0..5 (or two decades in X); sx plot units per user unit
  // (per decade) in X, x0 the plot position of the origin (of 0.1).
  void axes(const char* xscale = "LIN") {
    axspos(500, 1500);
    axslen(2000, 1000);
    axsscl(xscale, "X");
    if (std::string(xscale) == "LOG")
      graf(-1, 1, -1, 1, 0, 5, 0, 1);
    else
      graf(0, 10, 0, 2, 0, 5, 0, 1);
    real a, b, c, d;
    const bool log = std::string(xscale) == "LOG";
    pos2pt(log ? 0.1f : 0, 1, &a, &b);
    pos2pt(log ? 1 : 1, 1, &c, &d);
    sx = c - a;
    x0 = a;
    setclr(77);
  }
  double sx = 0, x0 = 0;
  // The events after the marker colour: draws as segments, and the colours set.
  void collect(std::vector<Seg>* segs, std::vector<int>* colours = nullptr) {
    std::vector<TraceEvent> pen;
    bool on = false;
    for (const TraceEvent& e : end_plot()) {
      if (e.kind == TraceEvent::kColour && e.colour == 77 && !on) {
        on = true;
        continue;
      }
      if (!on) continue;
      if (e.kind == TraceEvent::kColour && colours) colours->push_back(e.colour);
      if (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw) pen.push_back(e);
    }
    *segs = plk::test::segments(pen);
  }
};

// Form 0 draws each arrow as one plain line, so the lengths read back directly.
TEST_F(VectorFields, AutomaticAndGivenScale) {
  const real xp[4] = {1, 2, 4, 12}, yp[4] = {1, 1, 1, 1};
  const real xv[4] = {1, 2, 0.5f, 10}, yv[4] = {0, 0, 0, 0};
  struct Case {
    int n;
    double scale;       // 0 automatic
    double length[3];   // the drawn lengths in user units
  };
  const Case cases[] = {
      // Closest spacing 1 over the longest vector 2: factor 0.5. The fourth start lies outside
      // the axis limits and counts for nothing (its arrow is clipped away).
      {4, 0, {0.5, 1, 0.25}},
      {3, 0, {0.5, 1, 0.25}},
      {1, 0, {1, 0, 0}},  // a single arrow: no pair, factor 1
      {3, 2, {2, 4, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.n << " " << c.scale);
    axes();
    vecopt(static_cast<real>(c.scale), "SCALE");
    vecfld(xv, yv, xp, yp, c.n, 0);
    std::vector<Seg> s;
    collect(&s);
    const std::size_t arrows = c.n == 1 ? 1 : 3;
    ASSERT_EQ(s.size(), arrows);
    for (std::size_t i = 0; i < arrows; ++i) {
      EXPECT_NEAR(s[i].x1, x0 + sx * xp[i], 0.1);
      EXPECT_NEAR(s[i].length(), c.length[i] * sx, 0.1) << i;
    }
    next_plot();
  }
  // A grid of nodes: spacing 0.5 along y, longest vector 2: factor 0.25.
  axes();
  const real gx[3] = {1, 2, 3.5f}, gy[2] = {1, 1.5f};
  const real u[6] = {1, 1, 2, 1, 1, 1}, v[6] = {0, 0, 0, 0, 0, 0};
  vecmat(u, v, 3, 2, gx, gy, 0);
  std::vector<Seg> s;
  collect(&s);
  ASSERT_EQ(s.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(s[k].length(), (k == 2 ? 0.5 : 0.25) * sx, 0.1) << k;
}

// Colour by length: on level 2 the scale runs over every vector, those outside the axis limits
// included; inside the colour axis system its own scale holds. The colour of the call's start
// comes back at the end.
TEST_F(VectorFields, ColourByLength) {
  const real xp[4] = {1, 2, 4, 12}, yp[4] = {1, 1, 1, 1};
  const real xv[4] = {1, 2, 0.5f, 10}, yv[4] = {0, 0, 0, 0};
  for (const int n : {3, 4}) {
    SCOPED_TRACE(n);
    axes();
    vecclr(-2);
    vecfld(xv, yv, xp, yp, n, 0);
    const int c1 = plk::jqqclr(g, 1), c2 = plk::jqqclr(g, 2), c05 = plk::jqqclr(g, 0.5f);
    EXPECT_EQ(c05, g->nca);  // the shortest vector has the first colour of the range
    if (n == 3) {
      EXPECT_EQ(c2, g->nce);
    } else {
      EXPECT_LT(c2, g->nce / 3);  // the longest, 10, is outside the limits
    }
    std::vector<Seg> s;
    std::vector<int> colours;
    collect(&s, &colours);
    ASSERT_GE(colours.size(), 4u);
    EXPECT_EQ(colours[0], c1);
    EXPECT_EQ(colours[1], c2);
    EXPECT_EQ(colours[2], c05);
    EXPECT_EQ(colours.back(), 77);
    next_plot();
  }
  // Inside graf3 the colour axis scale from 0 to 20 is not changed.
  axspos(500, 1500);
  axslen(2000, 1000);
  graf3(0, 10, 0, 2, 0, 5, 0, 1, 0, 20, 0, 5);
  const real zmin = g->zmin, zmax = g->zmax;
  vecclr(-2);
  vecfld(xv, yv, xp, yp, 3, 0);
  EXPECT_EQ(g->zmin, zmin);
  EXPECT_EQ(g->zmax, zmax);
  endgrf();
}

// Arrows between given points; on a logarithmic X axis a pair with a non-positive coordinate is
// left out with warning 27 while the others are drawn.
TEST_F(VectorFields, ArrowsBetweenPoints) {
  axes("LOG");
  const real xa[3] = {0.5f, -1, 1}, ya[3] = {1, 1, 2}, xb[3] = {5, 2, 2}, yb[3] = {1, 1, 2};
  field(xa, ya, xb, yb, 3, 0);
  std::vector<Seg> s;
  collect(&s);
  ASSERT_EQ(s.size(), 2u);
  // From 0.5 to 5 one decade, from 1 to 2 log10(2) of a decade.
  EXPECT_NEAR(s[0].length(), sx, 0.1);
  EXPECT_NEAR(s[1].length(), sx * std::log10(2.0), 0.1);
  EXPECT_NE(printed_.find("Warning 27"), std::string::npos) << printed_;
}

// vector: page coordinates, y through the page origin.
TEST_F(VectorFields, SingleArrowInPageCoordinates) {
  for (const bool bottom : {false, true}) {
    SCOPED_TRACE(bottom);
    if (bottom) pagorg("BOTTOM");
    setclr(77);
    vector(100, 200, 500, 200, 0);
    std::vector<Seg> s;
    const double height = g->nyres;
    collect(&s);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0].x1, 100, 0.1);
    EXPECT_NEAR(s[0].y1, bottom ? height - 200 : 200, 0.1);
    EXPECT_NEAR(s[0].x2, 500, 0.1);
    next_plot();
  }
}

TEST_F(VectorFields, RefusedCalls) {
  const real x[2] = {1, 2}, y[2] = {1, 1};
  struct Case {
    void (*call)(const real*, const real*);
    const char* warning;
  };
  const Case cases[] = {
      {[](const real* a, const real* b) { vecfld(a, b, a, b, 2, 10000); }, "Warning 2: Incorrect parameter in vecfld!\n"},
      {[](const real* a, const real* b) { vecfld(a, b, a, b, 0, 1201); }, "in vecfld!   ( 0)"},
      {[](const real* a, const real* b) { vecmat(a, b, 0, 1, a, b, 1201); }, "in vecmat!   ( 0)"},
      {[](const real* a, const real* b) { vecmat(a, b, 1, -2, a, b, 1201); }, "in vecmat!   ( -2)"},
      {[](const real* a, const real* b) { field(a, b, a, b, 0, 99999); }, "Warning 2: Incorrect parameter in field!\n"},
      {[](const real*, const real*) { vector(1, 1, 2, 2, -2); }, "Warning 2: Incorrect parameter in vector!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    axes();
    c.call(x, y);
    std::vector<Seg> s;
    collect(&s);
    EXPECT_TRUE(s.empty());
    EXPECT_NE(printed_.find(c.warning), std::string::npos) << printed_;
    next_plot();
  }
  // Inside a three-dimensional box: warning 35.
  axes();
  g->nlev = 3;
  g->igraf = 3;
  vecfld(x, y, x, y, 2, 1201);
  g->nlev = 2;
  g->igraf = 0;
  std::vector<Seg> s;
  collect(&s);
  EXPECT_TRUE(s.empty());
  EXPECT_NE(printed_.find("Warning 35: Confusion of graf3d and graf3 in vecfld!"), std::string::npos) << printed_;
}

}  // namespace
