// Every setter of the settings table, one case each, with the values its family states: a valid
// call stores what the case says (read back by field name through the field-descriptor table, and
// through the setter's query where there is one) and changes no other field; a wrong keyword and
// a value out of range warn and change nothing; a call at a wrong level warns, and stores only
// when the routine is one of those allowed at any level.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "settings/field_access.hpp"
#include "settings/settings_support.hpp"
#include "settings/setting_fixture.hpp"

namespace {

using plk::test::CaptureStdout;

// The level range of a routine's gate; kAny for the routines allowed at any level.
struct Gate {
  // Both bounds are inclusive: {0, 0} is level 0 alone and {1, 3} covers levels 1 to 3. A negative
  // lo marks a routine allowed at any level, and hi is not looked at in that case, because the
  // tests of lo come first.
  int lo, hi;
};
// Such a routine is still not silent everywhere. run expects no output from it at level 1, but at
// level 0 it expects a level warning together with the stored values.
constexpr Gate kAny{-1, -1};

// One field value expected after the valid call. The same field may appear in several entries with
// different indices, as ixlg does when axsscl sets both X and Y.
struct Stored {
  // The loops over a case's list stop at the first null name, so entries must follow each other
  // without a gap; anything after a gap would be silently ignored. Unused entries get their null
  // from this default.
  const char* field = nullptr;  // null ends a case's list
  // For mylab, which sets the third X label, the index is 2 * 33 = 66: two labels of 33 characters
  // are skipped and the text is read from there.
  int index = 0;                // element, or for a text the character it starts at
  // Character fields are compared by their code, so the separator "/" is expected as 47 and the
  // shift character "!" as 33. Rows may also write the character itself, such as '^'.
  double value = 0;
  // A non-null text selects the text comparison and leaves value unused. Because entries are
  // filled by position, text rows still need a 0 in the value column, as in {"cfil", 0, 0,
  // "out.ps"}.
  const char* text = nullptr;  // a text field's expected text
};
// legpat uses all eight entries, so its list has no null at the end and the loops stop at the end
// of the array instead. A row with a ninth entry would not compile until this number is raised.
constexpr int kMaxStored = 8;

// A setter's query, reading back the case's first stored value: any lambda without captures that
// returns a number. The table holds plain pointers, so that it is constant data.
class Query {
 public:
  constexpr Query() = default;
  // Lets a row write nullptr in the query column to skip it. As a non-template it is preferred
  // over the constructor below, which would otherwise accept nullptr as its F and then fail to
  // compile when it tries to call it.
  constexpr Query(std::nullptr_t) {}
  // Only the type of the argument matters, which is why it has no name. The stored function
  // creates a new F and calls it, which works because a lambda without captures can be
  // default-constructed. The cast to double gives queries returning int and queries returning
  // double the same pointer type, so both fit one column of the table.
  template <class F>
  constexpr Query(F) : read_([] { return static_cast<double>(F{}()); }) {}
  explicit operator bool() const { return read_ != nullptr; }
  // Calls through the pointer without a test, so the caller must first check that the query is
  // set, as run does.
  double operator()() const { return read_(); }

 private:
  double (*read_)() = nullptr;
};

// A case of the table. The table is constant data of function pointers (no std::function per
// row), so that it costs the compiler little however many rows it gains.
struct SetterCase {
  // Rows are filled by position, so a skipped column in the middle needs its placeholder: nullptr
  // for a query or function, "" for the field list. Trailing columns may be left out. The name
  // appears in failure messages and is matched against the routine index. It may be repeated, as
  // for vecopt and stmopt, where each row covers a different keyword.
  const char* name;
  Gate gate;
  // Run once at a valid level, where it must print nothing, and in most cases a second time at a
  // wrong level. Each run starts from a new at_level, so the call need not undo anything.
  void (*call)();
  // The list may be empty. linmod has no entry and names no other field, so its valid call is
  // expected to leave the whole record as it was.
  Stored stored[kMaxStored] = {};
  Query query = nullptr;             // the setter's query, reading back stored[0]
  // Called at a valid level, where the output must contain "Warning 2:". If a routine takes two
  // keywords, a wrong one that does not produce this number belongs in the next column.
  void (*bad_keyword)() = nullptr;  // a keyword outside the routine's list
  // Here any warning is accepted, whatever its number. Some rows therefore use this column for a
  // second wrong keyword, as barmod does with "WID" and stmmod with "YES".
  void (*bad_value)() = nullptr;    // a value outside the routine's range
  // Names separated by blanks, compared without regard to order. The placeholder must be "" and
  // not nullptr, because fields_of builds a std::string from it. Any changed field that is neither
  // here nor in stored makes the case fail, so a setter that begins to touch another field needs
  // its row extended.
  const char* also = "";            // fields the call changes that are not read back
  // Puts the record into a state the call needs, before the snapshot is taken. sclfac sets isclmd
  // to 1 first, because its call resets the field to 0 and that would not count as a change if it
  // were 0 already. hsym3d does the same with iaut3d.
  void (*prepare)(G_PLAKOR*) = nullptr;
};

// Splits at white space into a set, so order, repeated names and extra blanks do not matter. The
// list " ixlg ixlg" built for axsscl becomes the single name ixlg, which can then be compared with
// the changed fields, where the field counts once however many elements changed.
std::set<std::string> words(const std::string& s) {
  std::set<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.insert(w);
  return out;
}

// Takes one row at a time through its checks. run makes the valid call and decides which refusals
// apply; refused handles the calls that must not change anything. Each check enters its level
// afresh and ends with leave, so that no check sees the settings of the one before.
class SetterTable : public plk::test::SettingTest {
 protected:
  // Adds the row's preparation to every level change. The name hides the function of the base
  // class, so the call has to be qualified; without the qualifier, the lookup would find only this
  // function.
  G_PLAKOR* at_level(int level, const SetterCase& c) { return SettingTest::at_level(level, c.prepare); }
  // The lowest level of the range, or 1 for a routine allowed at any level. {1, 3} gives 1 and {0,
  // 0} gives 0.
  static int valid_level(Gate gate) { return gate.lo < 0 ? 1 : gate.lo; }
  // Prefers the level just above the range and falls back to the one just below when the range
  // reaches 3: {0, 0} gives 1, {1, 1} gives 2 and {1, 3} gives 0. A routine allowed at any level
  // gets 0, where it warns. {0, 3} has no wrong level and would give -1, so run returns before it
  // asks.
  static int wrong_level(Gate gate) {
    if (gate.lo < 0) return 0;
    return gate.hi < 3 ? gate.hi + 1 : gate.lo - 1;
  }
  // Collects the names of all fields the valid call may change: those read back plus those merely
  // listed in also. Each name is put after a blank, so the result can start with one and can
  // repeat a name; words takes care of both.
  static std::string fields_of(const SetterCase& c) {
    std::string s = c.also;
    for (const Stored& e : c.stored) {
      if (!e.field) break;
      s += std::string(" ") + e.field;
    }
    return s;
  }
  // Compares the record with the row's list and is used after the valid call and again after the
  // call at level 0. The text in when tells the two apart in a failure message.
  static void expect_stored(const G_PLAKOR* g, const SetterCase& c, const char* when) {
    for (const Stored& e : c.stored) {
      if (!e.field) break;
      if (e.text) {
        EXPECT_EQ(plk::test::field_text(g, e.field, e.index), e.text) << c.name << " " << when << ": " << e.field;
      } else {
        // The tolerance grows with the expected value: 1e-4 around 0, about 0.15 around 1500. It
        // absorbs the rounding of values such as 0.7f that are held in lower precision than the
        // double in the table, and a plain relative tolerance would leave no room at all around 0.
        EXPECT_NEAR(plk::test::field_value(g, e.field, e.index), e.value, 1e-4 * (1 + std::fabs(e.value)))
            << c.name << " " << when << ": " << e.field << "[" << e.index << "]";
      }
    }
  }

  // A call that must warn and change nothing.
  void refused(const SetterCase& c, void (*call)(), int level, const char* what,
               const char* warning) {
    // The row's preparation runs in here, before the snapshot, so the fields it sets are not taken
    // for changes made by the call.
    G_PLAKOR* g = at_level(level, c);
    auto before = plk::test::snapshot();
    CaptureStdout out;
    call();
    // The text is copied before anything else happens, because the capture lasts to the end of the
    // function and would also pick up what leave prints.
    const std::string printed = out.text();
    // The warning is searched for as a part of the output, so the rest of the message, such as the
    // routine name, is not checked here. The whole output is added to the failure message to show
    // what came instead.
    EXPECT_NE(printed.find(warning), std::string::npos) << c.name << " " << what << ": " << printed;
    // An empty list of changed fields is required, so a routine that stores one of its arguments
    // before it rejects another fails here.
    EXPECT_EQ(plk::test::changed_fields(*before, *g), "") << c.name << " " << what;
    leave();
  }

