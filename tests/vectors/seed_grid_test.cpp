// The streamline seed grid: the distance test over the cells around a point, cell counts per axis
// on a box that is not square and on its upper bound, the cap on the number of cells, the queue
// of registered lines across the growth of the line list, and the closest pair of the vector
// fields' automatic scale against a comparison of every pair.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/plot_fixture.hpp"
#include "vectors/closest_pair.hpp"
#include "vectors/seed_grid.hpp"

namespace {

using plk::real;

class SeedGrid : public plk::test::PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    g = static_cast<G_PLAKOR*>(std::calloc(1, sizeof(G_PLAKOR)));
  }
  void TearDown() override {
    if (g->pseedg) plk::qqseed1_free(g);
    std::free(g);
    PlotTest::TearDown();
  }
  G_PLAKOR* g = nullptr;
};

TEST_F(SeedGrid, DistanceTestAroundStoredPoints) {
  // A box twice as high as wide, cells of 0.1.
  ASSERT_TRUE(plk::qqseed1_create(g, {0, 1, 0, 2, 0, 0}, 0.1, 2));
  const real x[3] = {0.5f, 0.55f, 0.95f}, y[3] = {1.95f, 1.95f, 2.0f};
  ASSERT_TRUE(plk::qqseed4(g, x, y, nullptr, 3, 0, false));
  struct Case {
    double x, y, factor;
    bool reject;
  };
  const Case cases[] = {
      {0.5, 1.8, 1, false},      // 0.15 from (0.5, 1.95): beyond d, though in the next cell
      {0.5, 1.86, 1, true},      // 0.09 from (0.5, 1.95): below d
      {0.5, 1.86, 0.5, false},   // ... but not below d / 2
      {0.3, 1.95, 1, false},     // 0.2 from the nearest
      {0.9, 1.93, 1, true},      // near the stored point on the upper bound of y
      {1.0, 2.0, 0.999, true},   // the corner of the box is inside, 0.05 from (0.95, 2)
      {1.0, 1.0, 1, false},      // the border elsewhere
      {1.01, 1.0, 1, true},      // outside the box
      {0.5, 2.01, 1, true},
      {NAN, 1.0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << " " << c.y << " " << c.factor);
    EXPECT_EQ(plk::qqseed3(g, c.x, c.y, 0, c.factor), c.reject);
  }
  EXPECT_FALSE(plk::qqseed1_free(g));
  EXPECT_EQ(g->pseedg, nullptr);
}

TEST_F(SeedGrid, ThreeDimensionsTestTheCellsAround) {
  ASSERT_TRUE(plk::qqseed1_create(g, {0, 1, 0, 1, 0, 3}, 0.25, 3));
  const real x[1] = {0.5f}, y[1] = {0.5f}, z[1] = {2.9f};
  ASSERT_TRUE(plk::qqseed4(g, x, y, z, 1, 0, false));
  EXPECT_TRUE(plk::qqseed3(g, 0.5, 0.5, 2.7, 1));
  EXPECT_FALSE(plk::qqseed3(g, 0.5, 0.5, 2.6, 1));
  EXPECT_TRUE(plk::qqseed3(g, 0.5, 0.5, 3.1, 1));  // above the box
}

// Cell counts come from 64-bit arithmetic and are capped: a separation too small for the box
// refuses the grid instead of overflowing its counts or allocating without bound.
TEST_F(SeedGrid, TooManyCellsRefuseTheGrid) {
  struct Case {
    plk::SeedBox box;
    double d;
    int dim;
    bool made;
  };
  const Case cases[] = {
      {{0, 1, 0, 1, 0, 0}, 1e-3, 2, true},     // 1001 x 1001 cells
      {{0, 1, 0, 1, 0, 0}, 1e-4, 2, false},    // 10^8 cells
      {{0, 1, 0, 1, 0, 0}, 1e-12, 2, false},   // counts beyond 32 bits
      {{0, 1e30, 0, 1, 0, 0}, 1, 2, false},
      {{0, 1, 0, 1, 0, 1}, 0.01, 3, true},     // 101^3
      {{0, 1, 0, 1, 0, 1}, 0.001, 3, false},
      {{0, 1, 0, 1, 0, 0}, 0, 2, false},
      {{0, 1, 0, 1, 0, 0}, NAN, 2, false},
      {{0, NAN, 0, 1, 0, 0}, 0.1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.d << " " << c.dim);
    EXPECT_EQ(plk::qqseed1_create(g, c.box, c.d, c.dim), c.made);
    EXPECT_EQ(g->pseedg != nullptr, c.made);
    if (g->pseedg) plk::qqseed1_free(g);
  }
}

