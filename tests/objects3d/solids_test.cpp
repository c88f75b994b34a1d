// The shaded solids as the polygon sink receives them: each worker runs with a recorder in the
// sink's place, and the facets are checked as a mesh (closed where the body is closed, every
// edge run once each way, the rims of open bodies their only boundary), with area and volume
// against the formulas, exactly for polyhedra and converging for round bodies; the turn of
// rot3d and the cuboid's clamping; the checks and messages of the public routines.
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
#include "objects3d/solid_mesh.hpp"
#include "objects3d/solid_workers.hpp"
#include "objects3d/unit_box.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
using plk::test::Mesh;
using plk::test::Polygon;
using plk::test::Recorder;

constexpr double kPi = 3.14159265358979323846;
// Corners pass through the library's real type: single precision in one of the two builds.
constexpr double kRel = sizeof(real) == 8 ? 1e-9 : 2e-5;

// A 3-D system whose box coordinates are its user coordinates, all facets kept, lighting off.
class SolidMesh : public plk::test::UnitBoxTest {
 protected:
  G_PLAKOR* open() { return open_box(); }
};

// A worker's facets for one pass.
using Draw = std::function<void(G_PLAKOR*, Recorder)>;

std::vector<Polygon> facets(G_PLAKOR* g, const Draw& draw) {
  std::vector<Polygon> polys;
  draw(g, Recorder{&polys});
  return polys;
}

TEST_F(SolidMesh, PolyhedraAreClosedWithTheirExactAreaAndVolume) {
  const double a = 0.6, s5 = std::sqrt(5.0), s3 = std::sqrt(3.0);
  struct Case {
    const char* what;
    Draw draw;
    int faces, corners;  // facets and corners per facet
    double area, volume;
  };
  const plk::test::Point c = {0.1, -0.2, 0.05};
  const Case cases[] = {
      {"tetrahedron", [&](G_PLAKOR* g, Recorder r) { plk::platonic_worker(g, c[0], c[1], c[2], a, 1, 0, r); }, 4, 3,
       s3 * a * a, a * a * a / (6 * std::sqrt(2.0))},
      {"octahedron", [&](G_PLAKOR* g, Recorder r) { plk::platonic_worker(g, c[0], c[1], c[2], a, 2, 0, r); }, 8, 3,
       2 * s3 * a * a, std::sqrt(2.0) / 3 * a * a * a},
      {"dodecahedron", [&](G_PLAKOR* g, Recorder r) { plk::platonic_worker(g, c[0], c[1], c[2], a, 3, 0, r); }, 12, 5,
       3 * std::sqrt(25 + 10 * s5) * a * a, (15 + 7 * s5) / 4 * a * a * a},
      {"icosahedron", [&](G_PLAKOR* g, Recorder r) { plk::platonic_worker(g, c[0], c[1], c[2], a, 4, 0, r); }, 20, 3,
       5 * s3 * a * a, 5 * (3 + s5) / 12 * a * a * a},
      {"cube", [&](G_PLAKOR* g, Recorder r) { plk::cuboid_worker(g, c[0], c[1], c[2], a, a, a, 0, r); }, 6, 4,
       6 * a * a, a * a * a},
      {"cuboid", [&](G_PLAKOR* g, Recorder r) { plk::cuboid_worker(g, c[0], c[1], c[2], 0.3, 0.5, 0.7, 0, r); }, 6, 4,
       2 * (0.15 + 0.21 + 0.35), 0.105},
  };
  const real turns[][3] = {{0, 0, 0}, {30, 40, 50}, {-90, 0, 0.0005}};
  for (const auto& turn : turns) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.what) + " turned " + std::to_string(turn[0]) + " " + std::to_string(turn[1]));
      G_PLAKOR* g = open();
      ::rot3d(turn[0], turn[1], turn[2]);
      const std::vector<Polygon> polys = facets(g, k.draw);
      ASSERT_EQ(int(polys.size()), k.faces);
      for (const Polygon& p : polys) {
        ASSERT_EQ(int(p.corners.size()), k.corners);
        // A regular solid's edges are all of the same length.
        for (int e = 0; e < k.corners && k.faces != 6; ++e)
          EXPECT_NEAR(Mesh::norm(Mesh::sub(p.corners[e], p.corners[(e + 1) % k.corners])), a, 1e-5);
      }
      const Mesh m(polys);
      EXPECT_TRUE(m.closed()) << m.boundary_edges() << " boundary edges";
      EXPECT_NEAR(m.area(), k.area, k.area * kRel * 10);
      EXPECT_NEAR(m.volume(), k.volume, k.volume * kRel * 10);  // positive: every face turned outward
      EXPECT_NEAR(m.volume({0.5, 0.4, -0.3}), k.volume, k.volume * kRel * 10);
      ::plkfin();
    }
  }
}

