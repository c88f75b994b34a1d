// sortr1 and sortr2: the order of the classic Shell sort (also among equal keys, which sortr2
// shows through its second array), options, NaN keys, and the monotony check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "generated/bodies.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"
#include "utilities/sorting.hpp"

namespace {

using plk::real;

// The classic formulation, move by move: insertion passes with gaps n/2, n/4, ..., 1 that swap
// neighbours `gap` apart while they are not in order (ascending: while x[j] >= x[j + gap]).
void classic(std::vector<real>& x, std::vector<real>& y, bool asc) {
  const int n = static_cast<int>(x.size());
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i - gap; j >= 0 && (asc ? x[j] >= x[j + gap] : x[j] <= x[j + gap]); j -= gap) {
        std::swap(x[j], x[j + gap]);
        std::swap(y[j], y[j + gap]);
      }
}

TEST(Sorting, OrderOfTheClassicShellSort) {
  plk::test::OwnRecord own;
  std::mt19937 rng(7);
  struct Case {
    int n, distinct;  // distinct: how many key values (few: many equal keys)
  };
  const Case cases[] = {{2, 1}, {3, 2}, {10, 3}, {17, 2}, {64, 5}, {100, 100}, {257, 4}, {1000, 1}, {1000, 30}};
  for (const Case& c : cases) {
    for (const char* opt : {"a", "Descending"}) {
      SCOPED_TRACE(std::to_string(c.n) + " keys of " + std::to_string(c.distinct) + ", " + opt);
      std::vector<real> x(c.n), y(c.n);
      for (int i = 0; i < c.n; ++i) {
        x[i] = static_cast<real>(static_cast<int>(rng() % c.distinct) - c.distinct / 2);
        y[i] = static_cast<real>(i);
      }
      std::vector<real> ex = x, ey = y;
      classic(ex, ey, opt[0] == 'a');
      std::vector<real> sx = x, s1 = x, sy = y;
      plk::sortr2(own.g, sx.data(), sy.data(), c.n, opt);
      plk::sortr1(own.g, s1.data(), c.n, opt);
      EXPECT_EQ(sx, ex);
      EXPECT_EQ(sy, ey);  // equal keys carry their partners in the classic order
      EXPECT_EQ(s1, ex);
    }
  }
  // -0 and +0 are equal keys: sortr1 leaves them where the classic sort leaves them.
  std::vector<real> z = {0.0f, -0.0f, 1, -0.0f, 0.0f}, zy = {0, 1, 2, 3, 4};
  std::vector<real> ez = z, ezy = zy;
  classic(ez, ezy, true);
  plk::sortr1(own.g, z.data(), 5, "A");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::signbit(z[i]), std::signbit(ez[i])) << i;
}

// The adversarial order of the halving gaps: the larger half of the keys at the even places,
// the smaller half at the odd ones, so that no pass but the last compares the two halves.
std::vector<real> adversarial(int n) {
  std::vector<real> x(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) x[i] = static_cast<real>(i % 2 == 0 ? n / 2 + i / 2 : i / 2);
  return x;
}

// Beyond the sizes that the passes sort themselves: many sizes (odd, even, powers of two), few
// and many distinct keys, keys all equal, the adversarial order with and without equal keys,
// and a mix of 0 and -0 for sortr1; each in both directions against the classic sort, move by
// move.
TEST(Sorting, LargeArraysKeepTheOrderOfTheClassicShellSort) {
  plk::test::OwnRecord own;
  std::mt19937 rng(5);
  struct Case {
    const char* what;
    std::vector<real> x;
  };
  std::vector<Case> cases;
  for (const int n : {65, 66, 100, 127, 128, 129, 255, 1000, 1023, 1024, 4097}) {
    for (const int distinct : {1, 2, 3, 10, n / 3 + 1, n}) {
      std::vector<real> x(static_cast<std::size_t>(n));
      for (real& v : x) v = static_cast<real>(static_cast<int>(rng() % static_cast<unsigned>(distinct)) - distinct / 2);
      cases.push_back({"random", x});
    }
  }
  for (const int n : {100, 1024, 4095}) {
    cases.push_back({"adversarial", adversarial(n)});
    std::vector<real> tied = adversarial(n);
    for (real& v : tied) v = std::floor(v / 7);
    cases.push_back({"adversarial with equal keys", tied});
    std::vector<real> zeros(static_cast<std::size_t>(n));
    for (real& v : zeros) v = rng() % 3 == 0 ? static_cast<real>(rng() % 5) : rng() % 2 ? static_cast<real>(0) : -static_cast<real>(0);
    cases.push_back({"zeros of both signs", zeros});
  }
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.x.size());
    for (const char* opt : {"A", "d"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(n) + " keys, " + opt);
      std::vector<real> y(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) y[i] = static_cast<real>(i);
      std::vector<real> ex = c.x, ey = y;
      classic(ex, ey, opt[0] == 'A');
      std::vector<real> sx = c.x, sy = y, s1 = c.x;
      plk::sortr2(own.g, sx.data(), sy.data(), n, opt);
      plk::sortr1(own.g, s1.data(), n, opt);
      ASSERT_EQ(sx, ex);
      ASSERT_EQ(sy, ey);  // equal keys carry their partners in the classic order
      for (int i = 0; i < n; ++i) ASSERT_EQ(std::signbit(s1[i]), std::signbit(ex[i])) << i;
      ASSERT_EQ(s1, ex);
    }
  }
}

