// Three-dimensional clipping checked by sampling: random segments against the box (qqclp1) and
// against the visible volume in clip coordinates (qqclp3), random planar polygons against the box
// (qqclp2). Points sampled along the given shape must lie on the result where they are inside and
// off it where they are outside. The stated cases and the colour at a crossing come first.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "axes3d/clipping.hpp"
#include "core/gate.hpp"

namespace {

using plk::ClipPolygon;
using plk::Homogeneous;

constexpr double kTol = 1e-6;

class Clip3d : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ = std::make_unique<G_PLAKOR>();
    g_->x3axis[0] = 2, g_->x3axis[1] = 3, g_->x3axis[2] = 1.5f;
  }
  // Inside the box shrunk (margin > 0) or grown (margin < 0) by |margin|.
  bool in_box(const double p[3], double margin) const {
    for (int i = 0; i < 3; ++i)
      if (std::fabs(p[i]) > g_->x3axis[i] / 2 - margin) return false;
    return true;
  }
  std::unique_ptr<G_PLAKOR> g_;
  std::mt19937 rng_{20240537};
  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
};

TEST_F(Clip3d, StatedCases) {
  g_->x3axis[0] = g_->x3axis[1] = g_->x3axis[2] = 2;
  {
    double x[2] = {-3, 3}, y[2] = {0, 0}, z[2] = {0, 0};
    ASSERT_EQ(plk::qqclp1(g_.get(), x, y, z), 1);
    EXPECT_EQ(x[0], -1);
    EXPECT_EQ(x[1], 1);
  }
  {
    double x[2] = {2, 3}, y[2] = {2, 3}, z[2] = {0, 0};
    EXPECT_EQ(plk::qqclp1(g_.get(), x, y, z), 0);
  }
  {
    double x[2] = {-3, 3}, y[2] = {0, 3}, z[2] = {0, 0};  // touches the corner (-1, 1, 0)
    ASSERT_EQ(plk::qqclp1(g_.get(), x, y, z), 1);
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(x[k], -1, 1e-12);
      EXPECT_NEAR(y[k], 1, 1e-12);
    }
  }
  {
    Homogeneous s{-2, 0, 0.5, 1}, e{2, 0, 0.5, 1};
    ASSERT_EQ(plk::qqclp3(&s, &e), 1);
    EXPECT_DOUBLE_EQ(s.x, -1);
    EXPECT_DOUBLE_EQ(e.x, 1);
    s = {-3, 0, 0.5, 1}, e = {1, 0, 0.5, 1};
    ASSERT_EQ(plk::qqclp3(&s, &e), 1);
    EXPECT_DOUBLE_EQ(s.x, -1);
    EXPECT_DOUBLE_EQ(e.x, 1);
    s = {-3, 0, 0.5, 1}, e = {-2, 0, 0.5, 1};
    EXPECT_EQ(plk::qqclp3(&s, &e), 0);
  }
  ClipPolygon p;
  p.n = 3;
  const double inside[3][3] = {{0.5, 0, 0}, {0, 0.5, 0.2}, {-0.5, -0.5, 0.9}};
  for (int k = 0; k < 3; ++k) p.x[k] = inside[k][0], p.y[k] = inside[k][1], p.z[k] = inside[k][2];
  ASSERT_EQ(plk::qqclp2(g_.get(), &p), 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(p.y[k], inside[k][1]);

  // The triangle (-2, 0, 0), (2, 0, 0), (0, 0.5, 0) with red, green and blue corners, the
  // z-buffer on: five corners, the first at (-1, 0.25, 0), halfway from blue to red.
  g_->izbfop = 1;
  p.n = 3;
  const double tri[3][3] = {{-2, 0, 0}, {2, 0, 0}, {0, 0.5, 0}}, rgb[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int k = 0; k < 3; ++k) {
    p.x[k] = tri[k][0], p.y[k] = tri[k][1], p.z[k] = tri[k][2];
    p.r[k] = rgb[k][0], p.g[k] = rgb[k][1], p.b[k] = rgb[k][2];
  }
  ASSERT_EQ(plk::qqclp2(g_.get(), &p), 5);
  EXPECT_NEAR(p.x[0], -1, 1e-12);
  EXPECT_NEAR(p.y[0], 0.25, 1e-12);
  EXPECT_NEAR(p.r[0], 0.5, 1e-7);
  EXPECT_NEAR(p.g[0], 0, 1e-7);
  EXPECT_NEAR(p.b[0], 0.5, 1e-7);

  // A hexagon of radius 1.2 about the centre, turned so that each face cuts off one corner,
  // needs ten corners: dropped. Turned so that the faces Y cut off edges it needs eight.
  for (const double turn : {15.0, 0.0}) {
    p.n = 6;
    for (int k = 0; k < 6; ++k) {
      const double a = (60 * k + turn) * M_PI / 180;
      p.x[k] = 1.2 * std::cos(a), p.y[k] = 1.2 * std::sin(a), p.z[k] = 0;
    }
    EXPECT_EQ(plk::qqclp2(g_.get(), &p), turn > 0 ? 0 : 8) << turn;
  }
  p.n = 9;
  EXPECT_EQ(plk::qqclp2(g_.get(), &p), 0);
}