// Relative errors of area and volume at rising resolutions shrink like the square of the step.
void expect_converging(const std::vector<double>& errors, double last) {
  for (std::size_t k = 1; k < errors.size(); ++k)
    EXPECT_LT(std::fabs(errors[k]), std::fabs(errors[k - 1]) / 3) << "step " << k;
  EXPECT_LT(std::fabs(errors.back()), last);
}

TEST_F(SolidMesh, RoundClosedSolidsApproachTheirFormulas) {
  struct Case {
    const char* what;
    std::function<void(G_PLAKOR*, int, Recorder)> draw;  // at resolution n
    double area, volume;
  };
  const double r = 0.7, ring = 0.6, tube = 0.25;
  const Case cases[] = {
      {"sphere", [&](G_PLAKOR* g, int n, Recorder out) { plk::sphere_worker(g, 0.1, 0.2, -0.1, r, 2 * n, n, 0, out); },
       4 * kPi * r * r, 4 * kPi * r * r * r / 3},
      // A closed ring of circular cross-section: 2 pi R by 2 pi s, volume 2 pi^2 R s^2.
      {"torus",
       [&](G_PLAKOR* g, int n, Recorder out) {
         plk::torus_worker(g, -0.1, 0, 0.1, ring - tube, ring + tube, 2 * tube, 0.5, 0.5 + 2 * kPi, 2 * n + 1, n + 1,
                           0, out);
       },
       4 * kPi * kPi * ring * tube, 2 * kPi * kPi * ring * tube * tube},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<double> area_err, volume_err;
    for (int n = 8; n <= 64; n *= 2) {
      G_PLAKOR* g = open();
      ::rot3d(20, -35, 10);
      const Mesh m(facets(g, [&](G_PLAKOR* gg, Recorder out) { k.draw(gg, n, out); }));
      EXPECT_TRUE(m.closed()) << "n " << n << ": " << m.boundary_edges() << " boundary edges";
      area_err.push_back(m.area() / k.area - 1);
      volume_err.push_back(m.volume() / k.volume - 1);
      ::plkfin();
    }
    expect_converging(area_err, 3e-3);
    expect_converging(volume_err, 3e-3);
  }
}

