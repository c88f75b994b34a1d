// Clipping, point checking and dash colours: what each call stores and that a wrong call warns and
// changes nothing; the clip window seen through lines read back from the GKSPAK trace; the
// choice between window and circle at the axis system; the clip rectangle in PostScript and PDF
// files; the dash colours along a dashed line.
#include <gtest/gtest.h>

#include <climits>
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
#include "axes/axis_system.hpp"
#include "dispatch/device_ops.hpp"
#include "settings/settings_support.hpp"
#include "support/gkspak_trace.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::test::TraceEvent;

// A plot on the default device (GKSPAK) per case or per test; plot files are overwritten.
class ClipSettings : public plk::test::PlotTest {
 protected:
  // The file mode is set before start() opens a plot. One test runs many cases that each close a
  // plot file of the same name, and the readers below open that file by its fixed name, so a later
  // case has to replace it.
  void SetUp() override {
    PlotTest::SetUp();
    plk::test::CaptureStdout quiet;
    filmod("DELE");
  }
  G_PLAKOR* start() {
    plk::test::CaptureStdout quiet;
    plkini();
    return plk::qqgglb();
  }
  // A plot at the given level, prepared quietly.
  G_PLAKOR* start_case(int level, const std::function<void(G_PLAKOR*)>& prepare) {
    G_PLAKOR* g = start();
    // The level is written straight into the record, so no axis system has to be drawn to reach 2
    // or 3. It is set before prepare runs because prepare may itself call routines that check it,
    // such as clpbor("AXIS"), which is refused at level 1.
    g->nlev = level;
    plk::test::CaptureStdout quiet;
    prepare(g);
    return g;
  }
  void finish() {
    plk::test::CaptureStdout quiet;
    G_PLAKOR* g = plk::qqgglb();
    // Cases force nlev to 0, 2 or 3 without the calls that lead there, so it goes back to 1, an
    // open plot without an axis system, before plkfin closes the plot.
    g->nlev = 1;
    plkfin();
  }
  // The plot ended; its moves and draws in plot units.
  std::vector<TraceEvent> events() {
    G_PLAKOR* g = plk::qqgglb();
    // The page size is read while the plot is still open. The trace is read after finish(),
    // because plkfin has to complete the file first.
    const double w = g->nxres, h = g->nyres;
    finish();
    const plk::test::GkspakTrace t = plk::test::read_gkspak("plakor.met");
    EXPECT_TRUE(t.ok()) << t.error;
    return t.pen_in_plot_units(w, h);
  }
};

// A correct call and its effect. prepare runs before the snapshot, so what it changes does not
// count; fields is compared as one string with the result of changed_fields and must give the
// names in that function's order, separated by single blanks.
struct StoreCase {
  const char* what;
  int level;
  std::function<void(G_PLAKOR*)> prepare;
  std::function<void()> call;
  std::function<bool(const G_PLAKOR*)> stored;
  const char* fields;  // every field the call changes
};

// Left, top, right and bottom edge of an invented axis window, 500..800 by 400..900. The tests
// recognise the axis window by these numbers, so a change here must be carried into the expected
// values below.
void axis_window(G_PLAKOR* g) {  // as the axis system leaves it
  g->nclx = 500;
  g->ncly = 400;
  g->nclu = 800;
  g->nclv = 900;
}

