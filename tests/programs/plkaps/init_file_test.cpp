// plkaps' init file: what each line sets, the refused lines and their messages, a home folder
// whose path does not fit, and a saved file read back into the same fields.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "plkaps/init_file.hpp"
#include "program_runs.hpp"

namespace {

// The tested functions report through a plain function pointer, which can carry no state of its
// own, so record() collects their texts here. The tests share the list: it is cleared before a
// call whose messages are checked, or older ones would be counted too.
std::vector<std::string> messages;
void record(const char* text) { messages.emplace_back(text); }

// One init line can change both parts: "-F4" puts 3 into t.iformat and 4 into s.iform.
struct Loaded {
  aps::DialogTexts t;
  aps::ApsSettings s;
};

// The defaults go in first, so a field that no line of the text sets has a known value. The
// temporary stream closes at the end of its statement, which puts the text on disk before
// ReadOptions opens the file.
Loaded read_text(const std::string& text) {
  const std::string path = progtest::temp_dir() + "/plkaps.ini";
  std::ofstream(path) << text;
  Loaded l;
  aps::SetApsDefaults(&l.t, &l.s);
  messages.clear();
  aps::ReadOptions(path, &l.t, &l.s, record);
  return l;
}

TEST(TextConverter, InitFileLines) {
  struct Case {
    const char* text;
    // A lambda without captures converts to this pointer. It returns a string so that one case can
    // join several fields and check them together.
    std::string (*field)(const Loaded&);
    const char* value;
    const char* message;  // "" for none
  };
  // Names without a dash fill up in order: two pass without a message, a third is a syntax error
  // and leaves the first as it was. For "-F" the box entry and the form differ: form 4 is entry 3,
  // so 3 itself is refused like 0, and a refused form leaves entry 1.
  const Case cases[] = {
      {"! a comment\nfirst.txt\nsecond.txt\n", [](const Loaded& l) { return std::string(l.s.cinp); }, "first.txt", ""},
      {"a\nb\nc.txt\n", [](const Loaded& l) { return std::string(l.s.cinp); }, "a", "  <<<< Syntax error in plkaps.ini!"},
      // A blank before '!' makes a name: its blanks go, and it is the input file.
      {" ! not a comment\n", [](const Loaded& l) { return std::string(l.s.cinp); }, "!notacomment", ""},
      {"-Plp 2\n", [](const Loaded& l) { return std::string(l.s.cqueue); }, "lp2", ""},
      {"-nb\n-Nt\n-d\n", [](const Loaded& l) {
         // Border, time, header and double in this order: "-nb" and "-Nt" give the two zeros, in
         // either case of the letter, the header stays 1 and "-d" gives the last 1.
         return std::to_string(l.s.iborder) + std::to_string(l.s.itime) + std::to_string(l.s.iheader) + std::to_string(l.s.idouble); },
       "0011", ""},
      {"-F4\n", [](const Loaded& l) { return std::to_string(l.t.iformat) + " " + std::to_string(l.s.iform) + " " + l.t.csize; },
       "3 4 0.15", ""},
      {"-F2\n-h0.3\n", [](const Loaded& l) { return std::to_string(l.t.iformat) + " " + l.t.csize; }, "2 0.3", ""},
      {"-F0\n", [](const Loaded& l) { return std::to_string(l.t.iformat); }, "1", "<<<< Not allowed form 0 in plkaps.ini!"},
      // The box has three entries; a number far beyond the int range is refused as typed.
      {"-F 1e30\n", [](const Loaded& l) { return std::to_string(l.t.iformat) + " " + std::to_string(l.s.iform); }, "1 1",
       "<<<< Not allowed form 1e30 in plkaps.ini!"},
      {"-F3\n", [](const Loaded& l) { return std::to_string(l.t.iformat); }, "1", "<<<< Not allowed form 3 in plkaps.ini!"},
      {"-FNTimes-Bold\n", [](const Loaded& l) { return std::string(l.s.cfont) + " " + std::to_string(l.t.ifont); },
       "Times-Bold 5", ""},
      {"-FNMyFont\n", [](const Loaded& l) { return std::string(l.s.cfont) + " " + std::to_string(l.t.ifont); }, "MyFont 0", ""},
      {"-sp2.5\n-lm2\n-tm0.5\n-w20\n-l29\n", [](const Loaded& l) {
         return std::string(l.t.clinspc) + " " + l.t.cleft + " " + l.t.ctop + " " + l.t.cwidth + " " + l.t.clength; },
       "2.5 2 0.5 20 29", ""},
      {"-ml60\n-mc100\n-mp5\n-n3\n-s2\n", [](const Loaded& l) {
         return std::string(l.t.clines) + " " + l.t.cmxchar + " " + l.t.cmxpage + " " + l.t.cpages + " " + l.t.cpage1; },
       "60 100 5 3 2", ""},
      {"-i2\n", [](const Loaded& l) { return std::to_string(l.s.icoding); }, "2", ""},
      {"-i7\n", [](const Loaded& l) { return std::to_string(l.s.icoding); }, "0", "<<<< Not allowed coding 7 in plkaps.ini!"},
      {"-e1\n-e3x\n", [](const Loaded& l) { return std::string("[") + l.t.shift[0] + "][" + l.t.shift[2] + "]"; }, "[][x]", ""},
      {"-e9x\n", [](const Loaded& l) { return std::string(l.t.shift[0]); }, "~", "<<< Not allowed alphabet 9 in plkaps.ini!"},
      {"-q\n", [](const Loaded& l) { return std::string(l.s.cinp); }, "", "<<<< Undefined parameter -q in plkaps.ini!"},
  };
  for (const Case& c : cases) {
    const Loaded l = read_text(c.text);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.field(l), c.value);
    // Only the first message is compared; an empty list counts as "".
    EXPECT_EQ(messages.empty() ? "" : messages.front(), std::string(c.message));
  }
}

