// The line-integral convolution: with the fast method off it is the plain box filter of the
// texture along each pixel's own streamline (the streamline read back through stmpts); with it on
// the sliding kernel keeps to the pixels of its line; the zero field, the last row and column,
// the scaling by magnitude and the refused sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/gkspak_plot.hpp"
#include "vectors/field_fixture.hpp"

namespace {

using plk::real;
using plk::test::GridSample;

class Lic : public plk::test::GkspakPlotTest {
 protected:
  // The plot stays open for the calls; what the tests report is not captured.
  void SetUp() override {
    GkspakPlotTest::SetUp();
    quiet_.reset();
  }
  struct Result {
    std::vector<int> h;
    std::vector<real> w;
  };
  Result run(const GridSample& f, const std::vector<int>& texture) {
    Result r;
    r.h.assign(texture.size(), -7);  // overwritten everywhere
    r.w.assign(texture.size(), -7);
    licpts(f.u.data(), f.v.data(), f.n, f.m, texture.data(), r.h.data(), r.w.data());
    return r;
  }
  // An index grid field (node (i, j) at (i, j)).
  static GridSample index_field(int n, int m, void (*f)(double, double, double*, double*)) {
    return GridSample(n, m, 0, n - 1, 0, m - 1, f);
  }
};

void swirl(double x, double y, double* u, double* v) {
  *u = 1 + 0.6 * std::sin(y / 3);
  *v = 0.8 * std::cos(x / 4);
}

std::vector<int> random_texture(std::size_t n) {
  std::mt19937 rng(11);
  std::vector<int> t(n);
  for (int& v : t) v = static_cast<int>(rng() % 256);
  return t;
}

TEST_F(Lic, WithoutTheFastMethodEachPixelIsTheBoxFilterOfItsStreamline) {
  const int n = 24, m = 20, half = 5;
  const GridSample f = index_field(n, m, swirl);
  const std::vector<int> t = random_texture(static_cast<std::size_t>(n) * m);
  licmod("OFF", "FAST");
  stmopt(half, "LICL");
  const Result r = run(f, t);
  // The same streamline through stmpts: L + 1 points per part in steps of xlicis pixels.
  stmval(static_cast<real>(0.5 / (n - 1)), "STEP");
  std::vector<real> xs(2 * (half + 1)), ys(2 * (half + 1));
  int checked = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      const std::size_t p = static_cast<std::size_t>(i) * m + j;
      if (i == n - 1 || j == m - 1) {
        // Centres outside the grid start nothing; without the fast method nothing else reaches them.
        EXPECT_EQ(r.h[p], 0) << i << " " << j;
        EXPECT_EQ(r.w[p], 0) << i << " " << j;
        continue;
      }
      int np = 0;
      stmpts(f.u.data(), f.v.data(), n, m, f.x.data(), f.y.data(), static_cast<real>(i + 0.5),
             static_cast<real>(j + 0.5), xs.data(), ys.data(), 2 * (half + 1), &np);
      ASSERT_GT(np, 0);
      double sum = 0;
      for (int k = 0; k < np; ++k) sum += t[static_cast<std::size_t>(static_cast<int>(xs[k])) * m + static_cast<int>(ys[k])];
      EXPECT_EQ(r.h[p], 1) << i << " " << j;
      EXPECT_NEAR(r.w[p], sum / np, 1e-3) << i << " " << j;
      ++checked;
    }
  EXPECT_EQ(checked, (n - 1) * (m - 1));
}

// With the fast method on, a streamline carries its kernel to M pixels each way; a pixel reached
// already starts no line of its own. Along a uniform flow in x, a texture that changes only with
// y must come back unchanged: a kernel never takes a pixel of another row.
TEST_F(Lic, FastMethodKeepsToTheLine) {
  const int n = 40, m = 12;
  const GridSample f = index_field(n, m, [](double, double, double* u, double* v) {
    *u = 1;
    *v = 0;
  });
  std::vector<int> t(static_cast<std::size_t>(n) * m);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) t[static_cast<std::size_t>(i) * m + j] = 10 * j + 3;
  stmopt(8, "LICM");
  const Result r = run(f, t);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      const std::size_t p = static_cast<std::size_t>(i) * m + j;
      if (j == m - 1) {
        EXPECT_EQ(r.h[p], 0);
        continue;
      }
      // Every pixel with a centre inside is reached; the last column only by points on its line.
      if (i < n - 1) {
        EXPECT_GE(r.h[p], 1) << i << " " << j;
      }
      EXPECT_NEAR(r.w[p], r.h[p] > 0 ? 10 * j + 3 : 0, 1e-4) << i << " " << j;
    }
  // A random texture: every value is a mean of texture values.
  const std::vector<int> rt = random_texture(t.size());
  const Result q = run(index_field(n, m, swirl), rt);
  for (std::size_t p = 0; p < rt.size(); ++p) {
    EXPECT_GE(q.w[p], 0);
    EXPECT_LE(q.w[p], 255);
  }
}

TEST_F(Lic, ZeroFieldGivesNothing) {
  const GridSample f = index_field(9, 7, [](double, double, double* u, double* v) { *u = *v = 0; });
  for (const char* fast : {"ON", "OFF"}) {
    licmod(fast, "FAST");
    const Result r = run(f, random_texture(63));
    for (std::size_t p = 0; p < r.h.size(); ++p) {
      EXPECT_EQ(r.h[p], 0);
      EXPECT_EQ(r.w[p], 0);
    }
  }
}

// Scaling by magnitude: a node with a zero vector gets 0, the node of the largest magnitude
// keeps its average, the others are scaled by their magnitude over the largest.
TEST_F(Lic, ScalingByMagnitude) {
  const int n = 16, m = 12;
  GridSample f = index_field(n, m, swirl);
  f.u[5 * m + 4] = 0;
  f.v[5 * m + 4] = 0;
  f.u[9 * m + 2] = 4;  // the largest magnitude
  const std::vector<int> t = random_texture(static_cast<std::size_t>(n) * m);
  const Result plain = run(f, t);
  licmod("ON", "SCALE");
  const Result scaled = run(f, t);
  const double vmax = 4 * std::sqrt(1 + std::pow(f.v[9 * m + 2] / 4.0, 2));
  for (std::size_t p = 0; p < t.size(); ++p) {
    const double mag = std::hypot(f.u[p], f.v[p]);
    EXPECT_NEAR(scaled.w[p], plain.w[p] * mag / vmax, 1e-3) << p;
    EXPECT_EQ(scaled.h[p], plain.h[p]);
  }
  EXPECT_EQ(scaled.w[5 * m + 4], 0);
  EXPECT_NEAR(scaled.w[9 * m + 2], plain.w[9 * m + 2], 1e-4);
}

TEST_F(Lic, RefusedSizes) {
  const GridSample f = index_field(4, 4, swirl);
  std::vector<int> t(16), h(16, 5);
  std::vector<real> w(16, 5);
  std::string printed;
  {
    plk::test::CaptureStdout out;
    licpts(f.u.data(), f.v.data(), 1, 16, t.data(), h.data(), w.data());
    licpts(f.u.data(), f.v.data(), 16, 0, t.data(), h.data(), w.data());
    printed = out.text();
  }
  EXPECT_EQ(h[0], 5);
  EXPECT_NE(printed.find("Incorrect parameter in licpts!   ( 1)"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Incorrect parameter in licpts!   ( 0)"), std::string::npos) << printed;
}

}  // namespace
