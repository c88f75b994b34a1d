// The built-in colour tables, the named colours and roles per device, user tables, single entries
// and the nearest-index search.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "colours/colour_tables.hpp"
#include "core/gate.hpp"
#include "generated/bodies/colour_tables.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

namespace {

using plk::real;

// Device numbers the tests write straight into the record. Which one is set decides how a table's
// entries, named colours and roles come out, so the expected values below hold only for the device
// named beside them.
constexpr int kScreen = 72;  // XWIN
constexpr int kPost = 501, kCgm = 211, kWmf = 221, kEmf = 231, kPdf = 511, kJava = 701, kSvg = 801;
constexpr int kInert = 900;  // a number without a device: the device calls do nothing there

// Packs red into the high byte, the layout of the ivlt entries: rgb(255, 128, 0) is 0xFF8000.
// Explicit colour numbers run the other way, with red in the low byte and 01 on top, so the two
// forms must not be compared directly.
int rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

// A record of the process standing at level 1 on a device, as after the plot start.
class Colours : public ::testing::Test {
 protected:
  // Also called by hand inside loops, after the record has been dropped, so it must stay
  // repeatable and always fetch g anew. It leaves the record at level 0; a test that needs a
  // running plot calls on_device next.
  void SetUp() override {
    g = plk::jqqlev(0, 3, "test");
    ASSERT_NE(g, nullptr);
  }
  // Sets only the fields and runs no real plot start. It has to come before the table is loaded,
  // because the load takes its roles, exchanged entries and even the table choice from these
  // values.
  void on_device(int ndev, int ndepth = 24, int inoers = 0) {
    g->nlev = 1;
    g->ndev = ndev;
    g->ndepth = ndepth;
    g->inoers = inoers;
  }
  // The table change of the plot start: "rgrey" on POST, "rainbo" on every other device.
  void plot_start_table() { plk::call::setvlt(g, g->ndev == kPost ? "rgrey" : "rainbo"); }
  int entry(int i) const { return g->ivlt[i]; }