// The adversarial order of 2^18 keys, which the halving gaps take quadratic time for, with and
// without equal keys: it ends sorted, every key with its partner.
TEST(Sorting, AdversarialOrderEnds) {
  plk::test::OwnRecord own;
  constexpr int kN = 1 << 18;
  for (const bool tied : {false, true}) {
    SCOPED_TRACE(tied ? "equal keys" : "distinct keys");
    std::vector<real> x = adversarial(kN), y(kN);
    if (tied)
      for (real& v : x) v = std::floor(v / 3);
    for (int i = 0; i < kN; ++i) y[i] = static_cast<real>(i);
    const std::vector<real> in = x;
    plk::sortr2(own.g, x.data(), y.data(), kN, "a");
    for (int i = 0; i < kN; ++i) {
      ASSERT_EQ(x[i], in[static_cast<std::size_t>(y[i])]) << i;
      if (i > 0) {
        ASSERT_LE(x[i - 1], x[i]) << i;
      }
    }
    std::vector<real> h(kN), counts(kN);
    int nh = 0;
    plk::histog(own.g, in.data(), kN, h.data(), counts.data(), &nh);
    ASSERT_EQ(nh, tied ? kN / 3 + 1 : kN);
    EXPECT_EQ(counts[0], tied ? 3 : 1);
  }
}

TEST(Sorting, OptionsAndNaNKeys) {
  plk::test::OwnRecord own;
  std::snprintf(own.g->crout, sizeof own.g->crout, "sortr1");
  for (const char* opt : {"x", "", "Bsc"}) {
    real x[] = {3, 1, 2};
    plk::test::CaptureStdout out;
    plk::sortr1(own.g, x, 3, opt);
    EXPECT_EQ(out.text(), std::string(" <<<< Warning 2: Incorrect parameter in sortr1!   (") + opt + ")\n");
    EXPECT_EQ(x[0], 3);
  }
  // NaN keys go to the end in their order; the others are sorted.
  const real nan = NAN;
  real x[] = {3, nan, 1, nan, 2}, y[] = {0, 1, 2, 3, 4};
  plk::sortr2(own.g, x, y, 5, "a");
  EXPECT_EQ(x[0], 1);
  EXPECT_EQ(x[1], 2);
  EXPECT_EQ(x[2], 3);
  EXPECT_TRUE(std::isnan(x[3]) && std::isnan(x[4]));
  EXPECT_EQ(y[3], 1);
  EXPECT_EQ(y[4], 3);
}

TEST(Sorting, MonotonyCheck) {
  plk::test::OwnRecord own;
  std::snprintf(own.g->crout, sizeof own.g->crout, "stream");
  struct Case {
    std::vector<real> x;
    int bad;
  };
  const Case cases[] = {
      {{1}, 0}, {{1, 2, 3}, 0}, {{3, 2, 1}, 0}, {{1, 1, 2}, 1}, {{1, 3, 2, 4}, 1}, {{3, 3}, 1}, {{1, NAN, 3}, 1},
  };
  for (const Case& c : cases) {
    plk::test::CaptureStdout out;
    EXPECT_EQ(plk::jqqcmo(own.g, c.x.data(), static_cast<int>(c.x.size())), c.bad);
    EXPECT_EQ(out.text(), c.bad ? " <<<< Warning 124: Arrays must be monoton in stream!\n" : "");
  }
}

}  // namespace
