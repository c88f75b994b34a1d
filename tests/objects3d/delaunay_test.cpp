// triang against Qhull (scipy.spatial.Delaunay, delaunay_reference.py) on random point sets, and
// checked in exact rationals where Qhull's answer is not unique or not to be trusted (grids and
// circles, thin strips far from the origin): every triangle's circle empty, the triangles tiling
// the convex hull, each counter-clockwise. Then the cases of the interface: the enclosing triangle left
// in the arrays, duplicates, collinear points, a short triangle array, missing values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
using Tri = std::array<int, 3>;

struct Result {
  std::vector<Tri> tris;
  std::vector<real> x, y;  // the arrays after the call (n + 3 values)
  std::string printed;
  int returned = 0;
};

Result triangulate(const std::vector<double>& px, const std::vector<double>& py, int nmax = -1) {
  Result r;
  const int n = static_cast<int>(px.size());
  r.x.assign(n + 3, 0);
  r.y.assign(n + 3, 0);
  for (int k = 0; k < n; ++k) r.x[k] = real(px[k]), r.y[k] = real(py[k]);
  if (nmax < 0) nmax = 2 * n + 1;
  std::vector<int> i1(nmax + 1), i2(nmax + 1), i3(nmax + 1);
  plk::test::CaptureStdout out;
  r.returned = ::triang(r.x.data(), r.y.data(), n, i1.data(), i2.data(), i3.data(), nmax);
  r.printed = out.text();
  for (int k = 0; k < r.returned; ++k) r.tris.push_back({i1[k], i2[k], i3[k]});
  return r;
}

// Twice the signed area.
long double cross(const Result& r, const Tri& t) {
  const long double ax = r.x[t[0] - 1], ay = r.y[t[0] - 1], bx = r.x[t[1] - 1], by = r.y[t[1] - 1];
  const long double cx = r.x[t[2] - 1], cy = r.y[t[2] - 1];
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// One set for delaunay_reference.py.
void write_set(std::ofstream& out, const Result& r, int n, const char* mode) {
  out << "set " << n << " " << r.tris.size() << " " << mode << "\n";
  for (int k = 0; k < n; ++k) out << double(r.x[k]) << " " << double(r.y[k]) << "\n";
  for (const Tri& t : r.tris) out << t[0] << " " << t[1] << " " << t[2] << "\n";
}

class Triangulation : public plk::test::PlotTest {};

// 1000 random sets of 3 to 80 points (and a few of some thousand) in squares of very different
// sizes: the same triangles as Qhull, among them every triangle along the hull, which an
// enclosing-triangle method loses.
TEST_F(Triangulation, SameTrianglesAsQhullOnRandomSets) {
  std::mt19937 rng(20261227);
  std::ofstream out("sets.txt");
  out.precision(17);
  for (int s = 0; s < 1010; ++s) {
    const int n = s < 1000 ? 3 + static_cast<int>(rng() % 78) : 2000 + 500 * (s - 1000);
    const double size = s % 3 == 0 ? 1 : s % 3 == 1 ? 100 : 1e-3;
    std::uniform_real_distribution<double> u(-size, size);
    std::vector<double> x(n), y(n);
    for (int k = 0; k < n; ++k) x[k] = real(u(rng)), y[k] = real(u(rng));
    const Result r = triangulate(x, y);
    ASSERT_EQ(r.printed, "") << "set " << s;
    for (const Tri& t : r.tris) ASSERT_GT(cross(r, t), 0) << "set " << s << ": not counter-clockwise";
    write_set(out, r, n, "qhull");
  }
  out.close();
  const Run ref = run("/usr/bin/python3 " PLK_TEST_SOURCE "/objects3d/delaunay_reference.py sets.txt");
  ASSERT_EQ(ref.status, 0) << ref.output << "(Debian package python3-scipy)";
  EXPECT_NE(ref.output.find("1010 sets agree"), std::string::npos) << ref.output;
}

// Points in special position: grids (four points on every cell's circle), points on one circle,
// a grid with a point in the middle of each cell, a line of points beside one more point.
TEST_F(Triangulation, SpecialPositionsGiveAnEmptyCircleTiling) {
  struct Case {
    const char* name;
    std::vector<double> x, y;
    int triangles;  // -1: not fixed
  };
  std::vector<Case> cases;
  {
    Case c{"grid 17 x 9", {}, {}, 2 * 16 * 8};
    for (int i = 0; i < 17; ++i)
      for (int j = 0; j < 9; ++j) c.x.push_back(i), c.y.push_back(j);
    cases.push_back(c);
  }
  {
    Case c{"circle of 64", {}, {}, 62};
    for (int k = 0; k < 64; ++k) {
      const double a = 2 * M_PI * k / 64;
      c.x.push_back(std::round(1e6 * std::cos(a)) / 1e6), c.y.push_back(std::round(1e6 * std::sin(a)) / 1e6);
    }
    cases.push_back(c);
  }
  {
    Case c{"grid with centres", {}, {}, 4 * 6 * 6};
    for (int i = 0; i < 7; ++i)
      for (int j = 0; j < 7; ++j) c.x.push_back(2 * i), c.y.push_back(2 * j);
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j) c.x.push_back(2 * i + 1), c.y.push_back(2 * j + 1);
    cases.push_back(c);
  }
  {
    Case c{"line and a point", {}, {}, 20};
    for (int k = 0; k < 21; ++k) c.x.push_back(k), c.y.push_back(0);
    c.x.push_back(10), c.y.push_back(3);
    cases.push_back(c);
  }
  {
    // Thin strips far from the origin, where rounding decides most tests.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int s = 0; s < 20; ++s) {
      Case c{"thin strip", {}, {}, -1};
      for (int k = 0; k < 60; ++k) c.x.push_back(10 + 1e-3 * u(rng)), c.y.push_back(-5 + 1e-5 * u(rng));
      cases.push_back(c);
    }
  }
  std::ofstream out("special.txt");
  out.precision(17);
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.x.size());
    const Result r = triangulate(c.x, c.y);
    EXPECT_EQ(r.printed, "") << c.name;
    if (c.triangles >= 0) {
      EXPECT_EQ(r.returned, c.triangles) << c.name;
    }
    write_set(out, r, n, "exact");
  }
  out.close();
  const Run ref = run("/usr/bin/python3 " PLK_TEST_SOURCE "/objects3d/delaunay_reference.py special.txt");
  ASSERT_EQ(ref.status, 0) << ref.output << "(Debian package python3-scipy)";
  EXPECT_NE(ref.output.find(std::to_string(cases.size()) + " sets agree"), std::string::npos) << ref.output;
}

