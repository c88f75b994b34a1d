// The plot-file, data-folder and message settings: what each call stores, and that a wrong call
// warns and changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "settings/settings_support.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

namespace {

// Checks the settings by running tables of calls, each wrapped in a lambda, against the record
// that plk::qqgglb and plk::jqqlev return. In the first three tests every row gets its own
// FreshProcessRecord, a snapshot is taken just before the call, and the effect is read as the list
// of fields that differ from that snapshot, together with the captured text. Where a test needs a
// level it writes nlev directly, with no plot opened, and puts it back to 0 before the fresh
// record is destroyed. The last test leaves the record alone and checks two string helpers.
struct StoreCase {
  const char* what;
  std::function<void()> call;
  std::function<bool(const G_PLAKOR*)> stored;
  const char* fields;  // every field the call changes
};

TEST(Settings, WhatEachCallStores) {
  // The last column lists only fields that differ at the end, so setting a field to the value it
  // already has leaves no trace. ALL OFF names only ierrmd because iproto and nchek start at 0,
  // and ALL ON names only those two because ierrmd starts at 1. The COUN row first moves iflmod to
  // 1, so that finding 0 afterwards is the work of the second call.
  const StoreCase cases[] = {
      {"setfil", [] { setfil("out.ps"); }, [](auto g) { return std::string(g->cfil) == "out.ps" && g->nfil == 1; },
       "nfil cfil"},
      {"filmod COUN", [] { filmod("DELE"), filmod("COUN"); }, [](auto g) { return g->iflmod == 0; }, ""},
      {"filmod DELE", [] { filmod("DELETE"); }, [](auto g) { return g->iflmod == 1; }, "iflmod"},
      {"filmod BREA", [] { filmod("break"); }, [](auto g) { return g->iflmod == 2; }, "iflmod"},
      {"filmod VERS", [] { filmod("VERSION"); }, [](auto g) { return g->iflmod == 3; }, "iflmod"},
      {"filopt HYPH", [] { filopt("HYPH", "SEPA"); }, [](auto g) { return g->iflsep == 1; }, "iflsep"},
      {"filopt NONE", [] { filopt("none", "separator"); }, [](auto g) { return g->iflsep == 2; }, "iflsep"},
      {"filopt LONG", [] { filopt("LONG", "NUMB"); }, [](auto g) { return g->iflnum == 1; }, "iflnum"},
      {"filopt DIGI 2", [] { filopt("2", "DIGI"); }, [](auto g) { return g->ifldig == 2; }, "ifldig"},
      {"filopt DIGI 6", [] { filopt("6", "DIGITS"); }, [](auto g) { return g->ifldig == 6; }, "ifldig"},
      {"filopt SCAL PAGE", [] { filopt("PAGE", "SCAL"); }, [](auto g) { return g->iflscl == 1; }, "iflscl"},
      {"filopt SCAL VIEW", [] { filopt("VIEW", "SCAL"); }, [](auto g) { return g->iflscl == 2; }, "iflscl"},
      {"filopt SCAL ON is PAGE", [] { filopt("ON", "SCAL"); }, [](auto g) { return g->iflscl == 1; }, "iflscl"},
      {"plkenv", [] { plkenv("/opt/pk"); },
       [](auto g) { return g->idsenv == 1 && std::string(g->cdsenv) == "/opt/pk"; }, "idsenv cdsenv"},
      {"plkenv NONE", [] { plkenv("/opt/pk"), plkenv("None at all"); },
       [](auto g) { return g->idsenv == 0 && std::string(g->cdsenv) == "/opt/pk"; }, "cdsenv"},
      {"errdev FILE", [] { errdev("FILE"); }, [](auto g) { return g->ierrdv == 1; }, "ierrdv"},
      {"errdev APPE", [] { errdev("append"); }, [](auto g) { return g->ierrdv == 2; }, "ierrdv"},
      {"errfil", [] { errfil("run.err"); },
       [](auto g) { return std::string(g->cerrfl) == "run.err" && g->ierrfl == 1; }, "ierrfl cerrfl"},
      {"errmod ALL OFF", [] { errmod("ALL", "OFF"); },
       [](auto g) { return g->ierrmd == 0 && g->nchek == 0 && g->iproto == 0; }, "ierrmd"},
      {"errmod ALL ON", [] { errmod("ALL", "ON"); },
       [](auto g) { return g->ierrmd == 1 && g->nchek == 1 && g->iproto == 1; }, "iproto nchek"},
      {"errmod PROT FILE", [] { errmod("PROT", "FILE"); }, [](auto g) { return g->iproto == 2; }, "iproto"},
      {"errmod CHEC ON", [] { errmod("CHECK", "ON"); }, [](auto g) { return g->nchek == 1; }, "nchek"},
      {"errmod WARN OFF", [] { errmod("warn", "off"); }, [](auto g) { return g->ierrmd == 0; }, "ierrmd"},
      {"unit off", [] { unit(nullptr); }, [](auto g) { return g->nunit == 0; }, "nunit"},
      {"unit 6 keeps the stream", [] { unit(reinterpret_cast<FILE*>(6)); },
       [](auto g) { return g->nunit == 1 && g->punit == nullptr; }, "nunit"},
  };
  for (const StoreCase& c : cases) {
    plk::test::FreshProcessRecord fresh;
    // Comes before the snapshot, so that nothing it does to the record is counted as a change made
    // by the setting.
    plk::jqqlev(0, 0, "x");
    auto before = plk::test::snapshot();
    plk::test::CaptureStdout quiet;  // the routines of any level warn at level 0
    c.call();
    // The text is read and dropped: errmod and unit print warning 3 at level 0, which
    // EachRunsAtTheLevelsStatedForIt checks.
    quiet.text();
    const G_PLAKOR* g = plk::qqgglb();
    EXPECT_TRUE(c.stored(g)) << c.what;
    // Compared as one string, so a row must name its fields in the order changed_fields gives
    // them. This catches a side effect on a field that the row's predicate does not look at.
    EXPECT_EQ(plk::test::changed_fields(*before, *g), c.fields) << c.what;
  }
}

struct WrongCase {
  const char* what;
  // The errmod rows use level 1, because at level 0 the call would print warning 3 as well and the
  // exact text would not match.
  int level;
  std::function<void()> call;
  std::string output;
};

TEST(Settings, WrongCallsWarnAndChangeNothing) {
  // The lambdas below capture this string by reference, so it must outlive the table. The expected
  // message is cut at 132 characters: the part up to the opening bracket takes 51, which leaves 81
  // of the 257 letters and neither a closing bracket nor a line end.
  const std::string long_name(257, 'n');
  const WrongCase cases[] = {
      {"filmod key", 0, [] { filmod("KEEP"); }, " <<<< Warning 2: Incorrect parameter in filmod!   (KEEP)\n"},
      {"filopt wrong key", 0, [] { filopt("HYPH", "XXXX"); },
       " <<<< Warning 2: Incorrect parameter in filopt!   (XXXX)\n"},
      {"filopt wrong value", 0, [] { filopt("DASH", "SEPA"); },
       " <<<< Warning 2: Incorrect parameter in filopt!   (DASH)\n"},
      {"filopt seven digits", 0, [] { filopt("7", "DIGI"); },
       " <<<< Warning 2: Incorrect parameter in filopt!   (7)\n"},
      {"setfil name beyond its field", 0, [&] { setfil(long_name.c_str()); },
       (" <<<< Warning 37: Incorrect filename in setfil!   (" + long_name).substr(0, 132)},
      {"errfil name beyond its field", 0, [&] { errfil(long_name.c_str()); },
       (" <<<< Warning 37: Incorrect filename in errfil!   (" + long_name).substr(0, 132)},
      {"plkenv folder beyond its field", 0, [&] { plkenv(long_name.c_str()); },
       (" <<<< Warning 37: Incorrect filename in plkenv!   (" + long_name).substr(0, 132)},
      {"errdev key", 0, [] { errdev("PRINTER"); }, " <<<< Warning 2: Incorrect parameter in errdev!   (PRINTER)\n"},
      {"errmod WARN FILE", 1, [] { errmod("WARN", "FILE"); },
       " <<<< Warning 2: Incorrect parameter in errmod!   (FILE)\n"},
      {"errmod both wrong: two warnings", 1, [] { errmod("XXX", "YYY"); },
       " <<<< Warning 2: Incorrect parameter in errmod!   (XXX)\n"
       " <<<< Warning 2: Incorrect parameter in errmod!   (YYY)\n"},
      {"errmod wrong item", 1, [] { errmod("LOUD", "OFF"); },
       " <<<< Warning 2: Incorrect parameter in errmod!   (LOUD)\n"},
  };
  for (const WrongCase& c : cases) {
    plk::test::FreshProcessRecord fresh;
    G_PLAKOR* g = plk::jqqlev(0, 0, "x");
    g->nlev = c.level;
    // Taken after nlev is set, so that the level itself does not show up as a changed field.
    auto before = plk::test::snapshot();
    plk::test::CaptureStdout out;
    c.call();
    EXPECT_EQ(out.text(), c.output) << c.what;
    EXPECT_EQ(plk::test::changed_fields(*before, *g), "") << c.what;
    // The count of warnings must grow while the list of changed fields stays empty, so both checks
    // can hold only if changed_fields leaves nplerr out.
    EXPECT_GT(g->nplerr, before->nplerr) << c.what;
    g->nlev = 0;
  }
}

// The levels at which the settings of plot files, the data folder and messages run, as stated for
// them: level 0 only (the name and the error output are fixed before a plot starts), levels 0-3,
// or any level (warning 3 outside 1-3, and the setting is still made). Outside its levels a
// call prints warning 3 and changes nothing.
struct LevelCase {
  // Also goes into the expected warning text, so it must be the exact name of the routine called.
  const char* name;
  // With lo at -1 the value of hi is not used.
  int lo, hi;  // lo -1: any level
  std::function<void()> call;
};

// Every row runs at all four levels with a record of its own, so a setting made at one level
// cannot hide a missing change at the next. Each call must pick a value other than the starting
// one, or the checks for a non-empty list of changes would fail.
TEST(Settings, EachRunsAtTheLevelsStatedForIt) {
  const LevelCase cases[] = {
      {"setfil", 0, 0, [] { setfil("out.ps"); }},       {"errfil", 0, 0, [] { errfil("x.err"); }},
      {"errdev", 0, 0, [] { errdev("FILE"); }},          {"filmod", 0, 3, [] { filmod("BREAK"); }},
      {"filopt", 0, 3, [] { filopt("HYPH", "SEPA"); }},  {"plkenv", 0, 3, [] { plkenv("/opt/pk"); }},
      {"errmod", -1, 3, [] { errmod("WARN", "OFF"); }},  {"unit", -1, 3, [] { unit(nullptr); }},
  };
  for (const LevelCase& c : cases) {
    for (int level = 0; level <= 3; ++level) {
      SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(level));
      plk::test::FreshProcessRecord fresh;
      G_PLAKOR* g = plk::jqqlev(0, 0, "x");
      g->nlev = level;
      auto before = plk::test::snapshot();
      plk::test::CaptureStdout out;
      c.call();
      const std::string text = out.text();
      const std::string warning = std::string(" <<<< Warning 3: Incorrect level in ") + c.name + "!   ( " +
                                  std::to_string(level) + ")\n";
      // For example, setfil (0 to 0) at level 2 is outside and must change nothing, while errmod
      // (lo -1) at level 0 is outside too but goes to the middle branch, where the warning and the
      // change are both expected.
      const bool inside = c.lo < 0 ? level >= 1 : level >= c.lo && level <= c.hi;
      if (inside) {
        EXPECT_EQ(text, "");
        EXPECT_NE(plk::test::changed_fields(*before, *g), "");
      } else if (c.lo < 0) {
        // Holds for errmod("WARN", "OFF") too: its own level warning is still printed although the
        // call switches ierrmd off.
        EXPECT_EQ(text, warning);
        EXPECT_NE(plk::test::changed_fields(*before, *g), "");  // warned, and made all the same
      } else {
        EXPECT_EQ(text, warning);
        EXPECT_EQ(plk::test::changed_fields(*before, *g), "");
      }
      g->nlev = 0;
    }
  }
}

