// Shielded regions: each kind of region cutting a line (read back through the GKSPAK trace), the
// groups and their switches, removing regions, the store's overflow and the cut-point limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "dispatch/dispatch.hpp"
#include "pen/pen_path.hpp"
#include "pen/shield.hpp"
#include "support/gkspak_plot.hpp"
#include "support/param_names.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

struct Span {
  double x0, x1;
};

class ShieldBase : public plk::test::GkspakPlotTest {
 protected:
  std::vector<TraceEvent> events() { return end_plot_pen(); }
  // The drawn pieces of the horizontal line at y, merged where they touch (the frames that
  // shlrec draws around its regions are left out).
  static std::vector<Span> spans(const std::vector<TraceEvent>& ev, double y) {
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
};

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
  bool same = got.size() == c.want.size();
  for (std::size_t i = 0; same && i < got.size(); ++i)
    same = std::fabs(got[i].x0 - c.want[i].x0) < 0.2 && std::fabs(got[i].x1 - c.want[i].x1) < 0.2;
  EXPECT_TRUE(same) << c.name << ": got " << text(got) << " want " << text(c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShieldRegions,
    ::testing::Values(
        RegionCase{"rectangle", [](ShieldBase*, G_PLAKOR*) { shlrec(300, 450, 200, 100); }, 100, 900, 500,
                   {{100, 300}, {499, 900}}},
        RegionCase{"rectangle switched off",
                   [](ShieldBase*, G_PLAKOR* g) {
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
                     t->add(plk::kShieldPolygon, {300, 700, 700, 600, 600, 400, 400, 300},
                            {400, 400, 600, 600, 450, 450, 600, 600});
                   },
                   100, 900, 500, {{100, 300}, {400, 600}, {700, 900}}},
        RegionCase{"regions at the page edges", [](ShieldBase*, G_PLAKOR*) {
                     shlrec(0, 450, 200, 100);
                     shlrec(2800, 450, 169, 100);
                   },
                   0, 2969, 500, {{199, 2800}, {2968, 2969}}},
        RegionCase{"segment wholly inside a circle",
                   [](ShieldBase* t, G_PLAKOR*) { t->add(plk::kShieldCircle, {500, 500, 100}); }, 450, 550, 500,
                   {}}),
    plk::test::NamedBy<&RegionCase::name>());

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
  hline(200, 800, 500);  // drawn whole
  shield("LEGE", "VIS");
  hline(200, 800, 510);  // cut again
  shield("SYMB", "DELE");
  EXPECT_EQ(codes(), (std::vector<int>{100, 150, 150, 100}));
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
  shlrct(100, 200, 50, 60, static_cast<real>(0.0005));
  shlrct(100, 200, 50, 60, 30);
  ASSERT_EQ(codes(), (std::vector<int>{100, 200}));
  EXPECT_EQ(g->iblank[3], 200);                 // as given
  EXPECT_EQ(g->iblank[6 + 3], g->nyres - 200);  // through the page-origin flip
  EXPECT_EQ(g->iblank[6 + 6], 524);             // 30 degrees in radians times 1000
  events();
}

TEST_F(ShieldBase, StoreOverflowGivesWarning47AndKeepsTheRegions) {
  for (int i = 0; i < 166; ++i) shlrec(10 * i, 10, 5, 5);
  EXPECT_EQ(g->nblank, 996);
  EXPECT_EQ(g->nblind, 166);
  shlrec(2000, 10, 5, 5);
  EXPECT_EQ(g->nblind, 166);
  std::vector<real> x(600, 1), y(600, 1);
  plk::qqbl07(g, plk::kShieldPolygon, x.data(), y.data(), 600);  // longer than the store
  events();
  EXPECT_NE(printed_.find("Warning 47: Blanking buffer overflow"), std::string::npos) << printed_;
}

