// The figures in user coordinates, the shaded area between two curves and the wind barbs: the
// conversions of centres and radii read back through the GKSPAK trace, the continuation
// position, the barbs of each speed and side, and the pattern slots of successive shaded areas.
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
#include "support/trace_segments.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;
using plk::test::Seg;
using plk::test::segments;

class UserFigures : public plk::test::GkspakPlotTest {
 protected:
  void next_plot() {
    TearDown();
    SetUp();
  }
  // An axis system of 2000 x 1000 plot units over 0..10 x 0..10: x scale 200, y scale 100.
  void axes() {
    axspos(500, 1500);
    axslen(2000, 1000);
    graf(0, 10, 0, 1, 0, 10, 0, 1);
  }
  // The figure's events start after the colour 77 that mark() sets (the axis system comes before).
  void mark() { setclr(77); }
  std::vector<TraceEvent> figure() {
    std::vector<TraceEvent> out;
    bool on = false;
    for (const TraceEvent& e : end_plot()) {
      if (e.kind == TraceEvent::kColour && e.colour == 77) on = true;
      if (on && (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw)) out.push_back(e);
    }
    return out;
  }
  static void page_of(real x, real y, double* px, double* py) {
    real a, b;
    pos2pt(x, y, &a, &b);
    *px = a;
    *py = b;
  }
};

TEST_F(UserFigures, CircleRadiusFromTheXScale) {
  axes();
  double cx, cy;
  page_of(5, 5, &cx, &cy);
  mark();
  rlcirc(5, 5, 1);  // 200 plot units: a circle on the page, not in user units (100 along y)
  const std::vector<TraceEvent> ev = figure();
  ASSERT_GT(ev.size(), 20u);
  for (const TraceEvent& e : ev) EXPECT_NEAR(std::hypot(e.x - cx, e.y - cy), 200, 0.8) << e.x << " " << e.y;
}

TEST_F(UserFigures, EllipseRadiiSeparately) {
  axes();
  double cx, cy;
  page_of(5, 5, &cx, &cy);
  mark();
  rlell(5, 5, 1, 1);  // 200 along x, 100 along y
  const std::vector<TraceEvent> ev = figure();
  ASSERT_GT(ev.size(), 20u);
  for (const TraceEvent& e : ev) {
    const double u = (e.x - cx) / 200, v = (e.y - cy) / 100;
    EXPECT_NEAR(u * u + v * v, 1, 0.02) << e.x << " " << e.y;
  }
}

TEST_F(UserFigures, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::function<void(const std::vector<TraceEvent>&)> check;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"rlarea of three equal points: a dot",
       [] {
         const real x[3] = {5, 5, 5}, y[3] = {5, 5, 5};
         rlarea(x, y, 3);
       },
       [](const std::vector<TraceEvent>& ev) {
         double px, py;
         page_of(5, 5, &px, &py);
         ASSERT_GE(ev.size(), 1u);
         for (const TraceEvent& e : ev) {
           EXPECT_NEAR(e.x, px, 2.5);
           EXPECT_NEAR(e.y, py, 0.6);
         }
       },
       ""},
      {"rlsymb at 999, 999: the plot point",
       [] { rlsymb(3, 999, 999); },
       [](const std::vector<TraceEvent>& ev) {
         ASSERT_FALSE(ev.empty());
         double sx = 0, sy = 0;
         for (const TraceEvent& e : ev) {
           sx += e.x;
           sy += e.y;
         }
         EXPECT_NEAR(sx / ev.size(), 999, 20);
         EXPECT_NEAR(sy / ev.size(), 999, 20);
       },
       ""},
      {"rlnumb with 101 digits", [] { rlnumb(3.5, 101, 5, 5); },
       [](const std::vector<TraceEvent>& ev) { EXPECT_TRUE(ev.empty()); }, "Warning 2: Incorrect parameter in rlnumb!   ( 101)"},
      {"rlrnd's rounding checked by rndrec", [] { rlrnd(5, 5, 1, 1, 12); },
       [](const std::vector<TraceEvent>& ev) { EXPECT_TRUE(ev.empty()); }, "Warning 2: Incorrect parameter in rndrec!   ( 12)"},
      {"rline not rounded", [] { rline(1.001f, 1, 9, 1); },
       [](const std::vector<TraceEvent>& ev) {
         ASSERT_GE(ev.size(), 2u);
         double px, py;
         page_of(1.001f, 1, &px, &py);
         EXPECT_NEAR(ev[0].x, px, 0.35);
       },
       ""},
      {"point outside the scaling: a message, drawn anyway (clipped)", [] { rlcirc(11, 5, 1); },
       [](const std::vector<TraceEvent>& ev) {
         for (const TraceEvent& e : ev) EXPECT_LE(e.x, 2500.6);
       },
       "out of axis scaling"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases.front()) next_plot();
    axes();
    mark();
    c.draw();
    c.check(figure());
    if (*c.warning) {
      EXPECT_NE(printed_.find(c.warning), std::string::npos) << printed_;
    }
  }
}