// The cases of the interface, each with its result and message.
TEST_F(Triangulation, InterfaceCases) {
  // Three points: one triangle, the enclosing corners after them (D = 3 * 2 around (0, 0.866)).
  {
    const double h = std::sqrt(3.0);
    const Result r = triangulate({-1, 1, 0}, {0, 0, h});
    ASSERT_EQ(r.returned, 1);
    Tri t = r.tris[0];
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    EXPECT_EQ(t, (Tri{1, 2, 3}));
    const double d = 3 * 2, xm = 0, ym = h / 2;
    const double want[6] = {xm - 0.866 * d, ym - 0.5 * d, xm + 0.866 * d, ym - 0.5 * d, xm, ym + d};
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(r.x[3 + k], want[2 * k], 1e-5) << k;
      EXPECT_NEAR(r.y[3 + k], want[2 * k + 1], 1e-5) << k;
    }
  }
  struct Case {
    const char* name;
    std::vector<double> x, y;
    int nmax;  // -1: 2n + 1
    int triangles;
    const char* message;  // "" none
  };
  const double nan = NAN;
  const std::vector<Case> cases = {
      {"square", {0, 1, 1, 0}, {0, 0, 1, 1}, -1, 2, ""},
      {"duplicate within 1e-8", {0, 1, 0, 1e-9}, {0, 0, 1, 5e-9}, -1, 1, ""},
      {"duplicates only", {2, 2, 2}, {3, 3, 3}, -1, 0, ""},
      {"two points", {0, 1}, {0, 0}, -1, 0, ""},
      {"collinear", {0, 1, 2, 3}, {0, 1, 2, 3}, -1, 0, "Warning 102: Points are collinear in triang!"},
      {"nmax 2n", {0, 1, 0}, {0, 0, 1}, 6, 0, "Warning 2: Incorrect parameter in triang!"},
      {"missing values left out", {0, nan, 1, 0, INFINITY}, {0, 0, 0, 1, 2}, -1, 1,
       "Warning 2: Incorrect parameter in triang!   ( 2)"},
      {"far points", {-1e38, 1e38, 1e38, -1e38, 0}, {-1e38, -1e38, 1e38, 1e38, 0}, -1, 4, ""},
      {"no points", {}, {}, -1, 0, ""},
  };
  for (const Case& c : cases) {
    const Result r = triangulate(c.x, c.y, c.nmax);
    EXPECT_EQ(r.returned, c.triangles) << c.name;
    if (*c.message) {
      EXPECT_NE(r.printed.find(c.message), std::string::npos) << c.name << ": " << r.printed;
    } else {
      EXPECT_EQ(r.printed, "") << c.name;
    }
    for (const Tri& t : r.tris) {
      EXPECT_GT(cross(r, t), 0) << c.name;
      for (int v : t) EXPECT_TRUE(v >= 1 && v <= static_cast<int>(c.x.size()) && std::isfinite(r.x[v - 1])) << c.name;
    }
  }
}

// A point that is not a number among many leaves the triangulation of the others, which is the
// triangulation of the set without it, and a warning with the count of such points.
TEST_F(Triangulation, PointsThatAreNoNumbersAreLeftOutWithAWarning) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<double> x(1000), y(1000);
  for (int k = 0; k < 1000; ++k) x[k] = u(rng), y[k] = u(rng);
  struct Case {
    const char* what;
    std::vector<int> at;  // the points made missing
    double value;
  };
  const Case cases[] = {{"one infinite x", {500}, INFINITY}, {"three not numbers", {0, 10, 999}, NAN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> mx = x, rx, ry;
    std::vector<int> number;  // of each kept point in the full set, from 1
    for (int k : c.at) mx[k] = c.value;
    for (int k = 0; k < 1000; ++k)
      if (std::isfinite(mx[k])) rx.push_back(x[k]), ry.push_back(y[k]), number.push_back(k + 1);
    const Result with = triangulate(mx, y), without = triangulate(rx, ry);
    ASSERT_GT(without.returned, 1900);
    EXPECT_NE(with.printed.find("Warning 2: Incorrect parameter in triang!   ( " + std::to_string(c.at.size()) + ")"),
              std::string::npos)
        << with.printed;
    EXPECT_EQ(without.printed, "");
    auto canonical = [](Tri t) {
      std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
      return t;
    };
    std::vector<Tri> a, b;
    for (const Tri& t : with.tris) a.push_back(canonical(t));
    for (const Tri& t : without.tris) b.push_back(canonical({number[t[0] - 1], number[t[1] - 1], number[t[2] - 1]}));
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
  }
}

}  // namespace
