// Streamlines on triangulations: the bucket search finds the same triangle as a scan of all
// triangles in order (the cached one first), the linear interpolation is exact for a linear
// field (circles of a rotation), lines stop at a concave border inside the bounding box, and the
// caller's vertex numbers and degenerate triangulations are refused or skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/gkspak_plot.hpp"
#include "vectors/streamline.hpp"
#include "vectors/triangle_field.hpp"

namespace {

using plk::real;

// A triangulated grid of (nx + 1) x (ny + 1) points over [x0, x0 + nx h] x [y0, y0 + ny h], two
// triangles per square; squares with keep(i, j) false are left out.
struct Mesh {
  std::vector<real> x, y, u, v;
  std::vector<int> i1, i2, i3;
  template <class Keep, class F>
  Mesh(int nx, int ny, double x0, double y0, double h, Keep keep, F f) {
    for (int i = 0; i <= nx; ++i)
      for (int j = 0; j <= ny; ++j) {
        x.push_back(static_cast<real>(x0 + i * h));
        y.push_back(static_cast<real>(y0 + j * h));
        double a, b;
        f(x.back(), y.back(), &a, &b);
        u.push_back(static_cast<real>(a));
        v.push_back(static_cast<real>(b));
      }
    const auto id = [&](int i, int j) { return i * (ny + 1) + j + 1; };
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < ny; ++j) {
        if (!keep(i, j)) continue;
        add(id(i, j), id(i + 1, j), id(i + 1, j + 1));
        add(id(i, j), id(i + 1, j + 1), id(i, j + 1));
      }
  }
  void add(int a, int b, int c) {
    i1.push_back(a);
    i2.push_back(b);
    i3.push_back(c);
  }
  int n() const { return static_cast<int>(x.size()); }
  int ntri() const { return static_cast<int>(i1.size()); }
};

const auto kAll = [](int, int) { return true; };
void rotation(double x, double y, double* u, double* v) {
  *u = -y;
  *v = x;
}

// The first triangle in order that holds the point, the cached one first.
int scan(const Mesh& m, double px, double py, int cached) {
  double s, t;
  const auto holds = [&](int k) {
    const int a = m.i1[k] - 1, b = m.i2[k] - 1, c = m.i3[k] - 1;
    return plk::jqqbcc(px, py, m.x[a], m.y[a], m.x[b], m.y[b], m.x[c], m.y[c], &s, &t) == 1;
  };
  if (cached >= 0 && holds(cached)) return cached;
  for (int k = 0; k < m.ntri(); ++k)
    if (holds(k)) return k;
  return -1;
}

TEST(TriangleSearch, BucketsFindWhatAScanInOrderFinds) {
  Mesh m(12, 9, -3, 2, 0.5, kAll, rotation);
  // Shuffled order, a large triangle over everything, a degenerate one and a sliver.
  std::mt19937 rng(3);
  std::vector<int> order(m.i1.size());
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), rng);
  Mesh s = m;
  for (std::size_t k = 0; k < order.size(); ++k) {
    s.i1[k] = m.i1[order[k]];
    s.i2[k] = m.i2[order[k]];
    s.i3[k] = m.i3[order[k]];
  }
  s.add(1, 13 * 10, 10);
  s.add(1, 2, 3);    // three points of one grid line: degenerate
  s.add(1, 11, 2);
  plk::TriangleField f(s.u.data(), s.v.data(), s.x.data(), s.y.data(), s.i1.data(), s.i2.data(), s.i3.data(),
                       s.ntri());
  ASSERT_TRUE(f.ok());
  std::uniform_real_distribution<double> ux(-3.5, 3.5), uy(1.5, 7);
  std::vector<std::pair<double, double>> pts;
  for (int k = 0; k < 3000; ++k) pts.push_back({ux(rng), uy(rng)});
  for (int i = 0; i < s.n(); ++i) pts.push_back({s.x[i], s.y[i]});                       // vertices
  for (int i = 0; i + 1 < s.n(); ++i) pts.push_back({s.x[i], (s.y[i] + s.y[i + 1]) / 2});  // on edges
  int cached = -1;
  for (const auto& p : pts) {
    double a, b;
    const int got = f.find(p.first, p.second, cached, &a, &b);
    EXPECT_EQ(got, scan(s, p.first, p.second, cached)) << p.first << " " << p.second;
    cached = got >= 0 ? got : cached;
  }
}

class TriangleStreamlines : public plk::test::GkspakPlotTest {};

// A linear field is interpolated exactly: with Runge-Kutta the line through (1, 0) of a rotation
// stays on the circle of radius 1 and closes.
TEST_F(TriangleStreamlines, RotationGivesACircle) {
  Mesh m(16, 16, -2, -2, 0.25, kAll, rotation);
  plk::TriangleField f(m.u.data(), m.v.data(), m.x.data(), m.y.data(), m.i1.data(), m.i2.data(), m.i3.data(),
                       m.ntri());
  stmmod("RK4", "INTE");
  stmmod("ON", "CLOSE");
  plk::StreamSteps p = plk::stream_steps(g, f.x1 - f.x0);
  std::vector<real> x(2 * p.max_points), y(2 * p.max_points);
  int nf, nb;
  plk::qqstm0(g, f, 1, 0, p, x.data(), y.data(), &nf, &nb);
  // Step 0.04: the circumference 2 pi in about 157 steps.
  EXPECT_NEAR(nf, 158, 2);
  EXPECT_EQ(nb, 0);
  for (int i = 0; i < nf; ++i) EXPECT_NEAR(std::hypot(x[i], y[i]), 1, 2e-5) << i;
}