TEST_F(ClipSettings, WhatEachCallStores) {
  const int three[3] = {0, 255, 0x01FF0000};
  const int two[2] = {21, 22};
  auto none = [](G_PLAKOR*) {};
  // Compares the left, top, right and bottom edge. The right and bottom edges belong to the
  // window: clpwin(100, 200, 301, 201) gives 100 + 301 - 1 = 400 and 200 + 201 - 1 = 400.
  auto window = [](const G_PLAKOR* g, int x, int y, int u, int v) {
    return g->nxclip == x && g->nyclip == y && g->nuclip == u && g->nvclip == v;
  };
  // Fields that already hold the new value are not listed. clpwin(2900, 0, 70, 2100) ends at 2969
  // and 2099, the page edges in force before, so just nxclip and iclipp change. With the origin at
  // the bottom, y counts upwards from 2099: 2089 becomes the top edge 2099 - 2089 = 10, and a
  // height of 30 ends at 39.
  const StoreCase cases[] = {
      {"nochek", 1, [](G_PLAKOR* g) { g->nchek = 1; }, [] { nochek(); }, [](auto g) { return g->nchek == 0; }, "nchek"},
      {"nochek before the plot warns and stores", 0, [](G_PLAKOR* g) { g->nchek = 1; }, [] { nochek(); },
       [](auto g) { return g->nchek == 0; }, "nchek"},
      {"clpmod AUTO", 1, [](G_PLAKOR* g) { g->inomch = 1; }, [] { clpmod("AUTO"); }, [](auto g) { return g->inomch == 0; },
       "inomch"},
      {"clpmod NONE", 1, none, [] { clpmod("none"); }, [](auto g) { return g->inomch == 1; }, "inomch"},
      {"clpmod CIRC", 1, none, [] { clpmod("CIRCLE"); }, [](auto g) { return g->inomch == 2; }, "inomch"},
      {"clpmod RECT", 1, none, [] { clpmod("Rect"); }, [](auto g) { return g->inomch == 3; }, "inomch"},
      {"noclip", 1, none, [] { noclip(); }, [](auto g) { return g->inomch == 1 && g->iclipp == 0; }, "inomch"},
      {"noclip at the axis system: the page window again", 2,
       [](G_PLAKOR* g) {
         // The axis edges must be there before clpbor("AXIS") takes them as the clip window. The
         // noclip under test then gives the page window back but leaves iclipp at 2, which lets
         // reset("NOCL") find the held axis window later.
         axis_window(g);
         clpbor("AXIS");
       },
       [] { noclip(); },
       [&](auto g) { return g->inomch == 1 && g->iclipp == 2 && window(g, 0, 0, 2969, 2099); },
       "nxclip nyclip nuclip nvclip inomch"},
      {"linclr", 1, none, [&] { linclr(three, 3); },
       [&](auto g) { return g->nmrkc == 3 && g->nmrayc[0] == 0 && g->nmrayc[1] == 255 && g->nmrayc[2] == three[2]; },
       "nmrayc nmrkc"},
      {"linclr 0 switches the dash colours off", 1, [&](G_PLAKOR*) { linclr(three, 3); }, [] { linclr(nullptr, 0); },
       [](auto g) { return g->nmrkc == 0; }, "nmrkc"},
      {"linclr shorter than the dash colour reached", 1,
       [](G_PLAKOR* g) {
         // The pattern has reached index 4 of a list of five. A list of two does not cover that
         // index, so linclr also sets nmidxc back to 1; a list that is long enough leaves the
         // index where it was.
         g->nmrkc = 5;
         g->nmidxc = 4;
       },
       [&] { linclr(two, 2); }, [](auto g) { return g->nmrkc == 2 && g->nmidxc == 1 && g->nmrayc[1] == 22; },
       "nmidxc nmrayc nmrkc"},
      {"clpwin", 1, none, [] { clpwin(100, 200, 301, 201); },
       [&](auto g) { return g->iclipp == 1 && window(g, 100, 200, 400, 400); }, "nxclip nyclip nuclip nvclip iclipp"},
      {"clpwin up to the page edges", 3, none, [] { clpwin(2900, 0, 70, 2100); },
       [&](auto g) { return g->iclipp == 1 && window(g, 2900, 0, 2969, 2099); }, "nxclip iclipp"},
      {"clpwin from the bottom of the page", 1, [](G_PLAKOR*) { pagorg("BOTT"); }, [] { clpwin(10, 2089, 20, 30); },
       [&](auto g) { return window(g, 10, 10, 29, 39); }, "nxclip nyclip nuclip nvclip iclipp"},
      {"clpbor PAGE", 2, [](G_PLAKOR*) { clpwin(10, 10, 20, 20); }, [] { clpbor("PAGE"); },
       [&](auto g) { return g->iclipp == 0 && g->iazclp == 0 && window(g, 0, 0, 2969, 2099); },
       "nxclip nyclip nuclip nvclip iclipp"},
      {"clpbor PAGE ends circle clipping", 2, [](G_PLAKOR* g) { g->iazclp = 1; }, [] { clpbor("PAGE"); },
       [](auto g) { return g->iazclp == 0; }, "iazclp"},
      {"clpbor AXIS", 2,
       [](G_PLAKOR* g) {
         axis_window(g);
         // Cleared so that the page edges found in iclp afterwards must come from clpbor, which
         // saves there the window it replaces, and so that the field shows up as changed.
         for (int& v : g->sclpax.iclp) v = 0;
       },
       [] { clpbor("AXIS"); },
       [&](auto g) {
         return g->iclipp == 2 && window(g, 500, 400, 800, 900) && g->sclpax.iclp[2] == 2969 && g->sclpax.iclp[3] == 2099;
       },
       "nxclip nyclip nuclip nvclip iclipp sclpax.iclp"},
  };
  for (const StoreCase& c : cases) {
    G_PLAKOR* g = start_case(c.level, c.prepare);
    // Taken after prepare and before the call, so the comparison shows the effect of the tested
    // call alone, including any field it should have left untouched.
    auto before = plk::test::snapshot();
    plk::test::CaptureStdout out;
    c.call();
    const std::string printed = out.text();
    EXPECT_EQ(printed.empty(), c.level != 0) << c.what << ": " << printed;  // only level 0 warns
    EXPECT_TRUE(c.stored(g)) << c.what;
    EXPECT_EQ(plk::test::changed_fields(*before, *g), c.fields) << c.what;
    finish();
  }
}

