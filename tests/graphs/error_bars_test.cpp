// Error bars read back through the GKSPAK trace (vertical and horizontal bars with their caps, a
// bar of no length, a lower end at or below zero on a logarithmic axis, a missing value), and the
// histogram's distinct values and counts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "graphs/graph_trace.hpp"

namespace {

using plk::real;
using plk::test::Seg;
using plk::test::TraceEvent;
using plk::test::drawn;
using plk::test::segments;

class ErrorBars : public plk::test::GraphTest {
 protected:
  static int ip(double v) { return static_cast<int>(v + 0.5); }
};

// The bar through each point from the value minus e1 to the value plus e2, with caps of a third
// of the symbol size on each side; vertical by default, horizontal under bartyp HORI; with both
// errors 0 a bar of no length and two caps on one line.
TEST_F(ErrorBars, BarsAndCaps) {
  struct Case {
    const char* type;
    real e1, e2;
  };
  const Case cases[] = {{"VERT", 1, 2}, {"HORI", 1, 2}, {"VERT", 0, 0}, {"3DHO", 0.5f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.e1) + " " + std::to_string(c.e2));
    axes();
    bartyp(c.type);
    hsymbl(20);
    marker(-1);
    mark();
    real x[] = {5}, y[] = {5}, e1[] = {c.e1}, e2[] = {c.e2};
    errbar(x, y, e1, e2, 1);
    const std::vector<Seg> segs = segments(pen(graph_events()));
    const int ix = ip(page_x(5, 5)), iy = ip(page_y(5, 5)), cap = 6;
    if (c.type[0] == 'V') {
      const int y1 = ip(page_y(5, 5 - c.e1)), y2 = ip(page_y(5, 5 + c.e2));
      EXPECT_TRUE(drawn(segs, ix, y1, ix, y2));
      EXPECT_TRUE(drawn(segs, ix - cap, y1, ix + cap, y1));
      EXPECT_TRUE(drawn(segs, ix - cap, y2, ix + cap, y2));
    } else {
      const int x1 = ip(page_x(5 - c.e1, 5)), x2 = ip(page_x(5 + c.e2, 5));
      EXPECT_TRUE(drawn(segs, x1, iy, x2, iy));
      EXPECT_TRUE(drawn(segs, x1, iy - cap, x1, iy + cap));
      EXPECT_TRUE(drawn(segs, x2, iy - cap, x2, iy + cap));
    }
    TearDown();
    SetUp();
  }
}

// On a logarithmic axis a lower end at or below zero has no place: the bar reaches the axis's
// lower limit and gets no cap there (the upper end keeps its cap), and every drawn point is a
// point of the page; a point with a missing value draws nothing.
TEST_F(ErrorBars, LowerEndBelowZeroOnLogAxis) {
  axes("LIN", "LOG");  // 0.1 .. 100
  hsymbl(20);
  marker(-1);
  mark();
  const real nan = std::numeric_limits<real>::quiet_NaN();
  real x[] = {3, 5, 7}, y[] = {1, 1, nan}, e1[] = {1, 2, 1}, e2[] = {9, 9, 1};
  errbar(x, y, e1, e2, 3);
  const std::vector<TraceEvent> ev = pen(graph_events());
  for (const TraceEvent& e : ev) {
    ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y));
    EXPECT_GE(e.y, 490) << "inside the axis system";
    EXPECT_LE(e.y, 1501);
  }
  const std::vector<Seg> segs = segments(ev);
  const int bottom = ip(page_y(5, 0.1f)), top = ip(page_y(5, 10));
  for (real px : {3.0f, 5.0f}) {
    const int ix = ip(page_x(px, 1));
    EXPECT_TRUE(drawn(segs, ix, bottom, ix, top)) << px;
    EXPECT_FALSE(drawn(segs, ix - 6, bottom, ix + 6, bottom)) << "no cap at the axis limit " << px;
    EXPECT_TRUE(drawn(segs, ix - 6, top, ix + 6, top)) << px;
  }
  for (const Seg& s : segs) EXPECT_GT(std::fabs(s.x1 - page_x(7, 1)), 30) << "nothing at the missing point";
}

// The distinct values in ascending order with their counts; the rest of the work array keeps
// the sorted values; no values is refused and leaves the outputs alone.
TEST(Histogram, DistinctValuesAndCounts) {
  struct Case {
    std::vector<real> x;
    std::vector<real> xh, yh;  // the first nh values
    std::vector<real> rest;
  };
  const std::vector<Case> cases = {
      {{3, 1, 3, 2, 3}, {1, 2, 3}, {1, 1, 3}, {3, 3}},
      {{7}, {7}, {1}, {}},
      {{-2, 5, -2, -2, 0.5f, 5}, {-2, 0.5f, 5}, {3, 1, 2}, {0.5f, 5, 5}},
      {{4, 4, 4}, {4}, {3}, {4, 4}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.x.size());
    std::vector<real> xh(n, -99), yh(n, -99);
    int nh = -1;
    histog(c.x.data(), n, xh.data(), yh.data(), &nh);
    ASSERT_EQ(nh, static_cast<int>(c.xh.size()));
    for (int i = 0; i < nh; ++i) {
      EXPECT_EQ(xh[i], c.xh[i]) << i;
      EXPECT_EQ(yh[i], c.yh[i]) << i;
    }
    for (std::size_t i = 0; i < c.rest.size(); ++i) EXPECT_EQ(xh[nh + i], c.rest[i]) << i;
  }
  real x[1] = {1}, xh[1] = {-99}, yh[1] = {-99};
  int nh = -1;
  std::string printed;
  {
    plk::test::CaptureStdout quiet;
    histog(x, 0, xh, yh, &nh);
    printed = quiet.text();
  }
  EXPECT_EQ(nh, -1);
  EXPECT_EQ(xh[0], -99);
  EXPECT_NE(printed.find("Incorrect parameter"), std::string::npos) << printed;
}

}  // namespace