TEST_F(ShieldBase, TooManyCutPointsStopsTheSearchWithWarning26) {
  // A zig-zag of 490 vertices: its edges cut the line more often than the cut list holds.
  std::vector<real> x, y;
  for (int i = 0; i < 490; ++i) {
    x.push_back(static_cast<real>(100 + 2 * i));
    y.push_back(i % 2 ? 400 : 600);
  }
  plk::qqbl07(g, plk::kShieldPolygon, x.data(), y.data(), static_cast<int>(x.size()));
  ASSERT_EQ(g->nblind, 1);
  hline(50, 1100, 500);
  const std::vector<TraceEvent> ev = events();
  EXPECT_NE(printed_.find("Warning 26: Too many intersections"), std::string::npos) << printed_;
  EXPECT_GT(ev.size(), 2u);
}

// Every change of the store between two lines reaches the second line: the shield test keeps a
// cache of the regions, which each of these changes must replace.
TEST_F(ShieldBase, ChangesOfTheStoreBetweenLinesAreHonoured) {
  const std::string cut = "[100.00 300.00] [499.00 900.00] ";  // the legend rectangle
  const std::string cut_user = "[100.00 600.00] [799.00 900.00] ";  // the user rectangle
  const std::string whole = "[100.00 900.00] ";
  struct Step {
    const char* what;
    std::function<void(G_PLAKOR*)> change;
    const std::string* want;
    bool routine = true;  // the change is made by a routine (not by writing the store)
  };
  const std::vector<Step> steps = {
      {"legend region defined",
       [](G_PLAKOR* g) {
         g->iblopt = 5;
         shlrec(300, 0, 200, 2000);
         g->iblopt = 0;
       },
       &cut},
      {"NOVI", [](G_PLAKOR*) { shield("LEGE", "NOVI"); }, &whole},
      {"VIS", [](G_PLAKOR*) { shield("LEGE", "VIS"); }, &cut},
      {"DELE", [](G_PLAKOR*) { shield("LEGE", "DELE"); }, &whole},
      {"new user region", [](G_PLAKOR*) { shlrec(600, 0, 200, 2000); }, &cut_user},
      {"shlres", [](G_PLAKOR*) { shlres(1); }, &whole},
      {"region again", [](G_PLAKOR*) { shlrec(600, 0, 200, 2000); }, &cut_user},
      {"replaced by one of the same size",  // the store's counts stay as they were
       [](G_PLAKOR*) {
         shlres(1);
         shlrec(300, 0, 200, 2000);
       },
       &cut},
      {"and back", [](G_PLAKOR*) {
         shlres(1);
         shlrec(600, 0, 200, 2000);
       },
       &cut_user},
      {"reset", [](G_PLAKOR*) { reset("SHIE"); }, &whole},
      {"region after reset", [](G_PLAKOR*) { shlrec(600, 0, 200, 2000); }, &cut_user},
      {"store written directly", [](G_PLAKOR* g) { g->iblank[0] += 1; }, &whole, false},
      {"written back", [](G_PLAKOR* g) { g->iblank[0] -= 1; }, &cut_user, false},
  };
  g->nfra = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].change(g);
    if (steps[i].routine) {  // a segment sent to the shield test directly, as the pen path sends it
      const real y = static_cast<real>(105 + 20 * i);
      plk::xjdraw(g, 100, y, 3);
      if (g->nblind != 0)
        plk::qqbl01(g, 100, y, 900, y);
      else
        plk::xjdraw(g, 900, y, 2);
    }
    // A long line first, then a line of many short segments: both see the store as it is now.
    hline(100, 900, static_cast<real>(100 + 20 * i));
    plk::qqmove(g, 100, static_cast<real>(110 + 20 * i));
    for (int k = 1; k <= 2000; ++k) plk::qqdraw(g, static_cast<real>(100 + 0.4 * k), static_cast<real>(110 + 20 * i));
    plk::qqstrk(g);
  }
  const std::vector<TraceEvent> ev = events();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(text(spans(ev, 100 + 20.0 * i)), *steps[i].want) << steps[i].what << ", one segment";
    if (steps[i].routine) {
      EXPECT_EQ(text(spans(ev, 105 + 20.0 * i)), *steps[i].want) << steps[i].what << ", shield test alone";
    }
    EXPECT_EQ(text(spans(ev, 110 + 20.0 * i)), *steps[i].want) << steps[i].what << ", short segments";
  }
}

