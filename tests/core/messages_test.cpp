// Warning lines, counting, message output, the argument checks and the error file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "core/messages.hpp"
#include "devices/private_folder.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

namespace {

using plk::test::CaptureStdout;

// Checks the text, count and destination of warning lines, and the argument checks that issue
// them. record_named passes the level gate with a chosen routine name, and the record keeps that
// name for the warnings that follow. Most tests start from a fresh process record, make a few
// calls, then compare captured standard output with the exact expected lines. The error file tests
// work in a private folder instead and read the written file back after closing it.
G_PLAKOR* record_named(const char* name) { return plk::jqqlev(0, 3, name); }

// One call and the exact output expected of it, line end included unless the line is cut.
struct LineCase {
  const char* what;
  std::function<void()> call;
  std::string line;
};

TEST(WarningLine, ExactTexts) {
  const std::string long_key(200, 'x');
  // The text before the key takes 51 characters, so 81 of the 200 x's fit into 132. The closing
  // bracket and the line end are lost as well.
  const std::string cut =
      (" <<<< Warning 2: Incorrect parameter in setclr!   (" + long_key).substr(0, 132);
  const LineCase cases[] = {
      {"integer argument with its leading blank",
       [] { plk::jqqval(record_named("setclr"), -5, 0, -1); },
       " <<<< Warning 2: Incorrect parameter in setclr!   ( -5)\n"},
      {"integer-checked public routine", [] { openfl("x.bin", -5, 0); },
       " <<<< Warning 2: Incorrect parameter in OPENFL!   ( -5)\n"},
      {"keyword as given, no blank", [] { errdev("xyz"); },
       " <<<< Warning 2: Incorrect parameter in errdev!   (xyz)\n"},
      {"keyword longer than four characters in full", [] { filmod("coupled"); },
       " <<<< Warning 2: Incorrect parameter in filmod!   (coupled)\n"},
      {"number 59 has no text", [] { plk::warni1(record_named("setclr"), 59, 7); },
       " <<<< Warning 59:   in setclr!   ( 7)\n"},
      {"number 100 has no text", [] { plk::warnc1(record_named("setclr"), 100, "k"); },
       " <<<< Warning 100:   in setclr!   (k)\n"},
      {"number 0", [] { plk::warnc1(record_named("setclr"), 0, "k"); },
       " <<<< Warning 0:   in setclr!   (k)\n"},
      {"negative number", [] { plk::warni1(record_named("setclr"), -4, -7); },
       " <<<< Warning -4:   in setclr!   ( -7)\n"},
      {"last table entry", [] { plk::warnin(record_named("setclr"), 58); },
       " <<<< Warning 58: Array is out of screen in setclr!\n"},
      {"above 100: the stored text",
       [] {
         // The text is stored in the record, so qqserr and warnin must get the same one.
         G_PLAKOR* g = record_named("plkini");
         plk::qqserr(g, "Plotfile does exist");
         plk::warnin(g, 169);
       },
       " <<<< Warning 169: Plotfile does exist in plkini!\n"},
      {"own text", [] { plk::qqerror(record_named("sopnfl"), 176, "Internal overflow in qqsbuf"); },
       " <<<< Warning 176: Internal overflow in qqsbuf in sopnfl!\n"},
      {"unnumbered notice", [] { plk::qqerror(record_named("metafl"), -1, "OPENGL is not supported"); },
       " <<<< OPENGL is not supported in metafl!\n"},
      {"cut at 132 characters", [&] { plk::warnc1(record_named("setclr"), 2, long_key.c_str()); }, cut},
  };
  for (const LineCase& c : cases) {
    // A new record per case keeps the routine name and stored text of one case out of the next.
    plk::test::FreshProcessRecord fresh;
    CaptureStdout out;
    c.call();
    EXPECT_EQ(out.text(), c.line) << c.what;
  }
  // Guards the expected string itself: substr would quietly return less if the full line were
  // shorter than the limit.
  EXPECT_EQ(cut.size(), 132u);
}

TEST(WarningLine, StoredTextIsCutToEightyCharacters) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = record_named("x");
  plk::qqserr(g, std::string(100, 'e').c_str());
  // Number 101 here and 169 above both reach the one stored text, while 36 comes from the fixed
  // table and 59 gives a blank.
  EXPECT_EQ(std::string(plk::errmes(g, 101)), std::string(80, 'e'));
  EXPECT_STREQ(plk::errmes(g, 36), "File error");
  EXPECT_STREQ(plk::errmes(g, 59), " ");
}

