// Shielded regions: each kind of region cutting a line (read back through the GKSPAK trace), the
// groups and their switches, removing regions, the store's overflow and the cut-point limit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/pen_path.hpp"
#include "core/shield.hpp"
#include "support/gkspak_trace.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

// One visible piece of a horizontal line in plot units; spans() fills it with x0 below x1.
struct Span {
  double x0, x1;
};

// Fixture that opens a plot with its output captured. A test defines regions, draws, and then
// calls events(), which closes the plot and reads the trace back. What was drawn and the text in
// warnings_ can be checked just after that call, while the region store in g is checked before it.
class ShieldBase : public plk::test::PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    quiet_ = std::make_unique<plk::test::CaptureStdout>();
    plkini();
    g = plk::qqgglb();
  }
  // Call this once, as the last step on the plot: it ends the plot and gives up quiet_, so a
  // second call would go through a null pointer. The page size is read before plkfin, and the
  // captured text after it, so that messages from closing the plot are included.
  std::vector<TraceEvent> events() {
    const double w = g->nxres, h = g->nyres;
    plkfin();
    warnings_ = quiet_->text();
    quiet_.reset();
    const plk::test::GkspakTrace t = plk::test::read_gkspak("plakor.met");
    EXPECT_TRUE(t.ok()) << t.error;
    std::vector<TraceEvent> out;
    for (const TraceEvent& e : t.in_plot_units(w > h ? w : h, h))
      if (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw) out.push_back(e);
    return out;
  }
  // The drawn pieces of the horizontal line at y, merged where they touch (the frames that
  // shlrec draws around its regions are left out).
  static std::vector<Span> spans(const std::vector<TraceEvent>& ev, double y) {
    // A draw event has no start of its own, so the event before it supplies one. Both ends must
    // lie within 0.01 of y, and pieces shorter than 1e-6 are dropped. A piece is joined to the
    // last one if its left end is within 1e-3 of that one's right end, so merging works for lines
    // drawn from left to right.
    std::vector<Span> out;
    for (std::size_t i = 1; i < ev.size(); ++i) {
      if (ev[i].kind != TraceEvent::kDraw) continue;
      if (std::fabs(ev[i].y - y) > 0.01 || std::fabs(ev[i - 1].y - y) > 0.01) continue;
      const double a = std::fmin(ev[i - 1].x, ev[i].x), b = std::fmax(ev[i - 1].x, ev[i].x);
      if (b - a < 1e-6) continue;
      if (!out.empty() && std::fabs(out.back().x1 - a) < 1e-3)
        out.back().x1 = b;
      else
        out.push_back({a, b});
    }
    return out;
  }

 public:
  // Public because the lambdas in the RegionCase list call it from outside the class. The count
  // handed on is the size of v: the number of parameters for a circle, ellipse or sector, and the
  // number of vertices for a polygon, where ys must be just as long.
  void add(int type, std::vector<real> v, std::vector<real> ys = {}) {
    plk::qqbl07(g, type, v.data(), ys.empty() ? nullptr : ys.data(), static_cast<int>(v.size()));
  }

 protected:
  static std::string text(const std::vector<Span>& s) {
    std::string t;
    char buf[64];
    for (const Span& p : s) {
      std::snprintf(buf, sizeof buf, "[%.2f %.2f] ", p.x0, p.x1);
      t += buf;
    }
    return t;
  }
  void hline(real x0, real x1, real y) {
    plk::qqmove(g, x0, y);
    plk::qqdraw(g, x1, y);
    plk::qqstrk(g);
  }
  // Walks the packed store iblank and collects the first int of each region. The hundreds of that
  // code give the kind and thereby the length: 150 is kind 1 and takes 6 ints. Kind 6 has no fixed
  // length; it holds its vertex count at offset 2, so 8 vertices take 2 * 8 + 3 = 19 ints. A wrong
  // length would make every later code wrong.
  std::vector<int> codes() const {
    std::vector<int> out;
    int at = 0;
    static const int len[6] = {6, 7, 5, 7, 7, 0};
    for (int r = 0; r < g->nblind; ++r) {
      const int code = g->iblank[at];
      out.push_back(code);
      at += code / 100 == 6 ? 2 * g->iblank[at + 2] + 3 : len[code / 100 - 1];
    }
    return out;
  }
  G_PLAKOR* g = nullptr;
  std::unique_ptr<plk::test::CaptureStdout> quiet_;
  std::string warnings_;
};

