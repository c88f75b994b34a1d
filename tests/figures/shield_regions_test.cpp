// Shielded regions of round and polygonal shape: what the store holds after each defining
// routine, deleting and switching regions (a line drawn right after each change shows that the
// shield test sees the change), the outlines drawn around new regions, and every kind blanking
// the lines it covers on a Ghostscript render.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "pen/pen_path.hpp"
#include "support/gkspak_plot.hpp"
#include "support/plot_fixture.hpp"
#include "support/postscript_page.hpp"

namespace {

using plk::test::TraceEvent;

// Tests of the region store behind g: nblind counts its records, nblank the words in use, and
// iblank holds the records packed end to end. The tests read it directly while a plot is open, or
// judge it by the pen events that end_plot_pen() returns once the plot is closed.
class ShieldShapes : public plk::test::GkspakPlotTest {
 protected:
  // Runs the fixture's own end and start again, so one test can go through a table of cases with a
  // separate plot for each; settings such as frame() are made again afterwards.
  void next_plot() {
    TearDown();
    SetUp();
  }
  // The records of the store: code, number and values.
  std::vector<std::vector<int>> records() const {
    std::vector<std::vector<int>> out;
    // Words per record for types 1 to 6, where the type is the code divided by 100. The 0 is a
    // placeholder for polygons, whose length depends on their point count.
    static const int len[6] = {6, 7, 5, 7, 7, 0};
    int at = 0;
    for (int r = 0; r < g->nblind; ++r) {
      const int type = g->iblank[at] / 100;
      // A polygon keeps its point count in the third word, followed by x and y of each point: 4
      // points give 2 * 4 + 3 = 11 words. A wrong length here would misread every record after it.
      const int n = type == 6 ? 2 * g->iblank[at + 2] + 3 : len[type - 1];
      out.emplace_back(g->iblank + at, g->iblank + at + n);
      at += n;
    }
    return out;
  }
};

TEST_F(ShieldShapes, WhatTheStoreHolds) {
  frame(0);
  struct Case {
    const char* name;
    std::function<void()> define;
    std::vector<std::vector<int>> want;  // the records
    int shlind;
    const char* warning;
  };
  const int x[5] = {100, 300, 300, 100, 100}, y[5] = {100, 100, 300, 300, 100};
  // The first point stands twice at the start and once more at the end, so 6 points must shrink to
  // the same 4 as the closed square above.
  const int twice[6] = {100, 100, 300, 300, 100, 100}, ty[6] = {100, 100, 100, 300, 300, 100};
  // Angles are stored in thousandths of a radian. Where a pie's end lies below its start, a full
  // turn is added: 300..60 becomes 300..420 degrees, hence 5236 and 7330.
  const std::vector<Case> cases = {
      {"four circles: 20 words, numbers 1..4",
       [] {
         for (int i = 0; i < 4; ++i) shlcir(500 + 100 * i, 500, 40);
       },
       {{300, 1, 500, 500, 40}, {300, 2, 600, 500, 40}, {300, 3, 700, 500, 40}, {300, 4, 800, 500, 40}}, 4, ""},
      {"shldel(2) of three, then a new one gets number 4",
       [] {
         for (int i = 0; i < 3; ++i) shlcir(500 + 100 * i, 500, 40);
         // The gap is not filled again: numbers 1 and 3 remain, and the next circle gets 4.
         shldel(2);
         shlcir(900, 500, 40);
       },
       {{300, 1, 500, 500, 40}, {300, 3, 700, 500, 40}, {300, 4, 900, 500, 40}}, 3, ""},
      {"ellipse: rotation in radians x 1000", [] { shlell(500, 600, 80, 40, 90); },
       {{400, 1, 500, 600, 80, 40, 1571}}, 1, ""},
      {"pie 0..360 is a circle", [] { shlpie(500, 500, 60, 0, 360); }, {{300, 1, 500, 500, 60}}, 1, ""},
      {"pie 300..60", [] { shlpie(500, 500, 60, 300, 60); }, {{500, 1, 500, 500, 60, 5236, 7330}}, 1, ""},
      {"polygon closed by its first point: n - 1 points", [&] { shlpol(x, y, 5); },
       {{600, 1, 4, 100, 100, 300, 100, 300, 300, 100, 300}}, 1, ""},
      {"polygon: repeated points dropped", [&] { shlpol(twice, ty, 6); },
       {{600, 1, 4, 100, 100, 300, 100, 300, 300, 100, 300}}, 1, ""},
      {"polygon of two distinct points", [] {
         // The third point repeats the first, which leaves two, and the warning names that reduced
         // count.
         const int a[3] = {1, 2, 1}, b[3] = {5, 5, 5};
         shlpol(a, b, 3);
       },
       {}, 0, "Warning 30: Incorrect number of points in shlpol!   ( 2)"},
      {"radius out of range", [] { shlcir(500, 500, 10001); }, {}, 0, "Warning 2: Incorrect parameter in shlcir!   ( 10001)"},
      {"ellipse radius 0", [] { shlell(500, 500, 10, 0, 0); }, {}, 0, "Warning 2: Incorrect parameter in shlell!   ( 0)"},
      {"page origin and plot origin", [] {
         // With the origin at the bottom, y is turned over as the region is defined: 300 is stored
         // as 2099 - 300 = 1799, while x stays as given.
         pagorg("BOTT");
         shlcir(500, 300, 40);
       },
       {{300, 1, 500, 2099 - 300, 40}}, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case uses the plot that the fixture and the frame(0) above have already set up.
    if (&c != &cases.front()) {
      next_plot();
      frame(0);
    }
    c.define();
    EXPECT_EQ(records(), c.want);
    // shlind gives the number of regions, not the highest number handed out: after the deletion
    // case it is 3 although the last region is number 4.
    EXPECT_EQ(shlind(), c.shlind);
    end_plot();
    if (*c.warning) {
      EXPECT_NE(printed_.find(c.warning), std::string::npos) << printed_;
    } else {
      EXPECT_EQ(printed_.find("<<<< Warning"), std::string::npos) << printed_;
    }
  }
}

TEST_F(ShieldShapes, PolygonBeyondTheStoreIsRefused) {
  // 600 points need 1203 words of the 1000: warning 47, nothing written past the store.
  std::vector<int> x(600), y(600);
  // Neighbouring points lie about 5.2 units apart, so they stay distinct after the cut to whole
  // numbers and none is dropped as repeated; the polygon really needs 2 * 600 + 3 words.
  for (int i = 0; i < 600; ++i) {
    x[i] = 1000 + static_cast<int>(500 * std::cos(i * 2 * M_PI / 600));
    y[i] = 1000 + static_cast<int>(500 * std::sin(i * 2 * M_PI / 600));
  }
  frame(0);
  shlcir(100, 100, 20);
  const std::vector<short> before(g->iblank, g->iblank + 1000);
  shlpol(x.data(), y.data(), 600);
  EXPECT_EQ(shlind(), 1);
  // The 5 words are those of the circle; the refused polygon adds none.
  EXPECT_EQ(g->nblank, 5);
  EXPECT_EQ(std::vector<short>(g->iblank, g->iblank + 1000), before);
  end_plot();
  EXPECT_NE(printed_.find("Warning 47: Blanking buffer overflow"), std::string::npos) << printed_;
}

// Length of the line y = 500 from x = 0 to 2000 that comes out, after each step.
TEST_F(ShieldShapes, EveryChangeOfTheStoreReachesTheNextLine) {
  frame(0);
  struct Step {
    const char* name;
    std::function<void()> change;
    double blank;  // the length of the line left out
  };
  // The steps build on each other, so each length is for the whole store at that point. Deleting
  // the circle gives 0 because the pie is still switched off; the ellipse then blanks 2 * 150 =
  // 300, and the polygon adds 100. No region may reach x = 0, where the trace is split.
  const std::vector<Step> steps = {
      {"circle", [] { shlcir(1000, 500, 100); }, 200},
      {"switched off", [] { shlvis(1, "OFF"); }, 0},
      {"all on", [] { shlvis(0, "ON"); }, 200},
      {"a pie beside it", [] { shlpie(1500, 500, 100, -90, 90); }, 300},
      {"the pie off by its number", [] { shlvis(2, "OFF"); }, 200},
      {"the circle deleted", [] { shldel(1); }, 0},
      {"an ellipse", [] { shlell(500, 500, 150, 50, 0); }, 300},
      {"a polygon", [] {
         const int x[4] = {1700, 1800, 1800, 1700}, y[4] = {400, 400, 600, 600};
         shlpol(x, y, 4);
       },
       400},
      {"all program regions deleted", [] { shldel(0); }, 0},
  };
  for (const Step& s : steps) {
    s.change();
    line(0, 500, 2000, 500);
    plk::qqstrk(g);
  }
  const std::vector<TraceEvent> ev = end_plot_pen();
  // Split the trace into the lines of the steps: each starts with a move to x = 0.
  std::vector<double> drawn;
  // A move at x = 0 opens a new sum. The move that resumes a line behind a blanked gap adds
  // nothing, since lengths are taken from draws alone, measured from the event before.
  for (std::size_t i = 0; i < ev.size(); ++i) {
    if (ev[i].kind == TraceEvent::kMove && std::fabs(ev[i].x) < 0.6 && std::fabs(ev[i].y - 500) < 0.6) drawn.push_back(0);
    if (ev[i].kind == TraceEvent::kDraw && i > 0 && !drawn.empty() && std::fabs(ev[i].y - 500) < 0.6)
      drawn.back() += std::fabs(ev[i].x - ev[i - 1].x);
  }
  // The comparison below indexes drawn by step, so the test must stop here if the counts differ.
  ASSERT_EQ(drawn.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(2000 - drawn[i], steps[i].blank, 2) << steps[i].name;
}

TEST_F(ShieldShapes, ShldelZeroKeepsTheAutomaticRegions) {
  frame(0);
  shlcir(500, 500, 40);
  g->iblopt = 1;  // as a text or symbol defines its region
  shlcir(700, 500, 40);
  g->iblopt = 0;
  shlcir(900, 500, 40);
  shldel(0);
  ASSERT_EQ(shlind(), 1);
  // The automatic circle has code 310 instead of 300. It keeps its number 2 but moves to the front
  // of the store once the regions around it are gone.
  EXPECT_EQ(g->iblank[0], 310);
  EXPECT_EQ(g->iblank[1], 2);
  shldel(-1);
  EXPECT_EQ(shlind(), 1);
  end_plot();
  EXPECT_NE(printed_.find("Warning 2: Incorrect parameter in shldel!   ( -1)"), std::string::npos) << printed_;
}

TEST_F(ShieldShapes, FrameThicknessDrawsTheOutlines) {
  for (const int t : {3, -3}) {
    SCOPED_TRACE(t);
    if (t < 0) next_plot();
    frame(t);
    shdpat(16);  // a fill pattern does not fill the outlines
    shlcir(500, 500, 100);
    const std::vector<TraceEvent> ev = end_plot_pen();
    std::vector<int> radii;
    for (const TraceEvent& e : ev) {
      // Distance from the centre, rounded to whole units, so that each outline shows up as one
      // radius.
      const int r = static_cast<int>(std::lround(std::hypot(e.x - 500, e.y - 500)));
      if (std::find(radii.begin(), radii.end(), r) == radii.end()) radii.push_back(r);
    }
    std::sort(radii.begin(), radii.end());
    // The sign of the thickness sets the side: 3 adds outlines outward from the border at 100, -3
    // inward.
    EXPECT_EQ(radii, t > 0 ? std::vector<int>({100, 101, 102}) : std::vector<int>({98, 99, 100}));
  }
}

TEST_F(ShieldShapes, PieAndPolygonOutlinesLieAroundTheRegion) {
  frame(2);
  shlpie(1000, 1000, 200, 0, 90);
  const int x[3] = {1500, 1700, 1500}, y[3] = {1000, 1000, 1200};
  shlpol(x, y, 3);
  const std::vector<TraceEvent> ev = end_plot_pen();
  // No outline point lies inside a region (apart from the first outline on the border itself).
  for (const TraceEvent& e : ev) {
    // Page y grows downwards, so it is turned over to make the pie's 0..90 degree quarter the one
    // with dx and dy both positive.
    const double dx = e.x - 1000, dy = 1000 - e.y;
    const bool in_pie = std::hypot(dx, dy) < 199 && dx > 1 && dy > 1;
    // The slanted side runs where the two offsets add up to 200; the slack of one unit keeps
    // points on the border from counting as inside.
    const bool in_tri = e.x > 1501 && e.y > 1001 && (e.x - 1500) + (e.y - 1000) < 199;
    EXPECT_FALSE(in_pie || in_tri) << e.x << " " << e.y;
  }
}

// Every kind of region blanks the lines under it on the rendered page.
class ShieldRender : public plk::test::PlotTest {};

TEST_F(ShieldRender, EveryKindBlanksTheLinesItCovers) {
  plk::test::PostScriptPage p;
  std::string why;
  ASSERT_TRUE(p.plot(
      [] {
        frame(0);
        shlcir(500, 1000, 200);
        shlell(1100, 1000, 250, 120, 30);
        shlpie(1700, 1000, 200, 0, 270);
        const int px[5] = {2200, 2700, 2700, 2450, 2200}, py[5] = {800, 800, 1200, 1000, 1200};
        shlpol(px, py, 5);
        // The lines come after the regions because shielding acts on what is drawn later.
        for (int yy = 600; yy <= 1400; yy += 8) line(100, yy, 2900, yy);
      },
      72, &why))
      << why;
  struct Probe {
    const char* name;
    double x, y;
    bool blank;
  };
  // Some probes tell shapes apart. The ellipse's turned end, 180 right and 100 up, would lie
  // outside an unturned ellipse: (180/250)² + (100/120)² is about 1.21. The open quarter is within
  // the pie's radius, about 113 of 200, but between 270 and 360 degrees. The notch is inside the
  // polygon's bounding box, so blanking the whole box would fail.
  const std::vector<Probe> probes = {
      {"circle", 500, 1000, true},           {"beside the circle", 500, 1300, false},
      {"ellipse", 1100, 1000, true},         {"ellipse's turned end", 1100 + 180, 1000 - 100, true},
      {"beside the ellipse", 1100, 1250, false}, {"pie", 1620, 1080, true},
      {"pie's open quarter", 1780, 1080, false}, {"polygon", 2300, 900, true},
      {"polygon's notch", 2450, 1150, false},
  };
  for (const Probe& q : probes) EXPECT_EQ(p.ink(q.x, q.y, 30) == 0, q.blank) << q.name << ": " << p.ink(q.x, q.y, 30);
}

}  // namespace
