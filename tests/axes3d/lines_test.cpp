// Three-dimensional lines read back from the GKSPAK trace: strt3d and conn3d in the clipping
// modes WORL, EYE and NONE, with the object matrix, polyl3 with gaps, box3d (not moved by the
// object matrix) and the faces and lines of grid3d.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "axes/axis_plot.hpp"
#include "axes3d/lines.hpp"
#include "graphs/graph_trace.hpp"
#include "support/trace_segments.hpp"

namespace {

using plk::real;
using plk::test::drawn;
using plk::test::Seg;
using plk::test::TraceEvent;

class Lines3d : public plk::test::AxisPlot {
 protected:
  void SetUp() override {
    AxisPlot::SetUp();
    ::axspos(400, 1800);
    ::axslen(1600, 1400);
  }
  void open() {
    ::nograf();
    ::graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
    ::setclr(77);
  }
  // The pen events after the colour 77 that open() sets.
  std::vector<TraceEvent> pen() {
    std::vector<TraceEvent> out;
    bool on = false;
    for (const TraceEvent& e : end_plot()) {
      if (e.kind == TraceEvent::kColour) on = e.colour == 77;
      if (on && (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw)) out.push_back(e);
    }
    return out;
  }
  struct P {
    double x, y;
  };
  static P at(real x, real y, real z) {
    real px, py;
    ::abs3pt(x, y, z, &px, &py);
    return {px, py};
  }
  static void expect_at(const TraceEvent& e, TraceEvent::Kind kind, P p, const char* what) {
    EXPECT_EQ(e.kind, kind) << what;
    EXPECT_NEAR(e.x, p.x, 0.6) << what;
    EXPECT_NEAR(e.y, p.y, 0.6) << what;
  }
};

TEST_F(Lines3d, BoxClippingCutsAtTheFaces) {
  open();
  const P a = at(-1, 0, 0), b = at(0, 0, 0), c = at(1, 0, 0);
  ::strt3d(-3, 0, 0);
  ::conn3d(0, 0, 0);
  ::conn3d(3, 0, 0);
  ::strt3d(2, 2, 0);  // wholly outside: nothing
  ::conn3d(3, 3, 0);
  ::conn3d(3, -3, 3);
  const auto ev = pen();
  ASSERT_EQ(ev.size(), 3u) << plk::test::describe(ev);
  expect_at(ev[0], TraceEvent::kMove, a, "the face point starts the path");
  expect_at(ev[1], TraceEvent::kDraw, b, "centre");
  expect_at(ev[2], TraceEvent::kDraw, c, "the other face");
}

TEST_F(Lines3d, NoClippingDrawsOutsideTheBox) {
  ::clip3d("NONE");
  open();
  const P a = at(-3, 0, 0), b = at(3, 0.5f, 0.5f);
  ::strt3d(-3, 0, 0);
  ::conn3d(3, 0.5f, 0.5f);
  const auto ev = pen();
  ASSERT_EQ(ev.size(), 2u) << plk::test::describe(ev);
  expect_at(ev[0], TraceEvent::kMove, a, "start");
  expect_at(ev[1], TraceEvent::kDraw, b, "end");
}

// In the mode EYE a line through the eye is drawn only in front of the front plane, a distance 1
// from the default eye (4, -5, 4) along the line of sight to the box centre.
TEST_F(Lines3d, ViewVolumeClippingKeepsThePartInFront) {
  ::clip3d("EYE");
  open();
  const double e[3] = {4, -5, 4}, len = std::sqrt(57.0);
  const double n[3] = {-e[0] / len, -e[1] / len, -e[2] / len}, side = 0.1 / std::hypot(n[0], n[1]);
  // From the box centre to a point half a unit behind the eye and a little aside.
  const double a[3] = {0, 0, 0};
  const double b[3] = {e[0] - 0.5 * n[0] + side * n[1], e[1] - 0.5 * n[1] - side * n[0], e[2] - 0.5 * n[2]};
  auto depth = [&](const double* p) { return n[0] * (p[0] - e[0]) + n[1] * (p[1] - e[1]) + n[2] * (p[2] - e[2]); };
  const double t = (depth(a) - 1) / (depth(a) - depth(b));
  ASSERT_GT(t, 0);
  ASSERT_LT(t, 1);
  const P front = at(static_cast<real>(a[0] + t * (b[0] - a[0])), static_cast<real>(a[1] + t * (b[1] - a[1])),
                     static_cast<real>(a[2] + t * (b[2] - a[2])));
  const P start = at(static_cast<real>(a[0]), static_cast<real>(a[1]), static_cast<real>(a[2]));
  ::strt3d(static_cast<real>(a[0]), static_cast<real>(a[1]), static_cast<real>(a[2]));
  ::conn3d(static_cast<real>(b[0]), static_cast<real>(b[1]), static_cast<real>(b[2]));
  ::conn3d(-0.5f, 0.5f, 0);  // back from behind the eye: starts again at the front plane
  const auto ev = pen();
  ASSERT_GE(ev.size(), 2u) << plk::test::describe(ev);
  expect_at(ev[0], TraceEvent::kMove, start, "start");
  expect_at(ev[1], TraceEvent::kDraw, front, "the front plane");
  ASSERT_EQ(ev.size(), 4u) << plk::test::describe(ev);
  EXPECT_EQ(ev[2].kind, TraceEvent::kMove);
  expect_at(ev[3], TraceEvent::kDraw, at(-0.5f, 0.5f, 0), "end");
}

TEST_F(Lines3d, ObjectMatrixMovesLinesButNotTheBox) {
  open();
  ::tr3shf(5, 0, 0);  // half the box to the right
  ::strt3d(-0.5f, 0, 0);
  ::conn3d(0, 0.5f, 0);
  ::tr3rot(0, 0, 90);
  ::box3d();
  const auto segs = plk::test::segments(pen());
  const P a = at(0.5f, 0, 0), b = at(1, 0.5f, 0);
  EXPECT_TRUE(drawn(segs, a.x, a.y, b.x, b.y, 0.6));
  // The twelve edges of the unmoved box.
  int edges = 0;
  for (int m = 0; m < 8; ++m)
    for (int bit = 0; bit < 3; ++bit) {
      const int k = m | (1 << bit);
      if (k == m) continue;
      auto corner = [](int c) { return at(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1); };
      const P p = corner(m), q = corner(k);
      EXPECT_TRUE(drawn(segs, p.x, p.y, q.x, q.y, 0.6)) << m << " " << k;
      ++edges;
    }
  EXPECT_EQ(edges, 12);
  EXPECT_EQ(segs.size(), 13u);
  EXPECT_EQ(g->ibtrf3, 1);
}

TEST_F(Lines3d, PolylineBreaksAtGaps) {
  open();
  ::gapcrv(1.5f);
  const real x[] = {0, 1, 3, 4}, y[] = {5, 5, 5, 5}, z[] = {5, 5, 5, 5};
  ::setclr(77);
  plk::polyl3(g, x, y, z, 4);
  const auto ev = pen();
  ASSERT_EQ(ev.size(), 4u) << plk::test::describe(ev);
  EXPECT_EQ(ev[0].kind, TraceEvent::kMove);
  EXPECT_EQ(ev[1].kind, TraceEvent::kDraw);
  EXPECT_EQ(ev[2].kind, TraceEvent::kMove);
  EXPECT_EQ(ev[3].kind, TraceEvent::kDraw);
  expect_at(ev[2], TraceEvent::kMove, at(-0.4f, 0, 0), "the second piece starts at x = 3");
}

// grid3d: the bottom face, then the back faces the eye's quadrant chooses, each with lines at
// every label step of its two axes.
TEST_F(Lines3d, GridPlanesBehindTheData) {
  open();
  ::grid3d(1, 1, "ALL");
  const auto segs = plk::test::segments(pen());
  // The X labels 0, 2, .., 10 are box X -1, -0.6, .., 1.
  for (int k = 0; k <= 5; ++k) {
    const real b = -1 + 0.4f * k;
    const P p = at(b, -1, -1), q = at(b, 1, -1);  // bottom, across Y
    EXPECT_TRUE(drawn(segs, p.x, p.y, q.x, q.y, 1)) << "bottom " << k;
    const P r = at(-1, b, -1), s = at(-1, b, 1);  // the face x = -1, upright at each Y label
    EXPECT_TRUE(drawn(segs, r.x, r.y, s.x, s.y, 1)) << "x face " << k;
    const P u = at(b, 1, -1), v = at(b, 1, 1);  // the face y = +1, upright at each X label
    EXPECT_TRUE(drawn(segs, u.x, u.y, v.x, v.y, 1)) << "y face " << k;
  }
  // Nothing on the front faces.
  const P f = at(0.2f, -1, -1), h = at(0.2f, -1, 1);
  EXPECT_FALSE(drawn(segs, f.x, f.y, h.x, h.y, 1));
}

TEST_F(Lines3d, GridOptionsAndEyesOnTheAxes) {
  ::view3d(0, -6, 3, "ABS");  // eye X 0: no back faces
  open();
  ::grid3d(-1, 2, "SIDES");  // "ALL", and no lines across X
  const auto segs = plk::test::segments(pen());
  EXPECT_NE(printed_.find("Warning 2: Incorrect parameter in grid3d!   (SIDES)"), std::string::npos) << printed_;
  EXPECT_NE(printed_.find("Warning 2: Incorrect parameter in grid3d!   ( -1)"), std::string::npos) << printed_;
  // The bottom alone, with lines across Y at every half label step: 0, 1, .., 10.
  EXPECT_EQ(segs.size(), 11u);
  for (int k = 0; k <= 10; ++k) {
    const real b = -1 + 0.2f * k;
    const P p = at(-1, b, -1), q = at(1, b, -1);
    EXPECT_TRUE(drawn(segs, p.x, p.y, q.x, q.y, 1)) << k;
  }
}

}  // namespace
