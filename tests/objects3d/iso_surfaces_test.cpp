// Iso-surfaces: the triangles of single cubes, the corner gradients, isopts on whole fields (a
// closed sphere, the cut at the box, counts and cut-short lists, facing, missing values), the
// messages, and suriso's lit picture on a PNG page read by PIL.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "objects3d/iso_surfaces.hpp"
#include "objects3d/solid_mesh.hpp"
#include "render3d/object_entry.hpp"
#include "axes3d/coordinates.hpp"
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"

namespace {

using plk::real;
using plk::test::Point;
using plk::test::Polygon;

// Points pass through the library's real type: single precision in one of the two builds.
constexpr double kTol = sizeof(real) == 8 ? 1e-9 : 2e-5;

// A field on a regular grid of n points per axis over [lo, hi], values from f(x, y, z).
struct Field {
  std::vector<real> x, y, z, w;
  Field(int n, double lo, double hi, const std::function<double(double, double, double)>& f)
      : Field(n, n, n, lo, hi, f) {}
  Field(int nx, int ny, int nz, double lo, double hi, const std::function<double(double, double, double)>& f) {
    const auto axis = [&](int n, std::vector<real>* c) {
      for (int i = 0; i < n; ++i) c->push_back(static_cast<real>(lo + (hi - lo) * i / (n - 1)));
    };
    axis(nx, &x), axis(ny, &y), axis(nz, &z);
    for (real a : x)
      for (real b : y)
        for (real c : z) w.push_back(static_cast<real>(f(a, b, c)));
  }
  int nx() const { return static_cast<int>(x.size()); }
  int ny() const { return static_cast<int>(y.size()); }
  int nz() const { return static_cast<int>(z.size()); }
  // isopts: the triangles (nmax 0: their number in *n, none returned).
  std::vector<Point> triangles(double level, int nmax, int* n) const {
    std::vector<real> tx(nmax > 0 ? nmax : 1), ty(tx.size()), tz(tx.size());
    ::isopts(x.data(), nx(), y.data(), ny(), z.data(), nz(), w.data(), static_cast<real>(level), tx.data(),
             ty.data(), tz.data(), nmax, n);
    std::vector<Point> out;
    for (int k = 0; nmax > 0 && k < *n; ++k) out.push_back({tx[k], ty[k], tz[k]});
    return out;
  }
};

double sphere(double x, double y, double z) { return x * x + y * y + z * z; }

class IsoSurfaces : public plk::test::PlotTest {
 protected:
  // A 3-D system over [-1, 1] on every axis whose box coordinates are its user coordinates.
  G_PLAKOR* open(const char* device = "VIRT") {
    ::metafl(device);
    ::setfil("none");
    ::plkini();
    ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
    return plk::qqgglb();
  }
  void TearDown() override {
    if (G_PLAKOR* g = plk::qqgglb(); g && g->nlev > 0) {
      plk::test::CaptureStdout quiet;
      ::plkfin();
    }
    PlotTest::TearDown();
  }
  // All triangles of isopts: counted first, then fetched.
  static std::vector<Point> all_triangles(const Field& f, double level) {
    int n = 0;
    f.triangles(level, 0, &n);
    std::vector<Point> t = f.triangles(level, 3 * n, &n);
    return t;
  }
  static std::vector<Polygon> polygons(const std::vector<Point>& t) {
    std::vector<Polygon> p;
    for (std::size_t k = 0; k + 2 < t.size(); k += 3) p.push_back({{t[k], t[k + 1], t[k + 2]}, 0});
    return p;
  }
};

// One cube with corners at 0 and 1: the triangles of telling corner values, in user coordinates.
TEST_F(IsoSurfaces, TrianglesOfOneCube) {
  struct Case {
    const char* name;
    double v[8];
    double level;
    std::vector<Point> want;  // in order; empty: no triangle
  } const cases[] = {
      {"corner 0 below", {-1, 1, 1, 1, 1, 1, 1, 1}, 0, {{0.5, 0, 0}, {0, 0.5, 0}, {0, 0, 0.5}}},
      {"corner 0 above (index 254)", {1, -1, -1, -1, -1, -1, -1, -1}, 0, {{0.5, 0, 0}, {0, 0.5, 0}, {0, 0, 0.5}}},
      {"only corner 7 below (index 128)",
       {1, 1, 1, 1, 1, 1, 1, -3},
       0,
       {{0.75, 1, 1}, {0, 0.25, 1}, {0, 1, 0.25}}},
      {"level at corner 0's value: the points on it", {0, 2, 2, 2, 2, 2, 2, 2}, 0, {}},
      {"corner 0 at the level, the others below", {0, -2, -2, -2, -2, -2, -2, -2}, 0,
       {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"all above", {1, 2, 3, 4, 5, 6, 7, 8}, 0.5, {}},
      {"all below", {1, 2, 3, 4, 5, 6, 7, 8}, 9, {}},
      {"a missing corner", {-1, 1, 1, 1, 1, 1, std::nan(""), 1}, 0, {}},
  };
  const double X[8] = {0, 1, 1, 0, 0, 1, 1, 0}, Y[8] = {0, 0, 1, 1, 0, 0, 1, 1}, Z[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  G_PLAKOR* g = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double px[12], py[12], pz[12];
    const int n = plk::qqcub1(g, X, Y, Z, c.v, c.level, 2, nullptr, nullptr, nullptr, px, py, pz, nullptr, nullptr,
                              nullptr);
    EXPECT_EQ(plk::qqcub1(g, X, Y, Z, c.v, c.level, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr),
              n);
    std::vector<Point> got;
    for (int k = 0; k < 3 * n; ++k) got.push_back({px[k], py[k], pz[k]});
    if (std::string(c.name) == "only corner 7 below (index 128)") {
      // Any order of the three points of edges 7, 8 and 12 around corner 7.
      ASSERT_EQ(got.size(), 3u);
      for (const Point& w : c.want) {
        bool found = false;
        for (const Point& p : got) found |= std::fabs(p[0] - w[0]) + std::fabs(p[1] - w[1]) + std::fabs(p[2] - w[2]) < 1e-12;
        EXPECT_TRUE(found) << w[0] << " " << w[1] << " " << w[2];
      }
      continue;
    }
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t k = 0; k < got.size(); ++k)
      for (int a = 0; a < 3; ++a) EXPECT_DOUBLE_EQ(got[k][a], c.want[k][a]) << "vertex " << k << " axis " << a;
  }
  // Corner 1 of cube values in [corner 0, corner 6] under the class table's rows for each
  // corner alone: one triangle around that corner, every point halfway along an edge from it.
  for (int corner = 0; corner < 8; ++corner) {
    SCOPED_TRACE("corner " + std::to_string(corner) + " alone below");
    double v[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    v[corner] = -1;
    double px[12], py[12], pz[12];
    ASSERT_EQ(plk::qqcub1(g, X, Y, Z, v, 0, 2, nullptr, nullptr, nullptr, px, py, pz, nullptr, nullptr, nullptr), 1);
    for (int k = 0; k < 3; ++k) {
      const double d = std::fabs(px[k] - X[corner]) + std::fabs(py[k] - Y[corner]) + std::fabs(pz[k] - Z[corner]);
      EXPECT_DOUBLE_EQ(d, 0.5);
    }
  }
}

// The edge point: interpolated, or an end point when the level or the other value is (nearly)
// that end's.
TEST_F(IsoSurfaces, EdgePoints) {
  struct Case {
    double w1, w2, level, want;
  } const cases[] = {{0, 4, 1, 0.25}, {4, 0, 1, 0.75}, {1, 3, 1, 0}, {1, 3, 3, 1}, {2, 2, 2, 0}, {-1, 1, 0, 0.5}};
  for (const Case& c : cases) {
    double px, py, pz;
    plk::qqcub2(0, 10, 20, c.w1, 1, 12, 16, c.w2, c.level, &px, &py, &pz);
    EXPECT_DOUBLE_EQ(px, c.want) << c.w1 << " " << c.w2 << " " << c.level;
    EXPECT_DOUBLE_EQ(py, 10 + 2 * c.want);
    EXPECT_DOUBLE_EQ(pz, 20 - 4 * c.want);
  }
}

// Corner gradients: exact for a linear field on an uneven grid; central inside and one-sided at
// the ends for a quadratic one (a direction of two points takes the one difference at both);
// a missing neighbour falls back to the other side.
TEST_F(IsoSurfaces, CornerGradients) {
  const real x[3] = {0, 1, 3}, y[2] = {0, 2}, z[3] = {-1, 0, 0.5f};
  std::vector<real> w;
  const auto fill = [&](const std::function<double(double, double, double)>& f) {
    w.clear();
    for (real a : x)
      for (real b : y)
        for (real c : z) w.push_back(static_cast<real>(f(a, b, c)));
  };
  double gx[8], gy[8], gz[8];
  fill([](double a, double b, double c) { return 2 * a + 3 * b - c; });
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 2; ++k) {
      plk::qqgngr(x, 3, y, 2, z, 3, w.data(), i, 0, k, gx, gy, gz);
      for (int c = 0; c < 8; ++c) {
        EXPECT_NEAR(gx[c], 2, kTol);
        EXPECT_NEAR(gy[c], 3, kTol);
        EXPECT_NEAR(gz[c], -1, kTol);
      }
    }
  fill([](double a, double b, double) { return a * a + b * b; });
  plk::qqgngr(x, 3, y, 2, z, 3, w.data(), 0, 0, 0, gx, gy, gz);
  EXPECT_NEAR(gx[0], 1, kTol);  // (1 - 0) / 1 at the first index
  EXPECT_NEAR(gx[1], 3, kTol);  // (9 - 0) / 3 inside
  EXPECT_NEAR(gy[0], 2, kTol);  // (4 - 0) / 2 at both points of y
  EXPECT_NEAR(gy[3], 2, kTol);
  plk::qqgngr(x, 3, y, 2, z, 3, w.data(), 1, 0, 0, gx, gy, gz);
  EXPECT_NEAR(gx[1], 4, kTol);  // (9 - 1) / 2 at the last index
  w[2 * 3 * 2 + 0] = std::numeric_limits<real>::quiet_NaN();  // x index 2, y 0, z 0
  plk::qqgngr(x, 3, y, 2, z, 3, w.data(), 0, 0, 0, gx, gy, gz);
  EXPECT_NEAR(gx[1], 1, kTol);  // (1 - 0) / 1 backward
  for (int c = 0; c < 8; ++c) EXPECT_TRUE(std::isfinite(gx[c]) && std::isfinite(gy[c]) && std::isfinite(gz[c]));
}

// A sphere inside the grid: a closed surface (every edge in two triangles), every point on an
// edge of the grid at radius 0.8 along it, every triangle turned toward the view point; the count
// of nmax 0 is that of the list, and a shorter list is cut at nmax points.
TEST_F(IsoSurfaces, ClosedSphereAndItsLists) {
  G_PLAKOR* g = open();
  const Field f(17, -1, 1, sphere);
  int count = 0;
  f.triangles(0.64, 0, &count);
  ASSERT_GT(count, 100);
  const std::vector<Point> t = all_triangles(f, 0.64);
  ASSERT_EQ(t.size(), 3u * count);
  const plk::test::Mesh mesh(polygons(t));
  EXPECT_EQ(mesh.triangles.size(), static_cast<std::size_t>(count));
  std::map<std::pair<int, int>, int> undirected;
  for (const auto& [e, n] : mesh.directed) undirected[{std::min(e.first, e.second), std::max(e.first, e.second)}] += n;
  for (const auto& [e, n] : undirected) EXPECT_EQ(n, 2);
  // Cubes that share an edge give the very same point: F / 2 + 2 distinct points, to the bit,
  // also on an uneven grid.
  EXPECT_EQ(std::set<Point>(t.begin(), t.end()).size(), static_cast<std::size_t>(count / 2 + 2));
  Field uneven = f;
  for (int i = 1; i < 16; ++i) uneven.x[i] += static_cast<real>(0.03 * std::sin(7.1 * i)), uneven.y[i] = uneven.x[i] / 3.1f;
  for (int i = 0; i < 17; ++i) uneven.z[i] = uneven.x[i] * 0.77f;
  for (int i = 0; i < 17; ++i)
    for (int j = 0; j < 17; ++j)
      for (int k = 0; k < 17; ++k)
        uneven.w[(i * 17 + j) * 17 + k] = static_cast<real>(sphere(uneven.x[i], 3.1 * uneven.y[j], uneven.z[k] / 0.77));
  const std::vector<Point> u = all_triangles(uneven, 0.4913);
  EXPECT_EQ(std::set<Point>(u.begin(), u.end()).size(), u.size() / 6 + 2);
  const double step = 2.0 / 16;
  for (const Point& p : t) {
    int on_grid = 0;
    for (int a = 0; a < 3; ++a) on_grid += std::fabs(std::remainder(p[a] + 1, step)) < kTol;
    EXPECT_GE(on_grid, 2);  // on a grid line
    EXPECT_NEAR(std::sqrt(sphere(p[0], p[1], p[2])), 0.8, 0.02);
  }
  for (std::size_t k = 0; k < t.size(); k += 3) {
    double bx[3], by[3], bz[3];
    for (int v = 0; v < 3; ++v) plk::qqbas3(g, t[k + v][0], t[k + v][1], t[k + v][2], &bx[v], &by[v], &bz[v]);
    EXPECT_EQ(plk::jqqbfc(g, bx, by, bz, 0), 2) << "triangle " << k / 3;
  }
  for (int nmax : {3, 7, 3 * count - 1}) {
    int n = 0;
    const std::vector<Point> part = f.triangles(0.64, nmax, &n);
    EXPECT_EQ(n, nmax);
    for (int k = 0; k < n; ++k) EXPECT_EQ(part[k], t[k]);
  }
}

// A grid beyond the scaling, its nodes off the box faces: the count of nmax 0 takes every cube;
// the triangles are cut at the faces, where they end on the sphere's circles, and no point lies
// outside the box.
TEST_F(IsoSurfaces, CutAtTheBox) {
  open();
  const Field beyond(30, -2, 2, sphere);
  int whole = 0;
  beyond.triangles(2.25, 0, &whole);
  const std::vector<Point> t = all_triangles(beyond, 2.25);
  EXPECT_GT(t.size(), 0u);
  EXPECT_LT(t.size(), 3u * whole / 2);  // about a third of the sphere lies in the box
  int on_faces = 0;
  for (const Point& p : t) {
    for (int a = 0; a < 3; ++a) EXPECT_LE(std::fabs(p[a]), 1 + kTol);
    for (int a = 0; a < 3; ++a)
      if (std::fabs(std::fabs(p[a]) - 1) < kTol) {
        ++on_faces;
        EXPECT_NEAR(sphere(p[0], p[1], p[2]), 2.25, 0.05);
      }
  }
  EXPECT_GT(on_faces, 20);
}

// A missing value leaves out the cubes around its point, and only those: the other triangles
// are those of the whole field, and no point is not finite. Infinite values are missing too.
TEST_F(IsoSurfaces, MissingValuesLeaveTheirCubesOut) {
  open();
  const Field whole(13, -1, 1, sphere);
  const std::vector<Point> full = all_triangles(whole, 0.5);
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    SCOPED_TRACE(bad);
    Field f = whole;
    // a grid point next to the sphere of radius 0.707: (0.667, 0, 0), index (10, 6, 6)
    const int i = 10, j = 6, k = 6;
    f.w[(i * 13 + j) * 13 + k] = static_cast<real>(bad);
    const std::vector<Point> t = all_triangles(f, 0.5);
    std::multiset<Point> rest(full.begin(), full.end());
    int around = 0;
    for (const Point& p : full)
      if (std::fabs(p[0] - whole.x[i]) < 1.0 / 6 + kTol && std::fabs(p[1] - whole.y[j]) < 1.0 / 6 + kTol &&
          std::fabs(p[2] - whole.z[k]) < 1.0 / 6 + kTol)
        ++around;
    EXPECT_GT(around, 0);
    EXPECT_LT(t.size(), full.size());
    for (const Point& p : t) {
      ASSERT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
      EXPECT_TRUE(rest.count(p)) << p[0] << " " << p[1] << " " << p[2];
      // nothing strictly inside the eight cubes around the point
      EXPECT_FALSE(std::fabs(p[0] - whole.x[i]) < 1.0 / 6 - kTol && std::fabs(p[1] - whole.y[j]) < 1.0 / 6 - kTol &&
                   std::fabs(p[2] - whole.z[k]) < 1.0 / 6 - kTol);
    }
  }
}