  // Constructed with the fixture, so it is in place before SetUp asks for the record.
  plk::test::FreshProcessRecord fresh_;
  G_PLAKOR* g = nullptr;
};

// ---- the built-in tables ------------------------------------------------------------------

struct EntryCase {
  // The value is packed as rgb() does it, red highest.
  int table, index, value;
};

// For SMALL and VGA the cases name only indices up to 8 and 15. The entries above those keep
// whatever the table loaded before them left there, so an expectation on them would depend on the
// order of the cases.
TEST_F(Colours, BuiltinTablesHitTheirAnchorEntries) {
  const EntryCase cases[] = {
      // SMALL and VGA: their stored colours
      {plk::kTabSmall, 0, 0x000000}, {plk::kTabSmall, 1, 0xFFFFFF}, {plk::kTabSmall, 2, 0xFF0000},
      {plk::kTabSmall, 3, 0x00FF00}, {plk::kTabSmall, 4, 0x0000FF}, {plk::kTabSmall, 5, 0xFFFF00},
      {plk::kTabSmall, 6, 0xFF8000}, {plk::kTabSmall, 7, 0x00FFFF}, {plk::kTabSmall, 8, 0xFF00FF},
      {plk::kTabVga, 0, 0x000000}, {plk::kTabVga, 1, 0x0000AA}, {plk::kTabVga, 6, 0xAA5500},
      {plk::kTabVga, 7, 0xAAAAAA}, {plk::kTabVga, 8, 0x555555}, {plk::kTabVga, 9, 0x5555FF},
      {plk::kTabVga, 14, 0xFFFF55}, {plk::kTabVga, 15, 0xFFFFFF},
      // RAIN: black, white and every row of the ramp, and two values rounded between rows
      {plk::kTabRain, 0, 0x000000}, {plk::kTabRain, 255, 0xFFFFFF}, {plk::kTabRain, 1, rgb(34, 0, 68)},
      {plk::kTabRain, 5, rgb(51, 0, 102)}, {plk::kTabRain, 13, rgb(51, 0, 170)}, {plk::kTabRain, 18, rgb(34, 0, 204)},
      {plk::kTabRain, 22, rgb(34, 0, 238)}, {plk::kTabRain, 26, rgb(17, 0, 255)}, {plk::kTabRain, 30, rgb(0, 0, 255)},
      {plk::kTabRain, 96, rgb(0, 255, 255)}, {plk::kTabRain, 117, rgb(0, 255, 170)},
      {plk::kTabRain, 130, rgb(0, 255, 68)}, {plk::kTabRain, 138, rgb(0, 255, 0)},
      {plk::kTabRain, 146, rgb(68, 255, 0)}, {plk::kTabRain, 192, rgb(255, 255, 0)},
      {plk::kTabRain, 254, rgb(255, 0, 0)},
      {plk::kTabRain, 3, rgb(43, 0, 85)},     // halfway from row 1 to row 5: 42.5 and 85
      {plk::kTabRain, 63, rgb(0, 128, 255)},  // halfway from row 30 to row 96: 127.5
      {plk::kTabRain, 223, rgb(255, 128, 0)},  // halfway from row 192 to row 254: 127.5
      // SPEC: the ends and the four pure colours on the way
      {plk::kTabSpec, 0, 0x000000}, {plk::kTabSpec, 255, 0xFFFFFF}, {plk::kTabSpec, 1, 0xFF00FF},
      {plk::kTabSpec, 52, 0x0000FF}, {plk::kTabSpec, 102, 0x00FFFF}, {plk::kTabSpec, 153, 0x00FF00},
      {plk::kTabSpec, 204, 0xFFFF00}, {plk::kTabSpec, 254, 0xFF0000},
      {plk::kTabSpec, 57, rgb(0, 26, 255)},  // five of fifty steps from blue to cyan: 25.5
      // GREY and the reversed tables
      {plk::kTabGrey, 0, 0x000000}, {plk::kTabGrey, 1, 0x010101}, {plk::kTabGrey, 128, 0x808080},
      {plk::kTabGrey, 255, 0xFFFFFF}, {plk::kTabRGrey, 0, 0xFFFFFF}, {plk::kTabRGrey, 255, 0x000000},
      {plk::kTabRGrey, 127, 0x808080}, {plk::kTabRRain, 0, 0xFFFFFF}, {plk::kTabRRain, 1, rgb(255, 0, 0)},
      {plk::kTabRRain, 254, rgb(34, 0, 68)}, {plk::kTabRRain, 255, 0x000000}, {plk::kTabRSpec, 1, 0xFF0000},
      {plk::kTabRSpec, 203, 0x0000FF}, {plk::kTabRSpec, 254, 0xFF00FF},
      // TEMP: the borders of its four pieces
      {plk::kTabTemp, 0, 0}, {plk::kTabTemp, 119, rgb(202, 0, 0)}, {plk::kTabTemp, 120, rgb(204, 0, 0)},
      {plk::kTabTemp, 149, rgb(253, 55, 0)}, {plk::kTabTemp, 150, rgb(255, 57, 0)},
      {plk::kTabTemp, 189, rgb(255, 130, 0)}, {plk::kTabTemp, 190, rgb(255, 132, 0)},
      {plk::kTabTemp, 255, 0xFFFFFF},
  };
  // The device matters even for plain entries: POST exchanges black and white in SMALL, and a
  // plotter would replace the asked table by SMALL. A screen without reverse mode shows the tables
  // as they are stored.
  on_device(kScreen);
  for (const EntryCase& c : cases) {
    plk::load_colour_table(g, c.table);
    EXPECT_EQ(entry(c.index), c.value) << "table " << c.table << " entry " << c.index;
  }
}

// Complements the anchor test: that one pins single entries, this one checks the whole run between
// them by formula, by hue, by straight lines and by mirror image.
TEST_F(Colours, RampsFollowTheirFormulas) {
  on_device(kScreen);
  // TEMP against its formula in floating point, round(x) = x + 0.5 truncated
  plk::load_colour_table(g, plk::kTabTemp);
  // Slopes of the three ramps: red reaches 255 at entry 150, green climbs from 120 and blue from
  // 190, both to 255 at entry 255. Entry 149 gives red 253.3 and green 29 * 1.889 = 54.8, hence
  // rgb(253, 55, 0).
  const double a = 255.0 / 150, b = 255.0 / 135, c = 255.0 / 65;
  // Adding 0.5 and truncating rounds correctly only for values that are not negative; the guards
  // on i in the loop keep the arguments at zero or above.
  auto rd = [](double x) { return static_cast<int>(x + 0.5); };
  for (int i = 0; i < 256; ++i) {
    // Without the cap, entry 151 would give 1.7 * 151 = 256.7 and spill over the byte.
    const int r = i < 150 ? rd(a * i) : 255;
    const int gr = i < 120 ? 0 : rd(b * (i - 120));
    const int bl = i < 190 ? 0 : rd(c * (i - 190));
    EXPECT_EQ(entry(i), rgb(r, gr, bl)) << "TEMP entry " << i;
  }
  // GREY is the grey level of the entry
  plk::load_colour_table(g, plk::kTabGrey);
  // The factor copies i into all three bytes without a carry, as i stays below 256: 128 gives
  // 0x808080.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(entry(i), i * 0x010101) << "GREY entry " << i;

  // SPEC: saturated colours of full value whose hue falls all the way from magenta to red
  plk::load_colour_table(g, plk::kTabSpec);
  // Just above the hue of magenta, 300, so that entry 1 passes the falling check as well.
  real last = 301;
  // Entries 0 and 255 are black and white, which have no hue, so they stay out of the loop.
  for (int i = 1; i <= 254; ++i) {
    const int e = entry(i);
    const int r = e >> 16, gr = (e >> 8) & 0xFF, bl = e & 0xFF;
    // A largest component of 255 means full value, and a smallest of 0 means full saturation.
    // Together they leave the hue as the one thing that may change along the table.
    EXPECT_EQ(std::max({r, gr, bl}), 255) << "SPEC entry " << i;
    EXPECT_EQ(std::min({r, gr, bl}), 0) << "SPEC entry " << i;
    real h, s, v;
    plk::rgbhsv(g, static_cast<real>(r) / 255, static_cast<real>(gr) / 255, static_cast<real>(bl) / 255, &h, &s, &v);
    // Folding 360 to 0 puts red at the end of the fall; otherwise entry 254 would seem to jump
    // upwards.
    if (h >= 360) h -= 360;  // pure red reports 360
    // The comparison is strict, so two neighbouring entries with the same hue fail too.
    EXPECT_LT(h, last) << "SPEC hue does not fall at entry " << i;
    last = h;
  }

  // RAIN: between its rows each component is the straight line between them, rounded.
  plk::load_colour_table(g, plk::kTabRain);
  // The entries where RAIN's ramp has its fixed rows. The 14 in the loop below is the length of
  // this list, and both must change together.
  const int rows[] = {1, 5, 13, 18, 22, 26, 30, 96, 117, 130, 138, 146, 192, 254};
  for (int s = 0; s + 1 < 14; ++s)
    for (int shift : {16, 8, 0}) {
      // The end values come from the loaded table itself, so this part proves only that the run
      // between them is straight. That the rows hold the right colours is left to the anchor test.
      const int lo = (entry(rows[s]) >> shift) & 0xFF, hi = (entry(rows[s + 1]) >> shift) & 0xFF;
      const int len = rows[s + 1] - rows[s];
      for (int i = rows[s]; i <= rows[s + 1]; ++i) {
        const double exact = lo + static_cast<double>(hi - lo) * (i - rows[s]) / len;
        // The tolerance must allow exactly 0.5, since halfway values are rounded up: red at entry
        // 3 is 34 + 17 * 2 / 4 = 42.5 and is stored as 43.
        EXPECT_NEAR(((entry(i) >> shift) & 0xFF), exact, 0.5) << "RAIN entry " << i;
      }
    }

  // The reversed tables are their originals read backwards
  for (auto [orig, rev] : {std::pair{plk::kTabRain, plk::kTabRRain}, std::pair{plk::kTabSpec, plk::kTabRSpec},
                           std::pair{plk::kTabGrey, plk::kTabRGrey}}) {
    plk::load_colour_table(g, orig);
    // The copy is needed because loading the reversed table overwrites the entries. Index 255 - i
    // then pairs, for example, RSPEC's entry 203 with SPEC's entry 52, both pure blue.
    int forward[256];
    for (int i = 0; i < 256; ++i) forward[i] = entry(i);
    plk::load_colour_table(g, rev);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(entry(i), forward[255 - i]) << "table " << rev << " entry " << i;
  }
}

// Loads three tables on top of each other. At the end entries 0 to 8 are SMALL's, 9 to 15 still
// VGA's and the rest RAIN's, so the order of the loads is part of the test.
TEST_F(Colours, SmallAndVgaKeepTheEntriesTheyDoNotStore) {
  on_device(kScreen);
  plk::load_colour_table(g, plk::kTabRain);
  int rain[256];
  for (int i = 0; i < 256; ++i) rain[i] = entry(i);

  plk::load_colour_table(g, plk::kTabVga);
  for (int i = 16; i < 256; ++i) ASSERT_EQ(entry(i), rain[i]) << "VGA changed entry " << i;
  // The nearest-index search sees only the 16 VGA entries: RAIN's entry 200 itself is not found.
  const int e = rain[200];
  // The exact colour, about rgb(255, 222, 0), is still stored at entry 200. An index below 16
  // therefore shows that the search is limited by the current table, not by what the entries hold.
  EXPECT_LT(plk::qqgidx(g, e >> 16, (e >> 8) & 0xFF, e & 0xFF), 16);

  plk::load_colour_table(g, plk::kTabSmall);
  for (int i = 16; i < 256; ++i) ASSERT_EQ(entry(i), rain[i]) << "SMALL changed entry " << i;
  // Differing from RAIN is enough here: SMALL stores nothing above entry 8, so a return to RAIN's
  // colours would mean that the load had touched these entries.
  for (int i = 9; i < 16; ++i) EXPECT_NE(entry(i), rain[i]) << "entry " << i << " should still hold VGA";
  EXPECT_LT(plk::qqgidx(g, e >> 16, (e >> 8) & 0xFF, e & 0xFF), 9);
}

// ---- named colours and roles per device ----------------------------------------------------

struct RoleCase {
  const char* what;
  // An inoers of 2 is reverse mode, while 1 has no effect. The table is the one asked for; a
  // plotter row ends up with SMALL instead.
  int ndev, ndepth, inoers, table;
  int white, black;     // named colours WHITE and BLACK
  // Foreground, background, the colour numbers below and above the range, and the last number of
  // the range. The first one is 1 in every row and is checked as a constant.
  int fg, bg, cmin, cmax, nce;
  int e0, ek, k;        // entry 0 and entry k after the table was set
};

// Short forms to keep the rows readable. The named colours do not have to match their names: on
// POST with SMALL both WHITE and BLACK hold the black value.
constexpr int W = plk::kExplicitWhite, B = plk::kExplicitBlack;

TEST_F(Colours, NamedColoursAndRolesFollowTheDevice) {
  // Outside reverse mode the number above the range is nce + 1 and the one below is 0: SMALL has 8
  // and 9, VGA 14 and 15, the full tables 254 and 255. Reverse mode swaps these two. Foreground
  // and background follow no such simple rule and have to be read row by row.
  const RoleCase cases[] = {
      {"screen RAIN", kScreen, 24, 0, plk::kTabRain, W, B, 255, 0, 0, 255, 254, 0x000000, 0xFFFFFF, 255},
      {"screen SMALL", kScreen, 24, 0, plk::kTabSmall, W, W, 1, 0, 0, 9, 8, 0x000000, 0xFFFFFF, 1},
      {"screen VGA", kScreen, 24, 0, plk::kTabVga, W, B, 15, 0, 0, 15, 14, 0x000000, 0xFFFFFF, 15},
      {"screen GREY", kScreen, 24, 0, plk::kTabGrey, W, W, 255, 0, 0, 255, 254, 0x000000, 0xFFFFFF, 255},
      {"screen RRAIN 24 bit", kScreen, 24, 0, plk::kTabRRain, W, B, 0, 255, 0, 255, 254, 0xFFFFFF, 0, 255},
      {"screen RRAIN 8 bit", kScreen, 8, 0, plk::kTabRRain, B, W, 255, 0, 0, 255, 254, 0xFFFFFF, 0, 255},
      {"screen TEMP", kScreen, 24, 0, plk::kTabTemp, W, B, 255, 0, 0, 255, 254, 0x000000, 0xFFFFFF, 255},
      {"POST RGRE (plot start)", kPost, 24, 0, plk::kTabRGrey, B, B, 255, 0, 0, 255, 254, 0xFFFFFF, 0, 255},
      {"POST RAIN", kPost, 24, 0, plk::kTabRain, W, B, 0, 255, 0, 255, 254, 0x000000, 0xFFFFFF, 255},
      {"POST GREY", kPost, 24, 0, plk::kTabGrey, W, W, 0, 255, 0, 255, 254, 0x000000, 0xFFFFFF, 255},
      {"POST SMALL", kPost, 24, 0, plk::kTabSmall, B, B, 1, 0, 0, 9, 8, 0xFFFFFF, 0x000000, 1},
      {"POST VGA", kPost, 24, 0, plk::kTabVga, B, W, 15, 0, 0, 15, 14, 0xFFFFFF, 0x000000, 15},
      {"POST reverse mode ignored", kPost, 24, 2, plk::kTabRain, W, B, 0, 255, 0, 255, 254, 0x000000, 0xFFFFFF, 255},
      {"CGM SMALL", kCgm, 24, 0, plk::kTabSmall, B, B, 1, 0, 0, 9, 8, 0xFFFFFF, 0x000000, 1},
      {"CGM RAIN", kCgm, 24, 0, plk::kTabRain, B, B, 0, 255, 0, 255, 254, 0x000000, 0xFFFFFF, 255},
      {"CGM RSPEC", kCgm, 24, 0, plk::kTabRSpec, B, B, 255, 0, 0, 255, 254, 0xFFFFFF, 0x000000, 255},
      {"CGM reverse mode ignored", kCgm, 24, 2, plk::kTabSmall, B, B, 1, 0, 0, 9, 8, 0xFFFFFF, 0x000000, 1},
      {"WMF GREY", kWmf, 24, 0, plk::kTabGrey, B, W, 0, 255, 0, 255, 254, 0x000000, 0xFFFFFF, 255},
      {"WMF TEMP", kWmf, 24, 0, plk::kTabTemp, B, B, 0, 255, 0, 255, 254, 0x000000, 0xFFFFFF, 255},
      {"EMF RAIN", kEmf, 24, 0, plk::kTabRain, W, B, 255, 0, 0, 255, 254, 0x000000, 0xFFFFFF, 255},
      {"EMF RRAIN", kEmf, 24, 0, plk::kTabRRain, W, B, 255, 0, 0, 255, 254, 0xFFFFFF, 0x000000, 255},
      {"JAVA RAIN", kJava, 24, 0, plk::kTabRain, W, B, 0, 255, 0, 255, 254, 0x000000, 0xFFFFFF, 255},
      {"JAVA SMALL", kJava, 24, 0, plk::kTabSmall, W, W, 1, 0, 0, 9, 8, 0x000000, 0xFFFFFF, 1},
      {"JAVA RGRE", kJava, 24, 0, plk::kTabRGrey, W, W, 0, 255, 0, 255, 254, 0xFFFFFF, 0x000000, 255},
      {"plotter 301 asked for RAIN", 301, 24, 0, plk::kTabRain, W, W, 1, 0, 0, 9, 8, 0x000000, 0xFFFFFF, 1},
      {"plotter 400 asked for VGA", 400, 24, 0, plk::kTabVga, W, W, 1, 0, 0, 9, 8, 0x000000, 0xFFFFFF, 1},
      // reverse screen mode: entry 0 and k exchanged, colours below and above the range exchanged
      {"reverse screen RAIN", kScreen, 24, 2, plk::kTabRain, B, W, 255, 0, 255, 0, 254, 0xFFFFFF, 0x000000, 255},
      {"reverse screen SMALL", kScreen, 24, 2, plk::kTabSmall, B, B, 1, 0, 9, 0, 8, 0xFFFFFF, 0x000000, 1},
      {"reverse screen VGA", kScreen, 24, 2, plk::kTabVga, B, W, 15, 0, 15, 0, 14, 0xFFFFFF, 0x000000, 15},
      {"reverse screen RGRE", kScreen, 24, 2, plk::kTabRGrey, B, B, 0, 255, 255, 0, 254, 0x000000, 0xFFFFFF, 255},
      {"reverse EMF VGA", kEmf, 24, 2, plk::kTabVga, B, W, 15, 0, 15, 0, 14, 0xFFFFFF, 0x000000, 15},
      {"reverse PDF GREY", kPdf, 24, 2, plk::kTabGrey, B, B, 255, 0, 255, 0, 254, 0xFFFFFF, 0x000000, 255},
      {"reverse PSCL SPEC", 502, 24, 2, plk::kTabSpec, B, W, 255, 0, 255, 0, 254, 0xFFFFFF, 0x000000, 255},
      {"reverse EPS RAIN", 503, 24, 2, plk::kTabRain, B, W, 255, 0, 255, 0, 254, 0xFFFFFF, 0x000000, 255},
      {"reverse PS RAIN", 504, 24, 2, plk::kTabRain, B, W, 255, 0, 255, 0, 254, 0xFFFFFF, 0x000000, 255},
      {"reverse SVG RAIN", kSvg, 24, 2, plk::kTabRain, B, W, 255, 0, 255, 0, 254, 0xFFFFFF, 0x000000, 255},
      {"reverse JAVA RAIN", kJava, 24, 2, plk::kTabRain, B, W, 0, 255, 255, 0, 254, 0xFFFFFF, 0x000000, 255},
      {"reverse mode 1 is no reverse", kScreen, 24, 1, plk::kTabRain, W, B, 255, 0, 0, 255, 254, 0x000000, 0xFFFFFF, 255},
  };
  for (const RoleCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs a record of its own. SMALL and VGA leave the higher entries alone, and the
    // device fields and roles of the previous row would otherwise carry over and could hide a
    // value that was not set.
    plk::test::FreshProcessRecord::drop();
    SetUp();
    on_device(c.ndev, c.ndepth, c.inoers);
    plk::load_colour_table(g, c.table);
    EXPECT_EQ(g->nrclrd[0], c.white);
    EXPECT_EQ(g->nrclrd[8], c.black);
    EXPECT_EQ(g->nfgclr, c.fg);
    EXPECT_EQ(g->nbgclr, c.bg);
    EXPECT_EQ(g->ncmin, c.cmin);
    EXPECT_EQ(g->ncmax, c.cmax);
    EXPECT_EQ(g->nca, 1);
    EXPECT_EQ(g->nce, c.nce);
    EXPECT_EQ(entry(0), c.e0);
    EXPECT_EQ(entry(c.k), c.ek);
    // Asks the table in force rather than c.table, because a plotter may have replaced it. The
    // grey tables turn the named colours into grey levels.
    const bool grey = g->nclrtb == plk::kTabGrey || g->nclrtb == plk::kTabRGrey;
    // These are explicit colour numbers with red in the low byte, so red ends in FF and blue has
    // its FF next to the leading 01. The grey values repeat one byte three times and read the same
    // in either order.
    EXPECT_EQ(g->nrclrd[1], grey ? 0x01E6E6E6 : 0x010000FF);  // RED
    EXPECT_EQ(g->nrclrd[4], grey ? 0x015F5F5F : 0x01FF0000);  // BLUE
    EXPECT_EQ(g->nrclrd[7], grey ? 0x016E6E6E : 0x01FF00FF);  // MAGENTA
    // The 30 slots repeat the first eight named colours: slot 8 is WHITE's again and slot 29 is
    // nrclrd[5]. BLACK, at nrclrd[8], is not part of the cycle.
    for (int j = 0; j < 30; ++j) ASSERT_EQ(g->ncclr[j], g->nrclrd[j % 8]) << "cyclic slot " << j;
  }
}

TEST_F(Colours, SetvltMatchesKeywordsAndMakesTheForegroundCurrent) {
  struct KeyCase {
    const char* key;
    int id;
    const char* name;
  };
  // The keys cover lower and mixed case, shortened and longer words, and a trailing blank. The
  // name read back is the table's own, so "rspe" comes back as "RSPEC".
  const KeyCase cases[] = {
      {"rainbo", plk::kTabRain, "RAIN"}, {"rgrey", plk::kTabRGrey, "RGREY"}, {"small", plk::kTabSmall, "SMALL"},
      {"SPECTRUM", plk::kTabSpec, "SPEC"}, {"Grey", plk::kTabGrey, "GREY"}, {"RRAIN", plk::kTabRRain, "RRAIN"},
      {"rspe", plk::kTabRSpec, "RSPEC"}, {"vga", plk::kTabVga, "VGA"}, {"VGA ", plk::kTabVga, "VGA"},
      {"temp", plk::kTabTemp, "TEMP"},
  };
  // setvlt is called through its C entry point, which also makes the device calls, hence a number
  // without a device.
  on_device(kInert);
  for (const KeyCase& c : cases) {
    setvlt(c.key);  // the C entry point: gate, keyword, table, device calls
    EXPECT_EQ(g->nclrtb, c.id) << c.key;
    // Changing the table also changes the current colour: it becomes the new table's foreground.
    EXPECT_EQ(g->ncolr, g->nfgclr) << c.key;
    EXPECT_STREQ(getvlt(), c.name) << c.key;
    EXPECT_STREQ(g->cvltnm, c.name) << c.key;
  }

  // An unknown keyword warns and changes nothing.
  setvlt("spec");
  // Snapshot of SPEC with its foreground, compared after both refused keywords. The message is
  // looked up for XXXX, and the unchanged state is checked for both.
  int before[256];
  for (int i = 0; i < 256; ++i) before[i] = entry(i);
  const int fg = g->nfgclr;
  plk::test::CaptureStdout out;
  setvlt("XXXX");
  setvlt("");
  const std::string text = out.text();
  EXPECT_NE(text.find("Warning 2: Incorrect parameter in setvlt!   (XXXX)"), std::string::npos) << text;
  EXPECT_EQ(g->nclrtb, plk::kTabSpec);
  EXPECT_EQ(g->nfgclr, fg);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(entry(i), before[i]);
}

// Asking for SPEC on a plotter is no error: SMALL is loaded instead, and the name read back is
// SMALL as well.
TEST_F(Colours, PlottersOnlyKnowTheSmallTable) {
  on_device(350);
  plk::load_colour_table(g, plk::kTabSpec);
  EXPECT_EQ(g->nclrtb, plk::kTabSmall);
  EXPECT_STREQ(plk::getvlt(g), "SMALL");
}

TEST_F(Colours, GetvltIsRefusedOutsideAPlot) {
  plk::test::CaptureStdout out;
  // on_device was not called, so the level is still 0. The refusal returns an empty string rather
  // than a null pointer, so a caller can print the result without a test.
  const char* name = getvlt();  // level 0
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "");
  EXPECT_NE(out.text().find("Warning 3: Incorrect level in getvlt!"), std::string::npos);
}

