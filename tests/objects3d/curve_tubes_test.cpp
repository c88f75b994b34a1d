// The tube builder as the polygon sink receives it: the patches of a run with a recorder in the
// sink's place, merged into a mesh. Mitred joints share their corners (no cracks), every ring is
// closed around the tube and only the open ends (and the ends at a gap) are boundary; the patch
// counts, the radii along the tube, the passes under culling and the colours of the segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "objects3d/curve_tubes.hpp"
#include "objects3d/solid_mesh.hpp"
#include "objects3d/unit_box.hpp"

namespace {

using plk::real;
using plk::test::Mesh;
using plk::test::Point;
using plk::test::Polygon;
using plk::test::Recorder;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = sizeof(real) == 8 ? 1e-9 : 2e-5;

class TubeBuilder : public plk::test::UnitBoxTest {
 protected:
  G_PLAKOR* open() { return open_box(); }
};

struct Curve {
  std::vector<real> x, y, z, r;
  std::vector<int> ic;
};

std::vector<Polygon> tube(G_PLAKOR* g, const Curve& c, int inner = 0) {
  std::vector<Polygon> polys;
  const int n = static_cast<int>(c.x.size());
  const bool per_point = c.r.size() > 1;
  plk::tube_builder(g, c.x.data(), c.y.data(), c.z.data(), n, c.r.data(), per_point ? n : 1, c.ic.data(),
                    static_cast<int>(c.ic.size()), inner, Recorder{&polys});
  return polys;
}

TEST_F(TubeBuilder, PatchesAroundFollowTheRadiusOrTheMeshSetting) {
  G_PLAKOR* g = open();
  struct Case {
    double radius;
    int mesh, patches;
  } cases[] = {{0.04, 0, 8}, {0.1, 0, 20}, {0.5, 0, 40}, {0.9, 0, 40}, {0.001, 0, 8}, {0.04, 6, 6}, {0.5, 6, 6}};
  for (const Case& c : cases) {
    g->nmsh3d = c.mesh;
    const Curve line{{-0.5, 0.5}, {0, 0}, {0, 0}, {static_cast<real>(c.radius)}, {}};
    EXPECT_EQ(tube(g, line).size(), static_cast<std::size_t>(c.patches)) << c.radius << " " << c.mesh;
  }
}

// Bent curves in every direction (one with a repeated point, one along Z where the segment frame
// turns about the pole): the patches form one tube whose only boundary are the rings at the two
// ends, every edge inside run once each way; caps over the end rings close it.
TEST_F(TubeBuilder, MitredJointsShareTheirCornersAndTheTubeIsClosedBetweenItsEnds) {
  G_PLAKOR* g = open();
  const Curve curves[] = {
      {{-0.8, -0.2, 0.3, 0.5, 0.2}, {-0.5, 0.1, -0.2, 0.4, 0.7}, {0, 0.3, -0.1, 0.2, 0.6}, {0.05}, {}},
      {{-0.6, 0, 0, 0.6}, {0, 0, 0, 0.4}, {-0.6, 0, 0, 0.5}, {0.08}, {}},  // repeated point
      {{0, 0, 0.3, 0.3}, {0, 0, 0, 0.3}, {-0.7, 0.2, 0.5, 0.8}, {0.04}, {}},  // along Z first
      {{-0.6, 0, 0.6}, {0, 0, 0}, {0, 0, 0}, {0.1, 0.2, 0.1}, {}},  // two frusta, one ring at 0.2
  };
  for (const Curve& c : curves) {
    const std::vector<Polygon> polys = tube(g, c);
    const int k = plk::tube_patch_count(g, c.r.data(), static_cast<int>(c.r.size()));
    int segments = 0;
    for (std::size_t i = 1; i < c.x.size(); ++i)
      segments += std::hypot(c.x[i] - c.x[i - 1], c.y[i] - c.y[i - 1], c.z[i] - c.z[i - 1]) > 0;
    ASSERT_EQ(polys.size(), static_cast<std::size_t>(segments * k));
    const Mesh open_tube(polys, 1e-6);
    EXPECT_FALSE(open_tube.repeated());
    EXPECT_EQ(open_tube.boundary_edges(), 2 * k);

    // Caps over the first and the last ring (turned to face out of the tube) close the mesh.
    std::vector<Polygon> capped = polys;
    Polygon first{{}, 0}, last{{}, 0};
    for (int j = k - 1; j >= 0; --j) first.corners.push_back(polys[j].corners[0]);
    for (int j = 0; j < k; ++j) last.corners.push_back(polys[polys.size() - k + j].corners[3]);
    capped.push_back(first);
    capped.push_back(last);
    EXPECT_TRUE(Mesh(capped, 1e-6).closed());
  }
}

TEST_F(TubeBuilder, RadiiAlongTheTubeAndStraightRunsJoinOnTheirRings) {
  G_PLAKOR* g = open();
  // Two frusta of radii 0.1, 0.2, 0.1 along X meet in one ring of radius 0.2 at x = 0; three
  // collinear points of one radius join on the plain ring between them.
  const Curve frusta{{-0.6, 0, 0.6}, {0, 0, 0}, {0, 0, 0}, {0.1, 0.2, 0.1}, {}};
  const Curve straight{{-0.6, 0.1, 0.6}, {0, 0, 0}, {0, 0, 0}, {0.1}, {}};
  for (const Curve* c : {&frusta, &straight}) {
    const std::vector<Polygon> polys = tube(g, *c);
    for (const Polygon& p : polys)
      for (const Point& q : p.corners) {
        const double expected = c == &frusta ? 0.1 + 0.1 * (1 - std::fabs(q[0]) / 0.6) : 0.1;
        EXPECT_NEAR(std::hypot(q[1], q[2]), expected, kTol) << q[0];
      }
  }
}

TEST_F(TubeBuilder, AGapEndsTheTubeWithOpenRingsAndZeroLengthSegmentsAreLeftOut) {
  G_PLAKOR* g = open();
  ::gapcrv(0.5);  // a step of more than 0.5 in X is a gap
  const Curve c{{-0.9, -0.7, 0.1, 0.3, 0.3, 0.5}, {0, 0.1, 0.1, 0, 0, 0.2}, {0, 0, 0, 0.1, 0.1, 0}, {0.05}, {}};
  const std::vector<Polygon> polys = tube(g, c);
  const int k = 10;  // 200 x the radius
  ASSERT_EQ(polys.size(), static_cast<std::size_t>(3 * k));  // the gap and the repeated point left out
  const Mesh m(polys, 1e-6);
  EXPECT_FALSE(m.repeated());
  EXPECT_EQ(m.boundary_edges(), 4 * k);  // two pieces, each with two open ends
  for (const Polygon& p : polys)
    for (const Point& q : p.corners) EXPECT_FALSE(q[0] > -0.65 && q[0] < 0.05) << "inside the gap " << q[0];
}

// Radii or points that are no numbers leave their segments out, like a gap: no corner is NaN.
TEST_F(TubeBuilder, RadiiAndPointsThatAreNoNumbersBreakTheTube) {
  G_PLAKOR* g = open();
  const real nan = std::numeric_limits<real>::quiet_NaN(), inf = std::numeric_limits<real>::infinity();
  const Curve radius{{-0.8, -0.4, 0, 0.4, 0.8}, {0, 0.1, 0, 0.1, 0}, {0, 0, 0, 0, 0}, {0.04, 0.04, nan, 0.04, 0.04}, {}};
  const Curve point{{-0.8, -0.4, inf, 0.4, 0.8}, {0, 0.1, 0, 0.1, 0}, {0, 0, 0, 0, 0}, {0.04}, {}};
  for (const Curve* c : {&radius, &point}) {
    const std::vector<Polygon> polys = tube(g, *c);
    EXPECT_EQ(polys.size(), 2u * 8);  // the first and the last segment
    for (const Polygon& p : polys)
      for (const Point& q : p.corners) EXPECT_TRUE(std::isfinite(q[0] + q[1] + q[2]));
    EXPECT_EQ(Mesh(polys, 1e-6).boundary_edges(), 4 * 8);
  }
}

// With back-face culling the outer pass keeps the patches turned to the eye, the inner pass the
// others: between them every patch once.
TEST_F(TubeBuilder, CulledPassesShareThePatchesBetweenThem) {
  G_PLAKOR* g = open();
  g->ishcul = 1;
  const Curve c{{-0.6, 0, 0.4}, {0, 0.3, -0.2}, {0, 0.2, 0.5}, {0.1}, {}};
  const std::size_t outer = tube(g, c, 0).size(), inner = tube(g, c, 1).size();
  g->ishcul = 0;
  const std::size_t all = tube(g, c, 0).size();
  EXPECT_GT(outer, 0u);
  EXPECT_GT(inner, 0u);
  EXPECT_EQ(outer + inner, all);
}

TEST_F(TubeBuilder, SegmentsTakeTheirColoursAndMinusOneTheColourAtEntry) {
  G_PLAKOR* g = open();
  ::setclr(30);
  const Curve c{{-0.6, -0.2, 0.2, 0.6}, {0, 0, 0, 0}, {0, 0.1, 0, 0.1}, {0.04}, {50, -1, 90}};
  const std::vector<Polygon> polys = tube(g, c);
  ASSERT_EQ(polys.size(), 24u);
  const int expected[3] = {50, 30, 90};
  for (std::size_t i = 0; i < polys.size(); ++i) EXPECT_EQ(polys[i].colour, expected[i / 8]) << i;
  EXPECT_EQ(g->ncolr, 30);
  // Lit, the segment colours become the front material and come back afterwards.
  ::light("ON");
  const double diffuse = g->xrfldf[0];
  tube(g, c);
  EXPECT_EQ(g->xrfldf[0], diffuse);
}

}  // namespace
