// The KEB help and manual viewers: their command lines, the index and its categories, the
// description display, the manual's labels and sections, and the texts the data folder ships.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "keb/keb_files.hpp"
#include "keb/keb_help.hpp"
#include "keb/keb_manual.hpp"
#include "program_runs.hpp"

namespace {

using progtest::temp_dir;

void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A data folder of the test's own with the given files in its "hlp" or "man" folder.
std::string data_folder(const char* sub, const std::vector<std::pair<std::string, std::string>>& files) {
  const std::string dir = temp_dir();
  const std::string folder = dir + "/" + sub;
  std::filesystem::create_directory(folder);
  for (const auto& [name, text] : files) write(folder + "/" + name, text);
  return dir;
}

template <class F>
std::string printed(F f) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

TEST(KebViewers, CommandLineAndMissingTexts) {
  const std::string dir = temp_dir();
  const std::string heading_only = data_folder("man", {{"kebman0.txt", "KEB Manual\n==========\n\n"}});
  const std::string no_chapter = data_folder("man", {{"kebman0.txt", "head\n===\n1  Intro\n"}});
  const std::string empty_index = data_folder("hlp", {{"kebhlp0.txt", "\n\n"}});
  const std::string empty_chapter = data_folder("man", {{"kebman0.txt", "head\n===\n1  Intro\n"}, {"kebman1.txt", ""}});
  // An index that is /dev/zero, contents that are a folder.
  const std::string zero_index = data_folder("hlp", {});
  std::filesystem::create_symlink("/dev/zero", zero_index + "/hlp/kebhlp0.txt");
  const std::string folder_contents = data_folder("man", {});
  std::filesystem::create_directory(folder_contents + "/man/kebman0.txt");
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::string plakor;  // the data folder, "" for the shipped one
    int status;
    std::string message;  // a part of what is printed
  };
  const std::string shipped = PLK_DATA_SOURCE;
  const Case cases[] = {
      {KEBHLP, {"-x"}, shipped, 1, "<<<< Undefined parameter -x (kebhlp)\n"},
      {KEBMAN, {"-small", "what"}, shipped, 1, "<<<< Undefined parameter what (kebman)\n"},
      {KEBHLP, {"-v"}, shipped, 0, "KEBHLP, Version"},
      {KEBMAN, {"-Version"}, shipped, 0, "KEBMAN, Version"},
      // Without its texts neither viewer can start: each says which file it misses and ends with 1.
      {KEBHLP, {}, dir, 1, "<<<< Cannot find file kebhlp0.txt (kebhlp)\n"},
      {KEBHLP, {}, empty_index, 1, "<<<< The index " + empty_index + "/hlp/kebhlp0.txt names no routine! (kebhlp)\n"},
      {KEBHLP, {}, zero_index, 1, "<<<< The file " + zero_index + "/hlp/kebhlp0.txt is not a regular file! (kebhlp)\n"},
      {KEBMAN, {}, dir, 1, " <<<< Cannot find file " + dir + "/man/kebman0.txt!\n"},
      {KEBMAN, {}, heading_only, 1, "<<<< The contents " + heading_only + "/man/kebman0.txt hold no entry! (kebman)\n"},
      {KEBMAN, {}, no_chapter, 1, "<<<< Cannot find file " + no_chapter + "/man/kebman1.txt (kebman)\n"},
      {KEBMAN, {}, empty_chapter, 1, "<<<< The chapter " + empty_chapter + "/man/kebman1.txt holds no line! (kebman)\n"},
      {KEBMAN, {}, folder_contents, 1, "<<<< The file " + folder_contents + "/man/kebman0.txt is a folder, not a file! (kebman)\n"},
  };
  for (const Case& c : cases) {
    // No display: a run that got as far as its window would end on the display error.
    std::string cmd = "DISPLAY= PLAKOR='" + c.plakor + "' '" + c.program + "'";
    for (const std::string& a : c.args) cmd += " '" + a + "'";
    const progtest::Result r = progtest::shell(cmd);
    SCOPED_TRACE(cmd);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
}

TEST(KebViewers, TextFolderFromTheEnvironment) {
  const char* old = std::getenv("PLAKOR");
  const std::string saved = old ? old : "";
  setenv("PLAKOR", "/opt/plk", 1);
  EXPECT_EQ(keb::TextFolder("hlp"), "/opt/plk/hlp/");
  // A folder in brackets loses its last seven characters to the sub-folder's bracket form.
  setenv("PLAKOR", "DISK:[PLAKOR]", 1);
  EXPECT_EQ(keb::TextFolder("man"), "DISK:[.man]");
  unsetenv("PLAKOR");
  EXPECT_EQ(keb::TextFolder("hlp"), std::string(PLK_DATA_FOLDER_OF_LIBRARY) + "/hlp/");
  if (old) setenv("PLAKOR", saved.c_str(), 1);
}

TEST(KebHelp, CategoriesOfIndexLines) {
  struct Case {
    const char* line;
    int category;
    bool in;
  };
  const Case cases[] = {
      {"SIN     3 6,10", 6, true},  {"SIN     3 6,10", 10, true}, {"SIN     3 6,10", 1, false},
      {"SIN     3 6 10", 610, true}, {"SIN     3 6 10", 6, false}, {"SIN     3 6 10", 10, false},
      {"SIN     3 x6,y1", 1, true}, {"SIN     3", 3, false},      {"SIN     3 ,,12,", 12, true},
  };
  for (const Case& c : cases) EXPECT_EQ(keb::CheckSelect(c.line, c.category), c.in) << c.line << " " << c.category;
}

class KebHelpTexts : public testing::Test {
 protected:
  void SetUp() override {
    std::string description = "heading line\nName: PLOTX\nnot this one\nName: PLOT\nPLOT draws.\n"
                              "The call is:  PLOT x, y\n  x, y   arrays\nAfter the call.\n"
                              "         or:  PLOT x\nNote:  a note.\nLast line.\nName: AXIS\nAXIS text.\n";
    std::string big = "Name: BIG\n";
    for (int i = 0; i < 400; ++i) big += "line " + std::to_string(i) + "\n";
    const std::string dir = data_folder("hlp", {{"kebhlp0.txt", "PLOT    1 3\n\nPLOTX   1 3,4\nAXIS    1 4\n"
                                                                  "BIG     2 4\nGONE    5 4\nBAD     0 4\n"},
                                                  {"kebhlp1.txt", description},
                                                  {"kebhlp2.txt", big}});
    st.folder = dir + "/hlp/";
    ASSERT_EQ(keb::GetContents(&st), 6);  // the empty line is skipped
  }
  keb::HelpState st;
};

TEST_F(KebHelpTexts, SelectionsAndDescriptions) {
  EXPECT_EQ(keb::GetSelection(st, 0), "PLOT\nPLOTX\nAXIS\nBIG\nGONE\nBAD");
  EXPECT_EQ(keb::GetSelection(st, 3), "PLOT\nPLOTX");
  EXPECT_EQ(keb::GetSelection(st, 9), "");
  std::string text;
  EXPECT_EQ(printed([&] { text = keb::DescriptionText(&st, "PLOT"); }), "");
  // The heading, the call forms and notes after a blank line, and a blank line before the
  // first unindented line after a call form; the next "Name:" ends it.
  EXPECT_EQ(text, " " + std::string(28, ' ') + "PLOT\n  \n PLOT draws.\n  \n The call is:  PLOT x, y\n"
                  "   x, y   arrays\n  \n After the call.\n  \n          or:  PLOT x\n  \n Note:  a note.\n"
                  "  \n Last line.");
  // A longer name that begins like the clicked one is not its description.
  EXPECT_NE(keb::DescriptionText(&st, "PLOTX").find("not this one"), std::string::npos);
  EXPECT_EQ(keb::DescriptionText(&st, "AXIS"), " " + std::string(28, ' ') + "AXIS\n  \n AXIS text.");
  EXPECT_EQ(st.reads, 1);  // three routines of one file: read once
  const std::string big = keb::DescriptionText(&st, "BIG");
  EXPECT_EQ(st.reads, 2);
  EXPECT_EQ(std::count(big.begin(), big.end(), '\n') + 1, 300);
  EXPECT_EQ(printed([&] { keb::DescriptionText(&st, "BIG"); }), ">>>> Too many text lines! (kebhlp)\n");
  EXPECT_EQ(printed([&] { EXPECT_EQ(keb::DescriptionText(&st, "NONE"), ""); }),
            ">>>> Cannot find routine (kebhlp)\n");
  EXPECT_EQ(printed([&] { EXPECT_EQ(keb::DescriptionText(&st, "BAD"), ""); }),
            ">>>> No description file for BAD (kebhlp)\n");
  EXPECT_EXIT(keb::DescriptionText(&st, "GONE"), testing::ExitedWithCode(1),
              "");
}

TEST(KebHelp, LimitsOfTheIndex) {
  std::string index;
  for (int i = 0; i < 2005; ++i) index += "R" + std::to_string(i) + "     1 1\n";
  keb::HelpState st;
  st.folder = data_folder("hlp", {{"kebhlp0.txt", index}}) + "/hlp/";
  EXPECT_EQ(printed([&] { EXPECT_EQ(keb::GetContents(&st), 2000); }),
            "<<<< Too many records in kebhlp0.txt! (kebhlp)\n");
}

TEST(KebManual, Labels) {
  struct Case {
    const char* label;
    bool ok;
    int chapter, section, paragraph;
    const char* message;
  };
  const Case cases[] = {
      {"3", true, 3, 0, 0, ""},
      {"3.2", true, 3, 2, 0, ""},
      {"b.2", true, 11, 2, 0, ""},
      {"A.1.4", true, 10, 1, 4, ""},
      {"10.1.4", true, 10, 1, 4, ""},
      {"4.", true, 4, 0, 0, ""},
      {"1.2.3.4", false, 0, 0, 0, ">>>> Syntax error in 1.2.3.4 (kebman)\n"},
      {"1.x", false, 0, 0, 0, ">>>> Syntax error in 1.x (kebman)\n"},
      {"99999999999.1", false, 0, 0, 0, ">>>> Paragraph 99999999999.1 doesn't exist! (kebman)\n"},
  };
  for (const Case& c : cases) {
    int ch = -1, se = -1, pa = -1;
    bool ok = false;
    EXPECT_EQ(printed([&] { ok = keb::GetChapterNumbers(c.label, &ch, &se, &pa); }), c.message) << c.label;
    EXPECT_EQ(ok, c.ok) << c.label;
    if (c.ok) {
      EXPECT_EQ((std::vector<int>{ch, se, pa}), (std::vector<int>{c.chapter, c.section, c.paragraph})) << c.label;
    }
  }
}

TEST(KebManual, SectionsOfChapters) {
  keb::ManualState st;
  st.folder = data_folder("man", {{"kebman0.txt", "KEB\n===\n\n4     Four\n4.1   Missing\n\nb.2   Eleven\nC.1   Bad\n12    Beyond\n"},
                                  {"kebman4.txt", "4  Four\n4.2 Other\n"},
                                  {"kebman11.txt", "B  Eleven\nb.21 first\nb.2 second\nend\n"}}) + "/man/";
  ASSERT_EQ(keb::GetContents(&st), 5);
  EXPECT_EQ(keb::SectionText(&st, 1), " 4  Four\n 4.2 Other");
  EXPECT_EQ(keb::SectionText(&st, 2), " 4  Four\n 4.2 Other");  // no line of its own: the chapter
  EXPECT_EQ(st.reads, 1);
  EXPECT_EQ(keb::SectionText(&st, 3), " b.21 first\n b.2 second\n end");
  EXPECT_EQ(printed([&] { EXPECT_EQ(keb::SectionText(&st, 4), ""); }), ">>>> Syntax error in C.1 (kebman)\n");
  EXPECT_EQ(printed([&] { EXPECT_EQ(keb::SectionText(&st, 5), ""); }), ">>>> Paragraph 12 doesn't exist! (kebman)\n");
  EXPECT_EQ(st.reads, 2);
}

// The shipped texts hold what the viewers look for: every index name has its description, every
// category has a routine, and every contents label finds its section line in its chapter.
TEST(KebViewers, ShippedTextsAreComplete) {
  keb::HelpState help;
  help.folder = std::string(PLK_DATA_SOURCE) + "/hlp/";
  ASSERT_GT(keb::GetContents(&help), 0);
  for (int k = 1; k < keb::kCategories; ++k) EXPECT_NE(keb::GetSelection(help, k), "") << keb::kCategoryNames[k];
  for (const std::string& line : help.clist) {
    const std::string name = line.substr(0, line.find(' '));
    EXPECT_EQ(printed([&] { EXPECT_NE(keb::DescriptionText(&help, name), ""); }), "") << name;
  }
  keb::ManualState man;
  man.folder = std::string(PLK_DATA_SOURCE) + "/man/";
  ASSERT_GT(keb::GetContents(&man), 0);
  for (int k = 1; k <= static_cast<int>(man.clist.size()); ++k) {
    const std::string label = man.clist[k - 1].substr(0, man.clist[k - 1].find(' '));
    const std::string text = keb::SectionText(&man, k);
    EXPECT_EQ(text.compare(0, label.size() + 1, " " + label), 0) << label;
  }
}

}  // namespace