// A call that must be refused. output is the complete expected text, so a second warning or a
// different value in the brackets fails the case too.
struct WrongCase {
  const char* what;
  int level;
  std::function<void(G_PLAKOR*)> prepare;
  std::function<void()> call;
  std::string output;
};

TEST_F(ClipSettings, WrongCallsWarnAndChangeNothing) {
  // Holds two negative colours to show that the warning names the first one found, -1, and not the
  // smallest. The cases with counts 11 and -1 pass this array as well: the count has to be refused
  // before any element is read, as 11 would run past its end.
  const int negative[3] = {3, -1, -4};
  // The list in force before the refused call. Storing the leading 3 of the other array before
  // noticing the -1 would overwrite the 7 and show up as a change.
  const int good[2] = {7, 8};
  auto none = [](G_PLAKOR*) {};
  // A negative corner is reported by the smaller of x and y, a bad size by its own value, and a
  // window past the page without a value. The limits are missed by one: 2900 + 71 - 1 = 2970 is
  // beyond 2969, and 2000 + 101 - 1 = 2100 is beyond 2099. With INT_MAX the sum of corner and size
  // does not fit an int, yet the same warning must come.
  const WrongCase cases[] = {
      {"clpwin x below 0", 1, none, [] { clpwin(-1, 0, 100, 100); },
       " <<<< Warning 2: Incorrect parameter in clpwin!   ( -1)\n"},
      {"clpwin y below 0", 1, none, [] { clpwin(5, -7, 100, 100); },
       " <<<< Warning 2: Incorrect parameter in clpwin!   ( -7)\n"},
      {"clpwin both below 0: the smaller", 1, none, [] { clpwin(-3, -9, 100, 100); },
       " <<<< Warning 2: Incorrect parameter in clpwin!   ( -9)\n"},
      {"clpwin width 0", 1, none, [] { clpwin(10, 10, 0, 50); }, " <<<< Warning 2: Incorrect parameter in clpwin!   ( 0)\n"},
      {"clpwin height below 0", 1, none, [] { clpwin(10, 10, 50, -2); },
       " <<<< Warning 2: Incorrect parameter in clpwin!   ( -2)\n"},
      {"clpwin past the right edge", 1, none, [] { clpwin(2900, 0, 71, 10); },
       " <<<< Warning 2: Incorrect parameter in clpwin!\n"},
      {"clpwin past the lower edge", 1, none, [] { clpwin(0, 2000, 10, 101); },
       " <<<< Warning 2: Incorrect parameter in clpwin!\n"},
      {"clpwin of the largest sizes", 1, none, [] { clpwin(INT_MAX, INT_MAX, INT_MAX, INT_MAX); },
       " <<<< Warning 2: Incorrect parameter in clpwin!\n"},
      {"clpwin above the page from the bottom", 1, [](G_PLAKOR*) { pagorg("BOTT"); }, [] { clpwin(0, 2200, 10, 10); },
       " <<<< Warning 2: Incorrect parameter in clpwin!\n"},
      {"clpwin outside a plot", 0, none, [] { clpwin(0, 0, 10, 10); },
       " <<<< Warning 3: Incorrect level in clpwin!   ( 0)\n"},
      {"clpbor outside an axis system", 1, none, [] { clpbor("PAGE"); },
       " <<<< Warning 3: Incorrect level in clpbor!   ( 1)\n"},
      {"clpbor key", 2, none, [] { clpbor("WINDOW"); }, " <<<< Warning 2: Incorrect parameter in clpbor!   (WINDOW)\n"},
      {"clpmod key", 1, none, [] { clpmod("OVAL"); }, " <<<< Warning 2: Incorrect parameter in clpmod!   (OVAL)\n"},
      {"linclr 11 colours", 1, none, [&] { linclr(negative, 11); },
       " <<<< Warning 2: Incorrect parameter in linclr!   ( 11)\n"},
      {"linclr count below 0", 1, none, [&] { linclr(negative, -1); },
       " <<<< Warning 2: Incorrect parameter in linclr!   ( -1)\n"},
      {"linclr a negative colour keeps the list", 1, [&](G_PLAKOR*) { linclr(good, 2); }, [&] { linclr(negative, 3); },
       " <<<< Warning 2: Incorrect parameter in linclr!   ( -1)\n"},
      {"linclr without colours", 1, none, [] { linclr(nullptr, 2); }, " <<<< Warning 2: Incorrect parameter in linclr!\n"},
  };
  for (const WrongCase& c : cases) {
    G_PLAKOR* g = start_case(c.level, c.prepare);
    auto before = plk::test::snapshot();
    plk::test::CaptureStdout out;
    c.call();
    EXPECT_EQ(out.text(), c.output) << c.what;
    EXPECT_EQ(plk::test::changed_fields(*before, *g), "") << c.what;
    // The warning counter must rise although changed_fields reports nothing, so that counter is
    // not among the fields it lists.
    EXPECT_GT(g->nplerr, before->nplerr) << c.what;
    finish();
  }
}

