// The 3-D symbols and the 3-D vectors, read back from a PLY export of what reached the polygon
// sink (user coordinates, colours, faces): each symbol's solid, size and sides, the cube's size
// rules, the symbol numbers of the curve routines; the cone heads' geometry under the vecopt
// settings, the automatic length factor, the grid order of vecmat3d, the colour by length and
// the object matrix applied once. The projected arrows through the GKSPAK trace: the shaft
// clipped at the box and the head only inside it. Then the messages.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "axes3d/coordinates.hpp"
#include "colour_axis/colour_scale.hpp"
#include "objects3d/symbols3d.hpp"
#include "objects3d/unit_box.hpp"
#include "support/gkspak_plot.hpp"
#include "support/plot_fixture.hpp"
#include "support/trace_segments.hpp"

namespace {

using plk::real;
using Point = std::array<double, 3>;

// An ASCII PLY file of the export: vertices with colours, faces as vertex lists.
struct Ply {
  std::vector<Point> points;
  std::vector<std::array<int, 3>> colours;
  std::vector<std::vector<int>> faces;
  bool read(const std::string& path) {
    std::ifstream in(path);
    std::string line, word;
    std::size_t nv = 0, nf = 0;
    while (std::getline(in, line) && line != "end_header") {
      std::istringstream s(line);
      s >> word;
      if (word != "element") continue;
      s >> word;
      (word == "vertex" ? nv : nf) = std::stoul(s.str().substr(s.str().rfind(' ') + 1));
    }
    if (!in) return false;
    for (std::size_t i = 0; i < nv; ++i) {
      Point p;
      std::array<int, 3> c;
      in >> p[0] >> p[1] >> p[2] >> c[0] >> c[1] >> c[2];
      points.push_back(p), colours.push_back(c);
    }
    for (std::size_t i = 0; i < nf; ++i) {
      int n;
      in >> n;
      std::vector<int> f(n);
      for (int& v : f) in >> v;
      faces.push_back(f);
    }
    return bool(in);
  }
  // The bounding box of the vertices.
  void bounds(Point* lo, Point* hi) const {
    *lo = {1e30, 1e30, 1e30}, *hi = {-1e30, -1e30, -1e30};
    for (const Point& p : points)
      for (int k = 0; k < 3; ++k) (*lo)[k] = std::min((*lo)[k], p[k]), (*hi)[k] = std::max((*hi)[k], p[k]);
  }
  bool has(const Point& q, double tol = 2e-6) const {
    for (const Point& p : points)
      if (std::fabs(p[0] - q[0]) < tol && std::fabs(p[1] - q[1]) < tol && std::fabs(p[2] - q[2]) < tol) return true;
    return false;
  }
};

class Objects3dExport : public plk::test::UnitBoxTest {
 protected:
  // The unit box, lighting off, the export started.
  G_PLAKOR* open() {
    G_PLAKOR* g = open_box();
    ::plyini("STAN");
    return g;
  }
  // Ends the export and the plot; the faces read back and what was printed.
  Ply close() {
    ::plyfin("out.ply", "objects");
    ::plkfin();
    Ply p;
    if (std::FILE* f = std::fopen("out.ply", "r")) {
      std::fclose(f);
      EXPECT_TRUE(p.read("out.ply"));
      std::remove("out.ply");
    }
    return p;
  }
};

TEST_F(Objects3dExport, EachSymbolIsItsSolidAtItsSize) {
  const double s = 0.4, phi = (1 + std::sqrt(5.0)) / 2;
  struct Case {
    int isym;
    int faces;
    double extent[3];  // of the bounding box
  };
  const Case cases[] = {
      {0, 6, {s, s, s}},
      {1, 4, {1.25 * s / std::sqrt(2.0), 1.25 * s / std::sqrt(2.0), 1.25 * s / std::sqrt(2.0)}},
      {2, 8, {std::sqrt(2.0) * s, std::sqrt(2.0) * s, std::sqrt(2.0) * s}},
      {3, 12, {(phi + 1) * 0.5 * s, (phi + 1) * 0.5 * s, (phi + 1) * 0.5 * s}},
      {4, 20, {phi * 0.8 * s, phi * 0.8 * s, phi * 0.8 * s}},
      // 10 around, 5 bands: the poles reach the full radius, the equator is a decagon's.
      {5, 50, {1.25 * s * std::cos(0.1 * 3.14159265), 1.25 * s * std::cos(0.1 * 3.14159265) * std::sin(0.4 * 3.14159265), 1.25 * s}},
  };
  const char* sides[] = {"AUTO", "TOP", "BOTH"};
  for (const char* side : sides) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "symbol " << c.isym << " " << side);
      plk::test::CaptureStdout out;
      open();
      ::survis(side);
      ::hsym3d(s);
      ::symb3d(c.isym, 0.1, -0.2, 0.3);
      const Ply p = close();
      EXPECT_EQ(out.text().find("<<<< Warning"), std::string::npos) << out.text();
      ASSERT_EQ(int(p.faces.size()), c.faces * (std::string(side) == "BOTH" ? 2 : 1));
      Point lo, hi;
      p.bounds(&lo, &hi);
      const double centre[3] = {0.1, -0.2, 0.3};
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(hi[k] - lo[k], c.extent[k], 2e-5) << k;
        if (c.isym != 5) {
          EXPECT_NEAR((hi[k] + lo[k]) / 2, centre[k], 2e-5) << k;
        }
      }
    }
  }
}

