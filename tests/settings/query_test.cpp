// The query routines: what each reports after the setting it reads, the page-origin conversion on
// the way out, texts that point into the record, and the failed gate (0, a null text, pointer
// arguments untouched) and null pointer arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "settings/setting_fixture.hpp"

namespace {

using plk::real;
using plk::test::CaptureStdout;

// Groups the query tests on the shared setting fixture. A test calls at_level to get the settings
// record at a chosen level, and may call it again later to move to another one.
class Queries : public plk::test::SettingTest {};

TEST_F(Queries, ReportTheSettings) {
  at_level(0);
  {
    CaptureStdout out;
    EXPECT_EQ(getlev(), 0);
    EXPECT_EQ(out.text(), "");  // getlev is the one query that never warns
  }
  // The record is kept in g so that a query's answer can be compared with the field it reads, and
  // so that stored and reported values can be told apart.
  G_PLAKOR* g = at_level(1);
  CaptureStdout quiet;
  int a = 0, b = 0, c = 0, d = 0;
  getpag(&a, &b);
  EXPECT_EQ(a, 2970);
  EXPECT_EQ(b, 2100);
  EXPECT_EQ(getlev(), 1);

  // With the origin at the bottom, y is negated on its way into the record and turned back on its
  // way out: 20 is stored as -20 and getor gives 20 again. The axis position and the clip window
  // are then set and read under the same mode, up to the switch back to TOP.
  pagorg("BOTTOM");
  origin(10, 20);
  getor(&a, &b);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 20);  // stored as -20, reported as given
  EXPECT_EQ(g->ny0, -20);
  axspos(300, 500);
  getpos(&a, &b);
  EXPECT_EQ(a, 300);
  EXPECT_EQ(b, 500);
  clpwin(100, 200, 50, 60);
  getclp(&a, &b, &c, &d);
  EXPECT_EQ(a, 100);
  EXPECT_EQ(b, 200);
  EXPECT_EQ(c, 50);
  EXPECT_EQ(d, 60);
  pagorg("TOP");

  labels("LOG", "X");
  // The longest text read here, SECONDS, has seven characters, so with its terminator it just
  // fills a buffer of 8. getlab is given no size, so the caller has to provide the room.
  char lx[8] = "?", ly[8] = "?", lz[8] = "?";
  getlab(lx, ly, lz);
  EXPECT_STREQ(lx, "LOG");
  EXPECT_STREQ(ly, "FLOAT");
  EXPECT_STREQ(lz, "FLOAT");
  // Only the axis named in the call changes: the Y text moves from FLOAT to SECONDS.
  labels("SECONDS", "Y");
  getlab(lx, ly, lz);
  EXPECT_STREQ(ly, "SECONDS");

  basalf("SCRIPT");
  EXPECT_STREQ(getalf(), "SCRIPT");
  // This compares addresses, not characters. The caller gets a pointer to the field itself, so it
  // neither owns nor frees the text.
  EXPECT_EQ(getalf(), g->cgetal);  // the text lives in the record
  EXPECT_STREQ(getmix("RES"), "$");
  EXPECT_STREQ(getmix("TEX"), "\\");
  EXPECT_STREQ(getmix("UP"), " ");
  EXPECT_STREQ(getshf("GERM"), " ");  // no shift character defined yet
  // Defined under GERM and read back under GERMAN: both spellings reach the same entry, while DANI
  // stays blank.
  eushft("GERM", "&");
  EXPECT_STREQ(getshf("GERMAN"), "&");
  EXPECT_STREQ(getshf("DANI"), " ");

  // Two definitions for the same alphabet, with numbers 2 and 4. gmxalf reports the first of them,
  // and for SCRIPT, which has none, it returns 0 and writes a blank.
  smxalf("GREEK", "<", ">", 2);
  smxalf("GREEK", "(", ")", 4);
  char si[2] = "?", so[2] = "?";
  EXPECT_EQ(gmxalf("GREEK", si, so), 2);
  EXPECT_STREQ(si, "<");
  EXPECT_STREQ(so, ">");
  EXPECT_EQ(gmxalf("SCRIPT", si, so), 0);
  EXPECT_STREQ(si, " ");