// isopts finds its cubes in a first pass (the corner columns tested 64 cubes at a time) and
// leaves cubes inside the scaling uncut without asking qqcub0: its triangles are those of the
// plain cube-by-cube walk of the routines of one cube (qqcub0, qqcub1 in user coordinates, each
// triangle turned toward the view point), in the grid loops' order, to the bit; its count is
// the sum of qqcub1's counts over all cubes. On fields whose z sizes lie around the 64 cubes of a
// step, with missing values, a scaling that cuts the grid, and a level on grid values.
TEST_F(IsoSurfaces, TrianglesAreThoseOfTheCubeByCubeWalk) {
  G_PLAKOR* g = open();
  const auto gyroid = [](double x, double y, double z) {
    return std::sin(5 * x) * std::cos(4 * y) + std::sin(4 * y) * std::cos(6 * z) + std::sin(6 * z) * std::cos(5 * x);
  };
  struct Case {
    const char* name;
    int nx, ny, nz;
    double lo, hi, level;
    int missing;  // every missing-th value not finite
  };
  const Case cases[] = {{"one step along z", 7, 6, 65, -1, 1, 0.3, 0},  {"a step and a few", 5, 8, 70, -1, 1, -0.2, 0},
                        {"short columns", 9, 9, 12, -1, 1, 0.1, 0},     {"two steps", 4, 5, 129, -1, 1, 0.6, 0},
                        {"missing values", 8, 7, 66, -1, 1, 0.3, 53},  {"cut by the scaling", 11, 10, 67, -1.6, 1.4, 0.2, 0},
                        {"level on grid values", 6, 6, 64, -1, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field f(c.nx, c.ny, c.nz, c.lo, c.hi, gyroid);
    for (std::size_t p = 3; c.missing > 0 && p < f.w.size(); p += static_cast<std::size_t>(c.missing))
      f.w[p] = p % 2 ? std::numeric_limits<real>::quiet_NaN() : std::numeric_limits<real>::infinity();
    const double level = static_cast<real>(c.level);  // isopts takes it as a real
    std::vector<real> want;
    std::size_t count = 0;
    for (int k = 0; k + 1 < c.nz; ++k)
      for (int j = 0; j + 1 < c.ny; ++j)
        for (int i = 0; i + 1 < c.nx; ++i) {
          double X[8], Y[8], Z[8], V[8];
          for (int m = 0; m < 8; ++m) {
            const int a = i + (m == 1 || m == 2 || m == 5 || m == 6), b = j + (m == 2 || m == 3 || m == 6 || m == 7);
            const int d = k + (m >= 4);
            X[m] = f.x[a], Y[m] = f.y[b], Z[m] = f.z[d];
            V[m] = f.w[(static_cast<std::size_t>(a) * c.ny + b) * c.nz + d];
          }
          double px[12], py[12], pz[12];
          count += static_cast<std::size_t>(
              plk::qqcub1(g, X, Y, Z, V, level, 1, nullptr, nullptr, nullptr, px, py, pz, nullptr, nullptr, nullptr));
          if (plk::qqcub0(g, X, Y, Z, V)) continue;
          const int n =
              plk::qqcub1(g, X, Y, Z, V, level, 2, nullptr, nullptr, nullptr, px, py, pz, nullptr, nullptr, nullptr);
          for (int t = 0; t < n; ++t) {
            double bx[3], by[3], bz[3];
            for (int v = 0; v < 3; ++v) plk::qqbas3(g, px[3 * t + v], py[3 * t + v], pz[3 * t + v], &bx[v], &by[v], &bz[v]);
            const bool turn = plk::jqqbfc(g, bx, by, bz, 0) == 1;
            for (int v = 0; v < 3; ++v) {
              const int u = turn ? 2 - v : v;
              for (const double q : {px[3 * t + u], py[3 * t + u], pz[3 * t + u]}) want.push_back(static_cast<real>(q));
            }
          }
        }
    int n = 0;
    f.triangles(c.level, 0, &n);
    EXPECT_EQ(static_cast<std::size_t>(n), count);
    const std::vector<Point> got = f.triangles(c.level, static_cast<int>(want.size() / 3), &n);
    ASSERT_EQ(got.size() * 3, want.size());
    EXPECT_GT(got.size(), 30u);
    int wrong = 0;
    for (std::size_t v = 0; v < got.size(); ++v)
      for (int a = 0; a < 3; ++a)
        if (const double w = want[3 * v + a]; std::memcmp(&got[v][a], &w, sizeof w) != 0 && wrong++ < 3)
          ADD_FAILURE() << "vertex " << v << " coordinate " << a << ": " << got[v][a] << " against " << w;
  }
}

// Sphere, torus and gyroid, on even and uneven grids, beside scikit-image's marching cubes with
// Lorensen's table (iso_reference.py): fields without ambiguous cells, so that both give the
// same number of triangles, and the same points within 1e-6.
TEST_F(IsoSurfaces, SameSurfacesAsScikitImage) {
  constexpr double kTwoPi = 6.283185307179586;
  struct Case {
    const char* name;
    int nx, ny, nz;
    double lo, hi, level;
    std::function<double(double, double, double)> f;
  } const cases[] = {
      {"sphere", 41, 41, 41, -1, 1, 0.4913, sphere},
      {"sphere_uneven", 31, 41, 23, -1, 1, 0.4913, sphere},
      {"torus", 41, 41, 41, -1, 1, 0.0637,
       [](double x, double y, double z) {
         const double q = std::sqrt(x * x + y * y) - 0.6;
         return q * q + z * z;
       }},
      {"gyroid", 40, 40, 40, 0, kTwoPi, 0.3071,
       [](double x, double y, double z) {
         return std::sin(x) * std::cos(y) + std::sin(y) * std::cos(z) + std::sin(z) * std::cos(x);
       }},
  };
  plk::test::CaptureStdout quiet;
  ::metafl("VIRT");
  ::setfil("none");
  ::plkini();
  ::graf3d(-1, 7, -1, 1, -1, 7, -1, 1, -1, 7, -1, 1);
  FILE* list = std::fopen("fields.txt", "w");
  ASSERT_TRUE(list);
  for (const Case& c : cases) {
    const Field f(c.nx, c.ny, c.nz, c.lo, c.hi, c.f);
    const std::vector<Point> t = all_triangles(f, c.level);
    ASSERT_GT(t.size(), 300u) << c.name;
    const std::string name = c.name;
    FILE* out = std::fopen((name + ".field").c_str(), "wb");
    for (real v : f.w) {
      const double d = v;
      std::fwrite(&d, sizeof d, 1, out);
    }
    std::fclose(out);
    out = std::fopen((name + ".tri").c_str(), "wb");
    for (const Point& p : t) std::fwrite(p.data(), sizeof(double), 3, out);
    std::fclose(out);
    // the level and the grid as the library's real type has them
    const auto step = [](const std::vector<real>& a) { return (double{a.back()} - a[0]) / (a.size() - 1); };
    std::fprintf(list, "%s %d %d %d %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", c.name, c.nx, c.ny, c.nz,
                 double{static_cast<real>(c.level)}, double{f.x[0]}, step(f.x), double{f.y[0]}, step(f.y),
                 double{f.z[0]}, step(f.z));
  }
  std::fclose(list);
  ::plkfin();
  (void)quiet.text();
  const Run ref = run(std::string("/usr/bin/python3 " PLK_TEST_SOURCE "/objects3d/iso_reference.py fields.txt ") +
                      (sizeof(real) == 8 ? "1e-6" : "4e-6"));
  EXPECT_EQ(ref.status, 0) << ref.output;
  EXPECT_NE(ref.output.find("4 fields compared\n4 passed, 0 failed"), std::string::npos) << ref.output;
}

// suriso into a PLY file (outer side only, no culling): meshio and VTK's PLY reader read the
// triangles of isopts' count, every edge in two faces, and shared points as Euler's formula
// wants them: F / 2 + 2 for the sphere, F / 2 for the torus.
TEST_F(IsoSurfaces, PlyFilesOfClosedSurfaces) {
  struct Case {
    const char* name;
    double level;
    std::function<double(double, double, double)> f;
    int genus;
  } const cases[] = {
      {"sphere", 0.4913, sphere, 0},
      {"torus", 0.0637,
       [](double x, double y, double z) {
         const double q = std::sqrt(x * x + y * y) - 0.6;
         return q * q + z * z;
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Field f(29, -1, 1, c.f);
    plk::test::CaptureStdout quiet;
    open();
    int count = 0;
    f.triangles(c.level, 0, &count);
    ::survis("TOP");
    ::shdmod("OFF", "CULL");
    ::plyini("STAN");
    ::suriso(f.x.data(), f.nx(), f.y.data(), f.ny(), f.z.data(), f.nz(), f.w.data(), static_cast<real>(c.level));
    const std::string file = std::string(c.name) + ".ply";
    ::plyfin(file.c_str(), c.name);
    ::plkfin();
    EXPECT_EQ(quiet.text().find("<<<< Warning"), std::string::npos);
    const Run read = run("/usr/bin/python3 " PLK_TEST_SOURCE "/render3d/ply_readers.py " + file + " closed");
    ASSERT_EQ(read.status, 0) << read.output << "(Debian packages python3-meshio, python3-vtk9)";
    const int vertices = count / 2 + 2 - 2 * c.genus;
    EXPECT_EQ(read.output, "vertices " + std::to_string(vertices) + " faces " + std::to_string(count) + "\n");
  }
}

// The messages and refusals of both routines; the drawing state of suriso given back.
TEST_F(IsoSurfaces, MessagesAndRefusals) {
  const Field f(5, -1, 1, sphere);
  std::vector<real> flat = f.x;
  flat[2] = flat[1];
  struct Case {
    const char* name;
    std::function<void(int*)> call;  // isopts' count into its argument
    const char* message;
  } const cases[] = {
      {"isopts", [&](int* n) { f.triangles(0.5, 0, n); }, ""},
      {"suriso", [&](int*) { ::suriso(f.x.data(), 5, f.y.data(), 5, f.z.data(), 5, f.w.data(), 0.5f); }, ""},
      {"isopts, x not monotonic",
       [&](int* n) {
         real t[3];
         ::isopts(flat.data(), 5, f.y.data(), 5, f.z.data(), 5, f.w.data(), 0.5f, t, t, t, 0, n);
       },
       "Arrays must be monoton"},
      {"suriso, z not monotonic",
       [&](int*) { ::suriso(f.x.data(), 5, f.y.data(), 5, flat.data(), 5, f.w.data(), 0.5f); },
       "Arrays must be monoton"},
      {"isopts, one point in y",
       [&](int* n) {
         real t[3];
         ::isopts(f.x.data(), 5, f.y.data(), 1, f.z.data(), 5, f.w.data(), 0.5f, t, t, t, 3, n);
       },
       "Warning 2:"},
      {"isopts, negative nmax",
       [&](int* n) {
         real t[3];
         ::isopts(f.x.data(), 5, f.y.data(), 5, f.z.data(), 5, f.w.data(), 0.5f, t, t, t, -3, n);
       },
       "Warning 2:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plk::test::CaptureStdout out;
    G_PLAKOR* g = open();
    const int colour = g->ncolr, mesh = g->icmesh, clip = g->iclp3d, pattern = g->nshd;
    ::light("ON");
    int n = -1;
    c.call(&n);
    if (std::string(c.name).rfind("isopts", 0) == 0) {
      if (*c.message) {
        EXPECT_EQ(n, 0);
      } else {
        EXPECT_GT(n, 0);
      }
    }
    EXPECT_EQ(g->ncolr, colour);
    EXPECT_EQ(g->icmesh, mesh);
    EXPECT_EQ(g->iclp3d, clip);
    EXPECT_EQ(g->nshd, pattern);
    EXPECT_EQ(g->iflgco, 0);
    ::plkfin();
    plk::test::expect_message_or_none(out.text(), c.message);
  }
  // Outside a 3-D box axis system: the level gate; in the axis system with a colour bar,
  // "Confusion of graf3d and graf3" from both, and no count.
  plk::test::CaptureStdout out;
  ::metafl("VIRT");
  ::setfil("none");
  ::plkini();
  int n = -1;
  f.triangles(0.5, 0, &n);
  EXPECT_EQ(n, 0);
  ::graf3(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
  n = -1;
  f.triangles(0.5, 0, &n);
  EXPECT_EQ(n, 0);
  ::suriso(f.x.data(), 5, f.y.data(), 5, f.z.data(), 5, f.w.data(), 0.5f);
  ::plkfin();
  const std::string text = out.text();
  EXPECT_NE(text.find("Warning 3: Incorrect level in isopts"), std::string::npos) << text;
  std::size_t confusions = 0;
  for (std::size_t p = text.find("Confusion of graf3d and graf3"); p != std::string::npos;
       p = text.find("Confusion of graf3d and graf3", p + 1))
    ++confusions;
  EXPECT_EQ(confusions, 2u) << text;
}

// A lit sphere through the z-buffer on a PNG page (read by PIL): brightest where its normal
// faces the light, dark on the far side of it, the background left outside it. The same picture
// in flat shading through the depth sort.
TEST_F(IsoSurfaces, LitSphereOnAPage) {
  const Field f(33, -1, 1, sphere);
  for (const char* shading : {"SMOOTH", "FLAT"}) {
    SCOPED_TRACE(shading);
    const std::string file = std::string("iso_") + shading + ".png";
    plk::test::CaptureStdout quiet;
    ::metafl("PNG");
    ::setfil(file.c_str());
    ::filmod("DELETE");
    ::scrmod("REVE");
    ::imgfmt("RGB");
    ::winsiz(600, 600);
    ::plkini();
    ::axspos(700, 1850);
    ::axslen(1500, 1500);
    ::view3d(0, -8, 0, "ABS");
    ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
    ::shdmod(shading, "SURF");
    ::light("ON");
    ::litpos(1, 0, -8, 8, "ABS");  // the light above the eye
    ::matop3(1, 0.55f, 0.2f, "DIFFUSE");  // orange: white would show reversed on this page
    ::suriso(f.x.data(), 33, f.y.data(), 33, f.z.data(), 33, f.w.data(), 0.49f);
    real top[2], bottom[2], outside[2];
    ::rel3pt(0, -0.5f, 0.5f, &top[0], &top[1]);
    ::rel3pt(0, -0.5f, -0.5f, &bottom[0], &bottom[1]);
    ::rel3pt(0.95f, -1, 0.95f, &outside[0], &outside[1]);
    ::plkfin();
    (void)quiet.text();
    if (const char* keep = std::getenv("PLK_KEEP_PAGES")) run("cp " + file + " " + keep + "_" + shading + ".png");
    plk::test::RgbImage img;
    std::string why;
    ASSERT_TRUE(plk::test::read_png_with_pil(file, 2970, &img, &why)) << why;
    const auto at = [&](const real* p) {
      return img.at(static_cast<int>(p[0] * img.scale + 0.5), static_cast<int>(p[1] * img.scale + 0.5));
    };
    const auto grey = [](plk::test::Rgb c) { return (c.r + c.g + c.b) / 3; };
    EXPECT_GT(grey(at(top)), grey(at(bottom)) + 60);
    EXPECT_GT(grey(at(top)), 120);
    EXPECT_EQ(grey(at(outside)), 255);
  }
}

}  // namespace