// ---- user tables and single entries ---------------------------------------------------------

TEST_F(Colours, MyvltAtLevelZeroSurvivesThePlotStart) {
  // One device for each outcome: POST starts with RGREY, the screen and CGM both with RAIN but
  // with different named colours and roles.
  for (int dev : {kPost, kScreen, kCgm}) {
    SCOPED_TRACE(dev);
    // The last round left the record at level 1, where myvlt gives no protection. A new record
    // brings back level 0.
    plk::test::FreshProcessRecord::drop();
    SetUp();
    // Read by columns: entry 0 is red, entry 1 green and entry 2 (0.5, 0.5, 1).
    const real r[3] = {1, 0, static_cast<real>(0.5)}, gr[3] = {0, 1, static_cast<real>(0.5)}, b[3] = {0, 0, 1};
    myvlt(r, gr, b, 3);  // level 0: stored, kept for the plot
    EXPECT_EQ(g->imyvlt, 1);
    on_device(dev);
    // Uses up the flag: this one table change keeps the user's entries, still sets names and roles
    // for the default table, and clears imyvlt.
    plot_start_table();
    EXPECT_EQ(g->imyvlt, 0);
    EXPECT_EQ(entry(0), 0xFF0000);
    EXPECT_EQ(entry(1), 0x00FF00);
    EXPECT_EQ(entry(2), 0x8080FF);  // 127.5 rounds away from zero
    EXPECT_EQ(entry(3), 0);         // untouched
    // named colours and roles are those of the plot's default table
    EXPECT_EQ(g->nclrtb, dev == kPost ? plk::kTabRGrey : plk::kTabRain);
    // The same values as in the role rows: WHITE is the white value for RAIN on a screen, but the
    // black one for RGREY on POST and for RAIN on CGM.
    EXPECT_EQ(g->nrclrd[0], dev == kScreen ? W : B);
    EXPECT_EQ(g->nfgclr, dev == kCgm ? 0 : 255);
    EXPECT_EQ(g->ncclr[1], g->nrclrd[1]);
    // the next table change loads a built-in table normally
    plot_start_table();
    // With the flag cleared the user's entries are overwritten. Entry 3 on POST is 255 - 3 = 252,
    // or 0xFC, in each component.
    EXPECT_EQ(entry(0), dev == kPost ? 0xFFFFFF : 0x000000);
    EXPECT_EQ(entry(3), dev == kPost ? 0xFCFCFC : rgb(43, 0, 85));
  }
}