TEST(MessageOutput, UnitZeroSilencesEverythingButCounts) {
  plk::test::FreshProcessRecord fresh;
  CaptureStdout out;
  unit(nullptr);  // warns at level 0 while messages are still on
  G_PLAKOR* g = plk::qqgglb();
  ASSERT_NE(g, nullptr);
  // Read after unit's own level warning, so that one is not part of the difference checked below.
  const int before = g->nplerr;
  errdev("xyz");
  plk::warni1(g, 2, 1);
  plk::qqerror(g, 181, "counted");
  plk::qqerror(g, -1, "not counted");
  EXPECT_EQ(out.text(), " <<<< Warning 3: Incorrect level in unit!   ( 0)\n");
  // The three are errdev's refused keyword, warni1 and number 181. The notice with number -1 adds
  // nothing to the count.
  EXPECT_EQ(g->nplerr, before + 3);
  EXPECT_EQ(g->nunit, 0);
}

// Switching warnings off suppresses the numbered lines but still counts them. A negative number
// marks a notice, which is printed regardless and not counted.
TEST(MessageOutput, WarningsOffKeepsNegativeNotices) {
  plk::test::FreshProcessRecord fresh;
  CaptureStdout out;
  errmod("WARN", "OFF");
  G_PLAKOR* g = plk::qqgglb();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->ierrmd, 0);
  const int before = g->nplerr;
  plk::warnc1(g, 2, "x");
  plk::warnin(g, 36);
  plk::qqerror(g, 5, "numbered");
  plk::qqerror(g, -1, "Still shown");
  EXPECT_EQ(out.text(), " <<<< Warning 3: Incorrect level in errmod!   ( 0)\n"
                        " <<<< Still shown in errmod!\n");
  EXPECT_EQ(g->nplerr, before + 3);
}

TEST(MessageOutput, UserStreamReceivesTheLines) {
  plk::test::FreshProcessRecord fresh;
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  CaptureStdout out;
  unit(f);  // warns at level 0 (still on standard output), then switches
  EXPECT_EQ(out.text(), " <<<< Warning 3: Incorrect level in unit!   ( 0)\n");
  G_PLAKOR* g = plk::qqgglb();
  EXPECT_EQ(g->nunit, 1);
  EXPECT_EQ(g->punit, f);
  plk::warnin(g, 36);
  // The pointer is only a carrier for the value 6 and is no real stream. It must not replace the
  // stream set before.
  unit(reinterpret_cast<FILE*>(6));  // 6: messages on, the stream stays
  EXPECT_EQ(g->punit, f);
  // A stream open for update needs a repositioning between writing and reading. This also moves
  // back to the first line.
  std::rewind(f);
  char buf[256] = {};
  std::fread(buf, 1, sizeof buf - 1, f);
  std::string text = buf;
  EXPECT_NE(text.find(" <<<< Warning 36: File error in unit!\n"), std::string::npos) << text;
  // The record outlives this close, since fresh is destroyed at the end of the test. Clearing the
  // pointer leaves it no closed stream.
  g->punit = nullptr;
  std::fclose(f);
}

// The result is 0 for a value in range and 1 for a refused one.
struct ValCase {
  int v, lo, hi, result;
};

