// Input a careless or hostile caller gives the plot core: the software fill and the sorts with huge,
// tied and NaN values, null arrays and texts, and colour table files that never end.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "pen/hatch_fill.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
const real kNaN = std::numeric_limits<real>::quiet_NaN();

// Ends the process when a call does not return in time: a hang fails the test instead of
// stopping the run.
struct Watchdog {
  explicit Watchdog(unsigned seconds) { alarm(seconds); }
  ~Watchdog() { alarm(0); }
};

// ---- the sorter of the fill ---------------------------------------------------------------------

// The list order of the sort (gksort, or its form without storage) as vertex numbers from 1.
std::vector<int> list_order(const std::vector<real>& v, bool without_storage) {
  const int n = static_cast<int>(v.size());
  std::vector<int> links(v.size() + 1);
  (without_storage ? plk::gksort_links : plk::gksort)(v.data(), n, links.data());
  std::vector<int> out;
  for (int p = links[n]; p != 0 && static_cast<int>(out.size()) <= n; p = links[p - 1]) out.push_back(p);
  return out;
}

TEST(HostileFill, SortIsStableAscendingWithNaNLast) {
  std::mt19937 rng(7);
  std::vector<std::vector<real>> inputs;
  for (const int n : {1, 2, 3, 17, 64, 1000, 4097}) {
    std::vector<real> v(static_cast<std::size_t>(n));
    for (real& x : v) {
      const unsigned r = rng() % 10;
      x = r == 0 ? kNaN : static_cast<real>(static_cast<int>(rng() % 7) - 3);  // many ties
    }
    if (n >= 3) v[1] = -std::numeric_limits<real>::infinity();
    inputs.push_back(v);
  }
  // An outline: ascending and descending stretches with plateaus of equal values.
  std::vector<real> outline;
  for (int i = 0; i < 3000; ++i) outline.push_back(static_cast<real>(std::lround(40 * std::sin(i * 0.01))));
  inputs.push_back(outline);
  for (const std::vector<real>& v : inputs) {
    const int n = static_cast<int>(v.size());
    std::vector<int> want(static_cast<std::size_t>(n));
    std::iota(want.begin(), want.end(), 1);
    std::stable_sort(want.begin(), want.end(), [&v](int a, int b) {
      const real va = v[a - 1], vb = v[b - 1];
      if (std::isnan(va) || std::isnan(vb)) return !std::isnan(va) && std::isnan(vb);
      return va < vb;
    });
    EXPECT_EQ(list_order(v, false), want) << n << " values";
    EXPECT_EQ(list_order(v, true), want) << n << " values, without storage";
  }
}

// The pieces of a fill, each as its line and its two ends.
struct Piece {
  real y, x1, x2;
  bool operator==(const Piece&) const = default;
};

std::vector<Piece> fill_pieces(G_PLAKOR* g, const std::vector<real>& x, const std::vector<real>& y, real dist,
                               int maxint = 64) {
  std::vector<Piece> out;
  std::vector<real> xs = x, ys = y, work(static_cast<std::size_t>(maxint));
  std::vector<int> l1(x.size() + 1), l2(static_cast<std::size_t>(maxint) + 1);
  plk::gkwfa(g, static_cast<int>(x.size()), xs.data(), ys.data(), dist, l1.data(), maxint, work.data(), l2.data(),
             [&out](G_PLAKOR*, const real* px, const real* py) { out.push_back({py[0], px[0], px[1]}); });
  return out;
}