// The parameter t of a point q on the line a + t (b - a).
double along(const double a[3], const double b[3], const double q[3]) {
  double num = 0, den = 0;
  for (int i = 0; i < 3; ++i) num += (q[i] - a[i]) * (b[i] - a[i]), den += (b[i] - a[i]) * (b[i] - a[i]);
  return num / den;
}

TEST_F(Clip3d, RandomSegmentsAgainstTheBox) {
  int kept = 0;
  for (int n = 0; n < 2000; ++n) {
    double a[3], b[3];
    for (int i = 0; i < 3; ++i) a[i] = uniform(-1.5, 1.5) * g_->x3axis[i], b[i] = uniform(-1.5, 1.5) * g_->x3axis[i];
    double x[2] = {a[0], b[0]}, y[2] = {a[1], b[1]}, z[2] = {a[2], b[2]};
    const int r = plk::qqclp1(g_.get(), x, y, z);
    double t0 = 2, t1 = -1;  // nothing kept
    if (r == 1) {
      ++kept;
      const double q0[3] = {x[0], y[0], z[0]}, q1[3] = {x[1], y[1], z[1]};
      EXPECT_TRUE(in_box(q0, -kTol) && in_box(q1, -kTol)) << n;
      t0 = std::min(along(a, b, q0), along(a, b, q1));
      t1 = std::max(along(a, b, q0), along(a, b, q1));
      for (int i = 0; i < 3; ++i) {  // the kept ends lie on the segment
        EXPECT_NEAR(q0[i], a[i] + along(a, b, q0) * (b[i] - a[i]), kTol) << n;
        EXPECT_NEAR(q1[i], a[i] + along(a, b, q1) * (b[i] - a[i]), kTol) << n;
      }
    }
    for (int k = 0; k <= 100; ++k) {
      const double t = k / 100.0;
      const double p[3] = {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
      if (in_box(p, kTol)) {
        EXPECT_TRUE(t >= t0 - kTol && t <= t1 + kTol) << n << " t " << t;
      }
      if (!in_box(p, -kTol)) {
        EXPECT_FALSE(t > t0 + kTol && t < t1 - kTol) << n << " t " << t;
      }
    }
  }
  EXPECT_GT(kept, 400);
  EXPECT_LT(kept, 1900);
}

TEST_F(Clip3d, RandomSegmentsAgainstTheViewVolume) {
  auto visible = [](const Homogeneous& h, double m) {
    return h.w + h.x >= m && h.w - h.x >= m && h.w + h.y >= m && h.w - h.y >= m && h.z >= m && h.w - h.z >= m;
  };
  auto lerp = [](const Homogeneous& a, const Homogeneous& b, double t) {
    return Homogeneous{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)};
  };
  int kept = 0;
  for (int n = 0; n < 2000; ++n) {
    // W may be negative: segments that pass behind the eye.
    const Homogeneous a{uniform(-3, 3), uniform(-3, 3), uniform(-1, 3), uniform(-1, 3)};
    const Homogeneous b{uniform(-3, 3), uniform(-3, 3), uniform(-1, 3), uniform(-1, 3)};
    Homogeneous s = a, e = b;
    double t0 = 2, t1 = -1;
    if (plk::qqclp3(&s, &e) == 1) {
      ++kept;
      EXPECT_TRUE(visible(s, -kTol) && visible(e, -kTol)) << n;
      // The kept ends as parameters of the given segment (the same t for every coordinate).
      auto param = [&](const Homogeneous& q) {
        const double d[4] = {b.x - a.x, b.y - a.y, b.z - a.z, b.w - a.w}, v[4] = {q.x - a.x, q.y - a.y, q.z - a.z, q.w - a.w};
        double num = 0, den = 0;
        for (int i = 0; i < 4; ++i) num += v[i] * d[i], den += d[i] * d[i];
        const double t = num / den;
        const Homogeneous on = lerp(a, b, t);
        EXPECT_NEAR(on.x, q.x, kTol);
        EXPECT_NEAR(on.w, q.w, kTol);
        return t;
      };
      t0 = param(s), t1 = param(e);
    }
    for (int k = 0; k <= 100; ++k) {
      const double t = k / 100.0;
      const Homogeneous p = lerp(a, b, t);
      if (visible(p, kTol)) {
        EXPECT_TRUE(t >= t0 - kTol && t <= t1 + kTol) << n << " t " << t;
      }
      if (!visible(p, -kTol)) {
        EXPECT_FALSE(t > t0 + kTol && t < t1 - kTol) << n << " t " << t;
      }
    }
  }
  EXPECT_GT(kept, 100);
}

