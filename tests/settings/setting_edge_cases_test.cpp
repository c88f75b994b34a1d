// The edge cases that the setting families state: keywords matched on four characters, axis
// strings, values at the ends of their ranges, settings that read other settings, warnings of
// their own, and the reset at plkini replacing what was set before it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "settings/setting_fixture.hpp"
#include "settings/settings_support.hpp"

namespace {

using plk::test::CaptureStdout;

// One row of a table. The three expectations complement each other: printed fixes the messages,
// holds the values and fields the set of things touched. A row whose holds just returns true still
// proves that nothing was stored when its fields string is empty.
struct EdgeCase {
  const char* what;
  // Level handed to at_level: the rows use 0 for before plkini, 1 for after it and 2 for inside an
  // axis system.
  int level;
  // Goes to at_level ahead of the snapshot, so what it changes never counts as a change made by
  // the call.
  std::function<void(G_PLAKOR*)> prepare;
  std::function<void()> call;
  // Gets the pointer that at_level returned, after the call has run. It is needed for values,
  // because fields gives names only.
  std::function<bool(const G_PLAKOR*)> holds;
  // Compared for equality, so the padding of numbers and the closing newline count, and an empty
  // string demands silence.
  const char* printed;  // the whole output of the call
  // Names with one blank between them, in the order changed_fields returns them. A field stored
  // with the value it already had is not a change: legopt(0, 1, 1) lists flg2 and flg3 but not
  // flg1, which was 0 before.
  const char* fields;   // every field the call changes
};

class SettingEdges : public plk::test::SettingTest {
 protected:
  // Checks one row. All three checks are EXPECT macros, so a failing row is reported under its
  // what text and the later rows still run.
  void run(const EdgeCase& c) {
    // This has to come before the snapshot and the capture: messages printed during the
    // preparation stay out of printed, and its stores stay out of fields.
    G_PLAKOR* g = at_level(c.level, c.prepare);
    auto before = plk::test::snapshot();
    CaptureStdout out;
    c.call();
    EXPECT_EQ(out.text(), c.printed) << c.what;
    EXPECT_TRUE(c.holds(g)) << c.what;
    // Catches a store into a field that holds does not look at, which neither of the two checks
    // above would notice.
    EXPECT_EQ(plk::test::changed_fields(*before, *g), c.fields) << c.what;
  }
};

// For rows that need nothing beyond the level itself.
auto none = [](G_PLAKOR*) {};
// setxid "WIDGET" asks the widget layer for the widget's window (its record made on the way).
#ifdef PLK_WINDOWS_X11
constexpr const char* kNoWidgetTree = ">>>> No call to wgini before! (gwgxid)\n";
#else
// The setxid row compares its whole output, so this text must follow the build: the same call gets
// a different message from gwgxid with and without PLK_WINDOWS_X11.
constexpr const char* kNoWidgetTree = ">>>> Widgets are not available in this build! (gwgxid)\n";
#endif
// Sets the flag directly instead of calling legini, so the rows need no legend text buffer. With
// the flag at 1, legtyp is refused with warning 182, while legopt and legpat get as far as
// checking their parameters.
auto legend_started = [](G_PLAKOR* g) { g->ilgopt = 1; };

// A keyword counts by its first four characters, in either case. LINEAR is cut to LINE and
// matches; LOGARITHMIC is cut to LOGA, which is not LOG, and LO is too short for it. Axis strings
// work otherwise: the first three characters are looked at one by one, and a letter that names no
// axis is passed over without a warning. So "WWWXYZ" sets nothing, because X, Y and Z stand too
// late.
TEST_F(SettingEdges, KeywordsAndAxisStrings) {
  // Positions are checked and stored after conversion. With the origin moved by 100, axspos(2900,
  // 300) is refused with the sum 3000 in its message, not 2900. With the page origin at the
  // bottom, a y of 400 is stored as 2099 - 400 = 1699. In the setgrf row the four keywords fill
  // four separate elements, so BAD leaves element 1 at 4 while the others are still handled.
  // ticlen reports each bad value with a warning of its own and stores neither.
  const EdgeCase cases[] = {
      {"LINEAR selects LINE", 1, [](G_PLAKOR* g) { g->ioppol = 3; }, [] { polcrv("LINEAR"); },
       [](auto g) { return g->ioppol == 0; }, "", "ioppol"},
      {"LOGARITHMIC is not LOG", 1, none, [] { scale("LOGARITHMIC", "X"); }, [](auto g) { return g->ixlg[0] == 0; },
       " <<<< Warning 2: Incorrect parameter in scale!   (LOGARITHMIC)\n", ""},
      {"LO matches nothing", 1, none, [] { scale("LO", "X"); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in scale!   (LO)\n", ""},
      {"lower case", 1, none, [] { scale("log", "x"); }, [](auto g) { return g->ixlg[0] == 1; }, "", "ixlg"},
      {"yx sets Y and X", 1, none, [] { ticks(7, "yx"); },
       [](auto g) { return g->nticx[0] == 7 && g->nticx[1] == 7 && g->nticx[2] == 2; }, "", "nticx"},
      {"W sets nothing and prints nothing", 1, none, [] { ticks(7, "W"); }, [](auto) { return true; }, "", ""},
      {"only the first three characters name axes", 1, none, [] { ticks(7, "WWWXYZ"); }, [](auto) { return true; },
       "", ""},
      {"axstyp IMPE leaves the axis-system type", 1, [](G_PLAKOR* g) { g->iaxsfr = 1; g->ismith = 1; },
       [] { axstyp("IMPE"); }, [](auto g) { return g->iaxsfr == 1 && g->ismith == 0; }, "", "ismith"},
      {"setgrf: a bad second keyword skips only its side", 1, none, [] { setgrf("LINE", "BAD", "NONE", "NAME"); },
       [](auto g) { return g->isetgr[0] == 1 && g->isetgr[3] == 4 && g->isetgr[2] == 0 && g->isetgr[1] == 4; },
       " <<<< Warning 2: Incorrect parameter in setgrf!   (BAD)\n", "isetgr"},
      {"axspos from the bottom of the page", 1, [](G_PLAKOR*) { pagorg("BOTT"); }, [] { axspos(200, 400); },
       [](auto g) { return g->nya == 2099 - 400; }, "", "nxa nya"},
      {"axspos off the page counts the origin", 1, [](G_PLAKOR*) { origin(100, 0); }, [] { axspos(2900, 300); },
       [](auto) { return true; }, " <<<< Warning 2: Incorrect parameter in axspos!   ( 3000)\n", ""},
      {"axclrs -2 warns with -2", 1, none, [] { axclrs(-2, "LINE", "X"); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in axclrs!   ( -2)\n", ""},
      {"axclrs ALL XYZ sets all twelve colours", 1, none, [] { axclrs(5, "ALL", "XYZ"); },
       [](auto g) {
         // The field list names whole arrays, so it could not show a single element left out. The
         // loop looks at all 3 * 4 = 12 elements.
         for (int k = 0; k < 4; ++k)
           if (g->ixclr[k] != 5 || g->iyclr[k] != 5 || g->izclr[k] != 5) return false;
         return true;
       },
       "", "ixclr iyclr izclr"},
      {"center keeps a centring an axis system set", 1, [](G_PLAKOR* g) { g->icent = 2; }, [] { center(); },
       [](auto g) { return g->icent == 2; }, "", ""},
      {"ticks 0 is allowed", 1, none, [] { ticks(0, "Y"); }, [](auto g) { return g->nticx[1] == 0; }, "", "nticx"},
      {"ticks 1001 is refused", 1, none, [] { ticks(1001, "Y"); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in ticks!   ( 1001)\n", ""},
      {"ticlen checks both values", 1, none, [] { ticlen(0, 20000); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in ticlen!   ( 0)\n"
       " <<<< Warning 2: Incorrect parameter in ticlen!   ( 20000)\n",
       ""},
      {"a 1..1 setter inside an axis system", 2, none, [] { axslen(1000, 1000); }, [](auto) { return true; },
       " <<<< Warning 3: Incorrect level in axslen!   ( 2)\n", ""},
  };
  for (const EdgeCase& c : cases) run(c);
}

// Tick numbers given to mylab count from 1 and the array from 0, so the text for tick 5 is in
// clabx[4]. nlbx holds the highest number used: after tick 5, a call for tick 2 leaves it at 5.
// Using a number again warns but still replaces the text. labdig takes -2 as a choice of mode,
// setting ixdgop and leaving the digit count at 1, whereas -3 is out of range.
TEST_F(SettingEdges, Labels) {
  // Each numode keyword sets one character of cnumod, starting from ".000". COMM gives the comma,
  // the refused DASH leaves the 0, SPAC gives a blank and EQUA a 1, hence ",0 1". At level 0 the
  // whole call is refused and ".000" stays. LOG and CLOG both set ixlo, and ilgx tells them apart.
  // The separators in the labmod row are character codes: 47 is the slash, and Z keeps 45, the
  // hyphen.
  const EdgeCase cases[] = {
      {"labels LOG on Y", 1, none, [] { labels("LOG", "Y"); },
       [](auto g) { return g->numx[1] == 3 && g->ixlo[1] == 1 && g->ilgx[1] == 0; }, "", "numx ixlo"},
      {"labels CLOG", 1, none, [] { labels("CLOG", "X"); },
       [](auto g) { return g->numx[0] == 4 && g->ixlo[0] == 1 && g->ilgx[0] == 1; }, "", "numx ixlo ilgx"},
      {"labels DATE", 1, none, [] { labels("DATE", "Z"); }, [](auto g) { return g->ixltim[2] == 3; }, "",
       "numx ixltim"},
      {"labels for the pie", 1, none, [] { labels("BOTH", "PIE"); }, [](auto g) { return g->idtpie == 3; }, "",
       "idtpie"},
      {"labdig -2 chooses decimals and keeps the number", 1, none, [] { labdig(-2, "X"); },
       [](auto g) { return g->ixdgop[0] == 1 && g->ndezx[0] == 1; }, "", "ixdgop"},
      {"labdig -3", 1, none, [] { labdig(-3, "X"); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in labdig!   ( -3)\n", ""},
      {"labdig BARS: the first three characters decide", 1, none, [] { labdig(4, "BARS"); },
       [](auto g) { return g->ndezbr == 4; }, "", "ndezbr"},
      {"digits PIE sets both pie counts", 1, none, [] { digits(3, "PIE"); },
       [](auto g) { return g->ndzpnt == 3 && g->ndzdta == 3; }, "", "ndzpnt ndzdta"},
      {"labpos LEFT for the bars", 1, none, [] { labpos("LEFT", "BAR"); }, [](auto g) { return g->iwhrbr == 21; }, "",
       "iwhrbr"},
      {"labpos ABOVE gives the same code", 1, none, [] { labpos("ABOVE", "BAR"); },
       [](auto g) { return g->iwhrbr == 21; }, "", "iwhrbr"},
      {"labtyp VERT on Y clears the polar flag", 1, [](G_PLAKOR* g) { g->iypolb = 1; }, [] { labtyp("VERT", "Y"); },
       [](auto g) { return g->ixlabt[1] == 1 && g->iypolb == 0; }, "", "ixlabt iypolb"},
      {"labtyp POL takes HORI only", 1, none, [] { labtyp("VERT", "POLAR"); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in labtyp!   (VERT)\n", ""},
      {"labmod SEP /", 1, none, [] { labmod("SEP", "/", "XY"); },
       [](auto g) { return g->ixdsep[0] == 47 && g->ixdsep[1] == 47 && g->ixdsep[2] == 45; }, "", "ixdsep"},
      {"labmod with a wrong key", 1, none, [] { labmod("WEEK", "LONG", "X"); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in labmod!   (WEEK)\n", ""},
      {"mylab twice: warning 6, the second text", 1, [](G_PLAKOR*) { mylab("one", 5, "X"); },
       [] { mylab("two", 5, "X"); }, [](auto g) { return std::string(g->clabx[4]) == "two" && g->nlbx[0] == 5; },
       " <<<< Warning 6: Same tick number as in a call before in mylab!   ( 5)\n", "clabx"},
      {"mylab never lowers the count", 1, [](G_PLAKOR*) { mylab("one", 5, "X"); }, [] { mylab("two", 2, "X"); },
       [](auto g) { return g->nlbx[0] == 5; }, "", "clabx"},
      {"numode: a bad grouping keeps the other three", 1, none, [] { numode("COMM", "DASH", "SPAC", "EQUA"); },
       [](auto g) { return std::string(g->cnumod) == ",0 1"; },
       " <<<< Warning 2: Incorrect parameter in numode!   (DASH)\n", "cnumod"},
      {"numode before plkini", 0, none, [] { numode("COMM", "NONE", "NONE", "NOEQ"); },
       [](auto g) { return std::string(g->cnumod) == ".000"; }, " <<<< Warning 3: Incorrect level in numode!   ( 0)\n",
       ""},
  };
  for (const EdgeCase& c : cases) run(c);
}

// Angles are stored as slopes. chaang(60) stores tan 60 = 1.7320508, and 60 is the last accepted
// value. iangle(15) stores 1 / tan 15 = 3.732; as that is also the default, the row first sets
// xitalc to 0, or no change would be seen.
TEST_F(SettingEdges, TextAndFonts) {
  // The order of checks shows in the output. smxalf with slot 0 and an unknown alphabet prints one
  // warning, for the slot. eushft compares the new character with those of the other sets: a quote
  // held by GERM is refused for FREN, yet accepted again for GERM. txtjus keeps horizontal and
  // vertical justification apart, so MIDD after RIGHT leaves itxtjs at 2.
  const EdgeCase cases[] = {
      {"chaang 60 is accepted", 1, none, [] { chaang(60); }, [](auto g) { return std::fabs(g->xcslp - 1.7320508) < 1e-4; },
       "", "xcslp"},
      {"chaang 60.5 is refused", 1, none, [] { chaang(60.5f); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in chaang!\n", ""},
      {"iangle 15 gives the default slant", 1, [](G_PLAKOR* g) { g->xitalc = 0; }, [] { iangle(15); },
       [](auto g) { return std::fabs(g->xitalc - 3.732) < 1e-3; }, "", "xitalc"},
      {"iangle 0", 1, none, [] { iangle(0); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in iangle!   ( 0)\n", ""},
      {"smxalf refuses the base alphabet", 1, [](G_PLAKOR*) { basalf("GREEK"); }, [] { smxalf("GREEK", "<", ">", 1); },
       [](auto g) { return g->nalfbt[0] == 0; }, " <<<< Warning 19: The basealphabet cannot be used in smxalf!\n", ""},
      {"smxalf checks the slot first", 1, none, [] { smxalf("NONSENSE", "<", ">", 0); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in smxalf!   ( 0)\n", ""},
      {"eushft: two sets with one character", 1, [](G_PLAKOR*) { eushft("GERM", "\""); },
       [] { eushft("FREN", "\""); }, [](auto g) { return g->igsft[3] == 0; },
       " <<<< Warning 57: Control characters must be different in eushft!\n", ""},
      {"eushft: the same character again for the same set", 1, [](G_PLAKOR*) { eushft("GERM", "\""); },
       [] { eushft("GERM", "\""); }, [](auto g) { return g->igsft[0] == '"'; }, "", ""},
      {"eushft after a reset clears the table even on a wrong keyword", 1,
       [](G_PLAKOR* g) {
         // A leftover character, with ieusft at 0 to mark the table as not yet set up. eushft
         // clears the table before it looks at the keyword, so igsft changes although the call is
         // refused. ieusft is not in the field list, so it is still 0 afterwards.
         g->igsft[2] = 'x';
         g->ieusft = 0;
       },
       [] { eushft("KLINGON", "!"); }, [](auto g) { return g->igsft[2] == 0; },
       " <<<< Warning 2: Incorrect parameter in eushft!   (KLINGON)\n", "igsft"},
      {"txtjus MIDD keeps the horizontal justification", 1, [](G_PLAKOR*) { txtjus("RIGHT"); }, [] { txtjus("MIDD"); },
       [](auto g) { return g->itxtjs == 2 && g->itxtjv == 1; }, "", "itxtjv"},
      {"texopt ITAL", 1, none, [] { texopt("OFF", "ITALIC"); }, [](auto g) { return g->italop == 0; }, "", "italop"},
      {"texopt BRAC takes its own list", 1, none, [] { texopt("OFF", "BRACKETS"); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in texopt!   (OFF)\n", ""},
  };
  for (const EdgeCase& c : cases) run(c);
}

// Some rows prepare a value that differs from the expected one so that the store becomes visible:
// lsechk("ON") stores 0, so ilseop starts at 1. gapsiz with RESET clears the three flags in igpcrv
// but not xgpcrv, which the field list would otherwise name.
TEST_F(SettingEdges, TitlesCurvesAndFiles) {
  // Eight characters longer than what name keeps. The lambda in the first row captures it by
  // reference, so it must be declared before the table and outlive it.
  const std::string long_name(140, 'n');
  // bmpmod turns a count per inch into one per metre: 300 / 0.0254 = 11811.02, stored as 11811.
  // The largest int would overflow in that conversion, so the result is held at 2147483647. filbox
  // names the smaller of its two sizes, 0 out of 0 and 5, and refuses 2000 + 1000 = 3000 as past
  // the page. With the origin at the bottom, its y of 2000 becomes 2099 - 2000 = 99.
  const EdgeCase cases[] = {
      {"a name of 140 characters is cut to 132", 1, none, [&] { name(long_name.c_str(), "Z"); },
       [](auto g) { return std::string(g->cznam) == std::string(132, 'n'); }, "", "cznam"},
      {"hname 0 warns with 0", 1, none, [] { hname(0); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in hname!   ( 0)\n", ""},
      {"titjus CENT after lfttit", 1, [](G_PLAKOR*) { lfttit(); }, [] { titjus("CENT"); },
       [](auto g) { return g->nlft == 0; }, "", "nlft"},
      {"marker: a user symbol above the highest number", 1,
       [](G_PLAKOR* g) {
         // marker(30) is accepted while nmysym is 30. The next row changes just this number to 31,
         // and the same call is then refused.
         g->nsypts = 4;
         g->nmysym = 30;
       },
       [] { marker(30); }, [](auto g) { return g->nsym == 30; }, "", "nsym"},
      {"marker: the old number after a new user symbol", 1,
       [](G_PLAKOR* g) {
         g->nsypts = 4;
         g->nmysym = 31;
       },
       [] { marker(30); }, [](auto) { return true; }, " <<<< Warning 2: Incorrect parameter in marker!   ( 30)\n", ""},
      {"gapsiz RESET switches every gap off", 1, [](G_PLAKOR*) { gapsiz(4, "XYZ"); }, [] { gapsiz(1, "RESET"); },
       [](auto g) { return g->igpcrv[0] == 0 && g->igpcrv[1] == 0 && g->igpcrv[2] == 0; }, "", "igpcrv"},
      {"gapcrv sets only the X gap", 1, none, [] { gapcrv(2); },
       [](auto g) { return g->igpcrv[0] == 1 && g->igpcrv[1] == 0; }, "", "igpcrv xgpcrv"},
      {"lsechk ON stores 0", 0, [](G_PLAKOR* g) { g->ilseop = 1; }, [] { lsechk("ON"); },
       [](auto g) { return g->ilseop == 0; }, "", "ilseop"},
      {"lincyc 31", 1, none, [] { lincyc(31, 2); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in lincyc!   ( 31)\n", ""},
      {"bmpmod 300 INCH", 0, none, [] { bmpmod(300, "INCH", "RESO"); }, [](auto g) { return g->ibmprs == 11811; },
       "", "ibmprs"},
      {"bmpmod of a huge count holds the int range", 0, none, [] { bmpmod(2147483647, "INCH", "RESO"); },
       [](auto g) { return g->ibmprs == 2147483647; }, "", "ibmprs"},
      {"gifmod TRA", 0, none, [] { gifmod("ON", "TRA"); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in gifmod!   (TRA)\n", ""},
      {"filbox: the smaller size", 1, none, [] { filbox(0, 0, 0, 5); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in filbox!   ( 0)\n", ""},
      {"filbox must lie on the page", 1, none, [] { filbox(2000, 0, 1000, 5); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in filbox!\n", ""},
      {"filwin: a negative corner", 1, none, [] { filwin(-4, 3, 10, 10); }, [](auto) { return true; },
       " <<<< Warning 1: Negative parameter in filwin!   ( -4)\n", ""},
      {"filbox from the bottom of the page", 1, [](G_PLAKOR*) { pagorg("BOTTOM"); }, [] { filbox(0, 2000, 10, 10); },
       [](auto g) { return g->nymf == 99; }, "", "nymf nwmf nhmf imfbox"},
  };
  for (const EdgeCase& c : cases) run(c);
}

// winopt stores milliseconds: 5 with DELA becomes 5000. 3000000 seconds would be 3000000000, above
// the int limit of 2147483647, so that call is refused, while MDEL stores the same count unscaled.
// winjus drops a position given by window, setting iwind to 0 and keeping the size, but leaves
// iwind at 2 after winsiz.
TEST_F(SettingEdges, WindowsLegendsImagesSurfaces) {
  const EdgeCase cases[] = {
      {"winjus drops the position of window", 1, [](G_PLAKOR*) { window(10, 10, 300, 200); },
       [] { winjus("CENT"); }, [](auto g) { return g->iwind == 0 && g->iwinjs == 5 && g->nwusrw == 300; }, "",
       "iwind iwinjs"},
      {"winjus keeps the size of winsiz", 1, [](G_PLAKOR*) { winsiz(300, 200); }, [] { winjus("LTOP"); },
       [](auto g) { return g->iwind == 2 && g->iwinjs == 3; }, "", "iwinjs"},
      {"winopt 5 DELA", 1, none, [] { winopt(5, "DELA"); }, [](auto g) { return g->iwinsc == 5000; }, "", "iwinsc"},
      {"winopt -1", 1, none, [] { winopt(-1, "DELA"); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in winopt!   ( -1)\n", ""},
      {"winopt: seconds beyond the int range", 1, none, [] { winopt(3000000, "DELA"); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in winopt!   ( 3000000)\n", ""},
      {"winopt: milliseconds take any count", 1, none, [] { winopt(3000000, "MDEL"); },
       [](auto g) { return g->iwinsc == 3000000; }, "", "iwinsc"},
      {"setxid WIDG without a widget", 0, none, [] { setxid(7, "WIDGET"); },
       [](auto g) { return g->ixidop == 3 && g->ix11id == 7 && g->ix11md == 0; }, kNoWidgetTree, "ix11id ixidop pwidly"},
      {"setxid: NOST becomes STOR", 0, [](G_PLAKOR*) { x11mod("NOST"); }, [] { setxid(7, "WIND"); },
       [](auto g) { return g->ix11md == 0; }, "", "ix11md ix11id ixidop"},
      {"setxid keeps PIXM", 0, [](G_PLAKOR*) { x11mod("PIXM"); }, [] { setxid(7, "PIXMAP"); },
       [](auto g) { return g->ix11md == 3 && g->ixidop == 2; }, "", "ix11id ixidop"},
      {"wintyp inside a plot", 1, none, [] { wintyp("POPU"); }, [](auto) { return true; },
       " <<<< Warning 3: Incorrect level in wintyp!   ( 1)\n", ""},
      {"legtyp after legini", 1, legend_started, [] { legtyp("HORI"); }, [](auto g) { return g->ilgtyp == 0; },
       " <<<< Warning 182: legtyp must be called before legini in legtyp!\n", ""},
      {"legtbl without legini", 1, none, [] { legtbl(2, "VERT"); }, [](auto) { return true; },
       " <<<< Warning 15: No call to legini before in legtbl!\n", ""},
      {"legopt accepts a first value 0", 1, legend_started, [] { legopt(0, 1, 1); },
       [](auto g) { return g->flg1 == 0 && g->flg2 == 1 && g->flg3 == 1; }, "", "flg2 flg3"},
      {"legopt refuses a second value 0", 1, legend_started, [] { legopt(1, 0, 1); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in legopt!\n", ""},
      {"legsel -1 selects every line", 1, [](G_PLAKOR*) { const int l[] = {3}; legsel(l, 1); },
       [] { legsel(nullptr, -1); }, [](auto g) { return g->nlgsel == -1; }, "", "nlgsel"},
      {"legsel with a 0 keeps the selection", 1, [](G_PLAKOR*) { const int l[] = {3}; legsel(l, 1); },
       [] { const int l[] = {4, 0}; legsel(l, 2); }, [](auto g) { return g->nlgsel == 1 && g->nrsel[0] == 3; },
       " <<<< Warning 2: Incorrect parameter in legsel!   ( 0)\n", ""},
      {"legpat -1 records the current colour and a style its dashes", 1,
       [](G_PLAKOR* g) {
         // Does the part of legini that legpat checks, as legend_started does, but this row needs
         // colours as well.
         g->ilgopt = 1;
         // The current colour, which legpat must record in place of the -1 it is given.
         g->ncolr = 6;
         const int c[] = {2, 3};
         // The array is local to this lambda and gone when legpat runs, so the row also relies on
         // linclr having copied the two colours.
         linclr(c, 2);
       },
       [] { legpat(2, 1, -1, -1, 0, 1); },
       [](auto g) {
         // The dashes of style 2 are recorded as 2, 10, 10, with the linclr colours 2 and 3 at
         // elements 0 and 2. ityp must still be 0: finding the dashes of another style may not
         // alter the current line style.
         return g->nrclr[0] == 6 && g->nrlin[0] == 2 && g->nrlin[1] == 10 && g->nrlin[2] == 10 && g->nrlinc[0] == 2 &&
                g->nrlinc[2] == 3 && g->ityp == 0 && g->nmrk == 1;
       },
       "", "ilgpat nrtyp nrclr nrthk nrwid nrsym nrlin nrlinc nrcsym clgpat"},
      {"legpat line 81", 1, legend_started, [] { legpat(0, 1, -1, -1, 0, 81); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in legpat!   ( 81)\n", ""},
      {"imgclp past the image", 1,
       [](G_PLAKOR* g) {
         // An image of 100 by 100. The clip in this row fits across, 0 + 10, but not down, 60 + 50
         // = 110, so it is refused.
         g->nwwind = 100;
         g->nhwind = 100;
       },
       [] { imgclp(0, 60, 10, 50); }, [](auto) { return true; }, " <<<< Warning 2: Incorrect parameter in imgclp!\n", ""},
      {"imgmod TOP keeps the pixel mode", 1, [](G_PLAKOR*) { imgmod("RGB"); }, [] { imgmod("TOP"); },
       [](auto g) { return g->imagmd == 1 && g->imagor == 0; }, "", ""},
      {"shdmod 3D CURV leaves the colour-plot method", 1, [](G_PLAKOR*) { shdmod("PIXELS", "CURVE"); },
       [] { shdmod("3D", "CURVE"); }, [](auto g) { return g->ishc3d == 1 && g->ishcrv == 2; }, "", "ishc3d"},
      {"shdmod FRON CULL", 1, none, [] { shdmod("FRONT", "CULL"); }, [](auto g) { return g->ishcul == 2; }, "",
       "ishcul"},
      {"setfce BOTT: mshclr sets the bottom colour only", 1, [](G_PLAKOR*) { setfce("BOTTOM"); }, [] { mshclr(3); },
       [](auto g) { return g->ibfmsh == 3 && g->icmesh == -1; }, "", "ibfmsh"},
      {"mshcrv 3 stores 0", 1, [](G_PLAKOR* g) { g->nmsh3d = 9; }, [] { mshcrv(3); },
       [](auto g) { return g->nmsh3d == 0; }, "", "nmsh3d"},
      {"sursze with equal x ends", 1, [](G_PLAKOR*) { sursze(1, 2, 3, 4); }, [] { sursze(0, 0, 0, 1); },
       [](auto g) { return g->xesf == 2; }, " <<<< Warning 10: Begin and end of scaling are equal in sursze!\n", ""},
      {"surclr -2 5 stores neither", 1, none, [] { surclr(-2, 5); }, [](auto) { return true; },
       " <<<< Warning 2: Incorrect parameter in surclr!   ( -2)\n", ""},
  };
  for (const EdgeCase& c : cases) run(c);
}

// A setter allowed anywhere, called before the plot, warns and stores; the reset at plkini then
// puts back every field that the reset covers.
TEST_F(SettingEdges, TheResetAtPlkiniReplacesWhatWasSetBefore) {
  // No preparation here; the block is fetched through qqgglb when its fields are needed.
  at_level(0);
  {
    // Ends with the block, before the next capture begins.
    CaptureStdout out;
    thkcrv(7);
    txtjus("RIGHT");
    ticks(9, "XYZ");
    shdmod("SMOO", "SURF");
    const std::string printed = out.text();
    // Searched for rather than compared whole, since this test is not about the full output of the
    // four calls. The text is printed if a search fails.
    EXPECT_NE(printed.find(" <<<< Warning 3: Incorrect level in thkcrv!   ( 0)"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" <<<< Warning 3: Incorrect level in shdmod!   ( 0)"), std::string::npos) << printed;
  }
  G_PLAKOR* g = plk::qqgglb();
  // The warning about the level did not stop the stores, unlike numode at level 0 or axslen at
  // level 2, which warn and change nothing. Without these checks the test could not tell a reset
  // from a call that had been refused.
  EXPECT_EQ(g->nthk, 7);
  EXPECT_EQ(g->itxtjs, 2);
  EXPECT_EQ(g->ishsur, 1);
  {
    CaptureStdout quiet;
    plkini();
  }
  // Fetched again, so that the checks do not depend on plkini keeping the block at the same
  // address.
  g = plk::qqgglb();
  // The defaults are back: 1 instead of 7 for the thickness, 0 instead of 2 for the justification,
  // 2 instead of 9 for the ticks.
  EXPECT_EQ(g->nthk, 1);
  EXPECT_EQ(g->itxtjs, 0);
  EXPECT_EQ(g->nticx[1], 2);
  EXPECT_EQ(g->ishsur, 0);
  // Keeps the output of plkfin out of the test log. plkfin closes the plot that this test opened
  // itself with plkini.
  CaptureStdout quiet;
  plkfin();
}

}  // namespace