// Counterpart of the level 0 case: during a plot the user table takes effect at once, and the next
// table load replaces it.
TEST_F(Colours, MyvltAtLevelOneIsNotProtected) {
  on_device(kInert);
  plk::load_colour_table(g, plk::kTabRain);
  const real one[1] = {1};
  myvlt(one, one, one, 1);
  EXPECT_EQ(g->imyvlt, 0);
  EXPECT_EQ(entry(0), 0xFFFFFF);
  plk::load_colour_table(g, plk::kTabRain);
  EXPECT_EQ(entry(0), 0x000000);
}

TEST_F(Colours, MyvltRejectsBadCountsAndFractionsWhole) {
  on_device(kInert);
  // In GREY entry i is i * 0x010101, so a stray write is easy to spot.
  plk::load_colour_table(g, plk::kTabGrey);
  const real nan = std::numeric_limits<real>::quiet_NaN();
  struct BadCase {
    const char* what;
    real r[3], gr[3], b[3];
    int n;
  };
  // In the row with 1.01 the bad value comes last, after fractions that are all valid. If entries
  // were stored while still being checked, 1 would turn black and be caught; entry 0 is black
  // either way and proves nothing here.
  const BadCase cases[] = {
      {"count 0", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0},
      {"count 257", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 257},
      {"negative count", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, -1},
      {"last fraction above 1", {0, 0, 0}, {0, 0, 0}, {0, 0, static_cast<real>(1.01)}, 3},
      {"fraction below 0", {0, static_cast<real>(-0.01), 0}, {0, 0, 0}, {0, 0, 0}, 3},
      {"NaN", {0, 0, 0}, {0, nan, 0}, {0, 0, 0}, 3},
  };
  for (const BadCase& c : cases) {
    plk::test::CaptureStdout out;
    myvlt(c.r, c.gr, c.b, c.n);
    EXPECT_NE(out.text().find("Warning 2: Incorrect parameter in myvlt!"), std::string::npos) << c.what;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(entry(i), i * 0x010101) << c.what;
  }
  // A value beyond the array's third entry is never read: the count decides.
  const real r[3] = {1, 1, 1}, big[4] = {0, 0, 0, 7};
  // The 7 in the fourth place would be refused as a fraction, so acceptance shows that only three
  // values are looked at. Entry 2 becomes (1, 1, 0) and entry 3 keeps its grey.
  myvlt(r, r, big, 3);
  EXPECT_EQ(entry(2), 0xFFFF00);
  EXPECT_EQ(entry(3), 0x030303);
}