// A plain Sutherland-Hodgman of the test's own, without a capacity: how many corners the exact
// clipped polygon has, and the most any stage of the six needs.
int exact_corners(const G_PLAKOR* g, std::vector<std::array<double, 3>> poly, int* most) {
  *most = static_cast<int>(poly.size());
  for (int face = 0; face < 6; ++face) {
    const int axis = face / 2;
    const double v = (face % 2 == 0 ? -1 : 1) * g->x3axis[axis] / 2;
    auto in = [&](const std::array<double, 3>& p) { return face % 2 == 0 ? p[axis] >= v : p[axis] <= v; };
    std::vector<std::array<double, 3>> out;
    for (std::size_t k = 0; k < poly.size(); ++k) {
      const auto& c = poly[k];
      const auto& p = poly[(k + poly.size() - 1) % poly.size()];
      if (in(c) != in(p)) {
        const double t = (v - p[axis]) / (c[axis] - p[axis]);
        out.push_back({p[0] + t * (c[0] - p[0]), p[1] + t * (c[1] - p[1]), p[2] + t * (c[2] - p[2])});
      }
      if (in(c)) out.push_back(c);
    }
    poly = out;
    *most = std::max(*most, static_cast<int>(poly.size()));
  }
  return static_cast<int>(poly.size());
}