// The lambda receives the fixture, for add(), and the record. The line then runs from x0 to x1 at
// height y, and want lists the pieces that stay visible, from left to right.
struct RegionCase {
  const char* name;
  std::function<void(ShieldBase*, G_PLAKOR*)> define;
  double x0, x1, y;
  std::vector<Span> want;
};

class ShieldRegions : public ShieldBase, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(ShieldRegions, CutALine) {
  const RegionCase& c = GetParam();
  c.define(this, g);
  hline(static_cast<real>(c.x0), static_cast<real>(c.x1), static_cast<real>(c.y));
  const std::vector<Span> got = spans(events(), c.y);
  // The sizes are compared first, so the loop never indexes past the end of want.
  bool same = got.size() == c.want.size();
  for (std::size_t i = 0; same && i < got.size(); ++i)
    same = std::fabs(got[i].x0 - c.want[i].x0) < 0.2 && std::fabs(got[i].x1 - c.want[i].x1) < 0.2;
  EXPECT_TRUE(same) << c.name << ": got " << text(got) << " want " << text(c.want);
}

// A rectangle 200 wide from 300 hides up to 300 + 200 - 1 = 499. Turned by 90 degrees about its
// corner, its height of 100 lies along x and hides 300 to 399. The ellipse angle 1571 is a quarter
// turn in thousandths of a radian, which leaves the half-axis of 50 lying along the line. The
// sector is cut 50 above its centre, where its arc is sqrt(100 * 100 - 50 * 50) = 86.6 to the
// right.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShieldRegions,
    ::testing::Values(
        RegionCase{"rectangle", [](ShieldBase*, G_PLAKOR*) { shlrec(300, 450, 200, 100); }, 100, 900, 500,
                   {{100, 300}, {499, 900}}},
        RegionCase{"rectangle switched off",
                   [](ShieldBase*, G_PLAKOR* g) {
                     // The first int of the store is this rectangle's code. Adding 1 makes it 101,
                     // the same mark that shield sets with NOVI.
                     shlrec(300, 450, 200, 100);
                     g->iblank[0] += 1;
                   },
                   100, 900, 500, {{100, 900}}},
        RegionCase{"rotated rectangle, 90 degrees about its corner",
                   [](ShieldBase*, G_PLAKOR*) { shlrct(300, 450, 200, 100, 90); }, 100, 900, 400,
                   {{100, 300}, {399, 900}}},
        RegionCase{"circle", [](ShieldBase* t, G_PLAKOR*) { t->add(plk::kShieldCircle, {500, 500, 100}); }, 100, 900,
                   500, {{100, 400}, {600, 900}}},
        RegionCase{"ellipse turned upright",
                   [](ShieldBase* t, G_PLAKOR*) { t->add(plk::kShieldEllipse, {500, 500, 200, 50, 1571}); }, 100, 900,
                   500, {{100, 450}, {550, 900}}},
        RegionCase{"sector of the upper right quarter",
                   [](ShieldBase* t, G_PLAKOR*) { t->add(plk::kShieldSector, {500, 500, 100, 0, 1571}); }, 100, 900,
                   450, {{100, 500}, {586.6, 900}}},
        RegionCase{"concave polygon (a U)",
                   [](ShieldBase* t, G_PLAKOR*) {
                     // At y = 500 the line crosses both arms of the U, 300 to 400 and 600 to 700.
                     // The gap between them must stay visible, which a test against the bounding
                     // box would miss.
                     t->add(plk::kShieldPolygon, {300, 700, 700, 600, 600, 400, 400, 300},
                            {400, 400, 600, 600, 450, 450, 600, 600});
                   },
                   100, 900, 500, {{100, 300}, {400, 600}, {700, 900}}},
        RegionCase{"regions at the page edges", [](ShieldBase*, G_PLAKOR*) {
                     // The second rectangle ends at 2800 + 169 - 1 = 2968, so a piece one unit
                     // long remains before the line's end at 2969.
                     shlrec(0, 450, 200, 100);
                     shlrec(2800, 450, 169, 100);
                   },
                   0, 2969, 500, {{199, 2800}, {2968, 2969}}},
        RegionCase{"segment wholly inside a circle",
                   [](ShieldBase* t, G_PLAKOR*) { t->add(plk::kShieldCircle, {500, 500, 100}); }, 450, 550, 500,
                   {}}));