// The fill rule checked line by line over every edge (half-open crossings, sorted, equal
// neighbours cancelled, paired): the slow form of the scan-line fill, as a reference.
std::vector<Piece> reference_pieces(const std::vector<real>& x, const std::vector<real>& y, real dist) {
  const std::size_t n = x.size();
  const real ymin = *std::min_element(y.begin(), y.end()), ymax = *std::max_element(y.begin(), y.end());
  const double start = dist * std::trunc(ymin / dist - 0.5);
  const long long lines = static_cast<long long>(std::floor((ymax + dist / 2 - start) / dist));
  std::vector<Piece> out;
  for (long long k = 0; k <= lines; ++k) {
    const real r = static_cast<real>(start + static_cast<double>(k) * dist);
    std::vector<real> c;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      real xa = x[i], ya = y[i], xb = x[j], yb = y[j];
      if (ya > yb) std::swap(xa, xb), std::swap(ya, yb);
      if (ya < yb && ya <= r && r < yb) c.push_back(xa + (xb - xa) * (r - ya) / (yb - ya));
    }
    std::stable_sort(c.begin(), c.end());
    std::vector<real> kept;
    for (const real v : c)
      if (!kept.empty() && kept.back() == v)
        kept.pop_back();
      else
        kept.push_back(v);
    for (std::size_t i = 0; i + 1 < kept.size(); i += 2) out.push_back({r, kept[i + 1], kept[i]});
  }
  return out;
}

TEST(HostileFill, ScanLinesAgreeWithTheEdgeByEdgeRule) {
  auto g = std::make_unique<G_PLAKOR>();
  g->itypsh = 1;
  std::mt19937 rng(11);
  struct Shape {
    const char* what;
    std::vector<real> x, y;
    real dist;
  };
  std::vector<Shape> shapes = {
      {"square on the lines", {0, 10, 10, 0}, {0, 0, 10, 10}, 2},
      {"two-point polygon", {0, 5}, {0, 9}, 1},
      {"horizontal edges and spikes", {0, 4, 4, 6, 6, 9, 9, 0}, {0, 0, 6, 6, 0, 0, 8, 8}, 2},
  };
  for (int s = 0; s < 40; ++s) {  // self-crossing random polygons, vertices on and off the lines
    Shape sh{"random", {}, {}, static_cast<real>(1 + rng() % 5)};
    const int n = 3 + static_cast<int>(rng() % 40);
    for (int i = 0; i < n; ++i) {
      sh.x.push_back(static_cast<real>(rng() % 200) / 4);
      sh.y.push_back(static_cast<real>(rng() % 200) / (s % 2 ? 1 : 4));
    }
    shapes.push_back(sh);
  }
  for (const Shape& sh : shapes) {
    const auto got = fill_pieces(g.get(), sh.x, sh.y, sh.dist);
    EXPECT_EQ(got, reference_pieces(sh.x, sh.y, sh.dist)) << sh.what << ", " << sh.x.size() << " points";
  }
}

TEST(HostileFill, NonFiniteYFillsNothingAndTooManyCrossingsCountsAll) {
  auto g = std::make_unique<G_PLAKOR>();
  g->itypsh = 1;
  for (const real bad : {kNaN, std::numeric_limits<real>::infinity(), -std::numeric_limits<real>::infinity()}) {
    EXPECT_TRUE(fill_pieces(g.get(), {0, 10, 10, 0}, {0, bad, 10, 10}, 2).empty());
    EXPECT_EQ(g->igkwfa, 0);
  }
  // A comb of 6 teeth: 12 crossings on the lines through the teeth, 8 allowed.
  std::vector<real> x, y;
  for (int t = 0; t < 6; ++t) {
    x.insert(x.end(), {static_cast<real>(10 * t), static_cast<real>(10 * t + 5)});
    y.insert(y.end(), {100, 100});
    x.insert(x.end(), {static_cast<real>(10 * t + 5), static_cast<real>(10 * t + 10)});
    y.insert(y.end(), {0, 0});
  }
  x.push_back(60);
  y.push_back(200);
  x.push_back(0);
  y.push_back(200);
  g->nunit = 6;  // messages on
  g->ierrmd = 1;
  plk::test::CaptureStdout out;
  std::vector<int> l1(x.size() + 1), l2(9);
  std::vector<real> work(8);
  const bool done = plk::gkwfa(g.get(), static_cast<int>(x.size()), x.data(), y.data(), 10, l1.data(), 8,
                               work.data(), l2.data(), [](G_PLAKOR*, const real*, const real*) {});
  EXPECT_FALSE(done);
  const std::string text = out.text();
  EXPECT_NE(text.find("Warning 26: Too many intersections"), std::string::npos) << text;
  EXPECT_NE(text.find("( 12)"), std::string::npos) << text;  // the number as warni1 prints it
}