TEST(Checks, RangeCheck) {
  // With the limits 0 and -1 only the minimum counts: 2147483647 passes but -5 is refused. The
  // smallest int is written as a difference because 2147483648 does not fit an int literal.
  const ValCase cases[] = {
      {5, 1, 0, 0},    // a maximum below the minimum: no upper limit
      {0, 1, 0, 1},    {1, 1, 1, 0}, {2, 1, 1, 1}, {-5, 0, -1, 1},
      {99, 0, 99, 0},  {100, 0, 99, 1}, {-2147483647 - 1, 0, 99, 1}, {2147483647, 0, -1, 0},
  };
  for (const ValCase& c : cases) {
    plk::test::FreshProcessRecord fresh;
    G_PLAKOR* g = record_named("jqqval");
    CaptureStdout out;
    EXPECT_EQ(plk::jqqval(g, c.v, c.lo, c.hi), c.result) << c.v << " in " << c.lo << ".." << c.hi;
    const std::string text = out.text();
    EXPECT_EQ(text.empty(), c.result == 0) << text;
    if (c.result) {
      EXPECT_EQ(text, " <<<< Warning 2: Incorrect parameter in jqqval!   ( " + std::to_string(c.v) + ")\n");
    }
  }
}

// The list holds entries of four characters joined by plus signs. The result is the position of
// the match counted from 1, or 0 for none.
struct IndCase {
  const char* list;
  int n;
  const char* key;
  int result;
};

TEST(Checks, KeywordCheck) {
  // Key and entry are compared as four upper-case characters, the key cut or padded with blanks.
  // So LO becomes "LO  " and misses "LOG ", while 3 becomes "3   " and finds the second entry.
  const IndCase cases[] = {
      {"OFF +ON  ", 2, "on", 2},          // lower case key
      {"OFF +ON  ", 2, "ON", 2},
      {"OFF +ON  ", 2, "off", 1},
      {"OFF +ON  ", 2, "onward", 0},      // ONWA is not "ON  "
      {"LINE+LOG ", 2, "LINEAR", 1},      // longer keys match on four characters
      {"LINE+LOG ", 2, "LOGARITHMIC", 0}, // LOGA is not "LOG "
      {"LINE+LOG ", 2, "log", 2},
      {"LINE+LOG ", 2, "LO", 0},
      {"OFF +ON  ", 2, "", 0},            // empty key: four blanks
      {"    +ON  ", 2, "", 1},            // ... that a blank entry matches
      {"2   +3   +4   ", 3, "3", 2},      // padded entries
      {"OFF +ON", 2, "ON", 0},            // a last entry shorter than four never matches
      {"off +on  ", 2, "ON", 2},          // entries are upper-cased too
      {"POST+PSCL", 2, "POSTSCRIPT", 1},
      {"OFF +ON  ", 1, "ON", 0},          // only n entries are searched
      {"\xc9T\xc9 +ON  ", 2, "\xe9t\xe9", 0},  // bytes above 127 never change case
  };
  for (const IndCase& c : cases) {
    plk::test::FreshProcessRecord fresh;
    G_PLAKOR* g = record_named("jqqind");
    CaptureStdout out;
    EXPECT_EQ(plk::jqqind(g, c.list, c.n, c.key), c.result) << c.list << " / " << c.key;
    const std::string text = out.text();
    // The warning shows the key as the caller passed it, not the upper-case form of four
    // characters used for the comparison.
    if (c.result == 0)
      EXPECT_EQ(text, std::string(" <<<< Warning 2: Incorrect parameter in jqqind!   (") + c.key + ")\n");
    else
      EXPECT_EQ(text, "");
  }
}

// ---- the error file ------------------------------------------------------------------------

class ErrorFile : public plk::test::PrivateFolder {
 protected:
  // A record at level 0 with messages on the console, then the given settings and one warning.
  G_PLAKOR* warn_once(const std::function<void()>& settings) {
    // The settings come first because both warnings carry the name of the last routine called in
    // them, such as errdev or filmod.
    settings();
    G_PLAKOR* g = plk::qqgglb();
    plk::warnc1(g, 2, "first");
    plk::warnin(g, 36);
    return g;
  }
};