TraceEvent M(double x, double y) { return {TraceEvent::kMove, x, y}; }
TraceEvent D(double x, double y) { return {TraceEvent::kDraw, x, y}; }

// The steps share one plot and build on each other: level, axis window, clip mode and held window
// carry over from step to step, so they cannot be reordered or removed singly. The lines span the
// full page width, which makes the ends of a drawn line the left and right edges of the window in
// force.
TEST_F(ClipSettings, LinesAcrossThePageStopAtTheClipWindow) {
  struct Step {
    const char* what;
    std::function<void(G_PLAKOR*)> set;
    int y;  // a line across the page at this height (plot units from the top)
    std::vector<TraceEvent> want;
  };
  const std::vector<Step> steps = {
      {"clpwin", [](G_PLAKOR*) { clpwin(100, 100, 101, 101); }, 150, {M(100, 150), D(200, 150)}},
      {"clpwin from the bottom",
       [](G_PLAKOR*) {
         pagorg("BOTT");
         clpwin(300, 1999, 101, 101);
         // The origin returns to the top before the line is drawn. Measured from the bottom, its
         // height of 150 would be 2099 - 150 = 1949 from the top, outside the window 100..200, and
         // nothing would be drawn.
         pagorg("TOP");
       },
       150, {M(300, 150), D(400, 150)}},
      {"clpbor PAGE",
       [](G_PLAKOR* g) {
         g->nlev = 2;  // inside an axis system
         axis_window(g);
         clpbor("PAGE");
       },
       600, {M(0, 600), D(2969, 600)}},
      {"clpbor AXIS", [](G_PLAKOR*) { clpbor("AXIS"); }, 600, {M(500, 600), D(800, 600)}},
      {"the axis window held while drawing at the axis system",
       [](G_PLAKOR* g) {
         // clpbor("AXIS") of the step before still holds the window, so this pair must change
         // nothing. If sclpax(g, 1) restored the page here, the line would run from 0 to 2969.
         plk::sclpax(g, 0);
         plk::sclpax(g, 1);
       },
       650, {M(500, 650), D(800, 650)}},
      {"noclip gives the page back", [](G_PLAKOR*) { noclip(); }, 700, {M(0, 700), D(2969, 700)}},
      {"no axis window while clipping is off",
       [](G_PLAKOR* g) {
         // Clipping is still off from the noclip before. clpbor("PAGE") ends the held axis window,
         // so it is the clip mode alone that keeps sclpax(g, 0) from narrowing the window.
         clpbor("PAGE");
         plk::sclpax(g, 0);
       },
       750, {M(0, 750), D(2969, 750)}},
      {"clpmod AUTO: the axis window again",
       [](G_PLAKOR* g) {
         // Closes the sclpax(g, 0) of the previous step before the mode changes. The sclpax(g, 0)
         // after clpmod("AUTO") then narrows to 500..800 and stays open until the next step closes
         // it.
         plk::sclpax(g, 1);
         clpmod("AUTO");
         plk::sclpax(g, 0);
       },
       760, {M(500, 760), D(800, 760)}},
      {"and back to the page", [](G_PLAKOR* g) { plk::sclpax(g, 1); }, 770, {M(0, 770), D(2969, 770)}},
      {"reset CLPW gives the page back",
       [](G_PLAKOR*) {
         clpwin(100, 100, 101, 101);
         reset("CLPW");
       },
       780, {M(0, 780), D(2969, 780)}},
      {"reset NOCL sets the held axis window again",
       [](G_PLAKOR*) {
         // noclip drops the window but not the hold, so reset("NOCL") can bring back 500..800
         // without another clpbor.
         clpbor("AXIS");
         noclip();
         reset("NOCL");
       },
       790, {M(500, 790), D(800, 790)}},
  };
  G_PLAKOR* g = start();
  std::vector<TraceEvent> want;
  for (const Step& s : steps) {
    s.set(g);
    line(0, s.y, 2969, s.y);
    want.insert(want.end(), s.want.begin(), s.want.end());
  }
  EXPECT_EQ(g->nlev, 2);
  const std::vector<TraceEvent> got = events();
  // The sizes are compared first, so the loop never indexes past the shorter list. The tolerance
  // of 0.01 plot units allows for the conversion of the coordinates read from the file.
  bool same = got.size() == want.size();
  for (std::size_t i = 0; same && i < got.size(); ++i)
    same = got[i].kind == want[i].kind && std::fabs(got[i].x - want[i].x) < 0.01 && std::fabs(got[i].y - want[i].y) < 0.01;
  EXPECT_TRUE(same) << " got:\n" << plk::test::describe(got, 2) << " want:\n" << plk::test::describe(want, 2);
}