  EXPECT_STREQ(getmfl(), "GKSP");
  EXPECT_STREQ(getfil(), g->cfil);
  EXPECT_EQ(getuni(), g->punit);
  EXPECT_EQ(getclr(), g->ncolr);
  EXPECT_EQ(getpat(), 0);
  EXPECT_EQ(gettyp(), 0);
  // The start value -1 lies outside the range of a colour part, so a part that getrgb failed to
  // write would be noticed.
  real r = -1, gr = -1, bl = -1;
  setclr(0x01FF8000);  // an explicit colour: red 0, green 128, blue 255
  getrgb(&r, &gr, &bl);
  EXPECT_NEAR(r, 0, 1e-6);
  EXPECT_NEAR(gr, 128 / 255.0, 1e-4);
  EXPECT_NEAR(bl, 1, 1e-6);
  EXPECT_EQ(getbpp(), g->ndepth);
}

TEST_F(Queries, TheWindowLayerWithoutADisplay) {
  at_level(0);
  CaptureStdout quiet;
  // Starting from -5 shows that the zeros below are really written by getscr.
  int a = -5, b = -5, c = -5, d = -5;
  getscr(&a, &b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(getbpp(), 0);
  EXPECT_STREQ(getdsp(), "NONE");
  at_level(1);
  getwin(&a, &b, &c, &d);
  // At this point a and b hold 0 from getscr, but c and d still hold -5. A getwin that wrote
  // nothing would therefore give -10 here.
  EXPECT_EQ(a + b + c + d, 0);
  EXPECT_EQ(getxid("WINDOW"), -1);
  EXPECT_EQ(getxid("CURSOR"), -1);
}

TEST_F(Queries, TheScalingOfAnAxis) {
  // The record is filled directly with four different X values, so an exchanged output argument
  // would show. ya3d is not used until the last step.
  G_PLAKOR* g = at_level(2, [](G_PLAKOR* g) {
    g->xa = 1;
    g->xe = 9;
    g->xorig = 2;
    g->xstep = 3;
    g->ya3d = -4;
  });
  real a = 0, e = 0, o = 0, s = 0;
  {
    CaptureStdout out;
    getgrf(&a, &e, &o, &s, "x");
    EXPECT_EQ(out.text(), "");
  }
  EXPECT_EQ(a, 1);
  EXPECT_EQ(e, 9);
  EXPECT_EQ(o, 2);
  EXPECT_EQ(s, 3);
  {
    CaptureStdout out;
    // 77 is a marker: neither refused call may overwrite it. At level 2 the Z axis fails on the
    // level, whereas Q fails on the keyword, and the warnings must come out in that order.
    a = 77;
    getgrf(&a, &e, &o, &s, "Z");
    getgrf(&a, &e, &o, &s, "Q");
    EXPECT_EQ(out.text(),
              " <<<< Warning 3: Incorrect level in getgrf!   ( 2)\n"
              " <<<< Warning 2: Incorrect parameter in getgrf!   (Q)\n");
    EXPECT_EQ(a, 77);
  }
  // With level 3 and igraf 3 set by hand, the same query takes its Y limits from the 3-D fields,
  // here ya3d.
  g->nlev = 3;
  g->igraf = 3;
  getgrf(&a, &e, &o, &s, "Y");
  EXPECT_EQ(a, -4);  // the values of the three-dimensional box
}

TEST_F(Queries, TheLineWidthOfADeviceWidth) {
  at_level(0);
  CaptureStdout quiet;
  metafl("POST");
  ::plkini();
  // A width given in device units is stored with a negative sign, and getlin returns it without
  // the sign. The call comes after plkini, when the POST device is open.
  linwid(3);
  EXPECT_EQ(plk::qqgglb()->nlinwd, -3);
  EXPECT_EQ(getlin(), 3);
  ::plkfin();
}

// Every query that writes through pointers: at a refused level nothing is written, and at an
// allowed one null pointers are skipped.
struct PointerQuery {
  // Used in failure messages, and also to single out filsiz, which has different expectations.
  const char* name;
  int level;  // an allowed level
  std::function<void(int* const*, real* const*, char* const*)> call;  // pointers to pass
};

TEST_F(Queries, PointerArgumentsAtAFailedGateAndNullPointers) {
  const PointerQuery queries[] = {
      {"getpag", 1, [](int* const* i, real* const*, char* const*) { getpag(i[0], i[1]); }},
      {"getor", 1, [](int* const* i, real* const*, char* const*) { getor(i[0], i[1]); }},
      {"getpos", 1, [](int* const* i, real* const*, char* const*) { getpos(i[0], i[1]); }},
      {"getlen", 1, [](int* const* i, real* const*, char* const*) { getlen(i[0], i[1], i[2]); }},
      {"getvk", 1, [](int* const* i, real* const*, char* const*) { getvk(i[0], i[1], i[2]); }},
      {"getscl", 1, [](int* const* i, real* const*, char* const*) { getscl(i[0], i[1], i[2]); }},
      {"getscm", 1, [](int* const* i, real* const*, char* const*) { getscm(i[0], i[1], i[2]); }},
      {"gettic", 1, [](int* const* i, real* const*, char* const*) { gettic(i[0], i[1], i[2]); }},
      {"gettcl", 1, [](int* const* i, real* const*, char* const*) { gettcl(i[0], i[1]); }},
      {"getdig", 1, [](int* const* i, real* const*, char* const*) { getdig(i[0], i[1], i[2]); }},
      {"getsp1", 1, [](int* const* i, real* const*, char* const*) { getsp1(i[0], i[1], i[2]); }},
      {"getsp2", 1, [](int* const* i, real* const*, char* const*) { getsp2(i[0], i[1], i[2]); }},
      {"getsym", 1, [](int* const* i, real* const*, char* const*) { getsym(i[0], i[1]); }},
      {"getclp", 1, [](int* const* i, real* const*, char* const*) { getclp(i[0], i[1], i[2], i[3]); }},
      {"getwin", 1, [](int* const* i, real* const*, char* const*) { getwin(i[0], i[1], i[2], i[3]); }},
      {"getrgb", 1, [](int* const*, real* const* r, char* const*) { getrgb(r[0], r[1], r[2]); }},
      {"getind", 1, [](int* const*, real* const* r, char* const*) { getind(3, r[0], r[1], r[2]); }},
      {"getgrf", 2, [](int* const*, real* const* r, char* const*) { getgrf(r[0], r[1], r[2], r[3], "X"); }},
      {"getlab", 1, [](int* const*, real* const*, char* const* t) { getlab(t[0], t[1], t[2]); }},
      {"gmxalf", 1, [](int* const*, real* const*, char* const* t) { (void)gmxalf("STAN", t[0], t[1]); }},
      {"filsiz", 1, [](int* const* i, real* const*, char* const*) { (void)filsiz("missing.png", i[0], i[1]); }},
  };
  for (const PointerQuery& q : queries) {
    // A refused level: below the plot for the level-1 queries, outside the axis system for getgrf.
    at_level(q.level - 1);
    // Marker values: an integer, real or character that differs afterwards was written by a call
    // that should have been refused.
    int ints[4] = {-7, -7, -7, -7};
    real reals[4] = {-7, -7, -7, -7};
    char texts[24];
    for (char& c : texts) c = '#';
    int* const ip[4] = {&ints[0], &ints[1], &ints[2], &ints[3]};
    real* const rp[4] = {&reals[0], &reals[1], &reals[2], &reals[3]};
    // Three areas of 8 characters in one block. The block has no terminator and is checked
    // character by character, not as a string.
    char* const tp[3] = {texts, texts + 8, texts + 16};
    {
      CaptureStdout out;
      q.call(ip, rp, tp);
      const std::string printed = out.text();
      if (std::string(q.name) != "filsiz")
        EXPECT_NE(printed.find("Warning 3: Incorrect level"), std::string::npos) << q.name << printed;
      else
        EXPECT_EQ(ints[0], 0) << "filsiz passes its gate at any level and reports no size";
    }
    // filsiz is left out because it does write its outputs at this level.
    if (std::string(q.name) != "filsiz") {
      for (int v : ints) EXPECT_EQ(v, -7) << q.name;
      for (real v : reals) EXPECT_EQ(v, -7) << q.name;
      for (char c : texts) EXPECT_EQ(c, '#') << q.name;
    }
    // Null pointers are skipped.
    at_level(q.level);
    CaptureStdout quiet;
    // Arrays of null pointers. Nothing is asserted after the call: the check is that each query
    // returns without writing through them.
    int* const in[4] = {};
    real* const rn[4] = {};
    char* const tn[3] = {};
    q.call(in, rn, tn);
  }
}

TEST_F(Queries, TextQueriesAtAFailedGateReturnNull) {
  at_level(0);
  CaptureStdout quiet;
  EXPECT_EQ(getalf(), nullptr);
  EXPECT_EQ(getmix("EXP"), nullptr);
  EXPECT_EQ(getshf("GERM"), nullptr);
  EXPECT_EQ(getmfl(), nullptr);
  EXPECT_EQ(getfil(), nullptr);
  EXPECT_EQ(getuni(), nullptr);
  EXPECT_EQ(getaxc(), 0);
  // A refused getxid gives 0, whereas at level 1 without a display it gives -1, so the two results
  // can be told apart.
  EXPECT_EQ(getxid("WIND"), 0);
}

}  // namespace