TEST_F(ErrorFile, FileModeWritesTheDefaultName) {
  CaptureStdout out;
  G_PLAKOR* g = warn_once([] { errdev("FILE"); });
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(g->ierrop, 1);
  EXPECT_EQ(g->punit, g->perrfl);
  EXPECT_STREQ(g->cerrfl, "plakor.err");
  // Closing comes before reading, so that lines still buffered in the stream reach the file.
  close_error_file();
  EXPECT_EQ(read_file("plakor.err"),
            " <<<< Warning 2: Incorrect parameter in errdev!   (first)\n"
            " <<<< Warning 36: File error in errdev!\n");
}

TEST_F(ErrorFile, ExistingFileGivesTheFirstVersion) {
  write_file("plakor.err", "old\n");
  CaptureStdout out;
  G_PLAKOR* g = warn_once([] { errdev("FILE"); });
  EXPECT_EQ(out.text(), "");
  EXPECT_STREQ(g->cerrfl, "plakor_1.err");
  close_error_file();
  EXPECT_EQ(read_file("plakor.err"), "old\n");
  // Fourteen characters cover just the fixed start of a warning line, enough to show that the
  // messages went to the new version.
  EXPECT_EQ(read_file("plakor_1.err").substr(0, 14), " <<<< Warning ");
}

// Appending takes an existing file under its own name, so no numbered version is made and the new
// lines follow the old ones.
TEST_F(ErrorFile, AppendModeKeepsTheOldLines) {
  write_file("my.err", "old\n");
  CaptureStdout out;
  G_PLAKOR* g = warn_once([] {
    errfil("my.err");
    errdev("APPE");
  });
  EXPECT_EQ(out.text(), "");
  EXPECT_STREQ(g->cerrfl, "my.err");
  close_error_file();
  EXPECT_EQ(read_file("my.err"),
            "old\n <<<< Warning 2: Incorrect parameter in errdev!   (first)\n"
            " <<<< Warning 36: File error in errdev!\n");
  EXPECT_FALSE(exists("my_1.err"));
}

TEST_F(ErrorFile, DevNullDiscardsWithoutVersions) {
  CaptureStdout out;
  G_PLAKOR* g = warn_once([] {
    errfil("/dev/null");
    errdev("FILE");
  });
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(g->ierrop, 1);
  EXPECT_STREQ(g->cerrfl, "/dev/null");
  close_error_file();
  EXPECT_FALSE(exists("plakor.err"));
  struct stat st;
  // The path must still be a character device afterwards, which shows that opening it did not put
  // a regular file in its place.
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(ErrorFile, RefusedNameLeavesMessagesOnTheConsole) {
  write_file("plakor.err", "old\n");
  CaptureStdout out;
  // filmod takes effect although it follows errdev, because the file is opened at the first
  // warning and not by errdev.
  G_PLAKOR* g = warn_once([] {
    errdev("FILE");
    filmod("BREAK");
  });
  EXPECT_EQ(out.text(),
            " <<<< Warning 2: Incorrect parameter in filmod!   (first)\n"
            " <<<< Warning 36: File error in filmod!\n");
  // With BREAK an existing file stops the opening. Both warnings then go to standard output, and
  // no stream is left in the record.
  EXPECT_EQ(g->ierrop, 0);
  EXPECT_EQ(g->perrfl, nullptr);
  EXPECT_EQ(read_file("plakor.err"), "old\n");
}

TEST_F(ErrorFile, WindowApplicationsUseTheFileAndConsoleDoesNot) {
  CaptureStdout out;
  G_PLAKOR* g = warn_once([] { errdev("CONS"); });
  EXPECT_EQ(g->ierrop, 0);
  EXPECT_FALSE(exists("plakor.err"));
  // Set directly on the record after two console lines. The next warning opens the file, so only
  // that third line lands there.
  g->iwinap = 1;
  plk::warnin(g, 36);
  EXPECT_EQ(g->ierrop, 1);
  close_error_file();
  EXPECT_EQ(out.text(),
            " <<<< Warning 2: Incorrect parameter in errdev!   (first)\n"
            " <<<< Warning 36: File error in errdev!\n");
  EXPECT_EQ(read_file("plakor.err"), " <<<< Warning 36: File error in errdev!\n");
}

}  // namespace