TEST_F(ShieldBase, SegmentInsideARegionLeavesThePenAtItsEnd) {
  add(plk::kShieldCircle, {500, 500, 100});
  plk::qqmove(g, 450, 500);
  plk::qqdraw(g, 550, 500);
  plk::qqdraw(g, 650, 500);
  const std::vector<TraceEvent> ev = events();
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[1].kind, TraceEvent::kMove);
  EXPECT_NEAR(ev[1].x, 550, 0.01);
  EXPECT_EQ(ev[2].kind, TraceEvent::kMove);  // the next segment goes on from there, hidden to the border
  EXPECT_NEAR(ev[2].x, 600, 0.2);
  EXPECT_EQ(ev[3].kind, TraceEvent::kDraw);
  EXPECT_NEAR(ev[3].x, 650, 0.01);
}

// iblopt is stored as the tens of the code of each region defined while it is set: 5 gives 150 and
// 2 gives 120. Switching a group off adds 1 and keeps the region in its place. nblusr counts just
// the regions with tens of 0.
TEST_F(ShieldBase, GroupsAreSwitchedAndRemovedByShield) {
  shlrec(100, 100, 10, 10);  // user
  g->iblopt = 5;             // legend regions, as the legend routines define them
  shlrec(300, 450, 200, 100);
  shlrec(120, 100, 10, 10);
  g->iblopt = 2;  // a symbol region
  shlrec(140, 100, 10, 10);
  g->iblopt = 0;
  shlrec(160, 100, 10, 10);  // user
  EXPECT_EQ(codes(), (std::vector<int>{100, 150, 150, 120, 100}));
  EXPECT_EQ(g->nblusr, 2);
  shield("LEGE", "NOVI");
  EXPECT_EQ(codes(), (std::vector<int>{100, 151, 151, 120, 100}));
  // The shields act at the time of drawing, so this line stays whole although the group is
  // switched on again before the trace is read.
  hline(200, 800, 500);  // drawn whole
  shield("LEGE", "VIS");
  hline(200, 800, 510);  // cut again
  shield("SYMB", "DELE");
  EXPECT_EQ(codes(), (std::vector<int>{100, 150, 150, 100}));
  // Four rectangles of 6 ints each are left, so the store has been closed up over the removed
  // symbol region.
  EXPECT_EQ(g->nblank, 24);
  shield("MESS", "ON");
  EXPECT_EQ(g->iblaut[0], 1);
  shield("LEGE", "RESE");
  EXPECT_EQ(codes(), (std::vector<int>{100, 100}));
  EXPECT_EQ(g->iblaut[4], 0);
  const std::vector<TraceEvent> ev = events();
  EXPECT_EQ(text(spans(ev, 500)), "[200.00 800.00] ");
  EXPECT_EQ(text(spans(ev, 510)), "[200.00 300.00] [499.00 800.00] ");
}

// The regions start at x = 10, 20, 30, 40 and 50, with those at 30 and 50 in the legend group.
// shlres(2) must take 40 and 20, stepping over 30 between them. Asking for 5 when one user region
// is left removes that one and is no error.
TEST_F(ShieldBase, ShlresRemovesTheLastUserRegionsOnly) {
  shlrec(10, 10, 5, 5);
  shlrec(20, 10, 5, 5);
  g->iblopt = 5;
  shlrec(30, 10, 5, 5);
  g->iblopt = 0;
  shlrec(40, 10, 5, 5);
  g->iblopt = 5;
  shlrec(50, 10, 5, 5);
  g->iblopt = 0;
  shlres(2);
  EXPECT_EQ(codes(), (std::vector<int>{100, 150, 150}));
  EXPECT_EQ(g->iblank[2], 10);  // the first user rectangle stays
  EXPECT_EQ(g->nblusr, 1);
  EXPECT_EQ(g->nblank, 18);
  shlres(5);
  EXPECT_EQ(codes(), (std::vector<int>{150, 150}));
  events();
}