TEST(Settings, UnitTakesTheCallersStream) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 0, "x");
  // Level 1, because unit prints warning 3 at level 0.
  g->nlev = 1;
  std::FILE* f = std::tmpfile();
  unit(f);
  EXPECT_EQ(g->nunit, 1);
  EXPECT_EQ(g->punit, f);
  unit(nullptr);
  EXPECT_EQ(g->nunit, 0);
  EXPECT_EQ(g->punit, f);  // off, the stream is kept
  // The pointer value 6 switches the output on again without being stored as a stream: punit still
  // holds the temporary file. It is only a number cast to a pointer and must not be dereferenced.
  unit(reinterpret_cast<FILE*>(6));
  EXPECT_EQ(g->nunit, 1);
  EXPECT_EQ(g->punit, f);
  // Cleared before the fclose below, so that the record does not go on holding a closed stream.
  g->punit = nullptr;
  g->nlev = 0;
  std::fclose(f);
}

struct TextCase {
  std::string in, upper;
  // Length up to the last character that is not a blank; leading blanks count, so " lead" gives 5
  // and a text of blanks gives 0.
  int trimmed;
};

TEST(StringHelpers, UpstrAndTrmlen) {
  const TextCase cases[] = {
      {"AB  ", "AB  ", 2},
      {"", "", 0},
      {"    ", "    ", 0},
      {"post", "POST", 4},
      {"a-z{`}", "A-Z{`}", 6},            // only a-z change
      {"\xe9t\xe9 ", "\xe9T\xe9 ", 3},    // bytes above 127 stay
      {"x\t", "X\t", 2},                  // only the blank counts as trailing
      {" lead", " LEAD", 5},
  };
  for (const TextCase& c : cases) {
    std::string s = c.in;
    // Works in place, hence the copy of the constant row. For the empty row data() still points at
    // a terminating zero, so the helper gets a valid empty string.
    upstr(s.data());
    EXPECT_EQ(s, c.upper) << c.in;
    EXPECT_EQ(trmlen(c.in.c_str()), c.trimmed) << c.in;
  }
}

}  // namespace