// In a polar system the radius of rlcirc comes from the radius scale: a circle of 2 units around
// the point at radius 4, angle 0, is 2 * 999 / 20 plot units round on a 1000-unit square.
TEST_F(UserFigures, CircleInAPolarSystem) {
  axspos(600, 1500);
  axslen(1500, 1000);
  grafp(10, 0, 2, 0, 30);
  double cx, cy;
  page_of(4, 0, &cx, &cy);
  EXPECT_NEAR(cx, 1350 + 4 * 49.95, 0.6);
  mark();
  rlcirc(4, 0, 2);
  const std::vector<TraceEvent> ev = figure();
  ASSERT_GT(ev.size(), 20u);
  for (const TraceEvent& e : ev) EXPECT_NEAR(std::hypot(e.x - std::trunc(cx + 0.5), e.y - std::trunc(cy + 0.5)), 100, 0.8);
}

// rlmess at (999, 999) continues after the previous text: two texts draw as the one joined text.
TEST_F(UserFigures, TextContinuesAtTheContinuationPosition) {
  axes();
  mark();
  rlmess("AB", 5, 5);
  rlmess("CD", 999, 999);
  const std::string parts = plk::test::describe(figure());
  next_plot();
  axes();
  mark();
  rlmess("ABCD", 5, 5);
  const std::string whole = plk::test::describe(figure());
  EXPECT_FALSE(whole.empty());
  EXPECT_EQ(parts, whole);
}