TEST_F(ShieldBase, BadArgumentsWarnAndStoreNothing) {
  plk::test::CaptureStdout out;
  shlrec(10, 10, 0, 5);
  shlrct(10, 10, 5, -3, 30);
  shlres(0);
  shield("BOXE", "ON");
  shield("MESS", "MAYBE");
  EXPECT_EQ(g->nblind, 0);
  const std::string t = out.text();
  EXPECT_NE(t.find("Warning 2: Incorrect parameter in shlrec!   ( 0)"), std::string::npos) << t;
  EXPECT_NE(t.find("in shlrct!   ( -3)"), std::string::npos) << t;
  EXPECT_NE(t.find("in shlres!   ( 0)"), std::string::npos) << t;
  EXPECT_NE(t.find("in shield"), std::string::npos) << t;
  events();
}

TEST_F(ShieldBase, RotatedRectangleFlipsYOnlyWithAnAngle) {
  pagorg("BOTT");
  // An angle this small is stored as a plain rectangle, code 100 with 6 ints, which is why the
  // second region begins at index 6.
  shlrct(100, 200, 50, 60, static_cast<real>(0.0005));
  shlrct(100, 200, 50, 60, 30);
  ASSERT_EQ(codes(), (std::vector<int>{100, 200}));
  EXPECT_EQ(g->iblank[3], 200);                 // as given
  EXPECT_EQ(g->iblank[6 + 3], g->nyres - 200);  // through the page-origin flip
  EXPECT_EQ(g->iblank[6 + 6], 524);             // 30 degrees in radians times 1000
  events();
}

// 166 rectangles of 6 ints fill 996. Another would need 1002 and is refused, with the earlier
// regions left in place.
TEST_F(ShieldBase, StoreOverflowGivesWarning47AndKeepsTheRegions) {
  for (int i = 0; i < 166; ++i) shlrec(10 * i, 10, 5, 5);
  EXPECT_EQ(g->nblank, 996);
  EXPECT_EQ(g->nblind, 166);
  shlrec(2000, 10, 5, 5);
  EXPECT_EQ(g->nblind, 166);
  std::vector<real> x(600, 1), y(600, 1);
  plk::qqbl07(g, plk::kShieldPolygon, x.data(), y.data(), 600);  // longer than the store
  events();
  EXPECT_NE(warnings_.find("Warning 47: Blanking buffer overflow"), std::string::npos) << warnings_;
}

TEST_F(ShieldBase, TooManyCutPointsStopsTheSearchWithWarning26) {
  // A zig-zag of 490 vertices: its edges cut the line more often than the cut list holds.
  std::vector<real> x, y;
  // The vertices alternate between y = 600 and y = 400, so each edge between neighbours crosses y
  // = 500 once, 489 times in all. The polygon takes 2 * 490 + 3 = 983 ints and so still fits the
  // store; the limit reached is that of the cut list.
  for (int i = 0; i < 490; ++i) {
    x.push_back(static_cast<real>(100 + 2 * i));
    y.push_back(i % 2 ? 400 : 600);
  }
  plk::qqbl07(g, plk::kShieldPolygon, x.data(), y.data(), static_cast<int>(x.size()));
  ASSERT_EQ(g->nblind, 1);
  hline(50, 1100, 500);
  const std::vector<TraceEvent> ev = events();
  EXPECT_NE(warnings_.find("Warning 26: Too many intersections"), std::string::npos) << warnings_;
  // The line is still drawn in part after the warning, not dropped as a whole.
  EXPECT_GT(ev.size(), 2u);
}

}  // namespace