class HostilePlot : public plk::test::PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    plk::test::CaptureStdout quiet;
    filmod("DELETE");
    plkini();
  }
  void TearDown() override {
    {
      plk::test::CaptureStdout quiet;
      if (G_PLAKOR* g = plk::qqgglb(); g && g->nlev > 0) plkfin();
    }
    PlotTest::TearDown();
  }
};

// A polygon of a million points through the public fill on a device without its own fill
// (GKSPAK), with a hatch pattern and solid, and a user symbol of a million points: each returns
// with its lines drawn (the insertion sort of the vertices took hours here).
TEST_F(HostilePlot, FillsOfAMillionPointsEnd) {
  Watchdog dog(120);
  constexpr int kN = 1000000;
  std::vector<int> ix(kN), iy(kN);
  std::vector<real> sx(kN), sy(kN);
  for (int i = 0; i < kN; ++i) {  // a circle, started at its right: its y in no sorted order
    const double a = 2 * M_PI * i / kN;
    ix[i] = static_cast<int>(std::lround(1400 + 800 * std::cos(a)));
    iy[i] = static_cast<int>(std::lround(1000 + 800 * std::sin(a)));
    sx[i] = static_cast<real>(std::cos(a));
    sy[i] = static_cast<real>(std::sin(a));
  }
  G_PLAKOR* g = plk::qqgglb();
  for (const int pattern : {1, 16}) {
    shdpat(pattern);
    const int before = g->nplvec;
    plk::test::CaptureStdout out;
    areaf(ix.data(), iy.data(), kN);
    EXPECT_EQ(out.text(), "") << "pattern " << pattern;
    EXPECT_GT(g->nplvec, before + 50) << "pattern " << pattern;
  }
  shdpat(1);
  mysymb(sx.data(), sy.data(), kN, 30, 1);
  hsymbl(400);
  const int before = g->nplvec;
  symbol(30, 1400, 1000);
  EXPECT_GT(g->nplvec, before + 10);
}

// ---- sortr2 ---------------------------------------------------------------------------------

TEST_F(HostilePlot, Sortr2PutsNaNKeysLastInTheirOrder) {
  Watchdog dog(60);
  // Equal keys are exchanged, as the Shell sort does; the NaN key goes behind them.
  real x[] = {1, kNaN, 1}, y[] = {10, 20, 30};
  sortr2(x, y, 3, "A");
  EXPECT_EQ(x[0], 1);
  EXPECT_EQ(x[1], 1);
  EXPECT_TRUE(std::isnan(x[2]));
  EXPECT_EQ(std::vector<real>(y, y + 3), (std::vector<real>{30, 10, 20}));

  // A hundred thousand keys, a third of them NaN, both directions.
  constexpr int kN = 100000;
  for (const char* dir : {"ASC", "desc"}) {
    std::vector<real> kx(kN), ky(kN);
    std::mt19937 rng(3);
    for (int i = 0; i < kN; ++i) {
      kx[i] = i % 3 == 1 ? kNaN : static_cast<real>(rng() % 1000);
      ky[i] = static_cast<real>(i);  // the pair's input position
    }
    const std::vector<real> in_x = kx;
    sortr2(kx.data(), ky.data(), kN, dir);
    const int numbers = kN - kN / 3;
    for (int i = 0; i < kN; ++i) {
      const int from = static_cast<int>(ky[i]);
      ASSERT_TRUE(kx[i] == in_x[from] || (std::isnan(kx[i]) && std::isnan(in_x[from]))) << "pair split at " << i;
      ASSERT_EQ(std::isnan(kx[i]), i >= numbers) << i;
      if (i > 0 && i < numbers) {
        ASSERT_TRUE(dir[0] == 'A' ? kx[i - 1] <= kx[i] : kx[i - 1] >= kx[i]) << i;
      }
      if (i > numbers) {
        ASSERT_LT(ky[i - 1], ky[i]) << "NaN keys out of their order";
      }
    }
  }
}