// rlvec: the shaft between the converted points and an open head (form 1221: half-width 10,
// length 30 plot units in size mode 0, whatever the arrow's length) with its tip at the end point;
// clipped to the axis system; refused for a non-positive value on a logarithmic axis and for a
// form outside -1..9999.
TEST_F(UserFigures, ArrowsBetweenUserPoints) {
  struct Case {
    const char* name;
    real x1, y1, x2, y2;
    int form;
    bool log;
    bool drawn;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"a long arrow", 2, 2, 8, 6, 1221, false, true, ""},
      {"a short arrow has the same head", 4, 4, 4.5f, 4, 1221, false, true, ""},
      {"beyond the axis system: clipped at the frame", 5, 5, 12, 5, 1221, false, true, "out of axis scaling"},
      {"a zero on a logarithmic axis", 1, 0, 5, 5, 1221, true, false, "Warning 27"},
      {"form 10000", 2, 2, 8, 6, 10000, false, false, "Warning 2"},
      {"form -2", 2, 2, 8, 6, -2, false, false, "Warning 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases.front()) next_plot();
    if (c.log) axsscl("LOG", "Y");
    axspos(500, 1500);
    axslen(2000, 1000);
    if (c.log)
      graf(0, 10, 0, 1, 0, 1, 0, 1);
    else
      graf(0, 10, 0, 1, 0, 10, 0, 1);
    double ax, ay, bx, by;
    page_of(c.x1, c.y1, &ax, &ay);
    page_of(c.x2, c.y2, &bx, &by);
    mark();
    rlvec(c.x1, c.y1, c.x2, c.y2, c.form);
    EXPECT_EQ(g->iflgco, 0);
    const std::vector<Seg> segs = segments(figure());
    if (*c.warning) {
      EXPECT_NE(printed_.find(c.warning), std::string::npos) << printed_;
    }
    if (!c.drawn) {
      EXPECT_TRUE(segs.empty());
      continue;
    }
    ASSERT_FALSE(segs.empty());
    EXPECT_NEAR(segs[0].x1, ax, 0.6);
    EXPECT_NEAR(segs[0].y1, ay, 0.6);
    if (c.x2 > 10) {  // the frame cuts the shaft; the head lies beyond it
      ASSERT_EQ(segs.size(), 1u);
      EXPECT_NEAR(segs[0].x2, 2499, 1.6);
      continue;
    }
    ASSERT_EQ(segs.size(), 3u);  // the shaft, then the head: base corner, tip, base corner
    EXPECT_NEAR(segs[0].x2, bx, 0.6);
    EXPECT_NEAR(segs[0].y2, by, 0.6);
    EXPECT_NEAR(segs[1].x2, bx, 0.6);
    EXPECT_NEAR(segs[1].y2, by, 0.6);
    EXPECT_NEAR(std::hypot(segs[1].x1 - bx, segs[1].y1 - by), std::hypot(30, 10), 0.8);
    EXPECT_NEAR(std::hypot(segs[2].x2 - bx, segs[2].y2 - by), std::hypot(30, 10), 0.8);
    EXPECT_NEAR(std::hypot(segs[2].x2 - segs[1].x1, segs[2].y2 - segs[1].y1), 20, 0.8);
  }
}

// rlpoin: a box of the given plot size centred at the converted point in its colour, the colour
// before it set again; nothing for a point outside the scaling or not a number.
TEST_F(UserFigures, ColouredPointBoxes) {
  struct Case {
    const char* name;
    real x, y;
    bool drawn;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"inside the scaling", 5, 5, true, ""},
      {"outside the X scaling", 11, 5, false, "out of axis scaling"},
      {"outside the Y scaling", 5, -1, false, "out of axis scaling"},
      {"not a number", static_cast<real>(std::nan("")), 5, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases.front()) next_plot();
    axes();
    mark();
    rlpoin(c.x, c.y, 40, 20, 33);
    EXPECT_EQ(g->ncolr, 77);
    double px = 0, py = 0;
    if (c.drawn) page_of(c.x, c.y, &px, &py);
    bool on = false;
    std::vector<int> colours;
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const TraceEvent& e : end_plot()) {
      if (e.kind == TraceEvent::kColour && e.colour == 77) on = true;
      if (!on) continue;
      if (e.kind == TraceEvent::kColour) colours.push_back(e.colour);
      if (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw) {
        x0 = std::min(x0, e.x), x1 = std::max(x1, e.x);
        y0 = std::min(y0, e.y), y1 = std::max(y1, e.y);
      }
    }
    if (c.drawn) {
      EXPECT_EQ(colours, (std::vector<int>{77, 33, 77}));
      EXPECT_NEAR(x0, px - 20, 1.1);
      EXPECT_NEAR(x1, px + 20, 1.1);
      EXPECT_NEAR(y0, py - 10, 1.1);
      EXPECT_NEAR(y1, py + 10, 1.1);
    } else {
      EXPECT_GT(x0, x1) << "nothing drawn";
    }
    if (*c.message) {
      EXPECT_NE(printed_.find(c.message), std::string::npos) << printed_;
    }
  }
}

