// The facets the vertex primitives send to the polygon sink (a recorder in its place), read
// back as vertex numbers: every surface mode from a table, leftovers ignored, the strip's
// triangles all turned one way; culling by the visible side; and the vertex colours' mean.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "objects3d/solid_mesh.hpp"
#include "objects3d/unit_box.hpp"
#include "objects3d/vertex_primitives.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
using plk::test::Polygon;
using plk::test::Recorder;

// Box coordinates equal to user coordinates, no culling.
class VertexPrimitives : public plk::test::UnitBoxTest {
 protected:
  G_PLAKOR* open() { return open_box(); }
};

// Vertex i on a zigzag in the plane z = 0: (i / 10, 0 or 0.5); each facet as its vertex numbers.
std::vector<std::vector<int>> numbers(const std::vector<Polygon>& polys, const real* x, const real* y, int n) {
  std::vector<std::vector<int>> out;
  for (const Polygon& p : polys) {
    std::vector<int> ids;
    for (const auto& c : p.corners)
      for (int i = 0; i < n; ++i)
        if (std::fabs(c[0] - x[i]) < 1e-6 && std::fabs(c[1] - y[i]) < 1e-6) ids.push_back(i);
    out.push_back(ids);
  }
  return out;
}

TEST_F(VertexPrimitives, SurfaceModesReadTheListAsTheirTableSays) {
  struct Case {
    const char* what;
    int mode, n;
    std::vector<std::vector<int>> facets;
  };
  const Case cases[] = {
      {"TRIA of 7", plk::kTriangles, 7, {{0, 1, 2}, {3, 4, 5}}},
      {"TRIA of 2", plk::kTriangles, 2, {}},
      {"TSTR of 5", plk::kTriangleStrip, 5, {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}}},
      {"POLY of 5", plk::kFan, 5, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
      {"QUAD of 6", plk::kQuads, 6, {{0, 1, 2, 3}}},
      {"QUAD of 3", plk::kQuads, 3, {}},
      {"QSTR of 6", plk::kQuadStrip, 6, {{0, 1, 3, 2}, {2, 3, 5, 4}}},
      {"QSTR of 7", plk::kQuadStrip, 7, {{0, 1, 3, 2}, {2, 3, 5, 4}}},
  };
  real x[8], y[8], z[8] = {};
  for (int i = 0; i < 8; ++i) x[i] = real(i) / 10, y[i] = i % 2 ? 0.5 : 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    G_PLAKOR* g = open();
    std::vector<Polygon> polys;
    plk::vertex_surface(g, x, y, z, plk::VertexExtras{}, k.n, k.mode, 0, Recorder{&polys});
    EXPECT_EQ(numbers(polys, x, y, k.n), k.facets);
    // The strips' facets all turn the same way (their normals along one direction).
    double first = 0;
    for (const Polygon& p : polys) {
      const auto& a = p.corners;
      const double nz = (a[1][0] - a[0][0]) * (a[2][1] - a[1][1]) - (a[1][1] - a[0][1]) * (a[2][0] - a[1][0]);
      if (first == 0) first = nz;
      if (k.mode == plk::kTriangleStrip || k.mode == plk::kQuadStrip) {
        EXPECT_GT(nz * first, 0);
      }
    }
    ::plkfin();
  }
}

TEST_F(VertexPrimitives, CullingByTheVisibleSideAndColoursByTheirMean) {
  // A triangle running clockwise seen from the eye (above): skipped on the outer pass with CULL
  // ON, kept on the inner pass, and the other way round for FRON.
  const real x[3] = {0, 0, 0.5}, y[3] = {0, 0.5, 0}, z[3] = {0.2, 0.2, 0.2};
  struct Case {
    int cull, side;
    std::size_t kept;
  };
  const Case cases[] = {{1, 0, 0}, {1, 1, 1}, {2, 0, 1}, {2, 1, 0}, {0, 0, 1}, {0, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.cull) + " side " + std::to_string(k.side));
    G_PLAKOR* g = open();
    ::view3d(0, 0, 10, "ABS");
    ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
    g->ishcul = static_cast<decltype(g->ishcul)>(k.cull);
    std::vector<Polygon> polys;
    plk::vertex_surface(g, x, y, z, plk::VertexExtras{}, 3, plk::kTriangles, k.side, Recorder{&polys});
    EXPECT_EQ(polys.size(), k.kept);
    ::plkfin();
  }
  // Vertex colours off raster mode: one explicit colour, the mean of the three.
  G_PLAKOR* g = open();
  const int ic[3] = {::intrgb(1, 0, 0), ::intrgb(0, 1, 0), ::intrgb(0, 0, 1)};
  plk::VertexExtras e;
  e.colours = ic;
  std::vector<Polygon> polys;
  plk::vertex_surface(g, x, y, z, e, 3, plk::kTriangles, 0, Recorder{&polys});
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].colour, ::intrgb(real(1) / 3, real(1) / 3, real(1) / 3));
}

TEST_F(VertexPrimitives, PublicRoutinesDrawEveryModeQuietly) {
  real x[250], y[250], z[250], nx[250], ny[250], nz[250];
  int ic[250];
  for (int i = 0; i < 250; ++i) {
    const double a = 2 * 3.14159265358979 * i / 250;
    x[i] = real(0.8 * std::cos(a)), y[i] = real(0.8 * std::sin(a)), z[i] = real(i % 2 ? 0.1 : -0.1);
    nx[i] = real(std::cos(a)), ny[i] = real(std::sin(a)), nz[i] = 0;
    ic[i] = ::intrgb(real(i) / 250, 0, 1 - real(i) / 250);
  }
  const char* modes[] = {"TRIA", "TSTR", "POLY", "QUAD", "QSTR", "POIN", "LINE", "CURV", "PLIN"};
  plk::test::CaptureStdout out;
  open();
  for (const char* m : modes) {
    ::vtx3d(x, y, z, 250, m);
    ::vtxn3d(x, y, z, nx, ny, nz, 250, m);
    ::vtxc3d(x, y, z, ic, 250, m);
    ::vtx3d(x, y, z, 0, m);
  }
  ::plkfin();
  EXPECT_EQ(out.text().find("<<<< Warning"), std::string::npos) << out.text();
}

}  // namespace