// sclpax(g, 0) either narrows to the axis window, switches to the circle through iazclp and leaves
// the rectangle alone, or does nothing; sclpax(g, 1) must bring back the user's window in each
// case. RECT overrides the circle of an azimuthal map but not that of a polar system.
TEST_F(ClipSettings, AxisSystemsChooseTheWindowOrTheCircle) {
  struct Case {
    const char* what;
    std::function<void(G_PLAKOR*)> set;
    int iazclp;  // after sclpax(0)
    bool narrowed;
    bool untouched;  // sclpax changes nothing at all
  };
  const Case cases[] = {
      {"a graf system", [](G_PLAKOR*) {}, 0, true, false},
      {"clipping off", [](G_PLAKOR* g) { g->inomch = 1; }, 0, false, false},
      {"CIRC", [](G_PLAKOR* g) { g->inomch = 2; }, 1, false, false},
      {"RECT", [](G_PLAKOR* g) { g->inomch = 3; }, 0, true, false},
      {"a polar system", [](G_PLAKOR* g) { g->igraf = 1; }, 1, false, false},
      {"a polar system in RECT", [](G_PLAKOR* g) { g->igraf = 1, g->inomch = 3; }, 1, false, false},
      {"an azimuthal map in its circle", [](G_PLAKOR* g) { g->iprojt = 31, g->iaxfrm = 1; }, 1, false, false},
      {"an azimuthal map in RECT", [](G_PLAKOR* g) { g->iprojt = 31, g->iaxfrm = 1, g->inomch = 3; }, 0, true, false},
      {"an azimuthal map in a box", [](G_PLAKOR* g) { g->iprojt = 35, g->iaxfrm = 0; }, 0, true, false},
      {"clipping held at the axis system", [](G_PLAKOR* g) { g->iclipp = 2; }, 0, false, true},
      {"a 2-D plot on a 3-D plane", [](G_PLAKOR* g) { g->igrfit = 1; }, 0, false, true},
  };
  for (const Case& c : cases) {
    G_PLAKOR* g = start();
    g->nlev = 2;
    axis_window(g);
    g->igraf = 0;  // a graf system, no map: what the axis system of the case leaves is set below
    g->iprojt = 0;
    g->iaxfrm = 0;
    // This window differs from both the page and the axis window, so the checks can tell a
    // narrowed window, a kept one and one wrongly reset to the page apart.
    clpwin(100, 100, 2000, 1500);  // 100..2099 x 100..1599
    // The case is applied after clpwin, because clpwin sets iclipp to 1 and would undo the 2 of
    // the held case.
    c.set(g);
    auto before = plk::test::snapshot();
    plk::sclpax(g, 0);
    EXPECT_EQ(g->iazclp, c.iazclp) << c.what;
    const bool axis = g->nxclip == 500 && g->nyclip == 400 && g->nuclip == 800 && g->nvclip == 900;
    const bool kept = g->nxclip == 100 && g->nyclip == 100 && g->nuclip == 2099 && g->nvclip == 1599;
    EXPECT_TRUE(c.narrowed ? axis : kept) << c.what;
    plk::sclpax(g, 1);
    EXPECT_TRUE(g->nxclip == 100 && g->nyclip == 100 && g->nuclip == 2099 && g->nvclip == 1599) << c.what;
    if (c.untouched) {
      EXPECT_EQ(plk::test::changed_fields(*before, *g), "") << c.what;
    } else if (g->inomch != 1) {
      EXPECT_EQ(g->iazclp, 0) << c.what;  // the page window has no circle
    }
    finish();
  }
}