TEST_F(UserFigures, LogarithmicAxesRefuseNonPositiveValues) {
  axsscl("LOG", "XY");
  axspos(500, 1500);
  axslen(2000, 1000);
  graf(0, 3, 0, 1, 0, 3, 0, 1);
  mark();
  rlcirc(-1, 10, 1);
  rlrec(10, 10, 20, 20);  // the lower corner 10 - 20 lies below 0
  rlrnd(-1, 10, 1, 1, 0);  // its own warnings under the name rlnd
  EXPECT_TRUE(figure().empty());
  EXPECT_NE(printed_.find("in rlnd!"), std::string::npos) << printed_;
  std::size_t n = 0;
  for (std::size_t at = printed_.find("Warning 27"); at != std::string::npos; at = printed_.find("Warning 27", at + 1)) ++n;
  EXPECT_EQ(n, 3u) << printed_;
}

TEST_F(UserFigures, SectorAtThePieWithThePageOriginAtTheBottom) {
  // rlsec hands sector a converted position, which is not flipped a second time.
  auto box = [](const std::vector<TraceEvent>& ev, double* y0, double* y1) {
    *y0 = 1e9;
    *y1 = -1e9;
    for (const TraceEvent& e : ev) {
      *y0 = std::min(*y0, e.y);
      *y1 = std::max(*y1, e.y);
    }
  };
  pagorg("BOTT");
  axes();
  shdpat(16);
  noarln();
  mark();
  rlpie(5, 5, 2, 0, 90);
  double a0, a1, b0, b1;
  box(figure(), &a0, &a1);
  next_plot();
  pagorg("BOTT");
  axes();
  mark();
  rlsec(5, 5, 0, 2, 0, 90, 1);
  box(figure(), &b0, &b1);
  EXPECT_NEAR(a0, b0, 2);
  EXPECT_NEAR(a1, b1, 2);
}

// ---- wind barbs ----------------------------------------------------------------------------

struct Barbs {
  int pennants = 0, full = 0, half = 0, set_in = 0;
  bool staff = false;
  bool operator==(const Barbs& o) const {
    return pennants == o.pennants && full == o.full && half == o.half && set_in == o.set_in && staff == o.staff;
  }
};

// The barbs of a staff drawn up from the station with symbol size 60: full barbs (60, -20), half
// barbs (30, -10), the set-in half barb (30, -30), and the pennant's edge back to the staff
// (-60, 20); s = -1 mirrors them.
Barbs count_barbs(const std::vector<Seg>& segs, double s) {
  Barbs b;
  auto is = [](const Seg& q, double dx, double dy) {
    return std::fabs(q.x2 - q.x1 - dx) < 1.2 && std::fabs(q.y2 - q.y1 - dy) < 1.2;
  };
  for (const Seg& q : segs) {
    if (is(q, 0, -400)) b.staff = true;
    if (is(q, 60 * s, -20)) ++b.full;
    if (is(q, 30 * s, -10)) ++b.half;
    if (is(q, 30 * s, -30)) ++b.set_in;
    if (is(q, -60 * s, 20)) ++b.pennants;
  }
  return b;
}

TEST_F(UserFigures, WindBarbsOfEachSpeed) {
  struct Case {
    double speed;
    int length;
    Barbs want;
  };
  const std::vector<Case> cases = {
      {0.4, 400, {0, 0, 0, 0, false}},  {7, 400, {0, 0, 0, 1, true}},   {12, 400, {0, 1, 0, 0, true}},
      {13, 400, {0, 1, 1, 0, true}},    {47.5, 400, {1, 0, 0, 0, true}}, {65, 400, {1, 1, 1, 0, true}},
      {65, -400, {1, 1, 1, 0, true}},   {120, 400, {2, 2, 0, 0, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.speed) + " length " + std::to_string(c.length));
    if (&c != &cases.front()) next_plot();
    hsymbl(60);
    windbr(static_cast<real>(c.speed), 1500, 1000, c.length, 0);
    EXPECT_EQ(g->nshd, 0);  // the pattern is put back
    const std::vector<TraceEvent> ev = end_plot_pen();
    EXPECT_FALSE(ev.empty());
    const Barbs b = count_barbs(segments(ev), c.length < 0 ? -1 : 1);
    EXPECT_EQ(b.pennants, c.want.pennants);
    EXPECT_EQ(b.full, c.want.full);
    EXPECT_EQ(b.half, c.want.half);
    EXPECT_EQ(b.set_in, c.want.set_in);
    EXPECT_EQ(b.staff, c.want.staff);
    if (c.speed < 1) {
      // Calm: two concentric circles around the station.
      for (const TraceEvent& e : ev) EXPECT_LT(std::hypot(e.x - 1500, e.y - 1000), 40);
    }
  }
}