// ---- null pointers --------------------------------------------------------------------------

TEST_F(HostilePlot, NullArraysAndTextsWarnAndChangeNothing) {
  G_PLAKOR* g = plk::qqgglb();
  real x[] = {3, 1, 2}, y[] = {30, 10, 20};
  const int pattern[] = {5, 7};
  myline(pattern, 2);
  struct Case {
    const char* what;
    void (*call)(real*, real*);
    const char* message;
  };
  const Case cases[] = {
      {"sortr2 without option", [](real* a, real* b) { sortr2(a, b, 3, nullptr); },
       " <<<< Warning 2: Incorrect parameter in sortr2!   ()\n"},
      {"sortr2 without arrays", [](real*, real*) { sortr2(nullptr, nullptr, 5, "A"); },
       " <<<< Warning 2: Incorrect parameter in sortr2!\n"},
      {"sortr2 without the second array", [](real* a, real*) { sortr2(a, nullptr, 3, "D"); },
       " <<<< Warning 2: Incorrect parameter in sortr2!\n"},
      {"myline without pattern", [](real*, real*) { myline(nullptr, 2); },
       " <<<< Warning 2: Incorrect parameter in myline!\n"},
  };
  for (const Case& c : cases) {
    plk::test::CaptureStdout out;
    c.call(x, y);
    EXPECT_EQ(out.text(), c.message) << c.what;
    EXPECT_EQ(std::vector<real>(x, x + 3), (std::vector<real>{3, 1, 2})) << c.what;
    EXPECT_EQ(std::vector<real>(y, y + 3), (std::vector<real>{30, 10, 20})) << c.what;
    EXPECT_EQ(g->nmrk, 2) << c.what;
    EXPECT_EQ(g->nmray[0], 5) << c.what;
    EXPECT_EQ(g->nmray[1], 7) << c.what;
  }
  plk::test::CaptureStdout out;
  sortr2(nullptr, nullptr, 1, "A");  // nothing to sort: no array is read
  sortr2(nullptr, nullptr, 0, "A");
  EXPECT_EQ(out.text(), "");
}

// ---- colour table files ---------------------------------------------------------------------

TEST_F(HostilePlot, ColourTableReadsAreBoundedAndOnlyFromRegularFiles) {
  Watchdog dog(60);
  G_PLAKOR* g = plk::qqgglb();
  ASSERT_EQ(mkfifo("pipe.vlt", 0600), 0);
  {  // a sparse file of 64 GiB of NUL bytes: one line that never ends
    const int fd = open("huge.vlt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    if (ftruncate(fd, 1LL << 36) != 0) GTEST_SKIP() << "no sparse files here";
    close(fd);
  }
  write_file("long.vlt", "0 0 1\n" + std::string(5000, '1') + "\n1 0 0\n");
  const int before1 = g->ivlt[1], before2 = g->ivlt[2];
  struct Case {
    const char* what;
    const char* name;
  };
  for (const Case& c : {Case{"device without end", "/dev/zero"}, Case{"FIFO without writer", "pipe.vlt"},
                        Case{"endless line", "huge.vlt"}}) {
    plk::test::CaptureStdout out;
    vltfil(c.name, "LOAD");
    EXPECT_NE(out.text().find("Warning 36: File error in VLTFIL!"), std::string::npos) << c.what;
  }
  // A line over the limit ends the reading there: the lines before it count.
  plk::test::CaptureStdout out;
  vltfil("long.vlt", "LOAD");
  EXPECT_NE(out.text().find("Warning 36: File error in VLTFIL!"), std::string::npos);
  EXPECT_EQ(g->ivlt[0], 0x0000FF);
  EXPECT_EQ(g->ivlt[1], before1);
  EXPECT_EQ(g->ivlt[2], before2);
}

}  // namespace
