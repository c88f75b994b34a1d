// Calls a careless or hostile caller makes of the two-dimensional routines: a shaded cell with a
// node far off the page, grids denser than the plot units, a first label far off the axis, and
// legend and pie settings far beyond the page. Each call ends (a watchdog turns a hang into a
// failure), its file stays small, its warnings are the few it should give, and the sanitizers
// see no overflowed conversion or sum.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "curves/legend_layout.hpp"
#include "support/hostile_plot.hpp"

namespace {

using plk::real;
using plk::test::HostileResult;
using plk::test::Watchdog;

class Hostile2D : public plk::test::PlotTest {
 protected:
  using Result = HostileResult;
  // One SVG plot: draw() inside it; the call's warnings, the file's size and what it drew.
  static Result plot(const std::function<void()>& draw) { return plk::test::hostile_plot(draw); }
};

// A 2 x 2 curvilinear grid whose node (1, 1) lies at (far, far), in three bands, on an axis
// system of the unit square: the cell is cut over its whole extent.
void far_node_cell(real far) {
  graf(0, 1, 0, 0.5, 0, 1, 0, 0.5);
  real x[4] = {0, 0, 1, far}, y[4] = {0, 1, 0, far}, z[4] = {0, 1, 2, 3};
  real lev[3] = {0.5, 1.5, 2.5};
  conshd2(x, y, z, 2, 2, lev, 3);
}

void map_grid(const char* projection, int meridians, int parallels) {
  projct(projection);
  grafmp(-180, 180, -180, 30, -90, 90, -90, 30);
  gridmp(meridians, parallels);
}

TEST_F(Hostile2D, DrawingsStayBoundedAndWarnOnce) {
  constexpr long long kMaxBytes = 10000000;
  const std::string w12 = "<<<< Warning 12: Startlabel out of scaling in graf!";
  const std::string w2 = "<<<< Warning 2: Incorrect parameter in gridmp!   ( 100000)";
  struct Case {
    const char* what;
    std::function<void()> draw;
    std::vector<std::string> warnings;
  };
  const std::vector<Case> cases = {
      {"conshd2, a node at (100, 100)", [] { far_node_cell(100); }, {}},
      {"conshd2, a node at (1e6, 1e6)", [] { far_node_cell(1e6); }, {}},
      {"conshd2, a node at (1e30, 1e30)", [] { far_node_cell(static_cast<real>(1e30)); }, {}},
      {"grdpol(100000, 100000)",
       [] {
         graf(-3, 3, -3, 1, -3, 3, -3, 1);
         grdpol(100000, 100000);
       },
       {}},
      {"grdpol(INT_MAX, INT_MAX)",
       [] {
         graf(-3, 3, -3, 1, -3, 3, -3, 1);
         grdpol(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
       },
       {}},
      {"gridmp(100000, 100000) on ORTH", [] { map_grid("ORTH", 100000, 100000); }, {w2, w2}},
      {"gridmp(100000, 100000) on STER", [] { map_grid("STER", 100000, 100000); }, {w2, w2}},
      {"gridmp(100000, 2) on MOLL: the parallels drawn", [] { map_grid("MOLL", 100000, 2); }, {w2}},
      {"graf with the first label at -1e38", [] { graf(0, 10, static_cast<real>(-1e38), 2, 0, 10, 0, 2); }, {w12}},
      {"graf with the first label at -5: labels left of the axis left out", [] { graf(0, 10, -5, 2, 0, 10, 0, 2); },
       {w12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Watchdog dog(120);
    const Result r = plot(c.draw);
    EXPECT_EQ(r.warnings, c.warnings);
    EXPECT_GT(r.bytes, 0);
    EXPECT_LT(r.bytes, kMaxBytes);
    EXPECT_GT(r.vectors, 0);  // what can be drawn still is
  }
}

// Legend spacings, line spacing and symbol sizes far beyond the page, infinite or not numbers,
// and an axis system of 10^9 plot units for a pie: the sizes stay within the legend's bounds and
// nothing overflows (UBSan watches the conversions and sums).
TEST_F(Hostile2D, HugeLegendAndPieSettingsDrawWithoutOverflow) {
  const real inf = std::numeric_limits<real>::infinity(), nan = std::numeric_limits<real>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void()> set;  // after legini
  };
  const std::vector<Case> cases = {
      {"legopt(1e9, 1, 1)", [] { legopt(1e9, 1, 1); }},
      {"legopt(1, 1e9, 1)", [] { legopt(1, 1e9, 1); }},
      {"legopt(1, 1, 1e9)", [] { legopt(1, 1, 1e9); }},
      {"legopt(inf, inf, inf)", [inf] { legopt(inf, inf, inf); }},
      {"legval(-1e30) for every value", [] {
         for (const char* k : {"PATT", "MARG", "LINE", "SYMB", "HSPA", "DIST"}) legval(static_cast<real>(-1e30), k);
       }},
      {"legval(1e30) for every value", [] {
         for (const char* k : {"PATT", "MARG", "LINE", "SYMB", "HSPA", "DIST"}) legval(static_cast<real>(1e30), k);
       }},
      {"legval(NaN) for every value", [nan] {
         for (const char* k : {"PATT", "MARG", "LINE", "SYMB", "HSPA", "DIST"}) legval(nan, k);
       }},
      {"linesp(1e9)", [] { linesp(1e9); }},
  };
  for (const Case& c : cases) {
    for (const char* layout : {"VERT", "HORI", "TABL"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + layout);
      Watchdog dog(60);
      char cbuf[3 * 20 + 1] = {};
      int w = 0, h = 0;
      plot([&] {
        legtyp(layout);
        graf(0, 10, 0, 2, 0, 10, 0, 2);
        for (int k = 0; k < 3; ++k) {
          const real x[2] = {0, 10}, y[2] = {static_cast<real>(k), static_cast<real>(k + 5)};
          curve(x, y, 2);
        }
        legini(cbuf, 3, 20);
        legtit("A title wider than the lines");
        leglin(cbuf, "first", 1);
        leglin(cbuf, "second", 2);
        leglin(cbuf, "third", 3);
        mixleg();
        c.set();
        w = nxlegn(cbuf);
        h = nylegn(cbuf);
        for (int ncor = 1; ncor <= 10; ++ncor) legend(cbuf, ncor);
        legpos(100, 100);
        legend(cbuf, 1);
      });
      EXPECT_LE(std::abs(w), plk::kLegendExtent);
      EXPECT_LE(std::abs(h), plk::kLegendExtent);
    }
  }
  // A pie in an axis system of 10^9 plot units, flat and three-dimensional, with labels.
  for (const char* kind : {"2D", "3D"}) {
    SCOPED_TRACE(std::string("piegrf in axslen(1e9, 1e9), ") + kind);
    Watchdog dog(60);
    plot([kind] {
      axslen(1000000000, 1000000000);
      pietyp(kind);
      pieexp();
      const real values[3] = {1, 2, -3};
      char cbuf[1] = {' '};
      piegrf(cbuf, 0, values, 3);
      endgrf();
    });
  }
}

}  // namespace