TEST_F(UserFigures, WindDirectionTurnsClockwise) {
  hsymbl(60);
  windbr(12, 1500, 1000, 400, 90);  // wind from the right: the staff points right
  bool right = false;
  for (const Seg& q : segments(end_plot_pen()))
    right = right || (std::fabs(q.x2 - q.x1 - 400) < 1.2 && std::fabs(q.y2 - q.y1) < 1.2);
  EXPECT_TRUE(right);
}

TEST_F(UserFigures, RlwindAtTheConvertedStation) {
  axes();
  hsymbl(60);
  mark();
  rlwind(12, 5, 5, 300, 0);
  double px, py;
  page_of(5, 5, &px, &py);
  bool staff = false;
  for (const Seg& q : segments(figure()))
    staff = staff || (std::fabs(q.x1 - px) < 1 && std::fabs(q.y1 - py) < 1 && std::fabs(q.y2 - (py - 300)) < 1);
  EXPECT_TRUE(staff);
}

// ---- shaded areas between curves -----------------------------------------------------------

TEST_F(UserFigures, ShadedAreasTakeTheNextSlots) {
  axes();
  patcyc(2, 5);
  patcyc(3, 7);
  shdpat(16);
  mark();
  const real x[3] = {1, 5, 9}, y1[3] = {1, 2, 1}, y2[3] = {4, 5, 4};
  shdcrv(x, y1, 3, x, y2, 3);
  EXPECT_EQ(g->irecsc, 1);
  EXPECT_EQ(g->ishdop, 1);
  EXPECT_EQ(g->nshd, 5);
  shdcrv(x, y2, 3, x, y1, 3);
  EXPECT_EQ(g->irecsc, 2);
  EXPECT_EQ(g->nshd, 7);
  // Legend entries 1 and 2 record each area with the pattern it was filled with.
  EXPECT_EQ(g->nmxleg, 2);
  EXPECT_EQ(g->nrpat[0], 16);
  EXPECT_EQ(g->nrpat[1], 5);
  EXPECT_EQ(g->nrclr[0], 77);
  endgrf();
  EXPECT_EQ(g->irecsc, 0);
  // The first area was filled solid: the polygon runs along the first curve and back along the
  // second, so the fill covers the band between them at x = 5 and nothing below it.
  const std::vector<Seg> segs = segments(figure());
  double xp, ylo, yhi, ybelow;
  page_of(5, 2.5, &xp, &ylo);
  page_of(5, 4.5, &xp, &yhi);
  page_of(5, 1.5, &xp, &ybelow);
  bool band = false, below = false;
  for (const Seg& q : segs) {
    const double a = std::min(q.x1, q.x2), b = std::max(q.x1, q.x2);
    if (std::fabs(q.y1 - q.y2) < 0.01 && a < xp && b > xp) {
      if (std::fabs(q.y1 - (ylo + yhi) / 2) < 60) band = true;
      if (std::fabs(q.y1 - ybelow) < 5) below = true;
    }
  }
  EXPECT_TRUE(band);
  EXPECT_FALSE(below);
}

}  // namespace