// An L-shaped triangulation (the upper right quarter left out): a line of the uniform field in x
// ends at the notch's border, inside the bounding box.
TEST_F(TriangleStreamlines, LinesStopAtAConcaveBorder) {
  Mesh m(8, 8, 0, 0, 1, [](int i, int j) { return i < 4 || j < 4; }, [](double, double, double* u, double* v) {
    *u = 1;
    *v = 0;
  });
  plk::TriangleField f(m.u.data(), m.v.data(), m.x.data(), m.y.data(), m.i1.data(), m.i2.data(), m.i3.data(),
                       m.ntri());
  EXPECT_EQ(f.x1, 8);
  EXPECT_EQ(f.y1, 8);
  plk::StreamSteps p = plk::stream_steps(g, f.x1 - f.x0);
  std::vector<real> x(2 * p.max_points), y(2 * p.max_points);
  int nf, nb;
  plk::qqstm0(g, f, 1, 6, p, x.data(), y.data(), &nf, &nb);
  ASSERT_GT(nf, 2);
  for (int i = 0; i < nf; ++i) EXPECT_LE(x[i], 4);
  EXPECT_GT(x[nf - 1], 4 - 0.08 - 1e-5);  // within one step (0.08) of the border x = 4
  plk::qqstm0(g, f, 1, 2, p, x.data(), y.data(), &nf, &nb);
  EXPECT_GT(x[nf - 1], 8 - 0.08 - 1e-5);  // below the notch the line crosses the whole width
}

TEST_F(TriangleStreamlines, RefusedAndSkippedCalls) {
  Mesh m(4, 4, 0, 0, 1, kAll, rotation);
  axspos(500, 1500);
  axslen(1000, 1000);
  graf(0, 4, 0, 1, 0, 4, 0, 1);
  const real xs[2] = {1.5f, 2.5f}, ys[2] = {1.5f, 2.5f};
  struct Case {
    int index;  // the vertex number changed, in i2
    int value;
  };
  for (const Case c : {Case{3, 0}, Case{7, 26}, Case{0, -5}}) {
    std::vector<int> bad = m.i2;
    bad[c.index] = c.value;
    stmtri(m.u.data(), m.v.data(), m.x.data(), m.y.data(), m.n(), m.i1.data(), bad.data(), m.i3.data(), m.ntri(),
           xs, ys, 2);
  }
  stmtri(m.u.data(), m.v.data(), m.x.data(), m.y.data(), 3, m.i1.data(), m.i2.data(), m.i3.data(), m.ntri(), xs, ys, 2);
  stmtri(m.u.data(), m.v.data(), m.x.data(), m.y.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), 1, xs, ys, 2);
  // Every triangle degenerate: each start point is outside.
  std::vector<int> flat1(m.ntri(), 1), flat2(m.ntri(), 2), flat3(m.ntri(), 3);
  stmtri(m.u.data(), m.v.data(), m.x.data(), m.y.data(), m.n(), flat1.data(), flat2.data(), flat3.data(), m.ntri(),
         xs, ys, 2);
  endgrf();
  end_plot();
  for (const char* w : {"( 0)", "( 26)", "( -5)", "( 3)", "( 1)"})
    EXPECT_NE(printed_.find(std::string("Incorrect parameter in stmtri!   ") + w), std::string::npos) << w << printed_;
  std::size_t n180 = 0;
  for (std::size_t at = printed_.find("Warning 180"); at != std::string::npos; at = printed_.find("Warning 180", at + 1)) ++n180;
  EXPECT_EQ(n180, 2u) << printed_;
}

// The automatic seeding on a triangulation ends and draws lines over the whole mesh.
TEST_F(TriangleStreamlines, AutomaticSeeding) {
  Mesh m(10, 10, -1, -1, 0.2, kAll, rotation);
  axspos(500, 1500);
  axslen(1000, 1000);
  graf(-1, 1, -1, 0.5, -1, 1, -1, 0.5);
  setclr(77);
  stmval(0.1f, "DIST");
  stmtri(m.u.data(), m.v.data(), m.x.data(), m.y.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), m.ntri(),
         nullptr, nullptr, 0);
  endgrf();
  std::vector<int> hit(25);
  bool on = false;
  for (const plk::test::TraceEvent& e : end_plot()) {
    if (e.kind == plk::test::TraceEvent::kColour && e.colour == 77) on = true;
    if (!on || e.kind != plk::test::TraceEvent::kDraw) continue;
    const int i = static_cast<int>((e.x - 500) / 200), j = static_cast<int>((e.y - 500) / 200);
    if (i >= 0 && i < 5 && j >= 0 && j < 5) hit[i * 5 + j] = 1;
  }
  // Circles around the centre: every square of a fifth of the side but the centre's holds a line.
  for (int k = 0; k < 25; ++k)
    if (k != 12) {
      EXPECT_EQ(hit[k], 1) << k;
    }
}

}  // namespace