// The position in the dash pattern and the colour index both run on from line to line, so the
// expected text depends on the order and length of the four lines.
TEST_F(ClipSettings, DashColoursFollowLinclr) {
  G_PLAKOR* g = start();
  const int three[3] = {3, 5, 7};
  const int five[5] = {11, 12, 13, 14, 15};
  const int two[2] = {21, 22};
  dash();
  setclr(9);
  linclr(three, 3);
  // Dashes start at 0, 20, 40 and 60 and take colours 3, 5, 7 and again 3, as the list starts over
  // at its end. The index then points at the second entry, which is why the list of five below
  // begins with 12.
  line(0, 100, 70, 100);  // dashes of 10 with gaps of 10
  linclr(three, 0);
  line(0, 200, 30, 200);
  linclr(five, 5);
  line(0, 300, 60, 300);  // ends where a dash in the fifth colour begins
  linclr(two, 2);
  // The line before stopped at the fifth colour. Two colours do not reach that far, so the index
  // returns to the first entry and the dashes come out in 21 and 22.
  line(0, 400, 30, 400);
  // The dash colours are set in the file alone; the current colour must still be the 9 from
  // setclr.
  EXPECT_EQ(g->ncolr, 9);
  const double w = g->nxres, h = g->nyres;
  finish();
  const plk::test::GkspakTrace t = plk::test::read_gkspak("plakor.met");
  ASSERT_TRUE(t.ok()) << t.error;
  std::string got = plk::test::describe(t.in_plot_units(w > h ? w : h, h));
  got = got.substr(got.find("C 3\n"));  // after the colours of the plot start
  EXPECT_EQ(got,
            "C 3\nM 0.0 100.0\nD 10.0 100.0\nC 5\nM 20.0 100.0\nD 30.0 100.0\nC 7\nM 40.0 100.0\nD 50.0 100.0\n"
            "C 3\nM 60.0 100.0\nD 70.0 100.0\nM 70.0 100.0\nC 9\n"
            // no dash colours: the current colour; the pattern goes on from the gap where the last
            // line ended, and ends where a dash begins
            "M 0.0 200.0\nM 10.0 200.0\nD 20.0 200.0\nM 30.0 200.0\nD 30.0 200.0\n"
            // five colours from the second on, as the pattern had reached it
            "C 12\nM 0.0 300.0\nD 10.0 300.0\nC 13\nM 20.0 300.0\nD 30.0 300.0\nC 14\nM 40.0 300.0\nD 50.0 300.0\n"
            "C 15\nM 60.0 300.0\nD 60.0 300.0\nC 9\n"
            // two colours after five: the dash begun in the fifth colour takes the first of the new list
            "C 21\nM 0.0 400.0\nD 10.0 400.0\nC 22\nM 20.0 400.0\nD 30.0 400.0\nM 30.0 400.0\nC 9\nE\n")
      << got;
}