// The five polyhedral symbols in one export, read by meshio and VTK: closed solids.
TEST_F(Objects3dExport, SymbolsAreClosedForOtherReaders) {
  plk::test::CaptureStdout out;
  open();
  for (int k = 0; k < 5; ++k) ::symb3d(k, -0.75 + 0.3 * k, 0, 0);
  ::plyfin("symbols.ply", "symbols");
  ::plkfin();
  const Run read = run("/usr/bin/python3 " PLK_TEST_SOURCE "/render3d/ply_readers.py symbols.ply closed");
  ASSERT_EQ(read.status, 0) << read.output << "(Debian packages python3-meshio, python3-vtk9)";
  EXPECT_NE(read.output.find("faces 50"), std::string::npos) << read.output;
}

TEST_F(Objects3dExport, CubeSizeRulesAndCurveSymbolNumbers) {
  struct Case {
    const char* what;
    std::function<void(G_PLAKOR*)> call;
    int faces;
    double extent[3];
  };
  const Case cases[] = {
      {"box cells", [](G_PLAKOR*) { ::autres3d(11, 11, 11); ::symb3d(0, 0, 0, 0); }, 6, {0.2, 0.2, 0.2}},
      {"box cells, not for the sphere", [](G_PLAKOR*) { ::autres3d(11, 11, 11); ::symb3d(5, 0, 0, 0); }, 50,
       {0.1 * std::cos(0.1 * 3.14159265), 0.1 * std::cos(0.1 * 3.14159265) * std::sin(0.4 * 3.14159265), 0.1}},
      {"given edges", [](G_PLAKOR*) { ::setres3d(0.1, 0.2, 0.3); ::symb3d(0, 0, 0, 0); }, 6, {0.1, 0.2, 0.3}},
      {"symbol size again", [](G_PLAKOR*) { ::setres3d(0.1, 0.2, 0.3); ::hsym3d(0.3); ::symb3d(0, 0, 0, 0); }, 6,
       {0.3, 0.3, 0.3}},
      // The curve routines pass any symbol number: modulo 6, -1 and negative remainders nothing.
      {"number 7", [](G_PLAKOR* g) { plk::qqsym3d(g, 7, 0, 0, 0); }, 4,
       {0.1 / std::sqrt(2.0), 0.1 / std::sqrt(2.0), 0.1 / std::sqrt(2.0)}},
      {"number -1", [](G_PLAKOR* g) { plk::qqsym3d(g, -1, 0, 0, 0); }, 0, {}},
      {"number -7", [](G_PLAKOR* g) { plk::qqsym3d(g, -7, 0, 0, 0); }, 0, {}},
      {"number 6 refused", [](G_PLAKOR*) { ::symb3d(6, 0, 0, 0); }, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plk::test::CaptureStdout out;
    G_PLAKOR* g = open();
    c.call(g);
    const Ply p = close();
    ASSERT_EQ(int(p.faces.size()), c.faces);
    if (c.faces == 0) continue;
    Point lo, hi;
    p.bounds(&lo, &hi);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(hi[k] - lo[k], c.extent[k], 2e-5) << k;
  }
}

// Cone heads: 10 x 5 patches on each of the two sides (AUTO), the tip at the end point.
struct Cone {
  double base_x, radius;  // along +X from the origin
};

TEST_F(Objects3dExport, ConeHeadsFollowTheVectorSettings) {
  const double t20 = std::tan(20 * 3.14159265 / 180);
  struct Case {
    const char* what;
    std::function<void()> settings;
    int faces;
    Cone cone;
  };
  const Case cases[] = {
      {"defaults", [] {}, 100, {0.75, 0.25 * t20}},
      {"head as long as the vector", [] { ::vecopt(1, "LENG"); }, 100, {0, t20}},
      {"size factor 2", [] { ::vecopt(2, "SIZE"); }, 100, {0.5, 0.5 * t20}},
      {"angle 45", [] { ::vecopt(45, "ANGL"); }, 100, {0.75, 0.25}},
      {"no angle: shaft only", [] { ::vecopt(0, "ANGL"); }, 0, {}},
      {"no head length: shaft only", [] { ::vecopt(0, "LENG"); }, 0, {}},
      {"outer side only", [] { ::survis("TOP"); }, 50, {0.75, 0.25 * t20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plk::test::CaptureStdout out;
    open();
    c.settings();
    ::vectr3(0, 0, 0, 1, 0, 0, -2);
    const Ply p = close();
    EXPECT_EQ(out.text().find("<<<< Warning"), std::string::npos) << out.text();
    ASSERT_EQ(int(p.faces.size()), c.faces);
    if (c.faces == 0) continue;
    Point lo, hi;
    p.bounds(&lo, &hi);
    EXPECT_NEAR(hi[0], 1, 2e-6);
    EXPECT_NEAR(lo[0], c.cone.base_x, 2e-6);
    EXPECT_TRUE(p.has({1, 0, 0}));
    double radius = 0;
    for (const Point& q : p.points) {
      radius = std::max(radius, std::hypot(q[1], q[2]));
      // Radius shrinking linearly from the base to the tip.
      EXPECT_NEAR(std::hypot(q[1], q[2]), c.cone.radius * (1 - q[0]) / (1 - c.cone.base_x), 2e-6);
    }
    EXPECT_NEAR(radius, c.cone.radius, 2e-6);
  }
}

// A z-buffer ended while zbfmod is OFF leaves the window layer's depth array behind. The cone
// heads' hidden-surface bracket takes it over, as the surfaces' does, draws and ends it again.
TEST_F(Objects3dExport, ConeHeadsTakeOverADepthArrayLeftBehind) {
  int running = -1;
  Ply p;
  std::string printed;
  {
    plk::test::CaptureStdout out;
    G_PLAKOR* g = open();
    ::shdmod("SMOOTH", "SURFACE");
    ::zbfini();
    ::zbfmod("OFF");
    ::zbffin();
    ::zbfmod("ON");
    const real x1[1] = {0}, y1[1] = {0}, z1[1] = {0}, x2[1] = {1}, y2[1] = {0}, z2[1] = {0};
    ::field3d(x1, y1, z1, x2, y2, z2, 1, -2);
    running = g->izbfop;
    p = close();
    printed = out.text();
  }
  EXPECT_EQ(printed.find("<<<< Warning"), std::string::npos) << printed;
  EXPECT_EQ(running, 0) << "the bracket ends the z-buffer it started";
  EXPECT_EQ(int(p.faces.size()), 100);
}

// The tips of field vectors: vecf3d's automatic factor, vecmat3d's node order (Z fastest), the
// given factor, and the object matrix applied once.
TEST_F(Objects3dExport, FieldVectorsEndWhereTheFactorPutsThem) {
  struct Case {
    const char* what;
    std::function<void()> call;
    std::vector<Point> tips;
    std::size_t arrows;
  };
  const Case cases[] = {
      {"automatic: spacing 0.5 over length 2",
       [] {
         const real xv[2] = {0, 0}, yv[2] = {2, 1}, zv[2] = {0, 0}, xp[2] = {0, 0.5}, yp[2] = {0, 0}, zp[2] = {0, 0};
         ::vecf3d(xv, yv, zv, xp, yp, zp, 2, -2);
       },
       {{0, 0.5, 0}, {0.5, 0.25, 0}}, 2},
      {"automatic: a start outside the scaling counts for nothing",
       [] {
         const real xv[3] = {0, 0, 0}, yv[3] = {2, 1, 9}, zv[3] = {0, 0, 0}, xp[3] = {0, 0.5, 0.6};
         const real yp[3] = {0, 0, 0}, zp[3] = {0, 0, 1.5};
         ::vecf3d(xv, yv, zv, xp, yp, zp, 3, -2);
       },
       {{0, 0.5, 0}, {0.5, 0.25, 0}}, 3},
      {"one vector: factor 1",
       [] {
         const real v[1] = {0.5}, o[1] = {0};
         ::vecf3d(v, o, o, o, o, o, 1, -2);
       },
       {{0.5, 0, 0}}, 1},
      {"grid nodes, Z fastest",
       [] {
         const real xp[2] = {-0.5, 0.5}, yp[1] = {0}, zp[2] = {-0.5, 0.5};
         const real xv[4] = {0, 0, 0, 0}, yv[4] = {0.1f, 0.2f, 0.3f, 0.4f}, zv[4] = {0, 0, 0, 0};
         ::vecopt(1, "SCAL");
         ::vecmat3d(xv, yv, zv, 2, 1, 2, xp, yp, zp, -2);
       },
       {{-0.5, 0.1, -0.5}, {-0.5, 0.2, 0.5}, {0.5, 0.3, -0.5}, {0.5, 0.4, 0.5}}, 4},
      {"grid: spacing 0.25 in Z over length 1",
       [] {
         const real xp[1] = {0}, yp[2] = {-0.5, 0.5}, zp[3] = {0, 0.25, 0.75};
         const real xv[6] = {1, 0, 0, 0, 0, 0.5f}, yv[6] = {}, zv[6] = {};
         ::vecmat3d(xv, yv, zv, 1, 2, 3, xp, yp, zp, -2);
       },
       {{0.25, -0.5, 0}, {0.125, 0.5, 0.75}}, 2},
      {"shifted once by the object matrix",
       [] {
         ::tr3shf(0.2, 0, 0);
         ::vectr3(0, 0, 0, 0.5, 0, 0, -2);
       },
       {{0.7, 0, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plk::test::CaptureStdout out;
    open();
    c.call();
    const Ply p = close();
    EXPECT_EQ(out.text().find("<<<< Warning"), std::string::npos) << out.text();
    for (const Point& t : c.tips) EXPECT_TRUE(p.has(t)) << t[0] << " " << t[1] << " " << t[2];
    EXPECT_EQ(p.faces.size(), 100 * c.arrows);
  }
}

// Colour by length: lengths 1 and 3 at the two ends of the colour range, unless zscale gave one.
TEST_F(Objects3dExport, ColoursByLength) {
  const real xv[2] = {0, 0}, yv[2] = {0, 0}, zv[2] = {1, 3}, xp[2] = {-0.5, 0.5}, yp[2] = {0, 0}, zp[2] = {0, 0};
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given ? "zscale 0..6" : "the lengths' range");
    plk::test::CaptureStdout out;
    G_PLAKOR* g = open();
    if (given) ::zscale(0, 6);
    ::vecopt(0.1, "SCAL");
    ::vecclr(-2);
    const int colour = g->ncolr;
    ::vecf3d(xv, yv, zv, xp, yp, zp, 2, -2);
    EXPECT_EQ(g->ncolr, colour);
    EXPECT_DOUBLE_EQ(g->zmin, given ? 0 : 1);
    EXPECT_DOUBLE_EQ(g->zmax, given ? 6 : 3);
    const int low = plk::jqqclr(g, 1), high = plk::jqqclr(g, 3);
    if (given)
      EXPECT_TRUE(low != g->nca && high != g->nce);
    else
      EXPECT_TRUE(low == g->nca && high == g->nce);
    const Ply p = close();
    ASSERT_EQ(p.faces.size(), 200u);
    // The first cone's vertices come first; the two cones in two colours.
    std::set<std::array<int, 3>> seen(p.colours.begin(), p.colours.end());
    EXPECT_EQ(seen.size(), 2u);
  }
}

TEST_F(Objects3dExport, MessagesOfTheVectorRoutines) {
  const real v[2] = {0.5, 0.5}, o[2] = {0, 0}, neg[2] = {-1, 1};
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {"form below -2", [&] { ::vectr3(0, 0, 0, 1, 0, 0, -3); }, "Warning 2: Incorrect parameter in vectr3"},
      {"form above 9999", [&] { ::vecf3d(v, o, o, o, o, o, 2, 10000); }, "Warning 2: Incorrect parameter in vecf3d"},
      {"no vectors", [&] { ::vecf3d(v, o, o, o, o, o, 0, -2); }, "Warning 2: Incorrect parameter in vecf3d"},
      {"no grid nodes in Y", [&] { ::vecmat3d(v, v, v, 1, 0, 1, o, o, o, -2); },
       "Warning 2: Incorrect parameter in vecmat3d"},
      {"log axis at -1", [&] {
         ::plkfin();
         ::metafl("VIRT"), ::setfil("none"), ::plkini();
         ::axsscl("LOG", "X");
         ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
         ::vecf3d(v, v, v, neg, o, o, 2, -1);
       },
       "Warning 27"},
      {"smooth cone heads on a metafile", [&] {
         ::plkfin();
         ::metafl("GKSPAK"), ::setfil("smooth.met"), ::plkini();
         ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
         ::shdmod("SMOOTH", "SURFACE");
         ::vecf3d(v, o, o, o, o, o, 2, -2);
       },
       "Warning 40: File format and output device are incompatible in vecf3d"},
      {"smooth cone heads through a z-buffer of their own", [&] {
         ::shdmod("SMOOTH", "SURFACE");
         ::vecf3d(v, o, o, o, o, o, 2, -2);
       },
       ""},
      // Missing values, huge vectors and start points a hair apart draw what they can, quietly.
      {"hostile values", [&] {
         const real nan = std::nan(""), big = 1e30f, tiny = 1e-30f;
         const real xv[4] = {nan, big, 1, 0.5f}, yv[4] = {0, 0, nan, 0}, zv[4] = {0, -big, 0, 0};
         const real xp[4] = {0, nan, tiny, 2 * tiny}, yp[4] = {0, 0, 0, 0}, zp[4] = {0, 0, 0, 0};
         ::vecf3d(xv, yv, zv, xp, yp, zp, 4, -2), ::vecf3d(xv, yv, zv, xp, yp, zp, 4, -1);
         ::vecmat3d(xv, yv, zv, 2, 2, 1, xp, yp, zp, -2), ::vectr3(nan, 0, 0, 1, 0, 0, -2);
         ::vectr3(0, 0, 0, big, big, 0, 1201), ::tube3d(0, 0, 0, nan, 0, 0, 0.1f, 8, 2);
         ::pike3d(0, 0, 0, 1e20f, 0, 0, 0.1f, 8, 2), ::symb3d(5, nan, 0, 0);
       },
       ""},
      {"projected and solid forms", [&] {
         ::vecf3d(v, o, o, o, o, o, 2, -1), ::vecf3d(v, o, o, o, o, o, 2, 1201), ::vectr3(0, 0, 0, 1, 0, 0, 0);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plk::test::CaptureStdout out;
    G_PLAKOR* g = open();
    const int colour = g->ncolr, pattern = g->nshd, clip = g->iclp3d;
    c.call();
    g = plk::qqgglb();
    EXPECT_EQ(g->ncolr, colour);
    EXPECT_EQ(g->nshd, pattern);
    EXPECT_EQ(g->iclp3d, clip);
    // A depth sort started for the cone heads is drawn and ended by the same call.
    EXPECT_EQ(g->idbfop, 0);
    EXPECT_EQ(g->izbfop, 0);
    close();
    const std::string text = out.text();
    if (*c.message)
      EXPECT_NE(text.find(c.message), std::string::npos) << text;
    else
      EXPECT_EQ(text.find("<<<< Warning"), std::string::npos) << text;
  }
  // Inside the colour axis system, and the thickness of 3-D curves.
  plk::test::CaptureStdout out;
  ::metafl("VIRT"), ::setfil("none"), ::plkini();
  ::graf3(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
  ::vecf3d(v, o, o, o, o, o, 2, -2);
  G_PLAKOR* g = plk::qqgglb();
  ::thkc3d(0);
  EXPECT_DOUBLE_EQ(g->xthk3d, real(0.04));
  ::thkc3d(0.1f);
  EXPECT_DOUBLE_EQ(g->xthk3d, real(0.1f));
  ::plkfin();
  const std::string text = out.text();
  EXPECT_NE(text.find("Warning 35: Confusion of graf3d and graf3 in vecf3d"), std::string::npos) << text;
  EXPECT_NE(text.find("Warning 2: Incorrect parameter in thkc3d"), std::string::npos) << text;
}

// Projected arrows in the trace: the shaft clipped where it leaves the box, the head only when
// its end point lies inside.
class ProjectedArrows : public plk::test::GkspakPlotTest {};

TEST_F(ProjectedArrows, ShaftClippedHeadOnlyInside) {
  struct Case {
    const char* what;
    double a[3], b[3];
    const char* clip;
    int segments;  // shaft 1, open head 2
    bool shaft_from_start;
  };
  const Case cases[] = {
      {"inside", {-0.5, 0, 0}, {0.5, 0, 0}, "WORL", 3, true},
      {"from outside in", {-1.5, 0, 0}, {0.5, 0, 0}, "WORL", 3, false},
      {"from inside out", {-0.5, 0, 0}, {1.5, 0, 0}, "WORL", 1, true},
      {"from outside in, unclipped", {-1.5, 0, 0}, {0.5, 0, 0}, "NONE", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
    ::clip3d(c.clip);
    ::setclr(77);
    ::vectr3(c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2], -1);
    double sx, sy;
    plk::box_to_plot(g, c.a[0], c.a[1], c.a[2], &sx, &sy);
    std::vector<plk::test::TraceEvent> pen;
    bool on = false;
    for (const auto& e : end_plot()) {
      if (e.kind == plk::test::TraceEvent::kColour && e.colour == 77) on = true;
      if (on && (e.kind == plk::test::TraceEvent::kMove || e.kind == plk::test::TraceEvent::kDraw)) pen.push_back(e);
    }
    const std::vector<plk::test::Seg> s = plk::test::segments(pen);
    ASSERT_EQ(int(s.size()), c.segments);
    const bool from_start = std::hypot(s[0].x1 - sx, s[0].y1 - sy) < 1;
    EXPECT_EQ(from_start, c.shaft_from_start);
    TearDown();
    SetUp();
  }
}

}  // namespace