TEST_F(Colours, SetindStoresRoundedComponentsAndChecksItsArguments) {
  on_device(kInert);
  plk::load_colour_table(g, plk::kTabGrey);
  // 0.5 * 255 = 127.5 is stored as 128, and 0.2 * 255 as 51.
  setind(7, static_cast<real>(0.5), static_cast<real>(0.2), 1);
  EXPECT_EQ(entry(7), rgb(128, 51, 255));
  setind(0, 0, 0, 0);
  setind(255, 1, 1, 1);
  EXPECT_EQ(entry(0), 0);
  EXPECT_EQ(entry(255), 0xFFFFFF);

  struct BadCase {
    int index;
    double r, gr, b;
  };
  // Two rows have a bad index; the other four aim at entry 9 with one bad component each, which is
  // why entry 9 is checked at the end.
  const BadCase bad[] = {{-1, 0, 0, 0},   {256, 0, 0, 0},  {9, 1.5, 0, 0},
                         {9, 0, -0.5, 0}, {9, 0, 0, 2},    {9, 0, 0, std::nan("")}};
  for (const BadCase& c : bad) {
    plk::test::CaptureStdout out;
    setind(c.index, static_cast<real>(c.r), static_cast<real>(c.gr), static_cast<real>(c.b));
    EXPECT_NE(out.text().find("Warning 2: Incorrect parameter in setind!"), std::string::npos) << c.index;
  }
  EXPECT_EQ(entry(9), 0x090909);
}