TEST_F(ClipSettings, PostScriptAndPdfFilesClipThemselves) {
  // PostScript: "initclip" and the rectangle in device units (the landscape page turned), then
  // "initclip" alone for the page.
  {
    plk::test::CaptureStdout quiet;
    // The file format has to be chosen before start() opens the plot.
    metafl("POST");
  }
  G_PLAKOR* g = start();
  clpwin(100, 200, 301, 201);  // 100..400 x 200..400
  line(0, 300, 2969, 300);
  g->nlev = 2;
  clpbor("PAGE");
  clpwin(100, 200, 301, 201);
  reset("CLPW");  // the whole page again, in the file too
  // The scale from plot units to device units, read before the plot is closed and used to work out
  // the numbers expected in the file.
  const double s = g->xscf;
  finish();
  std::string ps = read_file("plakor.psc");
  // Line breaks become blanks so that the search does not depend on where the file breaks its
  // lines.
  for (char& ch : ps)
    if (ch == '\n') ch = ' ';
  auto r = [s](double v) { return std::to_string(static_cast<long long>(v * s + 0.5)); };
  // On the turned page the plot's y comes first: 200 and 100 are the top and left edge, 400 and
  // 400 the bottom and right edge, scaled and rounded to whole device units.
  const std::string window = "initclip " + r(200) + " " + r(100) + " " + r(400) + " " + r(400) + " clp ";
  // Each later search starts behind the window text found before it, because that text itself
  // begins with "initclip" and would otherwise match again.
  const std::size_t at = ps.find(window);
  EXPECT_NE(at, std::string::npos) << window << "\n" << ps.substr(ps.size() > 600 ? ps.size() - 600 : 0);
  EXPECT_NE(ps.find("initclip ", at + window.size()), std::string::npos);
  const std::size_t again = ps.find(window, at + window.size());
  EXPECT_NE(again, std::string::npos);
  EXPECT_NE(ps.find("initclip ", again + window.size()), std::string::npos);
  // Ghostscript runs the file without producing a page, which shows that the clip commands are
  // valid PostScript and not merely present as text.
  const Run gs = ghostscript("nullpage", "plakor.psc");
  EXPECT_EQ(gs.status, 0) << gs.output;

  // PDF: the rectangle in points as a clip path inside "q", ended by "Q" and the graphics state
  // written again.
  {
    plk::test::CaptureStdout quiet;
    metafl("PDF");
    // The page content must stay uncompressed, since the checks below look for drawing commands in
    // the raw bytes of the file.
    pdfmod("OFF", "COMP");
  }
  g = start();
  clpwin(100, 200, 301, 201);
  line(0, 300, 2969, 300);
  g->nlev = 2;
  clpbor("PAGE");
  const double p = g->xscf;
  finish();
  const std::string pdf = read_file("plakor.pdf");
  char clip[256];
  // The four corners again have the plot's y first. "W n" makes the path the clip region and ends
  // it without painting; a stroke in its place would draw the outline of the window.
  std::snprintf(clip, sizeof clip, "q\n%.2f %.2f m\n%.2f %.2f l\n%.2f %.2f l\n%.2f %.2f l\nh W n\n", 200 * p, 100 * p,
                400 * p, 100 * p, 400 * p, 400 * p, 200 * p, 400 * p);
  const std::size_t q = pdf.find(clip);
  EXPECT_NE(q, std::string::npos) << clip << pdf;
  // The pending line must be stroked before "Q" lifts the clip, or it would cross the whole page.
  // "Q" also discards the line width set since "q", so the width has to follow at once.
  EXPECT_NE(pdf.find("S\nQ\n0.709 w\n", q), std::string::npos) << pdf;
  // Checks the structure of the file as a whole, which a search for single commands cannot show.
  const Run check = run("qpdf --check plakor.pdf");
  EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