// 150 lines: the list grows past 100 entries without loss; the queue hands them back in order
// from the one registered first (later = false), and ends with every copy freed.
TEST_F(SeedGrid, QueueAcrossTheGrowthOfTheLineList) {
  ASSERT_TRUE(plk::qqseed1_create(g, {0, 200, 0, 10, 0, 0}, 1, 2));
  real x[4], y[4];
  for (int k = 0; k < 150; ++k) {
    for (int i = 0; i < 4; ++i) {
      x[i] = static_cast<real>(k + 0.1 * i);
      y[i] = static_cast<real>(i);
    }
    ASSERT_TRUE(plk::qqseed4(g, x, y, nullptr, 2, 2, k != 0)) << k;
  }
  EXPECT_TRUE(plk::qqseed4(g, x, y, nullptr, 0, 0, true));  // nothing to register
  int nf = 0, nb = 0, got = 0;
  while (plk::qqseed2(g, x, y, nullptr, &nf, &nb)) {
    ++got;
    EXPECT_EQ(nf, 2);
    EXPECT_EQ(nb, 2);
    EXPECT_FLOAT_EQ(x[0], static_cast<real>(got));
  }
  EXPECT_EQ(got, 149);
  EXPECT_FALSE(plk::qqseed2(g, x, y, nullptr, &nf, &nb));
  EXPECT_FALSE(plk::qqseed1_free(g));
}

// Without a line registered as the queue position, the queue begins with the first registered.
TEST_F(SeedGrid, QueueWithoutAFirstLine) {
  ASSERT_TRUE(plk::qqseed1_create(g, {0, 10, 0, 10, 0, 0}, 1, 2));
  real x[2] = {1, 2}, y[2] = {1, 1}, ox[2], oy[2];
  int nf, nb;
  EXPECT_FALSE(plk::qqseed2(g, ox, oy, nullptr, &nf, &nb));
  ASSERT_TRUE(plk::qqseed4(g, x, y, nullptr, 2, 0, true));
  ASSERT_TRUE(plk::qqseed2(g, ox, oy, nullptr, &nf, &nb));
  EXPECT_EQ(nf, 2);
  EXPECT_FLOAT_EQ(ox[1], 2);
  EXPECT_FALSE(plk::qqseed2(g, ox, oy, nullptr, &nf, &nb));
}

double brute_closest(const std::vector<plk::PairPoint>& p, double eps, bool* found) {
  double best = INFINITY;
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = i + 1; j < p.size(); ++j) {
      const double d = (p[i].x - p[j].x) * (p[i].x - p[j].x) + (p[i].y - p[j].y) * (p[i].y - p[j].y);
      if (d > eps && d < best) best = d;
    }
  *found = best < INFINITY;
  return best;
}

TEST(ClosestPair, EqualsEveryPairComparison) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int round = 0; round < 60; ++round) {
    const std::size_t n = static_cast<std::size_t>(round % 20 == 0 ? round / 20 : 2 + round * 7);
    std::vector<plk::PairPoint> p(n);
    for (auto& q : p) q = {u(rng), u(rng)};
    // Duplicates, a column and a row of equal coordinates, and a grid.
    if (round % 3 == 1)
      for (std::size_t i = 0; i + 1 < n; i += 3) p[i + 1] = p[i];
    if (round % 5 == 2)
      for (std::size_t i = 0; i < n; ++i) p[i].x = i % 2 ? 0.25 : p[i].x;
    if (round % 7 == 3)
      for (std::size_t i = 0; i < n; ++i) p[i] = {static_cast<double>(i % 9), static_cast<double>(i / 9) * 0.5};
    bool want_found;
    const double want = brute_closest(p, 1e-35, &want_found);
    std::vector<plk::PairPoint> work(n + 1);
    double got = 0;
    EXPECT_EQ(plk::closest_squared(p.data(), work.data(), n, 1e-35, &got), want_found) << round;
    if (want_found) {
      EXPECT_EQ(got, want) << round;
    }
  }
  std::vector<plk::PairPoint> same(50, plk::PairPoint{1, 1}), work(50);
  double d = 0;
  EXPECT_FALSE(plk::closest_squared(same.data(), work.data(), same.size(), 1e-35, &d));
}

}  // namespace
