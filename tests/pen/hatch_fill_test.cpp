// The scan-line fill: half-open crossings, pairs, holes, too many crossings, pattern groups.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/gate.hpp"
#include "pen/hatch_fill.hpp"

namespace {

using plk::real;

struct Piece {
  double x1, x2, y;
};

std::vector<Piece> fill(G_PLAKOR* g, std::vector<real> x, std::vector<real> y, real dist, int maxint = 64) {
  std::vector<Piece> out;
  std::vector<int> l1(x.size() + 1), l2(maxint + 1);
  std::vector<real> work(maxint);
  plk::gkwfa(g, static_cast<int>(x.size()), x.data(), y.data(), dist, l1.data(), maxint, work.data(), l2.data(),
             [&out](G_PLAKOR* gg, const real* xs, const real* ys) {
               if (!gg->iskip) out.push_back({xs[0], xs[1], ys[0]});
             });
  return out;
}

TEST(HatchFill, SquareHalfOpenAndLargerXFirst) {
  auto g = std::make_unique<G_PLAKOR>();
  g->itypsh = 1;
  // Square 0..10 in y: lines at 0, 2, ..., 8 (the lower edge counts, the upper does not).
  const auto p = fill(g.get(), {0, 10, 10, 0}, {0, 0, 10, 10}, 2);
  ASSERT_EQ(p.size(), 5u);
  for (std::size_t i = 0; i < p.size(); ++i) {
    EXPECT_DOUBLE_EQ(p[i].y, 2.0 * i);
    EXPECT_DOUBLE_EQ(p[i].x1, 10);
    EXPECT_DOUBLE_EQ(p[i].x2, 0);
  }
}

TEST(HatchFill, HoleVertexTouchAndTooManyCrossings) {
  auto g = std::make_unique<G_PLAKOR>();
  g->itypsh = 1;
  // A square with a square hole joined by a zero-width cut: two pieces on the lines through
  // the hole.
  const auto p = fill(g.get(), {0, 10, 10, 0, 0, 3, 3, 7, 7, 3, 3, 0}, {0, 0, 10, 10, 5, 5, 3, 3, 7, 7, 5, 5}, 2);
  int through = 0;
  for (const Piece& q : p)
    if (q.y == 4 || q.y == 6) ++through;
  EXPECT_EQ(through, 4);
  // A diamond touching the line y = 0 only at its vertex gives no piece there.
  const auto d = fill(g.get(), {0, 5, 0, -5}, {0, 5, 10, 5}, 10);
  for (const Piece& q : d) EXPECT_NE(q.y, 0);
  // Two crossings allowed, four needed: nothing more after the warning.
  const auto t = fill(g.get(), {0, 10, 10, 6, 6, 4, 4, 0}, {0, 0, 10, 10, 2, 2, 10, 10}, 2, 2);
  EXPECT_EQ(g->igkwfa, 0);
  EXPECT_LE(t.size(), 1u);
}

TEST(HatchFill, PatternGroups) {
  auto g = std::make_unique<G_PLAKOR>();
  g->xfcuni = 1;
  g->xshdfc = 1;
  struct Case {
    int pattern, drawn, skipped;
  };
  for (const Case c : {Case{6, 2, 1}, Case{11, 3, 1}, Case{12, 8, 39}}) {
    plk::qqshdpat(g.get(), c.pattern);
    EXPECT_EQ(g->ndrawl, c.drawn);
    EXPECT_EQ(g->nskipl, c.skipped);
    EXPECT_EQ(g->nshd, c.pattern);
  }
  plk::qqshdpat(g.get(), 45150);
  EXPECT_EQ(g->nshd, 45150);
  EXPECT_EQ(g->iangsh, 45);
  EXPECT_EQ(g->itypsh, 1);
  EXPECT_NEAR(g->ydifsh, 26.9999, 1e-3);
  plk::qqshdpat(g.get(), 6);  // 1 drawn, 1 skipped, then 2 drawn, 1 skipped
  g->iskip = g->ndrrec = g->nskrec = 0;
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) {
    plk::hatch_group_step(g.get());
    seen.push_back(g->iskip);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 0, 1, 0, 0}));
}

}  // namespace