// An init file that is a folder or a device is not read, and the dialog says why; a missing
// one is passed over silently.
TEST(TextConverter, InitFileThatIsNoFile) {
  const std::string dir = progtest::temp_dir();
  struct Case {
    std::string path;
    std::string message;
  };
  // /dev/zero never ends and holds no newline, so it has to be refused before a line is read from
  // it.
  const Case cases[] = {{dir, "The init file " + dir + " is a folder, not a file; it is not read!"},
                        {"/dev/zero", "The init file /dev/zero is not a regular file; it is not read!"},
                        {dir + "/none.ini", ""}};
  for (const Case& c : cases) {
    Loaded l;
    aps::SetApsDefaults(&l.t, &l.s);
    messages.clear();
    aps::ReadOptions(c.path, &l.t, &l.s, record);
    EXPECT_EQ(messages.empty() ? "" : messages.front(), c.message);
    // The default is still there, so a refused or missing file changes nothing here.
    EXPECT_STREQ(l.t.cmxchar, "80");
  }
}

// A home folder whose init file name does not fit is not read through a cut name.
TEST(TextConverter, InitFileOfALongHomeIsSkipped) {
  const char* old = std::getenv("HOME");
  // Copied because setenv may invalidate the pointer from getenv. Afterwards old only tells
  // whether HOME was set at all.
  const std::string saved = old ? old : "";
  struct Case {
    std::string home;
    std::string path;
    bool message;
  };
  // 245 + 11 = 256 characters still fit; one more "h" or "x" makes 257, which gives an empty path
  // and one message.
  const std::string fits(245, 'h');  // + "/plkaps.ini" is 256 characters
  const Case cases[] = {{"/home/me", "/home/me/plkaps.ini", false},
                        {fits, fits + "/plkaps.ini", false},
                        {fits + "x", "", true}};
  for (const Case& c : cases) {
    setenv("HOME", c.home.c_str(), 1);
    messages.clear();
    EXPECT_EQ(aps::InitFilePath(record), c.path);
    EXPECT_EQ(messages.size(), c.message ? 1u : 0u);
  }
  unsetenv("HOME");
  EXPECT_EQ(aps::InitFilePath(record), "");
  if (old) setenv("HOME", saved.c_str(), 1);
}