  // Goes through a row in a fixed order: the valid call with its stored values and its query, then
  // the wrong keyword, the value out of range and finally the wrong level. The checks do not stop
  // the run when one fails, so a single row can report several problems at once.
  void run(const SetterCase& c) {
    // The valid call.
    G_PLAKOR* g = at_level(valid_level(c.gate), c);
    // Taken after at_level and just before the call, so the comparison below sees the effect of
    // this call alone.
    auto before = plk::test::snapshot();
    {
      CaptureStdout out;
      c.call();
      EXPECT_EQ(out.text(), "") << c.name;
    }
    expect_stored(g, c, "valid call");
    // The two sets must be equal, which works in both directions: a changed field that is not
    // listed fails, and so does a listed field that kept its value. A row must therefore use
    // values that differ from those already in the record. If the call sets a field to what it
    // holds by default, prepare has to change it first.
    EXPECT_EQ(words(plk::test::changed_fields(*before, *g)), words(fields_of(c))) << c.name;
    // Done before leave, while the stored value is still in place. The query has to match the
    // first entry of the list, so the order of the entries matters: for axslen, element(getlen, 0)
    // gives 1500, which is the value listed for nxl.
    if (c.query) {
      EXPECT_NEAR(c.query(), c.stored[0].value, 1e-4) << c.name << " query";
    }
    leave();

    // Both bad calls are made at a valid level, so that the warning comes from the argument and
    // not from the gate.
    if (c.bad_keyword) refused(c, c.bad_keyword, valid_level(c.gate), "wrong keyword", "Warning 2:");
    if (c.bad_value) refused(c, c.bad_value, valid_level(c.gate), "value out of range", " <<<< Warning");

    // The wrong level: the routines allowed anywhere warn and store; the others only warn.
    if (c.gate.lo == 0 && c.gate.hi == 3) return;
    const int level = wrong_level(c.gate);
    // The valid call is used again, now at a level outside the range. Its arguments are known to
    // be good, so the refusal can only come from the gate, and the record must stay unchanged.
    if (c.gate.lo >= 0) {
      refused(c, c.call, level, "wrong level", "Warning 3:");
      return;
    }
    // Routines allowed at any level take this path. A new record is needed: the values of the
    // first call would otherwise still be there, and the check below would pass even if this call
    // stored nothing.
    g = at_level(level, c);
    {
      CaptureStdout out;
      c.call();
      // The output is searched instead of compared, since the message goes on after the words that
      // matter here.
      EXPECT_NE(out.text().find("Warning 3: Incorrect level"), std::string::npos) << c.name;
    }
    expect_stored(g, c, "at level 0");
    leave();
  }
};

// Adapts a query with three output arguments to one number, so that a row can read back a single
// axis; k must be 0, 1 or 2. For ticks(5, "Y") the row uses element(gettic, 1) and expects 5. The
// start value -77 is not expected by any row, so an output that was not written shows up as a
// mismatch.
int element(void (*get)(int*, int*, int*), int k) {
  int v[3] = {-77, -77, -77};
  get(&v[0], &v[1], &v[2]);
  return v[k];
}

// The array has static storage, so the returned span stays valid after the function ends. Both
// tests below go through the same rows.
std::span<const SetterCase> cases() {
  // Many expected values are the argument after a conversion. iangle(30) stores 1 / tan(30°) =
  // 1.7320508, vang3d(60) stores half the angle in radians, 0.5235988, and cgmbgd turns 0.5 into
  // 128 and 0.2 into 51 on a scale of 255. mypat(45, 1, 5, 1) packs its arguments as 45 * 1000 + 1
  // * 100 + 5 * 10 + 1 = 45151. bmpmod with 300 per inch stores 300 / 0.0254 = 11811 per metre.
  // When one of these conversions changes, the number in the row has to be worked out again.
  static constexpr SetterCase kCases[] = {
      // Axis-system settings.
      {"axslen", {1, 1}, [] { axslen(1500, 1000); }, {{"nxl", 0, 1500}, {"nyl", 0, 1000}},
       [] { return element(getlen, 0); }, nullptr, [] { axslen(2, 1); }},
      {"axspos", {1, 1}, [] { axspos(100, 1500); }, {{"nxa", 0, 100}, {"nya", 0, 1500}},
       [] { int x, y; getpos(&x, &y); return double(x); }, nullptr, [] { axspos(2970, 5); }},
      {"axsorg", {1, 1}, [] { axsorg(100, 1500); }, {{"nxaorg", 0, 100}, {"nyaorg", 0, 1500}, {"iaxorg", 0, 1}},
       nullptr, nullptr, [] { axsorg(-1, 5); }},
      {"axstyp", {1, 1}, [] { axstyp("CROSSED"); }, {{"iaxsfr", 0, 1}}, nullptr, [] { axstyp("OVAL"); }},
      {"origin", {1, 1}, [] { origin(30, 40); }, {{"nx0", 0, 30}, {"ny0", 0, 40}},
       [] { int x, y; getor(&x, &y); return double(x); }},
      {"center", kAny, [] { center(); }, {{"icent", 0, 1}}, [] { return double(getaxc()); }},
      {"axsscl", kAny, [] { axsscl("LOG", "XY"); }, {{"ixlg", 0, 1}, {"ixlg", 1, 1}},
       [] { return element(getscl, 1); }, [] { axsscl("LOGARITHMIC", "X"); }},
      {"scale", kAny, [] { scale("log", "yz"); }, {{"ixlg", 1, 1}, {"ixlg", 2, 1}},
       [] { return element(getscl, 2); }, [] { scale("LO", "X"); }},
      {"ticks", kAny, [] { ticks(5, "Y"); }, {{"nticx", 1, 5}}, [] { return element(gettic, 1); }, nullptr,
       [] { ticks(1001, "Y"); }},
      {"ticlen", kAny, [] { ticlen(30, 20); }, {{"ntic2", 0, 30}, {"ntic1", 0, 20}},
       [] { int a, b; gettcl(&a, &b); return double(a); }, nullptr, [] { ticlen(30, 0); }},
      {"ticmod", kAny, [] { ticmod("MONTH", "X"); }, {{"ixdtic", 0, 2}}, nullptr, [] { ticmod("WEEK", "X"); }},
      {"ticpos", kAny, [] { ticpos("REVERS", "Z"); }, {{"nrvx", 2, 1}}, nullptr, [] { ticpos("LEFT", "Z"); }},
      {"axends", kAny, [] { axends("ENDS", "X"); }, {{"ixend", 0, 4}}, nullptr, [] { axends("BOTH", "X"); }},
      {"noline", kAny, [] { noline("Y"); }, {{"naxx", 1, 0}}},
      {"axclrs", kAny, [] { axclrs(5, "TICKS", "Y"); }, {{"iyclr", 1, 5}}, nullptr, [] { axclrs(5, "GRID", "Y"); },
       [] { axclrs(-2, "LINE", "X"); }},
      {"axsbgd", kAny, [] { axsbgd(3); }, {{"naxbgd", 0, 3}}},
      {"frame", kAny, [] { frame(3); }, {{"nfra", 0, 3}}},
      {"frmclr", kAny, [] { frmclr(4); }, {{"ifrclr", 0, 4}}, nullptr, nullptr, [] { frmclr(-2); }},
      {"grace", kAny, [] { grace(5); }, {{"ngrc", 0, 5}}, [] { return double(getgrc()); }},
      {"nograf", kAny, [] { nograf(); }, {{"inogr", 0, 1}}},
      {"ax2grf", kAny, [] { ax2grf(); }, {{"iax2gr", 0, 1}}},
      {"setgrf", {1, 1}, [] { setgrf("NONE", "LINE", "TICKS", "LABELS"); },
       {{"isetgr", 0, 0}, {"isetgr", 3, 1}, {"isetgr", 2, 2}, {"isetgr", 1, 3}}, nullptr,
       [] { setgrf("X", "Y", "Z", "W"); }},
      {"logtic", kAny, [] { logtic("FULL"); }, {{"ilgtic", 0, 1}}, nullptr, [] { logtic("HALF"); }},
      {"neglog", kAny, [] { neglog(10); }, {{"xsetng", 0, 1}, {"isetng", 0, 1}}, nullptr, nullptr, [] { neglog(0); }},
      {"timopt", kAny, [] { timopt(); }, {{"ipttim", 0, 1}}},
      {"polmod", kAny, [] { polmod("TOP", "CLOCKWISE"); }, {{"ipolps", 0, 1}, {"ipoldr", 0, 1}}, nullptr,
       [] { polmod("UP", "BACK"); }},
      {"intax", {1, 3}, [] { intax(); }, {{"ndezx", 0, -1}, {"ndezx", 1, -1}, {"ndezx", 2, -1}},
       [] { return element(getdig, 0); }},
      // Labels and number formats.
      {"labels", kAny, [] { labels("LOG", "Y"); }, {{"numx", 1, 3}, {"ixlo", 1, 1}}, nullptr,
       [] { labels("LOGARITHMIC", "Y"); }},
      {"labdig", kAny, [] { labdig(3, "X"); }, {{"ndezx", 0, 3}}, [] { return element(getdig, 0); }, nullptr,
       [] { labdig(-3, "X"); }},
      {"digits", kAny, [] { digits(2, "BARS"); }, {{"ndezbr", 0, 2}}, nullptr, nullptr, [] { digits(101, "X"); }},
      {"labdis", kAny, [] { labdis(40, "X"); }, {{"nnumx", 0, 40}}, [] { return element(getsp1, 0); }, nullptr,
       [] { labdis(0, "CONTOUR"); }},
      {"labjus", kAny, [] { labjus("RIGHT", "X"); }, {{"ixljus", 0, 2}}, nullptr, [] { labjus("TOP", "X"); }},
      {"labpos", kAny, [] { labpos("ABOVE", "BARS"); }, {{"iwhrbr", 0, 21}}, nullptr, [] { labpos("TICK", "BARS"); }},
      {"labtyp", kAny, [] { labtyp("VERT", "X"); }, {{"ixlabt", 0, 1}}, nullptr, [] { labtyp("DIAG", "X"); }},
      {"labclr", kAny, [] { labclr(4, "PIE"); }, {{"icpie", 0, 4}}, nullptr, [] { labclr(4, "LEGEND"); },
       [] { labclr(-2, "BAR"); }},
      {"labmod", kAny, [] { labmod("SEPARATOR", "/", "X"); }, {{"ixdsep", 0, 47}}, nullptr,
       [] { labmod("MONTH", "BRIEF", "X"); }},
      {"mylab", kAny, [] { mylab("Mon", 3, "X"); }, {{"clabx", 2 * 33, 0, "Mon"}, {"nlbx", 0, 3}}, nullptr, nullptr,
       [] { mylab("Mon", 101, "X"); }},
      {"rgtlab", kAny, [] { rgtlab(); }, {{"nlcn", 0, 1}}},
      {"numfmt", kAny, [] { numfmt("EXP"); }, {{"inufmt", 0, 1}}, nullptr, [] { numfmt("FIXED"); }},
      {"numode", {1, 3}, [] { numode("COMMA", "POINT", "PLUS", "EQUAL"); }, {{"cnumod", 0, 0, ",.+1"}}, nullptr,
       [] { numode("DOT", "DASH", "MINU", "SAME"); }},
      {"setbas", kAny, [] { setbas(0.7f); }, {{"fbasis", 0, 0.7}}},
      {"setexp", kAny, [] { setexp(0.9f); }, {{"fexp", 0, 0.9}}},
      // Text and fonts.
      {"eushft", kAny, [] { eushft("GERMAN", "!"); }, {{"igsft", 0, 33}, {"ieusft", 0, 1}}, nullptr,
       [] { eushft("POLISH", "!"); }},
      {"basalf", kAny, [] { basalf("GREEK"); }, {{"nalf", 0, 2}, {"nbasbt", 0, 2}}, nullptr, [] { basalf("LATIN"); }},
      {"chaang", kAny, [] { chaang(45); }, {{"xcslp", 0, 1}}, nullptr, nullptr, [] { chaang(60.5f); }},
      {"chaspc", kAny, [] { chaspc(0.5f); }, {{"xcspc", 0, 0.5}}},
      {"chawth", kAny, [] { chawth(1.5f); }, {{"xcwth", 0, 1.5}}, nullptr, nullptr, [] { chawth(2); }},
      {"iangle", kAny, [] { iangle(30); }, {{"xitalc", 0, 1.7320508}}, nullptr, nullptr, [] { iangle(0); }},
      {"fixspc", kAny, [] { fixspc(1.25f); }, {{"ifixsp", 0, 1}, {"xfixsp", 0, 1.25}}, nullptr, nullptr,
       [] { fixspc(0); }},
      {"chacod", kAny, [] { chacod("UTF8"); }, {{"icdfnt", 0, 6}}, nullptr, [] { chacod("UTF16"); }},
      {"mixalf", kAny, [] { mixalf(); }, {{"nmix", 0, 1}}},
      {"newmix", kAny, [] { newmix(); }, {{"csex", 0, '^'}, {"csex", 1, '_'}, {"csex", 2, '%'}}},
      {"setmix", kAny, [] { setmix("#", "RES"); }, {{"csex", 2, '#'}}, nullptr, [] { setmix("#", "UP"); }},
      {"smxalf", kAny, [] { smxalf("GREEK", "{", "}", 2); },
       {{"nalfbt", 1, 2}, {"ialfbt", 1, '{'}, {"ialfb2", 1, '}'}, {"imixbt", 0, 1}}, nullptr,
       [] { smxalf("KLINGON", "{", "}", 2); }, [] { smxalf("GREEK", "{", "}", 7); }},
      {"texmod", kAny, [] { texmod("ON"); }, {{"itexop", 0, 1}}, nullptr, [] { texmod("YES"); }},
      {"texopt", kAny, [] { texopt("OFF", "LIMITS"); }, {{"ilimop", 0, 0}}, nullptr, [] { texopt("OFF", "BOLD"); }},
      {"texval", kAny, [] { texval(0.5f, "VBRA"); }, {{"xsclbr", 0, 0.5}}, nullptr, [] { texval(0.5f, "HBRA"); },
       [] { texval(0, "WBRA"); }},
      {"txtjus", kAny, [] { txtjus("MIDDLE"); }, {{"itxtjv", 0, 1}}, nullptr, [] { txtjus("UPPER"); }},
      {"txtbgd", kAny, [] { txtbgd(3); }, {{"itxtbg", 0, 3}}, nullptr, nullptr, [] { txtbgd(-2); }},
      {"frmess", kAny, [] { frmess(2); }, {{"nfrmes", 0, 2}}},
      {"linesp", kAny, [] { linesp(2); }, {{"xlinsp", 0, 2}}},
      {"shdcha", kAny, [] { shdcha(); }, {{"nshade", 0, 1}}},
      // The emblem.
      {"qltclr", kAny, [] { qltclr(3, 5); }, {{"nbgd", 0, 3}, {"nfgd", 0, 5}, {"ncqelt", 0, 1}}, nullptr, nullptr,
       [] { qltclr(3, 256); }},
      {"colqlt", kAny, [] { colqlt(3, 5); }, {{"nbgd", 0, 3}, {"nfgd", 0, 5}, {"ncqelt", 0, 1}}, nullptr, nullptr,
       [] { colqlt(-1, 5); }},
      {"qltpos", kAny, [] { qltpos(100, 200); }, {{"nxpl", 0, 100}, {"nypl", 0, 200}, {"npl", 0, 0}}},
      {"qltcor", kAny, [] { qltcor(100, 200); }, {{"nxpl", 0, 100}, {"nypl", 0, 200}, {"npl", 0, 0}}},
      {"qltsiz", kAny, [] { qltsiz(500); }, {{"nwpl", 0, 500}}, nullptr, nullptr, [] { qltsiz(0); }},
      {"qltang", kAny, [] { qltang(30); }, {{"xqeang", 0, 30}}},
      {"nofill", kAny, [] { nofill(); }, {{"iqefll", 0, 0}}},
      // Titles and axis names.
      {"name", kAny, [] { name("Time", "xy"); }, {{"cxnam", 0, 0, "Time"}, {"cynam", 0, 0, "Time"}}},
      {"hname", kAny, [] { hname(50); }, {{"nhname", 0, 50}}, [] { return double(gethnm()); }, nullptr,
       [] { hname(0); }},
      {"namdis", kAny, [] { namdis(-10, "Y"); }, {{"nnamx", 1, -10}}, [] { return element(getsp2, 1); }},
      {"namjus", kAny, [] { namjus("LEFT", "X"); }, {{"ixjnam", 0, 1}}, nullptr, [] { namjus("TOP", "X"); }},
      {"rvynam", kAny, [] { rvynam(); }, {{"irvnam", 0, 1}}},
      {"htitle", kAny, [] { htitle(40); }, {{"ititle", 0, 40}}, nullptr, nullptr, [] { htitle(10001); }},
      {"titjus", kAny, [] { titjus("RIGHT"); }, {{"nlft", 0, 2}}, [] { return double(getcen()); },
       [] { titjus("MIDDLE"); }},
      {"lfttit", kAny, [] { lfttit(); }, {{"nlft", 0, 1}}, [] { return double(getcen()); }},
      {"titpos", kAny, [] { titpos("BELOW"); }, {{"ititps", 0, 1}}, nullptr, [] { titpos("UNDER"); }},
      {"vkytit", kAny, [] { vkytit(20); }, {{"nvty", 0, 20}}, [] { return element(getvk, 0); }},
      // Lines, curves and symbols.
      {"gapsiz", kAny, [] { gapsiz(5, "XY"); },
       {{"xgpcrv", 0, 5}, {"xgpcrv", 1, 5}, {"igpcrv", 0, 1}, {"igpcrv", 1, 1}}},
      {"hidlin", {1, 3}, [] { hidlin("ON"); }, {{"ihlopt", 0, 1}, {"imkopt", 0, 1}}, nullptr,
       [] { hidlin("YES"); }, nullptr, "dhline.imktop dhline.imkbot dhline.ncol ihlflg"},
      {"linmod", {1, 3}, [] { linmod("ON", "SMOOTH"); }, {}, nullptr, [] { linmod("ON", "FAST"); }},
      {"polcrv", kAny, [] { polcrv("SPLINE"); }, {{"ioppol", 0, 3}}, nullptr, [] { polcrv("CUBIC"); }},
      {"thkcrv", kAny, [] { thkcrv(3); }, {{"nthk", 0, 3}}, nullptr, nullptr, [] { thkcrv(0); }},
      {"chncrv", kAny, [] { chncrv("BOTH"); }, {{"ichn", 0, 3}}, nullptr, [] { chncrv("ALL"); }},
      {"lincyc", kAny, [] { lincyc(2, 5); }, {{"nctyp", 1, 5}}, nullptr, nullptr, [] { lincyc(31, 2); }},
      {"inccrv", kAny, [] { inccrv(2); }, {{"incc", 0, 2}}, nullptr, nullptr, [] { inccrv(0); }},
      {"incmrk", kAny, [] { incmrk(-1); }, {{"incm", 0, -1}}},
      {"marker", kAny, [] { marker(5); }, {{"nsym", 0, 5}}, [] { int a, b; getsym(&a, &b); return double(a); },
       nullptr, [] { marker(24); }},
      {"mrkclr", kAny, [] { mrkclr(3); }, {{"ncsym", 0, 3}}},
      {"circsp", kAny, [] { circsp(5); }, {{"xcirsp", 0, 5}}, nullptr, nullptr, [] { circsp(0); }},
      {"gapcrv", kAny, [] { gapcrv(3); }, {{"xgpcrv", 0, 3}, {"igpcrv", 0, 1}}},
      {"lsechk", {0, 0}, [] { lsechk("OFF"); }, {{"ilseop", 0, 1}}, nullptr, [] { lsechk("NO"); }},
      {"nancrv", {1, 3}, [] { nancrv("ON"); }, {{"inanop", 0, 1}}, nullptr, [] { nancrv("YES"); }},
      {"splmod", kAny, [] { splmod(5, 400); }, {{"nsplin", 0, 5}, {"nsplpt", 0, 400}}, nullptr, nullptr,
       [] { splmod(3, 4); }},
      {"hsymbl", kAny, [] { hsymbl(50); }, {{"nhsym", 0, 50}}, [] { int a, b; getsym(&a, &b); return double(b); },
       nullptr, [] { hsymbl(0); }},
      {"symrot", kAny, [] { symrot(30); }, {{"xsymro", 0, 30}}},
      // Output-device and plot-file options.
      {"setfil", {0, 0}, [] { setfil("out.ps"); }, {{"cfil", 0, 0, "out.ps"}, {"nfil", 0, 1}}, nullptr, nullptr,
       [] { setfil(std::string(257, 'a').c_str()); }},
      {"filmod", {0, 3}, [] { filmod("BREAK"); }, {{"iflmod", 0, 2}}, nullptr, [] { filmod("REMOVE"); }},
      {"filopt", {0, 3}, [] { filopt("HYPHEN", "SEPARATOR"); }, {{"iflsep", 0, 1}}, nullptr,
       [] { filopt("ON", "ROUND"); }},
      {"cgmver", {0, 0}, [] { cgmver(4); }, {{"ncgver", 0, 4}}, nullptr, nullptr, [] { cgmver(3); }},
      {"cgmpic", {0, 3}, [] { cgmpic("Picture"); }, {{"ccgpic", 0, 0, "Picture"}, {"icgpic", 0, 1}}},
      {"cgmbgd", {0, 3}, [] { cgmbgd(1, 0.5f, 0.2f); },
       {{"ncgrrr", 0, 255}, {"ncgggg", 0, 128}, {"ncgbbb", 0, 51}, {"icgbgd", 0, 1}}, nullptr, nullptr,
       [] { cgmbgd(1, 1.5f, 0); }},
      {"hpgmod", {0, 0}, [] { hpgmod("ARIS", "PLOT"); }, {{"ihpgpl", 0, 1}}, nullptr, [] { hpgmod("ARIS", "PEN"); }},
      {"wmfmod", {0, 0}, [] { wmfmod("PLACEABLE", "FORMAT"); }, {{"iwmffm", 0, 1}}, nullptr,
       [] { wmfmod("PLAC", "SIZE"); }},
      {"pdfmod", {0, 0}, [] { pdfmod("ON", "BUFFER"); }, {{"ipdfmd", 0, 3}}, nullptr, [] { pdfmod("ON", "MEMORY"); }},
      {"hworig", {0, 0}, [] { hworig(10, 20); }, {{"ihwori", 0, 1}, {"nhwxor", 0, 10}, {"nhwyor", 0, 20}}},
      {"hwpage", {0, 0}, [] { hwpage(1000, 2000); }, {{"ihwpag", 0, 1}, {"nhwxpg", 0, 1000}, {"nhwypg", 0, 2000}},
       nullptr, nullptr, [] { hwpage(0, 2000); }},
      {"hwscal", {0, 0}, [] { hwscal(2); }, {{"xhwscl", 0, 2}}, nullptr, nullptr, [] { hwscal(20000); }},
      {"bmpmod", {0, 0}, [] { bmpmod(300, "INCH", "RESOLUTION"); }, {{"ibmprs", 0, 11811}}, nullptr,
       [] { bmpmod(300, "FEET", "RESO"); }},
      {"tifmod", {0, 0}, [] { tifmod(200, "CM", "RESO"); }, {{"itifrs", 0, 200}, {"itifmd", 0, 3}}, nullptr,
       [] { tifmod(200, "CM", "SIZE"); }},
      {"gifmod", {0, 0}, [] { gifmod("ON", "TRANSPARENCY"); }, {{"igiftr", 0, 1}}, nullptr,
       [] { gifmod("ON", "TRA"); }},
      {"pngmod", {0, 0}, [] { pngmod("ON", "TRAN"); }, {{"ipngtr", 0, 1}}, nullptr, [] { pngmod("YES", "TRAN"); }},
      {"bufmod", kAny, [] { bufmod("OFF", "SEND"); }, {{"isndbf", 0, 0}}, nullptr, [] { bufmod("OFF", "KEEP"); }},
      {"filclr", kAny, [] { filclr("NONE"); }, {{"imfmod", 0, 1}}, nullptr, [] { filclr("SOME"); }},
      {"filbox", kAny, [] { filbox(10, 20, 100, 200); },
       {{"imfbox", 0, 1}, {"nxmf", 0, 10}, {"nymf", 0, 20}, {"nwmf", 0, 100}, {"nhmf", 0, 200}}, nullptr, nullptr,
       [] { filbox(10, 20, 0, 5); }},
      {"filwin", kAny, [] { filwin(1, 2, 3, 4); },
       {{"iflwin", 0, 1}, {"nxflwn", 0, 1}, {"nyflwn", 0, 2}, {"nwflwn", 0, 3}, {"nhflwn", 0, 4}}, nullptr, nullptr,
       [] { filwin(-1, 2, 3, 4); }},
      {"tifwin", kAny, [] { tifwin(1, 2, 3, 4); },
       {{"ioptif", 0, 1}, {"nxtiff", 0, 1}, {"nytiff", 0, 2}, {"nwtiff", 0, 3}, {"nhtiff", 0, 4}}, nullptr, nullptr,
       [] { tifwin(1, 2, 0, 4); }},
      {"tiforg", kAny, [] { tiforg(5, 6); }, {{"nx0tif", 0, 5}, {"ny0tif", 0, 6}}, nullptr, nullptr,
       [] { tiforg(5, -6); }},
      // Page, unit and screen settings.
      {"page", {0, 0}, [] { page(3000, 2000); }, {{"xcmres", 0, 2999}, {"ycmres", 0, 1999}, {"cpage", 0, 0, "PAGE"}},
       nullptr, nullptr, [] { page(0, 2000); }},
      {"units", {0, 0}, [] { units("INCH"); }, {{"xfcuni", 0, 2.54}}, nullptr, [] { units("FEET"); }},
      {"sclfac", {0, 0}, [] { sclfac(0.5f); }, {{"xsclfc", 0, 0.5}, {"isclmd", 0, 0}}, nullptr, nullptr,
       [] { sclfac(0); }, "", [](G_PLAKOR* g) { g->isclmd = 1; }},
      {"sclmod", {0, 0}, [] { sclmod("FULL"); }, {{"isclmd", 0, 1}}, nullptr, [] { sclmod("HALF"); }},
      {"pagmod", {0, 0}, [] { pagmod("PORTRAIT"); }, {{"ipgmod", 0, 1}}, nullptr, [] { pagmod("TALL"); }},
      {"scrmod", {0, 0}, [] { scrmod("REVERS"); }, {{"iscrmd", 0, 2}}, nullptr, [] { scrmod("INVERT"); }},
      {"pagorg", {1, 3}, [] { pagorg("BOTTOM"); }, {{"ipgorg", 0, 1}}, nullptr, [] { pagorg("LEFT"); }},
      // Pie, shading and colour-bar spacing.
      {"pierot", kAny, [] { pierot(45); }, {{"xpiero", 0, 45}}},
      {"pieval", kAny, [] { pieval(0.5f, "DISTANCE"); }, {{"xpief1", 0, 0.5}, {"xpief2", 0, 0.5}}, nullptr,
       [] { pieval(1, "SIZE"); }, [] { pieval(0, "DIST"); }},
      {"shdpat", kAny, [] { shdpat(5); }, {{"nshd", 0, 5}}, [] { return double(getpat()); }, nullptr,
       [] { shdpat(-1); }, "iangsh icrosh itypsh idensh ydifsh"},
      {"mypat", kAny, [] { mypat(45, 1, 5, 1); }, {{"nshd", 0, 45151}, {"iangsh", 0, 45}, {"itypsh", 0, 1},
       {"idensh", 0, 5}, {"icrosh", 0, 1}}, [] { return double(getpat()); }, nullptr, [] { mypat(180, 1, 5, 1); },
       "ydifsh"},
      {"patcyc", kAny, [] { patcyc(2, 7); }, {{"ncpat", 1, 7}}, nullptr, nullptr, [] { patcyc(31, 7); }},
      {"shdfac", kAny, [] { shdfac(2); }, {{"xshdfc", 0, 2}}, nullptr, nullptr, [] { shdfac(0); }},
      {"noarln", kAny, [] { noarln(); }, {{"ilinsh", 0, 0}}},
      {"frmbar", kAny, [] { frmbar(3); }, {{"nfrabr", 0, 3}}},
      // Bar graphs.
      {"barwth", kAny, [] { barwth(-40); }, {{"xbarfk", 0, -40}}},
      {"bargrp", kAny, [] { bargrp(3, 0.25f); }, {{"nclust", 0, 3}, {"xgapbr", 0, 0.25}}, nullptr, nullptr,
       [] { bargrp(0, 1); }},
      {"barpos", kAny, [] { barpos("BOTH"); }, {{"icenbr", 0, 1}, {"ibasbr", 0, 1}}, nullptr, [] { barpos("MIDDLE"); }},
      {"barbor", kAny, [] { barbor(4); }, {{"ibarc4", 0, 4}}, nullptr, nullptr, [] { barbor(-2); }},
      {"barclr", kAny, [] { barclr(1, 2, 3); }, {{"ibarc1", 0, 1}, {"ibarc2", 0, 2}, {"ibarc3", 0, 3}}, nullptr,
       nullptr, [] { barclr(1, -2, 3); }},
      {"barmod", kAny, [] { barmod("VARIABLE", "width"); }, {{"ibarmd", 0, 1}}, nullptr,
       [] { barmod("FIX", "WIDTH"); }, [] { barmod("VARI", "WID"); }},
      {"baropt", kAny, [] { baropt(50, 30); }, {{"xbarf3", 0, 50}, {"xbara3", 0, 30}}},
      {"bartyp", kAny, [] { bartyp("3DHO"); }, {{"ibartp", 0, 3}}, nullptr, [] { bartyp("DIAG"); }},
      {"chnbar", kAny, [] { chnbar("BOTH"); }, {{"icnbar", 0, 3}}, nullptr, [] { chnbar("ALL"); }},
      // Pie charts.
      {"pietyp", kAny, [] { pietyp("3D"); }, {{"ipietp", 0, 1}}, nullptr, [] { pietyp("4D"); }},
      {"pieexp", kAny, [] { pieexp(); }, {{"iexpie", 0, 1}}},
      {"chnpie", kAny, [] { chnpie("COLOR"); }, {{"icnpie", 0, 1}}, nullptr, [] { chnpie("SOME"); }},
      {"piebor", kAny, [] { piebor(3); }, {{"ipiec3", 0, 3}}, nullptr, nullptr, [] { piebor(-2); }},
      {"pielab", kAny, [] { pielab("Share", "RIGHT"); }, {{"crpie", 0, 0, "Share"}}, nullptr,
       [] { pielab("x", "TOP"); }},
      {"spcbar", kAny, [] { spcbar(50); }, {{"nzzb", 0, 50}}},
      // Contour labels, the colour bar and colour plots.
      {"conlab", kAny, [] { conlab("a label longer than twenty"); }, {{"conlb", 0, 0, "a label longer than "}}},
      {"conang", kAny, [] { conang(30); }, {{"xangcr", 0, 30}}, nullptr, nullptr, [] { conang(361); }},
      {"congap", kAny, [] { congap(0); }, {{"xcongp", 0, 0}}, nullptr, nullptr, [] { congap(-0.5f); }},
      {"conmod", kAny, [] { conmod(0, 2); }, {{"xconf1", 0, 0}, {"xconf2", 0, 2}}, nullptr, nullptr,
       [] { conmod(0.5f, 1); }},
      {"posbar", kAny, [] { posbar("BOTTOM"); }, {{"iposbr", 0, 3}}, nullptr, [] { posbar("MIDDLE"); }},
      {"jusbar", kAny, [] { jusbar("END"); }, {{"ijusbr", 0, 2}}, nullptr, [] { jusbar("LEFT"); }},
      {"expzlb", kAny, [] { expzlb("BOTH"); }, {{"iexplb", 0, 2}}, nullptr, [] { expzlb("ALL"); }},
      {"widbar", kAny, [] { widbar(120); }, {{"nzb", 0, 120}}, [] { return double(getwid()); }, nullptr,
       [] { widbar(10001); }},
      {"vkxbar", kAny, [] { vkxbar(-40); }, {{"nvfx", 0, -40}}},
      {"vkybar", kAny, [] { vkybar(25); }, {{"nvfy", 0, 25}}},
      {"nobar", kAny, [] { nobar(); }, {{"nbar", 0, 0}}},
      {"colran", kAny, [] { colran(20, 200); }, {{"nca", 0, 20}, {"nce", 0, 200}},
       [] { int a = 0, e = 0; getran(&a, &e); return double(a); }, nullptr, [] { colran(20, 256); }},
      {"nobgd", kAny, [] { nobgd(); }, {{"inobgd", 0, 1}}},
      // Messages, error output and clipping.
      {"errdev", {0, 0}, [] { errdev("FILE"); }, {{"ierrdv", 0, 1}}, nullptr, [] { errdev("PRINTER"); }},
      {"errfil", {0, 0}, [] { errfil("errors.txt"); }, {{"cerrfl", 0, 0, "errors.txt"}, {"ierrfl", 0, 1}}, nullptr,
       nullptr, [] { errfil(std::string(257, 'e').c_str()); }},
      {"nochek", kAny, [] { nochek(); }, {{"nchek", 0, 0}}},
      {"clpmod", kAny, [] { clpmod("CIRCLE"); }, {{"inomch", 0, 2}}, nullptr, [] { clpmod("OVAL"); }},
      // Colours.
      {"setclr", {1, 3}, [] { setclr(5); }, {{"ncolr", 0, 5}}, [] { return double(getclr()); }, nullptr,
       [] { setclr(-1); }, "nbuff"},
      {"clrcyc", kAny, [] { clrcyc(3, 7); }, {{"ncclr", 2, 7}}, nullptr, nullptr, [] { clrcyc(31, 7); }},
      {"clrmod", {0, 0}, [] { clrmod("FULL"); }, {{"iclrmd", 0, 1}}, nullptr, [] { clrmod("GREY"); }},
      // Windows.
      {"setxid", {0, 3}, [] { setxid(5, "WINDOW"); }, {{"ixidop", 0, 1}, {"ix11id", 0, 5}}, nullptr,
       [] { setxid(5, "SCREEN"); }},
      {"window", {0, 3}, [] { window(10, 20, 300, 200); },
       {{"iwind", 0, 1}, {"nxusrw", 0, 10}, {"nyusrw", 0, 20}, {"nwusrw", 0, 300}, {"nhusrw", 0, 200}}, nullptr,
       nullptr, [] { window(-1, 20, 300, 200); }},
      {"winsiz", {0, 3}, [] { winsiz(300, 200); }, {{"iwind", 0, 2}, {"nwusrw", 0, 300}, {"nhusrw", 0, 200}}, nullptr,
       nullptr, [] { winsiz(300, 0); }},
      {"winjus", {0, 3}, [] { winjus("CENTER"); }, {{"iwinjs", 0, 5}}, nullptr, [] { winjus("MIDDLE"); }},
      {"wintyp", {0, 0}, [] { wintyp("POPUP"); }, {{"iwintp", 0, 1}}, nullptr, [] { wintyp("DIALOG"); }},
      {"winmod", kAny, [] { winmod("NOHOLD"); }, {{"iwinmd", 0, 3}}, nullptr, [] { winmod("WAIT"); }},
      {"winkey", kAny, [] { winkey("RETURN"); }, {{"ikeyop", 0, 1}}, nullptr, [] { winkey("SPACE"); }},
      {"winopt", kAny, [] { winopt(5, "DELAY"); }, {{"iwinsc", 0, 5000}}, nullptr, [] { winopt(5, "WAIT"); },
       [] { winopt(-1, "DELA"); }},
      {"winapp", {0, 0}, [] { winapp("WINDOW"); }, {{"iwinap", 0, 1}}, nullptr, [] { winapp("FILE"); }},
      {"x11mod", {0, 0}, [] { x11mod("PIXMAP"); }, {{"ix11md", 0, 3}}, nullptr, [] { x11mod("BITMAP"); }},
      {"csruni", kAny, [] { csruni("PIXELS"); }, {{"icurun", 0, 1}}, nullptr, [] { csruni("INCH"); }},
      {"csrtyp", kAny, [] { csrtyp("ARROW"); }, {{"icurtp", 0, 2}}, nullptr, [] { csrtyp("HAND"); }},
      {"csrmod", kAny, [] { csrmod("READ", "POS"); }, {{"icurps", 0, 2}}, nullptr, [] { csrmod("WAIT", "POS"); },
       [] { csrmod("READ", "LINE"); }},
      // Legends.
      {"legsel", kAny, [] { const int lines[] = {2, 3}; legsel(lines, 2); },
       {{"nlgsel", 0, 2}, {"nrsel", 0, 2}, {"nrsel", 1, 3}}, nullptr, nullptr,
       [] { const int lines[] = {2, 0}; legsel(lines, 2); }},
      {"legpat", kAny, [] { legpat(-1, 3, 5, 7, 8, 4); },
       {{"nrtyp", 3, -1}, {"nrwid", 3, 3}, {"nrsym", 3, 5}, {"nrclr", 3, 7}, {"nrpat", 3, 8}, {"nrthk", 3, 1},
        {"ilgpat", 0, 1}, {"clgpat", 3, '1'}},
       nullptr, nullptr, [] { legpat(-1, 3, 5, 7, 8, 81); }, "nrcsym", [](G_PLAKOR* g) { g->ilgopt = 1; }},
      {"legtyp", kAny, [] { legtyp("HORIZONTAL"); }, {{"ilgtyp", 0, 1}}, nullptr, [] { legtyp("DIAGONAL"); }},
      {"legtbl", kAny, [] { legtbl(3, "HORI"); }, {{"ilgdir", 0, 1}, {"nlgtbl", 0, 3}}, nullptr,
       [] { legtbl(3, "ROWS"); }, [] { legtbl(0, "VERT"); }, "", [](G_PLAKOR* g) { g->ilgopt = 1; }},
      {"legpos", kAny, [] { legpos(100, 200); }, {{"nxlgpo", 0, 100}, {"nylgpo", 0, 200}}, nullptr, nullptr, nullptr,
       "", [](G_PLAKOR* g) { g->ilgopt = 1; }},
      {"legtit", kAny, [] { legtit("Curves"); }, {{"cleg", 0, 0, "Curves"}}, nullptr, nullptr, nullptr, "",
       [](G_PLAKOR* g) { g->ilgopt = 1; }},
      {"legopt", kAny, [] { legopt(0.5f, 2, 3); }, {{"flg1", 0, 0.5}, {"flg2", 0, 2}, {"flg3", 0, 3}}, nullptr,
       nullptr, [] { legopt(1, 0, 1); }, "", [](G_PLAKOR* g) { g->ilgopt = 1; }},
      {"legval", kAny, [] { legval(4, "DISTANCE"); }, {{"flg6", 0, 4}}, nullptr, [] { legval(4, "WIDTH"); }, nullptr,
       "", [](G_PLAKOR* g) { g->ilgopt = 1; }},
      {"legbgd", kAny, [] { legbgd(3); }, {{"ilgbgd", 0, 3}}},
      {"legclr", kAny, [] { legclr(); }, {{"ilgclr", 0, 1}}},
      {"mixleg", kAny, [] { mixleg(); }, {{"ilgmix", 0, 1}}},
      // Images and transparency.
      {"imgtpr", kAny, [] { imgtpr(5); }, {{"itprop", 0, 5}}},
      {"tprmod", kAny, [] { tprmod("AUTO", "FIGURE"); }, {{"itprmd", 0, 1}}, nullptr, [] { tprmod("AUTO", "LINE"); }},
      {"imgfmt", {0, 0}, [] { imgfmt("RGBA"); }, {{"imagfm", 0, 1}}, nullptr, [] { imgfmt("RG"); }},
      {"imgmod", kAny, [] { imgmod("BOTTOM"); }, {{"imagor", 0, 1}}, nullptr, [] { imgmod("LEFT"); }},
      {"imgbox", kAny, [] { imgbox(1, 2, 3, 4); },
       {{"ioimgb", 0, 1}, {"nximgb", 0, 1}, {"nyimgb", 0, 2}, {"nwimgb", 0, 3}, {"nhimgb", 0, 4}}, nullptr, nullptr,
       [] { imgbox(1, -2, 3, 4); }},
      {"imgsiz", kAny, [] { imgsiz(30, 40); }, {{"ioimgs", 0, 1}, {"nwimgs", 0, 30}, {"nhimgs", 0, 40}}, nullptr,
       nullptr, [] { imgsiz(0, 40); }},
      {"imgclp", kAny, [] { imgclp(10, 10, 50, 50); },
       {{"iimgc", 0, 1}, {"nximgc", 0, 10}, {"nyimgc", 0, 10}, {"nwimgc", 0, 50}, {"nhimgc", 0, 50}}, nullptr,
       nullptr, [] { imgclp(60, 10, 50, 50); }, "",
       [](G_PLAKOR* g) {
         // The clip rectangle is checked against the window size, so the row sets a window of 100
         // by 100 first. The valid call ends at 10 + 50 = 60 and fits; the bad one reaches 60 + 50
         // = 110 and is refused.
         g->nwwind = 100;
         g->nhwind = 100;
       }},
      // Surfaces and shading.
      {"shdmod", kAny, [] { shdmod("SMOOTH", "SURFACE"); }, {{"ishsur", 0, 1}}, nullptr,
       [] { shdmod("SMOOTH", "VOLUME"); }},
      {"survis", kAny, [] { survis("BOTH"); }, {{"isurvs", 0, 3}}, nullptr, [] { survis("FRONT"); }},
      {"surmsh", kAny, [] { surmsh("ONLY"); }, {{"ishmsh", 0, 2}}, nullptr, [] { surmsh("DOTS"); }},
      {"suropt", kAny, [] { suropt("XISO"); }, {{"isurop", 0, 1}}, nullptr, [] { suropt("ZISO"); }},
      {"setfce", kAny, [] { setfce("TOP"); }, {{"ishfce", 0, 0}}, nullptr, [] { setfce("FRONT"); }},
      {"mshclr", kAny, [] { mshclr(3); }, {{"icmesh", 0, 3}, {"ibfmsh", 0, 3}}, nullptr, nullptr, [] { mshclr(-2); }},
      {"surclr", kAny, [] { surclr(2, 3); }, {{"ictp", 0, 2}, {"icbt", 0, 3}, {"isfclr", 0, 1}}, nullptr, nullptr,
       [] { surclr(-2, 5); }},
      {"sursze", kAny, [] { sursze(0.5f, 1, 0.25f, 2); },
       {{"xasf", 0, 0.5}, {"xesf", 0, 1}, {"yasf", 0, 0.25}, {"yesf", 0, 2}, {"isfsiz", 0, 1}}, nullptr, nullptr,
       [] { sursze(0, 0, 0, 1); }},
      {"shlsur", kAny, [] { shlsur(); }, {{"iblsur", 0, 1}}},
      {"mshcrv", kAny, [] { mshcrv(5); }, {{"nmsh3d", 0, 5}}},
      {"mdfmat", kAny, [] { mdfmat(3, 1, 0.5f); }, {{"nxcell", 0, 3}, {"nycell", 0, 1}, {"xwcell", 0, 0.5}}, nullptr,
       nullptr, [] { mdfmat(3, 0, 1); }},
      // The three-dimensional axis system: view, box, projection, clipping, labels, symbols, buffers.
      {"view3d", kAny, [] { view3d(3, -4, 2.5f, "ANGLE"); },
       {{"xvuabs", 0, 3}, {"xvuabs", 1, -4}, {"xvuabs", 2, 2.5}, {"ivuabs", 0, 3}}, nullptr,
       [] { view3d(3, -4, 2.5f, "BOX"); }},
      {"vfoc3d", kAny, [] { vfoc3d(0.5f, 1, -0.5f, "USER"); },
       {{"xfoc3d", 0, 0.5}, {"xfoc3d", 1, 1}, {"xfoc3d", 2, -0.5}, {"ifoc3d", 0, 2}}, nullptr,
       [] { vfoc3d(0, 0, 0, "ANGL"); }},
      {"vup3d", kAny, [] { vup3d(90); }, {{"xvup3d", 0, 1.5707963}}},
      {"vang3d", kAny, [] { vang3d(60); }, {{"xang3d", 0, 0.5235988}}, nullptr, nullptr, [] { vang3d(180); }},
      {"vscl3d", {1, 3}, [] { vscl3d(2); }, {{"xscl3d", 0, 2}}, nullptr, nullptr, [] { vscl3d(0); }},
      {"axis3d", kAny, [] { axis3d(3, 2, 1); }, {{"x3axis", 0, 3}, {"x3axis", 1, 2}, {"x3axis", 2, 1}}, nullptr,
       nullptr, [] { axis3d(2, -1, 2); }},
      {"ax3len", {1, 1}, [] { ax3len(1500, 1000, 800); }, {{"nxl", 0, 1500}, {"nyl", 0, 1000}, {"nzl", 0, 800}},
       [] { return element(getlen, 0); }, nullptr, [] { ax3len(1500, 1000, 1); }},
      {"proj3d", {1, 1}, [] { proj3d("ORTHOGONAL"); }, {{"iprj3d", 0, 1}}, nullptr, [] { proj3d("PARA"); }},
      {"clip3d", kAny, [] { clip3d("EYE"); }, {{"iclp3d", 0, 1}}, nullptr, [] { clip3d("BOX"); }},
      {"labl3d", kAny, [] { labl3d("PARALLEL"); }, {{"ilab3d", 0, 2}}, nullptr, [] { labl3d("VERT"); }},
      {"flab3d", kAny, [] { flab3d(); }, {{"inoend", 0, 0}}},
      {"hsym3d", kAny, [] { hsym3d(0.2f); }, {{"xhsy3d", 0, 0.2}, {"iaut3d", 0, 0}}, nullptr, nullptr,
       [] { hsym3d(0); }, "", [](G_PLAKOR* g) { g->iaut3d = 2; }},
      {"autres3d", {1, 3}, [] { autres3d(11, 11, 2); },
       {{"iaut3d", 0, 2}, {"nxaut3", 0, 11}, {"nyaut3", 0, 11}, {"nzaut3", 0, 2}}, nullptr, nullptr,
       [] { autres3d(11, 1, 2); }},
      {"dbfmod", kAny, [] { dbfmod("OFF"); }, {{"idbfmd", 0, 0}}, nullptr, [] { dbfmod("AUTO"); }},
      {"plyini", kAny, [] { plyini("STANDARD"); }, {{"iplyop", 0, 1}}, nullptr, [] { plyini("BINARY"); }},
      {"litmod", kAny, [] { litmod(3, "ON"); }, {{"ilitmd", 2, 1}}, nullptr, [] { litmod(3, "HALF"); },
       [] { litmod(9, "ON"); }},
      {"litopt", {1, 3}, [] { litopt(2, 0.5, "SPEC"); }, {{"xlitsp", 3, 0.5}, {"xlitsp", 4, 0.5}, {"xlitsp", 5, 0.5}},
       nullptr, [] { litopt(2, 0.5, "SHIN"); }, [] { litopt(2, -0.5, "SPEC"); }},
      {"litop3", {1, 3}, [] { litop3(8, 0.1, 0.2, 0.3, "AMBI"); },
       {{"xlitam", 21, 0.1}, {"xlitam", 22, 0.2}, {"xlitam", 23, 0.3}}, nullptr, [] { litop3(8, 0.1, 0.2, 0.3, "QUAD"); },
       [] { litop3(8, 0.1, -0.2, 0.3, "AMBI"); }},
      {"matopt", {1, 3}, [] { matopt(0.25, "AMBI"); }, {{"xrflam", 0, 0.25}, {"xrflam", 1, 0.25}, {"xrflam", 2, 0.25}},
       nullptr, [] { matopt(0.25, "SHIN"); }, [] { matopt(-1, "AMBI"); }},
      {"matop3", {1, 3}, [] { matop3(0.1, 0.2, 0.3, "SPEC"); },
       {{"xrflsp", 0, 0.1}, {"xrflsp", 1, 0.2}, {"xrflsp", 2, 0.3}, {"xrflsp", 3, 0.1}, {"xrflsp", 4, 0.2}, {"xrflsp", 5, 0.3}},
       nullptr, [] { matop3(0.1, 0.2, 0.3, "EXPO"); }, [] { matop3(0.1, 0.2, -0.3, "SPEC"); }},
      {"zbfmod", kAny, [] { zbfmod("OFF"); }, {{"izbfmd", 0, 0}}, nullptr, [] { zbfmod("HALF"); }},
      {"zbfscl", kAny, [] { zbfscl(10); }, {{"xzbfsc", 0, 10}}, nullptr, nullptr, [] { zbfscl(10.5); }},
      {"zscale", kAny, [] { zscale(-2, 5); }, {{"zasf", 0, -2}, {"zesf", 0, 5}, {"isfzsc", 0, 1}}, nullptr, nullptr,
       [] { zscale(3, 3); }},
      // Map data.
      {"mapbas", kAny, [] { mapbas("GSHI"); }, {{"imapbs", 0, 2}}, nullptr, [] { mapbas("GSHX"); }},
      {"mapdir", kAny, [] { mapdir("/tmp/maps"); }, {{"cmapdr", 0, 0, "/tmp/maps"}, {"imapdr", 0, 1}}},
      {"mapfil", kAny, [] { mapfil("coast.txt", "MAPG"); }, {{"cmapfl", 0, 0, "coast.txt"}, {"imapfl", 0, 2}},
       nullptr, [] { mapfil("coast.txt", "SHAPE"); }, [] { mapfil(std::string(257, 'm').c_str(), "GSHH"); }},
      {"maplev", kAny, [] { maplev("RIVERS"); }, {{"imaplv", 0, 4}}, nullptr, [] { maplev("SEA"); }},
      // Arrows, vector fields, streamlines and the line-integral convolution.
      {"vecclr", kAny, [] { vecclr(-2); }, {{"ivcclr", 0, -2}}, nullptr, nullptr, [] { vecclr(-3); }},
      {"vecclr", kAny, [] { vecclr(300); }, {{"ivcclr", 0, 300}}},
      {"vecopt", kAny, [] { vecopt(44.6f, "ANGLE"); }, {{"ivcang", 0, 45}}, nullptr, [] { vecopt(1, "WIDTH"); },
       [] { vecopt(90.5f, "ANGL"); }},
      {"vecopt", kAny, [] { vecopt(1.5f, "SCALE"); }, {{"xvcscl", 0, 1.5}}, nullptr, nullptr, [] { vecopt(-1, "SCAL"); }},
      {"vecopt", kAny, [] { vecopt(1, "LENGTH"); }, {{"xvclen", 0, 1}}, nullptr, nullptr, [] { vecopt(1.5f, "LENG"); }},
      {"vecopt", kAny, [] { vecopt(2.5f, "SIZE"); }, {{"xvcsiz", 0, 2.5}}, nullptr, nullptr, [] { vecopt(0, "SIZE"); }},
      {"stmmod", kAny, [] { stmmod("RK4", "INTEGRATION"); }, {{"istmtp", 0, 2}}, nullptr,
       [] { stmmod("RK4", "STEP"); }, [] { stmmod("RK3", "INTE"); }},
      {"stmmod", kAny, [] { stmmod("EULER", "INTE"); }, {{"istmtp", 0, 0}}},
      {"stmmod", kAny, [] { stmmod("ON", "CLOSE"); }, {{"istmcl", 0, 1}}, nullptr, nullptr, [] { stmmod("YES", "CLOS"); }},
      {"stmmod", kAny, [] { stmmod("ON", "ARROWS"); }, {{"istmar", 0, 1}}},
      {"stmopt", kAny, [] { stmopt(2, "POINTS"); }, {{"nstmcn", 0, 2}}, nullptr, [] { stmopt(5, "LINE"); },
       [] { stmopt(1, "POIN"); }},
      {"stmopt", kAny, [] { stmopt(20, "CLOSE"); }, {{"nstmcl", 0, 20}}, nullptr, nullptr, [] { stmopt(1, "CLOS"); }},
      {"stmopt", kAny, [] { stmopt(-2, "ARROWS"); }, {{"nstmar", 0, -2}}, nullptr, nullptr, [] { stmopt(10000, "ARRO"); }},
      {"stmopt", kAny, [] { stmopt(6, "STREAM"); }, {{"nstmst", 0, 6}}, nullptr, nullptr, [] { stmopt(3, "STRE"); }},
      {"stmopt", kAny, [] { stmopt(3, "HITS"); }, {{"nlicmh", 0, 3}}, nullptr, nullptr, [] { stmopt(0, "HITS"); }},
      {"stmopt", kAny, [] { stmopt(7, "LICM"); }, {{"nliclm", 0, 7}}, nullptr, nullptr, [] { stmopt(0, "LICM"); }},
      {"stmopt", kAny, [] { stmopt(1, "LICL"); }, {{"nlicil", 0, 1}}, nullptr, nullptr, [] { stmopt(-1, "LICL"); }},
      {"stmval", kAny, [] { stmval(0.5f, "STEP"); }, {{"xstmis", 0, 0.5}}, nullptr, [] { stmval(1, "SIZE"); },
       [] { stmval(0, "STEP"); }},
      {"stmval", kAny, [] { stmval(0.25f, "DISTANCE"); }, {{"xstmds", 0, 0.25}}, nullptr, nullptr, [] { stmval(-1, "DIST"); }},
      {"stmval", kAny, [] { stmval(1, "TEST"); }, {{"xstmdt", 0, 1}}, nullptr, nullptr, [] { stmval(1.25f, "TEST"); }},
      {"stmval", kAny, [] { stmval(0, "CLOSE"); }, {{"xstmcl", 0, 0}}, nullptr, nullptr, [] { stmval(-0.5f, "CLOS"); }},
      {"stmval", kAny, [] { stmval(0.5f, "ARROWS"); }, {{"xstmar", 0, 0.5}}, nullptr, nullptr, [] { stmval(0, "ARRO"); }},
      {"stmval", kAny, [] { stmval(2, "LICS"); }, {{"xlicis", 0, 2}}, nullptr, nullptr, [] { stmval(0, "LICS"); }},
      {"licmod", kAny, [] { licmod("OFF", "FAST"); }, {{"ilicfa", 0, 0}}, nullptr, [] { licmod("ON", "SLOW"); },
       [] { licmod("HALF", "FAST"); }},
      {"licmod", kAny, [] { licmod("ON", "SCALE"); }, {{"ilicsc", 0, 1}}},
  };
  // Several rows show how a number in the call selects an element. Lights count from 1 and have
  // three colour parts each, so litopt(2, ...) fills elements 3 to 5 and litop3(8, ...) fills 21
  // to 23, starting at 3 * (8 - 1). litmod(3, ...) sets element 2. Cut or rounded arguments are
  // covered too: conlab keeps the first 20 characters of its text, and vecopt rounds an angle of
  // 44.6 to 45.
  return kCases;
}

// Setters of the table that have tests of their own: what they do is more than a stored value.
const std::set<std::string> kOwnTests = {
    "gaxpar", "setscl",  // automatic scaling
    "hwfont",            // a font by device
    "symfil",            // a driver program
    "pagfll", "revscr",  // output on the page
    "tprini", "tprfin", "tprval",  // raster devices only
    "filtyp", "filsiz", "gmxalf",  // probes that return values
    // Written by hand, with their own tests: they send the setting to the device, take a stream,
    // a text of any length, a list or two gates, or change the clip window.
    "psmode", "psmeta", "plkenv", "setpag", "linclr", "mysymb", "linwid", "penwid", "lncap", "lnjoin", "lnmlt",
    "hwmode", "errmod", "unit", "clpwin", "clpbor", "noclip",
    // The level colours of shaded contours and the cell size of colour plots (tested with them).
    "conclr", "setres", "autres",
    // The pie settings with steps of their own (tests/graphs/graph_settings_test.cpp).
    "pieopt", "pieclr", "pievec",
    // The 3-D clipping distances, cube edges and buffer switches (tests/axes3d/view_test.cpp).
    "vclp3d", "setres3d", "dbfini", "dbffin", "getlit",
    // The z-buffer bracket and its drawing routines (tests/render3d/z_buffer_routines_test.cpp).
    "zbfini", "zbffin", "zbfres", "zbfers", "zbflin", "zbftri",
    // The lighting switch (passed to the window layer) and the light positions by level
    // (tests/render3d/lighting_test.cpp).
    "light", "litpos",
};

// One test runs the whole table. A failed expectation does not end it, so the remaining rows are
// still checked, and the routine name in the messages tells which row is meant.
TEST_F(SetterTable, EverySetterStoresWarnsAndKeepsItsGate) {
  for (const SetterCase& c : cases()) run(c);
}

// The routines of the settings table, by name.
constexpr const char* kTableRoutines[] = {
#define PLK_SETTING(name, generated) #name,
#include "generated/settings_index.inc"
#undef PLK_SETTING
};

// Guards the table against gaps. The index file is expanded with a macro that turns each entry
// into its name as a string and drops the second argument, so a routine added to the index without
// a row or an entry in kOwnTests fails here. The reverse is not tested: a row whose name is not in
// the index passes unnoticed.
TEST_F(SetterTable, EverySetterOfTheTableHasACase) {
  // A set, because some routines have several rows and one is enough to count as covered.
  std::set<std::string> have;
  for (const SetterCase& c : cases()) have.insert(c.name);
  std::string missing;
  for (const std::string name : kTableRoutines) {
    // rfind with position 0 can match only at the very start, so this skips names that begin with
    // "get", which are queries and not setters. Every other name needs a row or an entry in
    // kOwnTests.
    if (name.rfind("get", 0) != 0 && !have.count(name) && !kOwnTests.count(name)) missing += " " + name;
  }
  // The names are gathered first and compared once, so a single failure lists all uncovered
  // routines instead of stopping at the first.
  EXPECT_EQ(missing, "") << "setters without a case";
}

}  // namespace
