// Streamlines of analytic 3-D fields (linear, so the trilinear sampler is exact and only the
// integrator errs) for every integration method: a rigid rotation about an oblique axis keeps
// each line on its circle (Euler's radius growth in closed form), a uniform field gives straight
// lines from border to border; the seed candidates around a line; the drawn lines, the automatic
// seeding and the messages of stream3d and stmpts3d.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/gkspak_plot.hpp"

namespace plk {
bool qqstm33d(const G_PLAKOR* g, double x, double y, double z, double xp, double yp, double zp, int mode, double d,
              double angle, double* s);
}

namespace {

using plk::real;
using plk::test::TraceEvent;

// A field sampled on an n^3 grid over [-1, 1]^3, element (i, j, k) at (i n + j) n + k.
struct Field3 {
  int n;
  std::vector<real> g, u, v, w;
  template <class F>
  Field3(int nn, F f) : n(nn), g(nn), u(std::size_t(nn) * nn * nn), v(u.size()), w(u.size()) {
    for (int i = 0; i < n; ++i) g[i] = static_cast<real>(-1 + 2.0 * i / (n - 1));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k) {
          double a[3];
          f(g[i], g[j], g[k], a);
          const std::size_t at = (std::size_t(i) * n + j) * n + k;
          u[at] = static_cast<real>(a[0]), v[at] = static_cast<real>(a[1]), w[at] = static_cast<real>(a[2]);
        }
  }
};

struct Line {
  std::vector<real> x, y, z;
  int n = 0;
};

// The rotation axis (1, 1, 2) / sqrt 6 through the origin: v = axis x p.
const double kAxis[3] = {1 / std::sqrt(6.0), 1 / std::sqrt(6.0), 2 / std::sqrt(6.0)};
void rotation(double x, double y, double z, double* a) {
  a[0] = kAxis[1] * z - kAxis[2] * y;
  a[1] = kAxis[2] * x - kAxis[0] * z;
  a[2] = kAxis[0] * y - kAxis[1] * x;
}
void uniform(double, double, double, double* a) { a[0] = 1, a[1] = 0.5, a[2] = -0.25; }

class Streamlines3d : public plk::test::GkspakPlotTest {
 protected:
  Line points(const Field3& f, double x0, double y0, double z0, int nmax) {
    Line l;
    l.x.resize(nmax), l.y.resize(nmax), l.z.resize(nmax);
    ::stmpts3d(f.u.data(), f.v.data(), f.w.data(), f.n, f.n, f.n, f.g.data(), f.g.data(), f.g.data(),
               static_cast<real>(x0), static_cast<real>(y0), static_cast<real>(z0), l.x.data(), l.y.data(), l.z.data(),
               nmax, &l.n);
    return l;
  }
  void open_box() {
    ::graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
    ::setclr(77);
  }
};

// Step h = 0.02 (the x extent 2 times 0.01). Euler moves along the tangent: after k steps the
// distance from the axis is sqrt(r0^2 + k h^2); the others keep it within their truncation error.
// Every method keeps the height along the axis.
TEST_F(Streamlines3d, RotationKeepsEachLineOnItsCircleForEveryMethod) {
  const Field3 f(9, rotation);
  const double p0[3] = {0.4, -0.3, 0.1}, h = 0.02;
  const double height = p0[0] * kAxis[0] + p0[1] * kAxis[1] + p0[2] * kAxis[2];
  const double r0 = std::sqrt(p0[0] * p0[0] + p0[1] * p0[1] + p0[2] * p0[2] - height * height);
  ::stmopt(150, "POINTS");
  struct Case {
    const char* method;
    double tol;  // 0: Euler's closed form
  };
  for (const Case c : {Case{"EULER", 0}, Case{"RK2", 1e-4}, Case{"RK4", 2e-5}}) {
    SCOPED_TRACE(c.method);
    ::stmmod(c.method, "INTE");
    const Line l = points(f, p0[0], p0[1], p0[2], 300);
    ASSERT_EQ(l.n, 299);  // 150 points each way, the start point once
    const int start = 149;
    const double eps = sizeof(real) == 8 ? 2e-5 : 2e-4;
    for (int i = 0; i < l.n; ++i) {
      const double t = l.x[i] * kAxis[0] + l.y[i] * kAxis[1] + l.z[i] * kAxis[2];
      const double r = std::sqrt(l.x[i] * l.x[i] + l.y[i] * l.y[i] + l.z[i] * l.z[i] - t * t);
      const int k = std::abs(i - start);
      EXPECT_NEAR(t, height, eps) << i;
      EXPECT_NEAR(r, c.tol == 0 ? std::sqrt(r0 * r0 + k * h * h) : r0, c.tol == 0 ? eps : c.tol + eps) << i;
    }
  }
}

TEST_F(Streamlines3d, UniformFieldGivesStraightLinesFromBorderToBorder) {
  const Field3 f(5, uniform);
  const double len = std::sqrt(1 + 0.25 + 0.0625), d[3] = {1 / len, 0.5 / len, -0.25 / len};
  for (const char* method : {"EULER", "RK2", "RK4"}) {
    SCOPED_TRACE(method);
    ::stmmod(method, "INTE");
    const Line l = points(f, 0, 0.2, 0.1, 2000);
    ASSERT_GT(l.n, 90);
    for (int i = 0; i < l.n; ++i) {
      // Distance from the line through the start point along d.
      const double p[3] = {l.x[i] - 0.0, l.y[i] - 0.2, l.z[i] - 0.1};
      const double t = p[0] * d[0] + p[1] * d[1] + p[2] * d[2];
      EXPECT_NEAR(std::sqrt(std::max(0.0, p[0] * p[0] + p[1] * p[1] + p[2] * p[2] - t * t)), 0, 1e-4) << i;
      EXPECT_TRUE(std::fabs(l.x[i]) <= 1 && std::fabs(l.y[i]) <= 1 && std::fabs(l.z[i]) <= 1) << i;
    }
    // From the border at x = -1 (against the flow) to the one at x = 1, a step before each.
    EXPECT_LT(l.x[0], -1 + 0.02);
    EXPECT_GT(l.x[l.n - 1], 1 - 0.02);
  }
}