TEST_F(Clip3d, RandomPolygonsAgainstTheBox) {
  int kept = 0, dropped = 0;
  for (int n = 0; n < 1500; ++n) {
    // A convex planar polygon: 3 to 8 corners on an ellipse in a random plane.
    const int corners = 3 + n % 6;
    double c[3], u[3], v[3];
    for (int i = 0; i < 3; ++i) c[i] = uniform(-0.6, 0.6) * g_->x3axis[i], u[i] = uniform(-1, 1), v[i] = uniform(-1, 1);
    const double ra = uniform(0.3, 2), rb = uniform(0.3, 2);
    std::vector<double> angle(corners);
    for (int k = 0; k < corners; ++k) angle[k] = (k + uniform(0.1, 0.9)) * 2 * M_PI / corners;
    ClipPolygon p;
    p.n = corners;
    std::vector<std::array<double, 3>> given;
    for (int k = 0; k < corners; ++k) {
      const double s = ra * std::cos(angle[k]), t = rb * std::sin(angle[k]);
      p.x[k] = c[0] + s * u[0] + t * v[0], p.y[k] = c[1] + s * u[1] + t * v[1], p.z[k] = c[2] + s * u[2] + t * v[2];
      given.push_back({p.x[k], p.y[k], p.z[k]});
    }
    int most = 0;
    const int exact = exact_corners(g_.get(), given, &most);
    const int r = plk::qqclp2(g_.get(), &p);
    if (most > plk::kClipVertices) {
      EXPECT_EQ(r, 0) << n;
      ++dropped;
      continue;
    }
    EXPECT_EQ(r, exact) << n;
    if (r > 0) ++kept;
    // Samples of the given polygon (fans of its corners), as coordinates (s, t) in its plane.
    auto inside_result = [&](const double q[3], double margin) {
      if (r < 3) return false;
      // The result is convex and lies in the plane: q is inside when it lies on the same side of
      // every edge as the result's centre.
      double m[3] = {0, 0, 0};
      for (int k = 0; k < r; ++k) m[0] += p.x[k] / r, m[1] += p.y[k] / r, m[2] += p.z[k] / r;
      for (int k = 0; k < r; ++k) {
        const int j = (k + 1) % r;
        const double e[3] = {p.x[j] - p.x[k], p.y[j] - p.y[k], p.z[j] - p.z[k]};
        const double a[3] = {q[0] - p.x[k], q[1] - p.y[k], q[2] - p.z[k]};
        const double b[3] = {m[0] - p.x[k], m[1] - p.y[k], m[2] - p.z[k]};
        auto cross = [](const double* x, const double* y, double* o) {
          o[0] = x[1] * y[2] - x[2] * y[1], o[1] = x[2] * y[0] - x[0] * y[2], o[2] = x[0] * y[1] - x[1] * y[0];
        };
        double ca[3], cb[3];
        cross(e, a, ca), cross(e, b, cb);
        const double len = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
        if (len < 1e-12) continue;
        if ((ca[0] * cb[0] + ca[1] * cb[1] + ca[2] * cb[2]) / len < -margin * std::sqrt(cb[0] * cb[0] + cb[1] * cb[1] + cb[2] * cb[2]))
          return false;
      }
      return true;
    };
    for (int s = 0; s < 200; ++s) {
      const int k = 1 + s % (corners - 2);
      double w0 = uniform(0, 1), w1 = uniform(0, 1);
      if (w0 + w1 > 1) w0 = 1 - w0, w1 = 1 - w1;
      double q[3];
      for (int i = 0; i < 3; ++i) {
        const double p0 = given[0][i], p1 = given[k][i], p2 = given[k + 1][i];
        q[i] = p0 + w0 * (p1 - p0) + w1 * (p2 - p0);
      }
      if (in_box(q, 1e-4)) {
        EXPECT_TRUE(inside_result(q, 1e-6)) << n << " sample " << s;
      }
      if (!in_box(q, -1e-4)) {
        EXPECT_FALSE(inside_result(q, -1e-6)) << n << " sample " << s;
      }
    }
    for (int k = 0; k < r; ++k) {
      const double q[3] = {p.x[k], p.y[k], p.z[k]};
      EXPECT_TRUE(in_box(q, -kTol)) << n;
    }
  }
  EXPECT_GT(kept, 500);
  EXPECT_GT(dropped, 0);
}

}  // namespace
