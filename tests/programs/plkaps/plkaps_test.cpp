// plkaps: the command line, the run's file names and printing, tab expansion, and the pages
// read back by Ghostscript (page count) and ps2ascii (the text).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plkaps/aps_settings.hpp"
#include "program_runs.hpp"

namespace {

using progtest::exists;
using progtest::Result;
using progtest::shell;
using progtest::temp_dir;

// A path_first goes straight through to progtest::run; only the printing runs below give one, the
// folder dir/bin, so that the spooler prepared there is found.
Result run(const std::string& dir, const std::vector<std::string>& args, const std::string& path_first = "") {
  return progtest::run(PLKAPS, dir, args, path_first);
}

// Binary mode keeps the bytes as given, which the UTF-8 and Latin-1 inputs rely on. The temporary
// stream closes at the end of the statement, so the file is complete before a program reads it.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The pages Ghostscript finds, and the text that pdftotext reads from Ghostscript's PDF of the
// file (the sheets of two pages are turned), blanks squeezed and none at a line's end.
int pages(const std::string& ps) {
  // The bbox device reports on stderr, hence the redirection. It prints two lines for a page, and
  // the pattern with its leading percent signs matches only the plain one, not %%HiResBoundingBox,
  // so the count is that of the pages.
  const Result n = shell("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=bbox '" + ps + "' 2>&1 | grep -c '%%BoundingBox'");
  // Output without a number becomes 0, so a failed Ghostscript run shows up as a wrong page count.
  return std::atoi(n.out.c_str());
}

std::string text_of(const std::string& ps) {
  std::string t = shell("ps2pdf '" + ps + "' '" + ps + ".pdf' && pdftotext '" + ps + ".pdf' -").out, squeezed;
  for (char c : t) {
    // The blank before a line's end is already in the result when the newline arrives, so it is
    // taken off again before the newline is added.
    if (c == '\n')
      while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
    if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += c;
  }
  return squeezed;
}

// The parser is called directly in the test process; no program is started and no input file has
// to exist.
TEST(TextConverter, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    int result;
    const char* message;
  };
  const Case cases[] = {
      {{"-nb", "-F2", "t.txt"}, 0, ""},
      {{"a", "b", "c"}, 1, "<<<< Too many files in the command line! (plkaps)"},
      {{"-V"}, 0, ""},
      {{}, 1, "<<<< The input file is missing! (plkaps)"},
      {{"-x", "t.txt"}, 1, "  <<<< Undefined parameter -x (plkaps)"},
      // A refused value is shown as it was typed; one written apart from its switch is empty.
      {{"-H0", "t.txt"}, 1, "  <<<< Not allowed character size 0\n (plkaps)"},
      {{"-Habc", "t.txt"}, 1, "  <<<< Not allowed character size abc\n (plkaps)"},
      {{"-H", "0.5", "t.txt"}, 1, "  <<<< Not allowed character size '' (the value goes right after -H)\n (plkaps)"},
      {{"-F0", "t.txt"}, 1, "  <<<< Not allowed form 0\n"},
      {{"-F", "9", "t.txt"}, 1, "  <<<< Not allowed form '' (the value goes right after -F)\n"},
      {{"-mc0.4", "t.txt"}, 1, "  <<<< Not allowed value 0.4 for -mc\n"},
      {{"-ml-1", "t.txt"}, 1, "  <<<< Not allowed value -1 for -ml\n"},
      {{"-sp-1", "t.txt"}, 1, "  <<<< Not allowed parameter -1 in sp\n"},
      {{"-i7", "t.txt"}, 1, "  <<<< Not allowed value 7 for -i\n"},
      {{"-e9x", "t.txt"}, 1, "  <<<< Not allowed value 9 for -e\n"},
      // Values beyond any page (and beyond the int range of the layout) are refused.
      {{"-H1e30", "t.txt"}, 1, "  <<<< Not allowed character size 1e30\n"},
      {{"-Hinf", "t.txt"}, 1, "  <<<< Not allowed character size inf\n"},
      {{"-F1e30", "t.txt"}, 1, "  <<<< Not allowed form 1e30\n"},
      {{"-W2e9", "t.txt"}, 1, "  <<<< Not allowed value 2e9 for -w\n"},
      {{"-L1e10", "t.txt"}, 1, "  <<<< Not allowed value 1e10 for -l\n"},
      {{"-LM1e10", "t.txt"}, 1, "  <<<< Not allowed value 1e10 for -lm\n"},
      {{"-TMnan", "t.txt"}, 1, "  <<<< Not allowed value nan for -tm\n"},
      {{"-MC999999999999", "t.txt"}, 1, "  <<<< Not allowed value 999999999999 for -mc\n"},
      {{"-SP1e30", "t.txt"}, 1, "  <<<< Not allowed parameter 1e30 in sp\n"},
      {{"-N1e20", "t.txt"}, 1, "  <<<< Not allowed value 1e20 for -n\n"},
      {{"-S0", "t.txt"}, 0, ""},
  };
  // Each case gets fresh settings, so a value accepted in one case cannot leak into the next.
  for (const Case& c : cases) {
    aps::ApsSettings s;
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "plkaps");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so the loop needs a reference and args must not
    // change until the parser has returned.
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    EXPECT_EQ(aps::GetApsParameters(&s, argv.data(), static_cast<int>(argv.size())), c.result) << args.size();
    const std::string out = testing::internal::GetCapturedStdout();
    // A message is looked for anywhere in the output, which lets some cases leave out its tail; an
    // empty one demands that nothing at all is printed.
    if (c.message[0]) {
      EXPECT_NE(out.find(c.message), std::string::npos) << out;
    } else {
      EXPECT_EQ(out, "");
    }
  }
  // The values the switches give.
  aps::ApsSettings s;
  // Switches count in either case, as -TM1 and -h0.3 show. A height of 0.3 is stored as 30, but
  // margins are not simply multiplied by 100: 1 gives 50 and 1.75 gives 100.
  std::vector<std::string> args = {"plkaps", "-TM1", "-LM1.75", "-nb", "-F2", "-Pq1", "-e3x", "-h0.3", "-s0", "in", "out"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  ASSERT_EQ(aps::GetApsParameters(&s, argv.data(), static_cast<int>(argv.size())), 0);
  EXPECT_EQ(s.nyoffs, 50);
  EXPECT_EQ(s.nxoffs, 100);
  EXPECT_EQ(s.iborder, 0);
  EXPECT_EQ(s.iform, 2);
  EXPECT_STREQ(s.cqueue, "q1");
  EXPECT_EQ(s.iqueue, 1);
  // The switch counts from 1 and the array from 0, so -e3x fills entry 2.
  EXPECT_TRUE(s.shifts[2].on);
  EXPECT_EQ(s.shifts[2].character, 'x');
  EXPECT_EQ(s.nheigh, 30);
  EXPECT_EQ(s.npage1, 0);
  EXPECT_STREQ(s.cinp, "in");
  EXPECT_STREQ(s.cout, "out");
  args = {"plkaps", "-LM0.5", "x"};
  // Assigning args may have replaced the old strings, so the pointers must be collected again.
  argv.clear();
  for (std::string& a : args) argv.push_back(a.data());
  aps::ApsSettings t;
  aps::GetApsParameters(&t, argv.data(), 3);
  EXPECT_EQ(t.nxoffs, 0);
}

