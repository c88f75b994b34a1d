// The map polygon clipper and window tests: polclp at each edge (vertex order, crossings,
// overflow), the window test of a polygon, and the window clipping of elliptic maps with its
// densified edges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "generated/bodies/map_outlines.hpp"
#include "maps/polygon_clip.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

namespace {

using plk::real;

std::string polygon(const real* x, const real* y, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s(%g %g)", i ? " " : "", static_cast<double>(x[i]), static_cast<double>(y[i]));
    s += buf;
  }
  return s;
}

TEST(PolygonClip, PolclpKeepsOneSideOfAnEdge) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "polclp");
  const real sx[] = {0, 4, 4, 0}, sy[] = {0, 0, 4, 4};  // a square
  struct Case {
    const char* edge;
    real value;
    const char* expected;
  };
  const Case cases[] = {
      {"TOP", 2, "(0 2) (0 0) (4 0) (4 2)"},  // a crossing first: the last vertex lies outside
      {"BOTT", 2, "(0 2) (4 2) (4 4) (0 4)"},
      {"LEFT", 1, "(1 0) (4 0) (4 4) (1 4)"},
      {"RIGHT", 3, "(0 0) (3 0) (3 4) (0 4)"},
      {"TOP", 10, "(0 0) (4 0) (4 4) (0 4)"},  // wholly inside: the vertices in their order
      {"TOP", -1, ""},                          // wholly outside
  };
  for (const Case& c : cases) {
    real ox[8], oy[8];
    const int n = plk::call::polclp(g, sx, sy, 4, ox, oy, 8, c.value, c.edge);
    EXPECT_EQ(polygon(ox, oy, n), c.expected) << c.edge << " " << c.value;
  }
}

TEST(PolygonClip, PolclpRefusesBadCallsAndTooSmallOutput) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "polclp");
  const real sx[] = {0, 4, 4, 0}, sy[] = {0, 0, 4, 4};
  real ox[8], oy[8];
  struct Case {
    int n, nmax;
    const char* edge;
    const char* message;
  };
  const Case cases[] = {
      {4, 3, "LEFT", "Warning 112: Too many points in polclp!"},  // the cut square keeps four points
      {0, 8, "LEFT", "Warning 2: Incorrect parameter in polclp!"},
      {4, 0, "LEFT", "Warning 2: Incorrect parameter in polclp!"},
      {4, 8, "MIDDLE", "Warning 2: Incorrect parameter in polclp!"},
  };
  for (const Case& c : cases) {
    plk::test::CaptureStdout out;
    const int n = plk::call::polclp(g, sx, sy, c.n, ox, oy, c.nmax, 1, c.edge);
    EXPECT_EQ(n, 0) << c.message;
    EXPECT_NE(out.text().find(c.message), std::string::npos) << out.text();
  }
}

TEST(PolygonClip, WindowTestOfAPolygon) {
  struct Case {
    std::vector<real> x, y;
    int expected;
  };
  const Case cases[] = {
      {{}, {}, 0},
      {{1, 2, 3}, {1, 2, 1}, 0},
      {{-5, -4, -6}, {1, 2, 3}, 1},   // all left
      {{1, 2, 3}, {11, 12, 13}, 1},   // all above
      {{-5, 5, 5}, {5, 5, 6}, -1},    // across the left side
      {{-5, 15, 5}, {-5, 5, 15}, -1}, // beyond two sides, no single one
  };
  for (const Case& c : cases)
    EXPECT_EQ(plk::qqchkmap(c.x.data(), c.y.data(), static_cast<int>(c.x.size()), 0, 10, 0, 10), c.expected);
}

TEST(PolygonClip, EllipticWindowClippingDensifiesTheEdges) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "qqclpmap");
  g->xa = -10, g->xe = 10, g->ya = -10, g->ye = 10;
  real x[400] = {-20, 5, 5}, y[400] = {0, -5, 5}, wx[400], wy[400];
  int n = 3;
  ASSERT_EQ(plk::qqclpmap(g, x, y, wx, wy, &n, 400), 0);
  for (int i = 0; i < n; ++i) {
    EXPECT_GE(x[i], -10);
    EXPECT_LE(x[i], 10);
  }
  // The longest edge, along x = -10 from y = -2 to 2 (4 degrees), gets 20 steps; no step
  // between neighbours is longer than 2 degrees.
  for (int i = 1; i < n; ++i) EXPECT_LE(std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]), 2.0 + 1e-4);
  EXPECT_GT(n, 20);

  // A polygon left of the window leaves nothing.
  real ax[8] = {-20, -15, -20}, ay[8] = {0, 0, 1}, bx[8], by[8];
  int m = 3;
  EXPECT_EQ(plk::qqclpmap(g, ax, ay, bx, by, &m, 8), 1);

  // Output beyond the buffer: message 114, the points that fit are kept.
  plk::test::CaptureStdout out;
  g->xa = -10;
  real cx[8] = {-20, 5, 5}, cy[8] = {0, -5, 5}, dx[8], dy[8];
  int k = 3;
  EXPECT_EQ(plk::qqclpmap(g, cx, cy, dx, dy, &k, 8), 0);
  EXPECT_EQ(k, 8);
  EXPECT_NE(out.text().find("Overflow of map coordinates"), std::string::npos);
}

}  // namespace