TEST(TextConverter, InitFileSavedAndReadBack) {
  Loaded a;
  aps::SetApsDefaults(&a.t, &a.s);
  std::strcpy(a.s.cinp, "letters.txt");
  std::strcpy(a.s.cqueue, "lp1");
  std::strcpy(a.s.cfont, "Palatino-Bold");
  // Reading a font line sets the name and the list number, so this must be the number the reader
  // finds for Palatino-Bold, or the comparison below fails.
  a.t.ifont = 30;
  a.s.icoding = 3;
  // s.iform keeps its default 1, so the saved form has to follow from the box entry: entry 3 must
  // come back as 3.
  a.t.iformat = 3;
  a.s.iborder = 0;
  a.s.itime = 0;
  a.s.idouble = 1;
  std::strcpy(a.t.cpage1, "2");
  std::strcpy(a.t.cpages, "4");
  std::strcpy(a.t.csize, "0.2");
  std::strcpy(a.t.cleft, "2.5");
  std::strcpy(a.t.shift[0], "#");
  std::strcpy(a.t.shift[6], "^");
  const std::string path = progtest::temp_dir() + "/plkaps.ini";
  ASSERT_TRUE(aps::SaveOptions(path, a.t, a.s, record));
  const std::string text = progtest::slurp(path);
  EXPECT_EQ(text.substr(0, 55), "! This is the init file of the program plkaps. It can\n!");
  // The last line has no newline at its end, so the reader must also take a line that the end of
  // the file closes.
  EXPECT_NE(text.back(), '\n');
  Loaded b;
  aps::SetApsDefaults(&b.t, &b.s);
  // Drops whatever saving recorded, so that the check below is about reading alone.
  messages.clear();
  aps::ReadOptions(path, &b.t, &b.s, record);
  EXPECT_TRUE(messages.empty());
  EXPECT_STREQ(b.s.cinp, "letters.txt");
  EXPECT_STREQ(b.s.cqueue, "lp1");
  EXPECT_STREQ(b.s.cfont, "Palatino-Bold");
  EXPECT_EQ(b.t.ifont, 30);
  EXPECT_EQ(b.s.icoding, 3);
  EXPECT_EQ(b.t.iformat, 3);
  EXPECT_EQ(b.s.iborder, 0);
  EXPECT_EQ(b.s.itime, 0);
  EXPECT_EQ(b.s.iheader, 1);
  EXPECT_EQ(b.s.idouble, 1);
  // Turns the character arrays into strings, so that they compare by content and a difference is
  // printed readably.
  auto fields = [](const aps::DialogTexts& t) {
    std::vector<std::string> f = {t.cpage1, t.cpages, t.cmxpage, t.clines, t.cmxchar, t.csize,
                                  t.clinspc, t.cleft, t.ctop, t.cwidth, t.clength};
    for (const char* c : t.shift) f.emplace_back(c);
    f.push_back(std::to_string(t.iformat) + " " + std::to_string(t.ifont));
    return f;
  };
  // This covers the fields left at their defaults too, such as the width and the other alphabet
  // shifts: they must survive the round trip unchanged.
  EXPECT_EQ(fields(a.t), fields(b.t));
  messages.clear();
  // The folder does not exist, so the file cannot be created: the result is false, with exactly
  // one message that names the path.
  EXPECT_FALSE(aps::SaveOptions("/nonexistent/folder/plkaps.ini", a.t, a.s, record));
  EXPECT_EQ(messages, std::vector<std::string>{"Cannot create file /nonexistent/folder/plkaps.ini"});
}

}  // namespace