TEST_F(SolidMesh, OpenSolidsAreBoundedByTheirRims) {
  // Open bodies: every inner edge run once each way, the rims (counted in edges) the only
  // boundary. The volume is that of the cones from the base centre over the facets (the base
  // adds nothing there); the closing top, where there is one, is left to the formula.
  const double r = 0.5, h = 0.8, n = 12, sn = std::sin(kPi / n), cn = std::cos(kPi / n);
  const double base = n / 2 * r * r * std::sin(2 * kPi / n);  // the n-gon of radius r
  struct Case {
    const char* what;
    Draw draw;
    int rim_edges;
    double area, volume;  // volume < 0: not checked
  };
  const Case cases[] = {
      {"pointed cone", [&](G_PLAKOR* g, Recorder o) { plk::cone_worker(g, 0, 0, 0, r, h, h, 12, 3, 0, o); }, 12,
       n * r * sn * std::sqrt(h * h + r * r * cn * cn), base * h / 3},
      {"cone of half height", [&](G_PLAKOR* g, Recorder o) { plk::cone_worker(g, 0, 0, 0, r, h / 2, h, 12, 4, 0, o); },
       24, n * r * sn * std::sqrt(h * h + r * r * cn * cn) * 0.75, base * h / 3 * (1 - 0.125) - base / 4 * h / 2 / 3},
      {"cylinder", [&](G_PLAKOR* g, Recorder o) { plk::cylinder_worker(g, 0, 0, 0, r, h, 12, 5, 0, o); }, 24,
       n * 2 * r * sn * h, base * h * 2 / 3},
      {"annulus", [&](G_PLAKOR* g, Recorder o) { plk::disk_worker(g, 0, 0, 0, 0.2, r, 12, 3, 0, o); }, 24,
       n / 2 * std::sin(2 * kPi / n) * (r * r - 0.04), -1},
      {"full disk", [&](G_PLAKOR* g, Recorder o) { plk::disk_worker(g, 0, 0, 0, 0, r, 12, 3, 0, o); }, 12, base, -1},
      {"square pyramid", [&](G_PLAKOR* g, Recorder o) { plk::pyramid_worker(g, 0, 0, 0, r, h, h, 4, 0, o); }, 4,
       2 * r * std::sqrt(h * h + r * r / 4), r * r * h / 3},
      {"square frustum", [&](G_PLAKOR* g, Recorder o) { plk::pyramid_worker(g, 0, 0, 0, r, h / 2, h, 4, 0, o); }, 8,
       2 * r * std::sqrt(h * h + r * r / 4) * 0.75, r * r * h / 3 * 0.875 - r * r / 4 * h / 2 / 3},
      {"triangular pyramid", [&](G_PLAKOR* g, Recorder o) { plk::pyramid_worker(g, 0, 0, 0, r, h, h, 3, 0, o); }, 3,
       1.5 * r * std::sqrt(h * h + r * r / 12), std::sqrt(3.0) / 4 * r * r * h / 3},
      {"triangular frustum", [&](G_PLAKOR* g, Recorder o) { plk::pyramid_worker(g, 0, 0, 0, r, h / 2, h, 3, 0, o); },
       6, 1.5 * r * std::sqrt(h * h + r * r / 12) * 0.75,
       std::sqrt(3.0) / 4 * r * r * h / 3 * 0.875 - std::sqrt(3.0) / 16 * r * r * h / 2 / 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    G_PLAKOR* g = open();
    const Mesh m(facets(g, k.draw));
    EXPECT_FALSE(m.repeated());
    EXPECT_EQ(m.boundary_edges(), k.rim_edges);
    EXPECT_NEAR(m.area(), k.area, k.area * kRel * 10);
    if (k.volume >= 0) {
      EXPECT_NEAR(m.volume(), k.volume, k.volume * kRel * 10);
    }
    // Every corner of the base lies in the plane of the reference point, none below it.
    double lowest = 1;
    for (const auto& p : m.points) lowest = std::min(lowest, p[2]);
    EXPECT_NEAR(lowest, 0, 1e-6);
    ::plkfin();
  }
}

TEST_F(SolidMesh, DisksFaceDownOnTheOuterPassAndRoundBodiesConverge) {
  G_PLAKOR* g = open();
  for (int flag = 0; flag < 2; ++flag) {
    const Mesh m(facets(g, [&](G_PLAKOR* gg, Recorder o) { plk::disk_worker(gg, 0, 0, 0.3, 0.1, 0.5, 16, 2, flag, o); }));
    for (const auto& t : m.triangles) EXPECT_LT(m.normal(t)[2], 0) << "the disk's facets run clockwise from above";
  }
  ::plkfin();
  // The lateral areas of cone and cylinder and the cylinder's enclosed volume approach pi's formulas.
  const double r = 0.4, h = 0.9;
  std::vector<double> cone, cylinder, volume;
  for (int n = 8; n <= 128; n *= 2) {
    g = open();
    const Mesh c(facets(g, [&](G_PLAKOR* gg, Recorder o) { plk::cone_worker(gg, 0, 0, -0.5, r, h, h, n, 2, 0, o); }));
    const Mesh y(facets(g, [&](G_PLAKOR* gg, Recorder o) { plk::cylinder_worker(gg, 0, 0, -0.5, r, h, n, 2, 0, o); }));
    cone.push_back(c.area() / (kPi * r * std::sqrt(r * r + h * h)) - 1);
    cylinder.push_back(y.area() / (2 * kPi * r * h) - 1);
    volume.push_back(y.volume({0, 0, -0.5}) / (kPi * r * r * h * 2 / 3) - 1);
    ::plkfin();
  }
  expect_converging(cone, 1e-3);
  expect_converging(cylinder, 1e-3);
  expect_converging(volume, 1e-3);
}

TEST_F(SolidMesh, TurnsAndTheCuboidClampedIntoTheBox) {
  // rot3d turns a cone about the middle of its drawn height, in the order X, Y, Z.
  struct Case {
    const char* what;
    real turn[3];
    plk::test::Point apex;  // of a cone of height 0.8 from (0, 0, 0)
    unsigned char axes[3];
  };
  const Case cases[] = {
      {"none", {0, 0, 0}, {0, 0, 0.8}, {0, 0, 0}},
      {"90 about X", {90, 0, 0}, {0, -0.4, 0.4}, {1, 0, 0}},
      {"90 about Y", {0, 90, 0}, {0.4, 0, 0.4}, {0, 1, 0}},
      {"X then Z", {90, 0, 90}, {0.4, 0, 0.4}, {1, 0, 1}},
      {"a thousandth of a degree is none", {0.0005, 0, 180}, {0, 0, 0.8}, {0, 0, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    G_PLAKOR* g = open();
    ::rot3d(k.turn[0], k.turn[1], k.turn[2]);
    for (int a = 0; a < 3; ++a) EXPECT_EQ(g->irot3d[a], k.axes[a]);
    const std::vector<Polygon> polys =
        facets(g, [&](G_PLAKOR* gg, Recorder o) { plk::cone_worker(gg, 0, 0, 0, 0.3, 0.8, 0.8, 8, 1, 0, o); });
    ASSERT_EQ(polys.size(), 8u);
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(polys[0].corners[2][a], k.apex[a], 1e-6) << "axis " << a;
    ::plkfin();
  }
  // A cuboid sticking out of the box is cut at its walls, unless turned.
  for (const bool turned : {false, true}) {
    G_PLAKOR* g = open();
    if (turned) ::rot3d(0, 0, 30);
    const Mesh m(
        facets(g, [&](G_PLAKOR* gg, Recorder o) { plk::cuboid_worker(gg, 0.8, 0, 0, 0.6, 0.4, 0.4, 0, o); }));
    double most = -2;
    for (const auto& p : m.points) most = std::max(most, p[0]);
    if (turned)
      EXPECT_GT(most, 1.05);
    else
      EXPECT_NEAR(most, 1.0, 1e-6);
    EXPECT_TRUE(m.closed());
    if (!turned) {
      EXPECT_NEAR(m.volume(), 0.5 * 0.4 * 0.4, 1e-6);
    }
    ::plkfin();
  }
  // A new plot starts unturned.
  G_PLAKOR* g = open();
  EXPECT_EQ(g->irot3d[0] + g->irot3d[1] + g->irot3d[2], 0);
}

TEST_F(SolidMesh, CullingKeepsTheFacetsTurnedToTheEye) {
  // The eye is above and in front: on the outer pass the kept facets face it, on the inner pass
  // (vertex order reversed) the kept ones are the far inside.
  G_PLAKOR* g = open();
  for (int flag = 0; flag < 2; ++flag) {
    g->ishcul = 1;
    const std::vector<Polygon> kept =
        facets(g, [&](G_PLAKOR* gg, Recorder o) { plk::sphere_worker(gg, 0, 0, 0, 0.5, 20, 10, flag, o); });
    g->ishcul = 0;
    const std::vector<Polygon> all =
        facets(g, [&](G_PLAKOR* gg, Recorder o) { plk::sphere_worker(gg, 0, 0, 0, 0.5, 20, 10, flag, o); });
    EXPECT_EQ(all.size(), 200u);
    EXPECT_GT(kept.size(), 60u);
    EXPECT_LT(kept.size(), 140u);
    // Near the outline the facet normal and the radial direction at its middle differ a little.
    const real* eye = g->xvuabs;
    for (const Polygon& p : kept) {
      plk::test::Point mid{};
      for (const auto& q : p.corners)
        for (int a = 0; a < 3; ++a) mid[a] += q[a] / 4;
      const double toward = mid[0] * (eye[0] - mid[0]) + mid[1] * (eye[1] - mid[1]) + mid[2] * (eye[2] - mid[2]);
      if (flag == 0)
        EXPECT_GT(toward, -0.02) << "an outer facet kept that turns away";
      else
        EXPECT_LT(toward, 0.02) << "an inner facet kept on the near side";
    }
  }
}

TEST_F(SolidMesh, ChecksAndMessagesOfThePublicRoutines) {
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;  // empty: none
  };
  const Case cases[] = {
      {"sphere without slices", [] { ::sphe3d(0, 0, 0, 0.5, 0, 5); }, "Warning 2: Incorrect parameter in sphe3d"},
      {"sphere of radius 0", [] { ::sphe3d(0, 0, 0, 0, 10, 5); }, ""},
      {"cone without stacks", [] { ::cone3d(0, 0, 0, 0.5, 1, 1, 8, 0); }, "Warning 2: Incorrect parameter in cone3d"},
      {"flat cone", [] { ::cone3d(0, 0, 0, 0.5, 0, 1, 8, 2); }, ""},
      {"cylinder without slices", [] { ::cyli3d(0, 0, 0, 0.5, 1, -1, 2); }, "Warning 2: Incorrect parameter in cyli3d"},
      {"annulus inside out", [] { ::disk3d(0, 0, 0, 0.6, 0.5, 8, 2); }, "Warning 2: Incorrect parameter in disk3d"},
      {"disk of equal radii", [] { ::disk3d(0, 0, 0, 0.5, 0.5, 8, 2); }, ""},
      {"pentagonal pyramid", [] { ::pyra3d(0, 0, 0, 0.5, 1, 1, 5); }, "Warning 2: Incorrect parameter in pyra3d"},
      {"pyramid without height", [] { ::pyra3d(0, 0, 0, 0.5, 0, 0, 4); }, ""},
      {"flat cuboid", [] { ::quad3d(0, 0, 0, 0.5, 0, 0.5); }, ""},
      {"no such regular solid", [] { ::plat3d(0, 0, 0, 0.5, "SPHE"); }, "Warning 2: Incorrect parameter in plat3d"},
      {"tiny solid, any keyword", [] { ::plat3d(0, 0, 0, 0, "SPHE"); }, ""},
      {"keyword by four letters", [] { ::plat3d(0, 0, 0, 0.5, "tetrahedron"); }, ""},
      {"torus inside out", [] { ::torus3d(0, 0, 0, 0.5, 0.4, 0.2, 0, 360, 10, 10); },
       "Warning 2: Incorrect parameter in torus3d"},
      {"torus of one point", [] { ::torus3d(0, 0, 0, 0.2, 0.4, 0.2, 0, 360, 1, 10); },
       "Warning 2: Incorrect parameter in torus3d"},
      {"torus of no angle", [] { ::torus3d(0, 0, 0, 0.2, 0.4, 0.2, 90, 90, 10, 10); },
       "Warning 8: Start angle greater/equal end angle in torus3d"},
      {"thin torus sector", [] { ::torus3d(0, 0, 0, 0.2, 0.4, 0.2, 90, 90.5, 2, 10); }, ""},
      {"no such vertex mode", [] { const real x[3] = {0, 1, 0}; ::vtx3d(x, x, x, 3, "STRIP"); },
       "Warning 2: Incorrect parameter in vtx3d"},
      {"smooth sphere without z-buffer",
       [] { ::shdmod("SMOOTH", "SURFACE"); ::sphe3d(0, 0, 0, 0.5, 8, 4); },
       "Warning 115: No initialization of z-buffer in sphe3d"},
      {"smooth torus without z-buffer",
       [] { ::shdmod("SMOOTH", "SURFACE"); ::torus3d(0, 0, 0, 0.2, 0.4, 0.2, 0, 360, 8, 8); }, ""},
      // Sizes that are not numbers draw nothing, like sizes too small to see.
      {"sizes not numbers", [] {
         const real nan = std::nan(""), inf = HUGE_VAL;
         ::sphe3d(0, 0, 0, nan, 8, 4), ::sphe3d(0, 0, 0, inf, 8, 4), ::cone3d(0, 0, 0, 0.5, 1, nan, 8, 2);
         ::disk3d(0, 0, 0, nan, 0.5, 8, 2), ::pyra3d(0, 0, 0, 0.5, 1, nan, 4), ::quad3d(0, 0, 0, 0.5, inf, 0.5);
         ::cyli3d(0, 0, 0, 0.5, inf, 8, 2), ::plat3d(0, 0, 0, nan, "ICOS");
       }, ""},
      {"torus from no angle", [] { ::torus3d(0, 0, 0, 0.2, 0.4, 0.2, -HUGE_VAL, 90, 8, 8); },
       "Warning 2: Incorrect parameter in torus3d"},
      {"all of them", [] {
         ::sphe3d(0, 0, 0, 0.5, 10, 5), ::cone3d(0, 0, 0, 0.5, 1, 0.5, 8, 2), ::cyli3d(0, 0, 0, 0.5, 1, 8, 2);
         ::disk3d(0, 0, 0, 0, 0.5, 8, 2), ::pyra3d(0, 0, 0, 0.5, 1, 1, 3), ::quad3d(0, 0, 0, 3, 0.5, 0.5);
         ::plat3d(0, 0, 0, 0.5, "DODE"), ::torus3d(0, 0, 0, 0, 0.4, 0.2, 0, 180, 8, 8);
       }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plk::test::CaptureStdout out;
    G_PLAKOR* g = open();
    const int colour = g->ncolr, pattern = g->nshd, clip = g->iclp3d, mesh = g->icmesh;
    c.call();
    // The solids change their drawing state for the call only.
    EXPECT_EQ(g->ncolr, colour);
    EXPECT_EQ(g->icmesh, mesh);
    EXPECT_EQ(g->iclp3d, clip);
    if (g->ishsur == 0) {
      EXPECT_EQ(g->nshd, pattern);
    }
    ::plkfin();
    plk::test::expect_message_or_none(out.text(), c.message);
  }
  // Outside a 3-D axis system: the level gate; in a 2-D one: the entry check.
  plk::test::CaptureStdout out;
  ::metafl("VIRT");
  ::setfil("none");
  ::plkini();
  ::sphe3d(0, 0, 0, 0.5, 10, 5);
  ::graf(0, 1, 0, 1, 0, 1, 0, 1);
  ::rot3d(10, 0, 0);
  ::plkfin();
  const std::string text = out.text();
  EXPECT_NE(text.find("Warning 3: Incorrect level in sphe3d"), std::string::npos) << text;
}

}  // namespace