// Short segments among many regions, after long ones that cross them all: each segment is cut
// at exactly the regions it meets, whichever segments came before it.
TEST_F(ShieldBase, ShortSegmentsAmongManyRegions) {
  g->nfra = 0;
  for (int i = 0; i < 10; ++i) shlrec(100 + 270 * i, 450, 30, 150);  // rectangles across y = 500
  add(plk::kShieldCircle, {1500, 1200, 100});                        // and regions elsewhere
  add(plk::kShieldRotRect, {2000, 1200, 2100, 1300, 785});
  std::vector<Span> want = {{0, 100}};
  for (int i = 0; i < 10; ++i) want.push_back({129.0 + 270 * i, i < 9 ? 370.0 + 270 * i : 2900});
  for (const double y : {500.0, 520.0, 540.0}) {
    // One segment along y and a diagonal over the whole page, then y again in steps of 0.37.
    hline(0, 2900, static_cast<real>(y - 5));
    plk::qqmove(g, 0, 0);
    plk::qqdraw(g, 2900, 2000);
    plk::qqmove(g, 0, static_cast<real>(y));
    for (int k = 1; k * 0.37 < 2900; ++k) plk::qqdraw(g, static_cast<real>(k * 0.37), static_cast<real>(y));
    plk::qqdraw(g, 2900, static_cast<real>(y));
    plk::qqstrk(g);
  }
  const std::vector<TraceEvent> ev = events();
  for (const double y : {495.0, 500.0, 515.0, 520.0, 535.0, 540.0}) {
    // Pieces that touch are joined by spans(), so the list matches only when no piece is lost.
    const std::vector<Span> got = spans(ev, y);
    bool same = got.size() == want.size();
    for (std::size_t i = 0; same && i < got.size(); ++i)
      same = std::fabs(got[i].x0 - want[i].x0) < 0.2 && std::fabs(got[i].x1 - want[i].x1) < 0.2;
    EXPECT_TRUE(same) << "y " << y << ": got " << text(got) << " want " << text(want);
  }
}

// Warning 26 is given before the next record of the store once more than 300 cut points are in,
// so a zig-zag of 302 edges warns only when some record (active or not) follows it.
TEST_F(ShieldBase, Warning26ComesBeforeTheNextRecord) {
  struct Case {
    const char* name;
    int behind;  // 0 none, 1 an active rectangle far away, 2 a switched-off one
    bool warns;
  };
  for (const Case c : {Case{"last record", 0, false}, Case{"active record behind", 1, true},
                       Case{"switched-off record behind", 2, true}}) {
    SCOPED_TRACE(c.name);
    reset("SHIE");
    std::vector<real> x, y;
    for (int i = 0; i < 302; ++i) {
      x.push_back(static_cast<real>(100 + 3 * i));
      y.push_back(i % 2 ? 400 : 600);
    }
    plk::qqbl07(g, plk::kShieldPolygon, x.data(), y.data(), static_cast<int>(x.size()));
    if (c.behind) {
      g->iblopt = 3;
      shlrec(2500, 1800, 10, 10);
      g->iblopt = 0;
      if (c.behind == 2) shield("BARS", "NOVI");
    }
    plk::test::CaptureStdout out;
    hline(50, 1200, 500);
    EXPECT_EQ(out.text().find("Warning 26") != std::string::npos, c.warns) << out.text();
  }
  events();
}