// The candidates around a segment lie on the circle of radius d (box units here) about the
// point, square to the segment, nstmst of them evenly turned.
TEST_F(Streamlines3d, SeedCandidatesCircleTheSegmentsEnd) {
  open_box();
  const double a[3] = {0.2, -0.1, 0.3}, b[3] = {0.5, 0.2, 0.1}, d = 0.1;
  const double axis[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  for (const int mode : {1, 2}) {
    const double* c = mode == 1 ? a : b;
    std::vector<std::array<double, 3>> cands;
    for (int m = 0; m < 4; ++m) {
      double s[3];
      ASSERT_TRUE(plk::qqstm33d(g, a[0], a[1], a[2], b[0], b[1], b[2], mode, d, m * 3.14159265 / 2, s));
      const double r[3] = {s[0] - c[0], s[1] - c[1], s[2] - c[2]};
      EXPECT_NEAR(std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]), d, 1e-6);
      EXPECT_NEAR(r[0] * axis[0] + r[1] * axis[1] + r[2] * axis[2], 0, 1e-6);
      cands.push_back({r[0], r[1], r[2]});
    }
    for (int m = 0; m < 4; ++m) {  // neighbours 90 degrees apart
      const auto& p = cands[m];
      const auto& q = cands[(m + 1) % 4];
      EXPECT_NEAR(p[0] * q[0] + p[1] * q[1] + p[2] * q[2], 0, 1e-6);
    }
  }
  double s[3];
  EXPECT_FALSE(plk::qqstm33d(g, a[0], a[1], a[2], a[0], a[1], a[2], 1, d, 0, s));  // no segment
}

// The lines of given start points and of the automatic seeding reach the page as strokes of
// the drawing colour; the seeded lines of a uniform field are parallel and apart.
TEST_F(Streamlines3d, DrawnLinesAndTheSeedingFillTheBox) {
  const Field3 f(5, uniform);
  open_box();
  const real xs[2] = {0, -0.5}, ys[2] = {0, 0.5}, zs[2] = {0, 0.2};
  ::stream3d(f.u.data(), f.v.data(), f.w.data(), 5, 5, 5, f.g.data(), f.g.data(), f.g.data(), xs, ys, zs, 2);
  ::stmval(0.1, "DISTANCE");
  ::stream3d(f.u.data(), f.v.data(), f.w.data(), 5, 5, 5, f.g.data(), f.g.data(), f.g.data(), nullptr, nullptr,
             nullptr, 0);
  int moves = 0, draws = 0;
  bool on = false;
  for (const TraceEvent& e : end_plot()) {
    if (e.kind == TraceEvent::kColour) on = e.colour == 77;
    if (!on) continue;
    moves += e.kind == TraceEvent::kMove;
    draws += e.kind == TraceEvent::kDraw;
  }
  EXPECT_EQ(printed_.find("<<<< Warning"), std::string::npos) << printed_;
  // Two given lines, and the seeding: separation 4 x 0.1 x 2 = 0.8 in a box of 2 gives some
  // dozen lines (each forward and backward part one stroke).
  EXPECT_GT(moves, 2 + 8);
  EXPECT_GT(draws, 200);
}

TEST_F(Streamlines3d, RefusedCallsAndStartsOutside) {
  const Field3 f(5, uniform);
  std::vector<real> bad = f.g;
  bad[2] = bad[1];  // not monotonic
  struct Case {
    const char* what;
    int nx;
    const real* zg;
    double x0;
    int nmax;
    const char* message;
  } cases[] = {
      {"one grid line", 1, f.g.data(), 0, 100, "Warning 2:"},
      {"grid not monotonic", 5, bad.data(), 0, 100, "124"},
      {"start outside", 5, f.g.data(), 1.5, 100, "180"},
      {"too few points", 5, f.g.data(), 0, 3, "Warning 2:"},
  };
  std::vector<std::string> said;
  std::vector<int> counts;
  for (const Case& c : cases) {
    Line l;
    l.x.resize(100), l.y.resize(100), l.z.resize(100);
    l.n = 7;
    plk::test::CaptureStdout out;
    ::stmpts3d(f.u.data(), f.v.data(), f.w.data(), c.nx, 5, 5, f.g.data(), f.g.data(), c.zg, static_cast<real>(c.x0),
               0, 0, l.x.data(), l.y.data(), l.z.data(), c.nmax, &l.n);
    said.push_back(out.text());
    counts.push_back(l.n);
  }
  const int corner = points(f, 1, 1, -1, 100).n;  // a corner of the box is inside: the line runs back in
  // stream3d: a start outside is skipped with warning 180.
  open_box();
  const real xs[1] = {2}, ys[1] = {0}, zs[1] = {0};
  ::stream3d(f.u.data(), f.v.data(), f.w.data(), 5, 5, 5, f.g.data(), f.g.data(), f.g.data(), xs, ys, zs, 1);
  end_plot();
  for (std::size_t k = 0; k < said.size(); ++k) {
    SCOPED_TRACE(cases[k].what);
    EXPECT_NE(said[k].find(cases[k].message), std::string::npos) << said[k];
    EXPECT_EQ(counts[k], 0);
  }
  EXPECT_GE(corner, 1);
  EXPECT_NE(printed_.find("Warning 180"), std::string::npos) << printed_;
}

}  // namespace