TEST_F(Colours, GetindAndQqgrgbSplitColourNumbers) {
  on_device(kInert);
  plk::load_colour_table(g, plk::kTabRain);
  g->ivlt[4] = rgb(255, 51, 0);
  // No fraction can be -1, so a result that was not written shows up.
  real r = -1, gr = -1, b = -1;
  getind(4, &r, &gr, &b);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(gr, static_cast<real>(0.2));
  EXPECT_EQ(b, 0);
  // explicit values carry red in their low byte and pass without the range check
  getind(plk::explicit_colour(255, 0, 51), &r, &gr, &b);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(gr, 0);
  EXPECT_EQ(b, static_cast<real>(0.2));
  // a number outside the table: warning 2, results untouched
  for (int bad : {256, -1, 0x02000000}) {
    r = gr = b = -1;
    plk::test::CaptureStdout out;
    getind(bad, &r, &gr, &b);
    EXPECT_NE(out.text().find("Warning 2: Incorrect parameter in getind!"), std::string::npos) << bad;
    EXPECT_EQ(r, -1);
    EXPECT_EQ(gr, -1);
    EXPECT_EQ(b, -1);
  }
  // qqgrgb takes any number: indices modulo 256
  struct RgbCase {
    int colour;
    int r, gr, b;
  };
  // Outside the explicit form, the index is taken modulo 256, for negative numbers too: 260 and
  // -252 both lead to entry 4, -1 to entry 255. 0x01336699 is explicit, so red is its low byte,
  // 0x99.
  const RgbCase cases[] = {
      {4, 255, 51, 0},      {260, 255, 51, 0}, {-1, 255, 255, 255}, {-252, 255, 51, 0},
      {0x01000000, 0, 0, 0}, {0x01336699, 0x99, 0x66, 0x33},        {0x02000004, 255, 51, 0},
  };
  for (const RgbCase& c : cases) {
    plk::qqgrgb(g, c.colour, &r, &gr, &b);
    EXPECT_EQ(r, static_cast<real>(c.r) / 255) << c.colour;
    EXPECT_EQ(gr, static_cast<real>(c.gr) / 255) << c.colour;
    EXPECT_EQ(b, static_cast<real>(c.b) / 255) << c.colour;
  }
}