// The shield test keeps a local box between segments; a segment tested with the box of the
// segments before it must come out as one tested with a box made for it alone. Both runs send the
// same walk among regions of every kind: through each region in short steps from a random side,
// and on to the next in one long segment.
TEST_F(ShieldBase, SegmentsComeOutTheSameWhateverCameBefore) {
  auto run = [this](bool polygons, bool fresh) {
    if (g->nlev == 0) {  // the plots after the fixture's first one
      quiet_ = std::make_unique<plk::test::CaptureStdout>();
      plkini();
    }
    g->nfra = 0;
    unsigned long long state = 0x9E3779B97F4A7C15ull;
    auto rnd = [&state] {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    struct Box {
      double x0, y0, x1, y1;  // about the region
    };
    std::vector<Box> boxes;
    auto whole = [&rnd](double lo, double span) { return static_cast<real>(std::round(lo + span * rnd())); };
    for (int i = 0; i < 12; ++i) {
      const real x = whole(200, 2500), y = whole(200, 1600), a = whole(20, 120), b = whole(20, 120);
      const double r = std::hypot(a, b);
      boxes.push_back(i % 6 == 0 || i % 6 == 5 ? Box{x, y, x + a, y + b} : Box{x - r, y - r, x + r, y + r});
      switch (i % 6) {
        case 0: add(plk::kShieldRect, {x, y, x + a, y + b}); break;
        case 1: add(plk::kShieldRotRect, {x, y, x + a, y + b, static_cast<real>(6283 * rnd())}); break;
        case 2: add(plk::kShieldCircle, {x, y, a}); break;
        case 3: add(plk::kShieldEllipse, {x, y, a, b, static_cast<real>(6283 * rnd())}); break;
        case 4: {
          const real a0 = static_cast<real>(3000 * rnd()), a1 = static_cast<real>(3000 + 3000 * rnd());
          add(plk::kShieldSector, {x, y, a, a0, a1});
          break;
        }
        default:
          if (polygons) add(plk::kShieldPolygon, {x, x + a, x + a / 2, x}, {y, y, y + b / 3, y + b});
          break;
      }
    }
    // Each visit crosses one region from a random side in small steps, now and then on whole
    // numbers (as the borders are).
    double x = 100, y = 100;
    plk::xjdraw(g, static_cast<real>(x), static_cast<real>(y), 3);
    for (int visit = 0; visit < 120; ++visit) {
      const Box& r = boxes[visit % boxes.size()];
      const double cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
      const double reach = std::hypot(r.x1 - r.x0, r.y1 - r.y0) / 2 + 20;
      const double t = 6.283185307179586 * rnd(), ux = -std::cos(t), uy = -std::sin(t);
      const double sx = cx - ux * reach + (r.x1 - r.x0) * (rnd() - 0.5);
      const double sy = cy - uy * reach + (r.y1 - r.y0) * (rnd() - 0.5);
      for (double d = 0; d < 2 * reach; d += 0.3 + 1.2 * rnd()) {
        double nx = sx + ux * d + 0.3 * (rnd() - 0.5), ny = sy + uy * d + 0.3 * (rnd() - 0.5);
        if (rnd() < 0.2) nx = std::round(nx), ny = std::round(ny);
        if (fresh) g->qqbl01.ok = 0;
        plk::qqbl01(g, static_cast<real>(x), static_cast<real>(y), static_cast<real>(nx), static_cast<real>(ny));
        x = nx;
        y = ny;
      }
    }
    const std::string trace = plk::test::describe(events(), 4);
    std::remove("plakor.met");  // the next plot writes the file again
    return trace;
  };
  for (const bool polygons : {false, true}) {
    SCOPED_TRACE(polygons ? "with polygons" : "without polygons");
    const std::string kept = run(polygons, false);
    const std::string fresh = run(polygons, true);
    EXPECT_GT(std::count(kept.begin(), kept.end(), 'M'), 500);  // the walk does meet the regions
    EXPECT_TRUE(kept == fresh);
  }
}

}  // namespace