TEST(TextConverter, Tabs) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Tab stops lie 8 columns apart: after "a" 7 blanks are needed to reach column 8, after
  // "abcdefgh" 8 blanks to reach column 16. A backspace takes the character before it along, or
  // just vanishes at the start, and the final newline is dropped.
  const Case cases[] = {{"a\tb", "a       b"}, {"abcdefgh\tx", "abcdefgh        x"}, {"ab\bc", "ac"},
                        {"\bx", "x"},          {"line\n", "line"},               {"\t", "        "}};
  for (const Case& c : cases) {
    // The line is expanded in place, so the buffer has to hold the longer result: 1000 characters
    // and the terminator.
    char line[1001];
    std::strcpy(line, c.in);
    aps::ReplaceTabs(line);
    EXPECT_STREQ(line, c.out) << c.in;
  }
  char wide[1001];
  // Fully expanded, 900 tabs would take 900 x 8 = 7200 columns.
  std::memset(wide, '\t', 900);
  wide[900] = '\0';
  aps::ReplaceTabs(wide);
  EXPECT_EQ(std::strlen(wide), 1000u);  // expansion stops at the buffer
}

TEST(TextConverter, PagesAndTextReadBack) {
  const std::string dir = temp_dir();
  std::string text;
  // Numbers from 1001 to 1139 all have four digits, so no searched line is the beginning of
  // another.
  for (int i = 1; i <= 139; ++i) text += "Line " + std::to_string(1000 + i) + " of the text\n";
  // 200 is a multiple of neither 80 nor 64, so both wrappings end in a short row: 80 + 80 + 40 and
  // 3 x 64 + 8.
  text += std::string(200, 'L') + "\n";
  text += "tab\there\fform feed\n";
  write(dir + "/text.txt", text);
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows, and "e" is one.
  write(dir + "/utf8.txt", "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln\n");
  write(dir + "/latin1.txt", "Gr\xFC\xDF" "e aus K\xF6ln\n");
  write(dir + "/empty.txt", "");
  struct Case {
    std::vector<std::string> args;
    const char* output;
    // Sheets, not text pages: 139 lines, 3 wrapped rows and the tab line make 143 rows, three
    // pages of 60, which need 3, 2 or 1 sheets.
    int sheets;
  };
  // 60 lines on a page of one; two pages on a landscape sheet; four on a sheet.
  const Case cases[] = {{{"text.txt"}, "text.ps", 3},
                        {{"-F2", "text.txt", "two.ps"}, "two.ps", 2},
                        {{"-F4", "text.txt", "four.ps"}, "four.ps", 1},
                        {{"-S2", "-N1", "text.txt", "second.ps"}, "second.ps", 1},
                        {{"-I1", "utf8.txt"}, "utf8.ps", 1},
                        {{"-I1", "latin1.txt"}, "latin1.ps", 1},
                        {{"empty.txt"}, "empty.ps", 1}};
  for (const Case& c : cases) {
    const Result r = run(dir, c.args);
    EXPECT_EQ(r.status, 0) << c.output << r.out;
    EXPECT_NE(r.out.find(std::string("The PostScript file ") + c.output + " is created! (plkaps)"), std::string::npos)
        << r.out;
    EXPECT_EQ(pages(dir + "/" + c.output), c.sheets) << c.output;
  }
  for (const char* ps : {"text.ps", "two.ps", "four.ps"}) {
    const std::string t = text_of(dir + "/" + ps);
    // (pdftotext splits the tab's gap into columns of its own.)
    for (const char* want : {"Line 1001 of the text", "Line 1139 of the text", "tab", "here", "form feed", "Page 3"})
      EXPECT_NE(t.find(want), std::string::npos) << ps << ": " << want;
    // 200 characters wrapped at 80, at 64 with four pages to a sheet.
    const std::string l80(80, 'L'), l64(64, 'L');
    // The newlines around the rows pin their exact length; a row one character longer would not
    // match.
    const std::string wrapped = std::strcmp(ps, "four.ps") == 0 ? "\n" + l64 + "\n" + l64 + "\n" + l64 + "\nLLLLLLLL\n"
                                                                 : "\n" + l80 + "\n" + l80 + "\n" + std::string(40, 'L') + "\n";
    EXPECT_NE(t.find(wrapped), std::string::npos) << ps;
  }
  const std::string second = text_of(dir + "/second.ps");
  EXPECT_NE(second.find("Page 2"), std::string::npos);
  EXPECT_EQ(second.find("Page 1"), std::string::npos);
  EXPECT_EQ(second.find("Page 3"), std::string::npos);
  // Both encodings are run with the same switch and must give the same text, which pdftotext
  // returns as UTF-8.
  EXPECT_NE(text_of(dir + "/utf8.ps").find("Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln"), std::string::npos);
  EXPECT_NE(text_of(dir + "/latin1.ps").find("Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln"), std::string::npos);
}