TEST_F(Colours, QqgidxFindsTheNearestLowestEntry) {
  on_device(kInert);
  plk::load_colour_table(g, plk::kTabRain);
  // White everywhere first, so that the few entries set next decide every search for a dark
  // colour.
  for (int i = 0; i < 256; ++i) g->ivlt[i] = 0xFFFFFF;
  g->ivlt[3] = rgb(10, 0, 0);
  g->ivlt[7] = rgb(0, 10, 0);
  g->ivlt[9] = rgb(0, 0, 200);
  // The same colour as entry 9, to show that the lower index wins among equals.
  g->ivlt[12] = rgb(0, 0, 200);
  g->ivlt[200] = rgb(1, 2, 3);
  struct IdxCase {
    int r, gr, b, index;
  };
  // The expected indices fit a sum of absolute differences, not of squares. From (5, 5, 0) entries
  // 3, 7 and 200 are all 10 away, and the lowest index wins; by squares 200 would be nearer, with
  // 34 against 50. In the last row the sum exceeds the range of int.
  const IdxCase cases[] = {
      {255, 255, 255, 0},  // entry 0 itself, found at once
      {5, 5, 0, 3},        // equal distances to 3 and 7: the lower index
      {0, 9, 0, 7},        {0, 0, 200, 9}, {0, 0, 190, 9}, {1, 2, 3, 200}, {1, 2, 4, 200},
      {-1000, 0, 0, 200},  // far outside 0-255: still the nearest, no overflow
      {INT_MIN, INT_MAX, INT_MIN, 7},
  };
  for (const IdxCase& c : cases) EXPECT_EQ(plk::qqgidx(g, c.r, c.gr, c.b), c.index) << c.r << " " << c.gr << " " << c.b;
  // SMALL searches only its nine entries, VGA its sixteen
  g->ivlt[14] = rgb(1, 2, 5);
  EXPECT_EQ(plk::qqgidx(g, 1, 2, 3), 200);
  // Only the table number is changed, not the entries, so the same colours are searched over a
  // shorter range. Entry 200 drops out and entry 14, 2 away, is the nearest.
  g->nclrtb = plk::kTabVga;
  EXPECT_EQ(plk::qqgidx(g, 1, 2, 3), 14);
  g->nclrtb = plk::kTabSmall;
  // Entry 14 is now out of reach as well. Entry 7 is 1 + 8 + 3 = 12 away and entry 3 is 9 + 2 + 3
  // = 14.
  EXPECT_EQ(plk::qqgidx(g, 1, 2, 3), 7);
}

}  // namespace
