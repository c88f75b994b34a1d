// The scan-line fill: half-open crossings, pairs, holes, too many crossings, pattern groups;
// only the lines that can show are walked, so a fill far beyond the page reaches its visible part.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/gate.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/hatch_rings.hpp"
#include "support/gkspak_plot.hpp"

namespace {

using plk::real;

struct Piece {
  double x1, x2, y;
};

std::vector<Piece> fill(G_PLAKOR* g, std::vector<real> x, std::vector<real> y, real dist, int maxint = 64,
                        plk::ScanBand band = {}) {
  std::vector<Piece> out;
  std::vector<int> l1(x.size() + 1), l2(maxint + 1);
  std::vector<real> work(maxint);
  plk::gkwfa(g, static_cast<int>(x.size()), x.data(), y.data(), dist, l1.data(), maxint, work.data(), l2.data(),
             [&out](G_PLAKOR* gg, const real* xs, const real* ys) {
               if (!gg->iskip) out.push_back({xs[0], xs[1], ys[0]});
             },
             band);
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

// A band of lines: the pieces in it are those of the whole fill, patterns with groups keeping
// their phase, and none is walked far outside it.
TEST(HatchFill, OnlyTheLinesOfTheBand) {
  auto g = std::make_unique<G_PLAKOR>();
  g->xfcuni = 1;
  g->xshdfc = 1;
  for (const int pattern : {16, 6}) {
    SCOPED_TRACE(pattern);
    plk::qqshdpat(g.get(), pattern);
    g->itypsh = pattern == 16 ? 1 : g->itypsh;
    const std::vector<real> x = {0, 100, 100, 0}, y = {0, 0, 100, 100};
    g->iskip = g->ndrrec = g->nskrec = 0;
    const auto all = fill(g.get(), x, y, 2);
    g->iskip = g->ndrrec = g->nskrec = 0;
    const auto part = fill(g.get(), x, y, 2, 64, plk::ScanBand{40.5, 60.5});
    std::vector<Piece> want;
    for (const Piece& p : all)
      if (p.y >= 38 && p.y <= 62) want.push_back(p);
    ASSERT_EQ(part.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(part[i].y, want[i].y);
  }
}

// The clip window across the lines of a fill turned by the hatch angle, relative to the origin;
// every line while the pen moves points after the fill.
TEST(HatchFill, VisibleBandOfTheClipWindow) {
  auto g = std::make_unique<G_PLAKOR>();
  g->nxclip = 100, g->nyclip = 200, g->nuclip = 300, g->nvclip = 600;
  g->nx0 = 10, g->ny0 = 20;
  plk::ScanBand b = plk::visible_scan_band(g.get(), true, 0, 1);
  EXPECT_NEAR(b.lo, 180 - 1, 1e-9);
  EXPECT_NEAR(b.hi, 580 + 1, 1e-9);
  b = plk::visible_scan_band(g.get(), false, 1, 0);  // turned a quarter: y' = x
  EXPECT_NEAR(b.lo, 100 - 1, 1e-9);
  EXPECT_NEAR(b.hi, 300 + 1, 1e-9);
  g->ibtrf = 1;
  b = plk::visible_scan_band(g.get(), true, 0, 1);
  EXPECT_TRUE(b.lo < -1e300 && b.hi > 1e300);
}

class HatchFillPlot : public plk::test::GkspakPlotTest {};

// A fill reaching far beyond the page (a projected map polygon, a user's polygon) is filled on
// the page: the lines between its far end and the page are not walked (before, ten million of
// them were, all clipped away, and the lines on the page never came).
TEST_F(HatchFillPlot, AFillFarBeyondThePageReachesThePage) {
  const real x[3] = {500, 1500, 500}, y[3] = {-3e7f, 1000, 1000};
  struct Case {
    const char* name;
    std::function<void()> fill;
  } const cases[] = {
      {"one polygon (dareaf)",
       [&] {
         real px[3] = {x[0], x[1], x[2]}, py[3] = {y[0], y[1], y[2]};
         plk::dareaf(g, px, py, 3);
       }},
      {"rings in one pass (gkwfa2)",
       [&] {
         const int counts[1] = {3};
         plk::gkwfa2(g, 0, x, y, counts, 1, 1, 16);
       }},
  };
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].name);
    if (k > 0) {
      quiet_ = std::make_unique<plk::test::CaptureStdout>();
      ::filmod("DELETE");  // the trace reads plakor.met
      ::plkini();
      g = plk::qqgglb();
    }
    ::hwmode("OFF", "SHADING");  // the lines of the software fill, not the device's own fill
    plk::qqshdpat(g, 16);
    cases[k].fill();
    // Lines from the top of the page to y = 1000, two units apart.
    int lines = 0;
    for (const plk::test::TraceEvent& e : end_plot_pen())
      if (e.kind == plk::test::TraceEvent::kDraw && e.y > 10 && e.y < 990) ++lines;
    EXPECT_GT(lines, 400);
  }
}

}  // namespace
