// Tubes and pikes as the polygon sink receives them (a recorder in the sink's place): every
// corner on the radius profile about the axis, at its step along it, patches turned outward,
// the two rims the only boundary, the polygonal area exact; a square prism, a pike of triangles
// and its tip at the second point; the turn about the middle. Then the checks and messages of the
// public routines, and the sides drawn by survis counted in a PLY export.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "objects3d/solid_mesh.hpp"
#include "objects3d/tubes.hpp"
#include "objects3d/unit_box.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
using plk::test::Mesh;
using plk::test::Point;
using plk::test::Polygon;
using plk::test::Recorder;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = sizeof(real) == 8 ? 1e-9 : 2e-5;

class TubeMesh : public plk::test::UnitBoxTest {
 protected:
  G_PLAKOR* open() { return open_box(); }
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Position of p along the axis a -> b (0 at a, len at b) and its distance from the axis.
void axial(const Point& a, const Point& b, const Point& p, double* along, double* off) {
  const Point d = Mesh::sub(b, a), q = Mesh::sub(p, a);
  const double len = Mesh::norm(d);
  *along = dot(q, d) / len;
  const Point foot = {a[0] + d[0] * *along / len, a[1] + d[1] * *along / len, a[2] + d[2] * *along / len};
  *off = Mesh::norm(Mesh::sub(p, foot));
}

TEST_F(TubeMesh, CornersLieOnTheProfileAndPatchesTurnOutward) {
  struct Case {
    const char* what;
    Point a, b;
    double r;
    int m, k, pointed;
    int corners;  // distinct corners of the mesh
  };
  const Case cases[] = {
      {"square prism", {-0.3, 0.1, -0.2}, {0.4, -0.2, 0.5}, 0.2, 4, 1, 0, 8},
      {"pike of triangles", {0.1, 0.2, -0.5}, {0.1, 0.2, 0.5}, 0.3, 7, 1, 1, 8},
      {"the same pike swapped", {0.1, 0.2, 0.5}, {0.1, 0.2, -0.5}, 0.3, 7, 1, 1, 8},
      {"tube along -X", {0.6, 0, 0}, {-0.6, 0, 0}, 0.25, 24, 3, 0, 96},
      {"slanted pike", {-0.5, -0.4, -0.3}, {0.3, 0.5, 0.2}, 0.2, 16, 5, 1, 81},
      {"tube straight down", {0, 0, 0.5}, {0, 0, -0.5}, 0.1, 12, 2, 0, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    G_PLAKOR* g = open();
    const double len = Mesh::norm(Mesh::sub(c.b, c.a));
    std::vector<Polygon> polys;
    plk::tube_worker(g, c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2], c.r, len, c.m, c.k, 0, c.pointed,
                     Recorder{&polys});
    ASSERT_EQ(int(polys.size()), c.m * c.k);
    for (const Polygon& p : polys) {
      ASSERT_EQ(p.corners.size(), 4u);
      Point centre = {0, 0, 0};
      for (const Point& q : p.corners) {
        double along, off;
        axial(c.a, c.b, q, &along, &off);
        // On a step along the axis, at the profile's radius there.
        const double step = along / (len / c.k);
        EXPECT_NEAR(step, std::round(step), 1e-6);
        EXPECT_GE(along, -kTol);
        EXPECT_LE(along, len + kTol);
        EXPECT_NEAR(off, c.pointed ? c.r * (1 - along / len) : c.r, kTol * 10);
        for (int i = 0; i < 3; ++i) centre[i] += q[i] / 4;
      }
      // The first three corners turn counter-clockwise seen from outside.
      const Point u = Mesh::sub(p.corners[1], p.corners[0]), v = Mesh::sub(p.corners[2], p.corners[1]);
      const Point n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
      double along, off;
      axial(c.a, c.b, centre, &along, &off);
      const Point d = Mesh::sub(c.b, c.a);
      const Point foot = {c.a[0] + d[0] * along / len, c.a[1] + d[1] * along / len, c.a[2] + d[2] * along / len};
      EXPECT_GT(dot(n, Mesh::sub(centre, foot)), 0);
    }
    const Mesh mesh(polys, 1e-7);
    EXPECT_EQ(int(mesh.points.size()), c.corners);
    EXPECT_FALSE(mesh.repeated());
    // Open at both ends: the rims of m edges (a pike only its base rim).
    EXPECT_EQ(mesh.boundary_edges(), c.pointed ? c.m : 2 * c.m);
    // The polygonal area: m trapezoids (triangles at a tip) per ring.
    const double chord = 2 * std::sin(kPi / c.m), apothem = std::cos(kPi / c.m);
    const double slant = c.pointed ? std::hypot(len, c.r * apothem) : len;
    const double area = c.pointed ? c.m * chord * c.r * slant / 2 : c.m * chord * c.r * len;
    EXPECT_NEAR(mesh.area(), area, area * 1e-5);
    if (c.pointed) {
      // The tip is the second point; the base rim lies at the first.
      int at_tip = 0;
      for (const Polygon& p : polys)
        if (Mesh::norm(Mesh::sub(p.corners[3], c.b)) < 1e-6) ++at_tip;
      EXPECT_EQ(at_tip, c.m);
      if (c.k == 1) {
        for (const Polygon& p : polys) EXPECT_LT(Mesh::norm(Mesh::sub(p.corners[2], p.corners[3])), 1e-6);
      }
    }
    ::plkfin();
  }
}

// The inner pass sends the same patches (the side only turns culling and normals); rot3d turns
// the tube about its middle.
TEST_F(TubeMesh, InnerPassAndTurnAboutTheMiddle) {
  G_PLAKOR* g = open();
  const Point a = {0.2, -0.1, -0.4}, b = {0.2, -0.1, 0.4};
  std::vector<Polygon> outer, inner, turned;
  plk::tube_worker(g, a[0], a[1], a[2], b[0], b[1], b[2], 0.2, 0.8, 8, 2, 0, 0, Recorder{&outer});
  plk::tube_worker(g, a[0], a[1], a[2], b[0], b[1], b[2], 0.2, 0.8, 8, 2, 1, 0, Recorder{&inner});
  ::rot3d(90, 0, 0);
  plk::tube_worker(g, a[0], a[1], a[2], b[0], b[1], b[2], 0.2, 0.8, 8, 2, 0, 0, Recorder{&turned});
  ASSERT_EQ(outer.size(), inner.size());
  ASSERT_EQ(outer.size(), turned.size());
  for (std::size_t i = 0; i < outer.size(); ++i)
    for (int q = 0; q < 4; ++q) {
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(outer[i].corners[q][k], inner[i].corners[q][k], kTol);
      // A quarter turn about X through the middle (0.2, -0.1, 0): (y, z) -> (-z, y).
      const Point& o = outer[i].corners[q];
      const Point& t = turned[i].corners[q];
      EXPECT_NEAR(t[0], o[0], kTol);
      EXPECT_NEAR(t[1] + 0.1, -o[2], kTol * 10);
      EXPECT_NEAR(t[2], o[1] + 0.1, kTol * 10);
    }
}

TEST_F(TubeMesh, ChecksMessagesAndSidesOfThePublicRoutines) {
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;  // empty: none
    int faces;
  };
  const Case cases[] = {
      {"tube of 4 by 1, both sides on AUTO", [] { ::tube3d(-0.5, 0, 0, 0.5, 0, 0, 0.2, 4, 1); }, "", 8},
      {"tube of 6 by 2, outer side on TOP", [] { ::survis("TOP"); ::tube3d(-0.5, 0, 0, 0.5, 0, 0, 0.2, 6, 2); }, "", 12},
      {"pike of 5 by 3, inner side on BOTT", [] { ::survis("BOTT"); ::pike3d(0, 0, -1, 0, 0, 1, 0.3, 5, 3); }, "",
       15},
      {"pike on BOTH", [] { ::survis("BOTH"); ::pike3d(0, 0, -1, 0, 0, 1, 0.3, 5, 3); }, "", 30},
      {"no patches around", [] { ::tube3d(-0.5, 0, 0, 0.5, 0, 0, 0.2, 0, 1); },
       "Warning 2: Incorrect parameter in tube3d", 0},
      {"no patches along", [] { ::pike3d(-0.5, 0, 0, 0.5, 0, 0, 0.2, 3, -1); },
       "Warning 2: Incorrect parameter in pike3d", 0},
      {"radius 0", [] { ::tube3d(-0.5, 0, 0, 0.5, 0, 0, 0, 8, 1); }, "", 0},
      {"radius not a number", [] { ::pike3d(-0.5, 0, 0, 0.5, 0, 0, std::nan(""), 8, 1); }, "", 0},
      {"length 0", [] { ::tube3d(0.5, 0, 0, 0.5, 0, 0, 0.2, 8, 1); }, "", 0},
      {"smooth without z-buffer", [] { ::shdmod("SMOOTH", "SURFACE"); ::tube3d(-0.5, 0, 0, 0.5, 0, 0, 0.2, 8, 1); },
       "Warning 115: No initialization of z-buffer in tube3d", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plk::test::CaptureStdout out;
    G_PLAKOR* g = open();
    const int colour = g->ncolr, pattern = g->nshd, mesh = g->icmesh;
    ::plyini("STAN");
    c.call();
    EXPECT_EQ(g->ncolr, colour);
    EXPECT_EQ(g->icmesh, mesh);
    EXPECT_EQ(g->nshd, pattern);
    ::plyfin("tubes.ply", "tubes");
    ::plkfin();
    const std::string text = out.text();
    if (*c.message)
      EXPECT_NE(text.find(c.message), std::string::npos) << text;
    else
      EXPECT_EQ(text.find("<<<< Warning"), std::string::npos) << text;
    const std::string file = slurp("tubes.ply");
    const auto at = file.find("element face ");
    const int faces = at == std::string::npos ? 0 : std::stoi(file.substr(at + 13));
    EXPECT_EQ(faces, c.faces);
    std::remove("tubes.ply");
  }
  // Outside level 3.
  plk::test::CaptureStdout out;
  ::tube3d(0, 0, 0, 1, 1, 1, 0.1, 4, 1);
  EXPECT_NE(out.text().find("Warning 3: Incorrect level in tube3d"), std::string::npos) << out.text();
}

}  // namespace