// The order of the runs matters, since each default output name depends on the files left by the
// earlier ones.
TEST(TextConverter, FileNamesAndPrinting) {
  const std::string dir = temp_dir();
  mkdir((dir + "/in").c_str(), 0755);
  progtest::fake_spooler(dir);
  write(dir + "/in/my.file.txt", "hello\n");
  write(dir + "/page.ps", "%!PS\nshowpage\n");
  // Beside the current folder, cut at the first dot; an existing name gets a version.
  EXPECT_EQ(run(dir, {"in/my.file.txt"}).status, 0);
  EXPECT_TRUE(exists(dir + "/my.ps"));
  EXPECT_EQ(run(dir, {"in/my.file.txt"}).out, "The PostScript file my_1.ps is created! (plkaps)\n");
  // Printed without an output name: the PostScript file goes; with one, it stays.
  EXPECT_EQ(run(dir, {"-Plab 1;x", "in/my.file.txt"}, dir + "/bin").out, "");
  // With my.ps and my_1.ps present the third run takes my_2.ps; the spooler's list below shows
  // that this name was printed before the file went.
  EXPECT_FALSE(exists(dir + "/my_2.ps"));
  run(dir, {"-Plab", "in/my.file.txt", "kept.ps"}, dir + "/bin");
  EXPECT_TRUE(exists(dir + "/kept.ps"));
  // PostScript input goes to the printer as it is.
  run(dir, {"-Plab", "page.ps"}, dir + "/bin");
  // Each printing run adds two lines, the printer option and the file. The queue name with its
  // blank and semicolon arrives as one argument, not split by a shell.
  EXPECT_EQ(progtest::slurp(dir + "/lpr.args"), "-Plab 1;x\nmy_2.ps\n-Plab\nkept.ps\n-Plab\npage.ps\n");
  // Since page.ps exists, a converted copy would have been named page_1.ps.
  EXPECT_FALSE(exists(dir + "/page_1.ps"));
  const Result missing = run(dir, {"nothing.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "  <<<< The file nothing.txt doesn't exist!\n (plkaps)\n");
}

}  // namespace
