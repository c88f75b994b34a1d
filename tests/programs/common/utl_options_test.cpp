// The utilities' command-line parser, device table, file naming and small helpers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/utl_options.hpp"
#include "program_runs.hpp"

namespace {

using utl::UtlOptions;

// Runs the utilities' helper functions on small inputs and compares return values, changed buffers
// and printed text with literal expectations. Command-line cases go through parse(), which
// prepares a UtlOptions, hands GetOptions an argument list and returns a Parsed with the status
// and the captured output; the parsed fields are then read from the options object itself. The
// other tests call the helpers directly, often passing a limit one below the array size so that
// the terminator still fits. Those that need files create them in a folder from temp_dir() before
// the call.
struct Parsed {
  int result;
  std::string out;
};

// The options object is reused from case to case, so it is zeroed before SetDefaults and nothing
// from the last command line survives. ftype and prog are set after the defaults so that
// SetDefaults cannot replace them. prog differs from the first argument on purpose of the checks:
// messages ending in "(plkdev)" show that the name comes from opt->prog.
Parsed parse(UtlOptions* opt, std::vector<std::string> args, int ftype = 6) {
  std::memset(opt, 0, sizeof *opt);
  utl::SetDefaults(opt);
  opt->ftype = ftype;
  std::strcpy(opt->prog, "plkdev");
  args.insert(args.begin(), "plkdrv");
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not grow or shrink after this loop. It is a
  // by-value parameter and outlives the GetOptions call.
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  const int r = utl::GetOptions(opt, argv.data(), static_cast<int>(argv.size()));
  return {r, testing::internal::GetCapturedStdout()};
}

using progtest::temp_dir;

// Mode "w" empties an existing file, and an empty text leaves a file of zero length, which the
// colour table test needs.
void touch(const std::string& path, const std::string& text = "x") {
  std::FILE* f = std::fopen(path.c_str(), "w");
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

TEST(UtlOptions, CommandLineKeysAndTheirChecks) {
  UtlOptions opt;
  struct Case {
    std::vector<std::string> args;
    int result;
    const char* message;  // part of what is printed, "" for nothing
    const char* check;    // the field to compare, and its value
    int value;
  };
  // Pixel and page values are rounded before they are checked: W=1.6 gives winx 2, SP=0.4 becomes
  // page 0 and is refused, SP=0.6 becomes page 1. A refused SP or -N leaves 1 or 0 in its field. A
  // later key can undo an earlier one, as -BS does after -NB.
  const Case cases[] = {
      {{}, 0, "", "npage", 0},
      {{"w=10,20,300,200"}, 0, "", "winw", 300},
      {{"W=1.6,2,3,4,9"}, 0, "", "winx", 2},
      {{"W=10,20,300"}, 1, " <<<< Syntax error in 10,20,300 (plkdev)", "win", 0},
      {{"WS=640,480"}, 0, "", "wsizh", 480},
      {{"S=0"}, 1, "<<<< Bad scaling factor! (plkdev)", "win", 0},
      {{"S=-1"}, 1, "<<<< Bad scaling factor!", "win", 0},
      {{"N=0"}, 0, "", "npage", 0},
      {{"N=3"}, 0, "", "npage", 3},
      {{"N=-1"}, 1, "<<<< Bad number of pages!", "npage", 0},
      {{"SP=0.4"}, 1, "<<<< Not allowed starting page!", "spage", 1},
      {{"SP=0.6"}, 0, "", "spage", 1},
      {{"sp=2.6"}, 0, "", "spage", 3},
      {{"-S1"}, 0, "", "movstart", 1},
      {{"-S0"}, 1, "  <<<< Bad value for movie start!", "movstart", 1},
      {{"-I"}, 0, "", "info", 1},
      {{"-N5"}, 0, "", "movcount", 5},
      {{"-N-3"}, 1, "  <<<< Bad value for movie count!", "movcount", 0},
      {{"-NB"}, 0, "", "nostore", 1},
      {{"-NB", "-BS"}, 0, "", "nostore", 0},
      {{"DELE"}, 0, "", "delfile", 1},
      {{"DEL", "keep"}, 0, "", "delfile", 0},
      {{"reverse"}, 0, "", "reverse", 1},
      {{"ROT"}, 0, "", "rotate", 1},
      {{"norot"}, 0, "", "rotate", 2},
      {{"FULL"}, 0, "", "fullscreen", 1},
      {{"-v"}, 0, "", "version", 1},
      {{"-q"}, 0, "", "quiet", 1},
      {{"rainbow"}, 0, "", "tabidx", 1},
      {{"RAINFALL"}, 0, "", "tabset", 1},
      {{"vga"}, 0, "", "tabidx", 7},
      {{"grey"}, 0, "", "tabidx", 3},
      {{"a.met", "b", "c"}, 1, "<<<< Syntax error in the command line!", "tabset", 0},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(&opt, c.args);
    const std::string where = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(p.result, c.result) << where;
    // An empty message needs its own branch, since find("") succeeds on any output and would hide
    // unexpected text.
    if (c.message[0]) EXPECT_NE(p.out.find(c.message), std::string::npos) << where << ": " << p.out;
    else EXPECT_EQ(p.out, "") << where;
    const std::string f = c.check;
    // Maps the name in the row to its field. An unlisted name gives -999, which no row expects, so
    // a misspelt name fails; a row for a new field needs a branch here too.
    const int got = f == "npage" ? opt.npage : f == "winw" ? opt.winw : f == "winx" ? opt.winx
                  : f == "win" ? opt.win : f == "wsizh" ? opt.wsizh : f == "spage" ? opt.spage
                  : f == "movstart" ? opt.movstart : f == "info" ? opt.info : f == "movcount" ? opt.movcount
                  : f == "nostore" ? opt.nostore : f == "delfile" ? opt.delfile : f == "reverse" ? opt.reverse
                  : f == "rotate" ? opt.rotate : f == "fullscreen" ? opt.fullscreen : f == "version" ? opt.version
                  : f == "quiet" ? opt.quiet : f == "tabidx" ? opt.tabidx : f == "tabset" ? opt.tabset : -999;
    EXPECT_EQ(got, c.value) << where << " " << f;
  }
  // The window keeps all four values; a third free argument still leaves the first two.
  parse(&opt, {"W=1.6,2,3,4,9"});
  // Different weights make a swap of two fields visible: 2, 3 and 4 give 2304. winx is covered by
  // the same command line in the table.
  EXPECT_EQ(opt.winy * 1000 + opt.winw * 100 + opt.winh, 2 * 1000 + 3 * 100 + 4);
  // The first free argument is the input file and keeps its case; the second is the device key and
  // is stored in capitals.
  parse(&opt, {"Plot.MET", "pdf", "c"});
  EXPECT_STREQ(opt.infile, "Plot.MET");
  EXPECT_STREQ(opt.devkey, "PDF");
  // One letter more than the colour table name vga makes the word an input file.
  parse(&opt, {"VGAX"});
  EXPECT_STREQ(opt.infile, "VGAX");
  parse(&opt, {"rainfall"});
  EXPECT_STREQ(opt.tabname, "RAIN");
  parse(&opt, {});
  EXPECT_STREQ(opt.devkey, "CONS");
  parse(&opt, {"F=Out.PS", "P=lab printer"});
  EXPECT_STREQ(opt.outfile, "Out.PS");
  EXPECT_STREQ(opt.printer, "lab printer");
  // In the image-sequence viewer -I is the image step.
  EXPECT_EQ(parse(&opt, {"-I2"}, utl::kTypeMovie).result, 0);
  EXPECT_EQ(opt.movstep, 2);
  const Parsed step = parse(&opt, {"-I0"}, utl::kTypeMovie);
  EXPECT_EQ(step.result, 1);
  EXPECT_NE(step.out.find("  <<<< Bad value for movie step!"), std::string::npos);
}

TEST(UtlOptions, ColourTableFiles) {
  const std::string dir = temp_dir();
  // Builds n table lines of red, green and blue. The values used, 0.5 and 0.25, are exact in
  // binary, so the float comparisons below need no tolerance.
  auto lines = [&](int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += "0.5 0.25 1\n";
    return t;
  };
  touch(dir + "/ten", lines(10));
  touch(dir + "/full", lines(256));
  touch(dir + "/over", lines(257));
  touch(dir + "/empty", "");
  float r[256], g[256], b[256];
  EXPECT_EQ(utl::ReadColors((dir + "/ten").c_str(), r, g, b, 256, "p"), 10);
  EXPECT_EQ(r[9], 0.5f);
  EXPECT_EQ(g[9], 0.25f);
  EXPECT_EQ(utl::ReadColors((dir + "/full").c_str(), r, g, b, 256, "p"), 256);
  // 257 lines exceed the capacity of 256 by one: the result is -2 rather than a count cut to 256.
  // An empty file is no error and gives 0, while a missing one gives -1.
  EXPECT_EQ(utl::ReadColors((dir + "/over").c_str(), r, g, b, 256, "p"), -2);
  EXPECT_EQ(utl::ReadColors((dir + "/empty").c_str(), r, g, b, 256, "p"), 0);
  EXPECT_EQ(utl::ReadColors((dir + "/missing").c_str(), r, g, b, 256, "p"), -1);
  UtlOptions opt;
  EXPECT_EQ(parse(&opt, {"V=" + dir + "/ten"}).result, 0);
  EXPECT_EQ(opt.ncolors, 10);
  const Parsed over = parse(&opt, {"V=" + dir + "/over"});
  EXPECT_EQ(over.result, 1);
  EXPECT_NE(over.out.find("  <<<< Too many entries in color table file!"), std::string::npos);
  const Parsed missing = parse(&opt, {"V=" + dir + "/missing"});
  EXPECT_NE(missing.out.find("  <<<< The color tabe file does not exist!"), std::string::npos);
}

TEST(UtlOptions, DeviceTable) {
  // The mode decides which keys are known: CGM is 211 in mode 2 but undefined in mode 1. Keys must
  // be in capitals here, so "ps" is refused.
  struct Case {
    const char* key;
    int mode;
    int code;
    const char* lib;
  };
  const Case cases[] = {{"XWIN", 2, 75, "XWIN"}, {"PSC1", 1, 504, "PS"}, {"PS", 2, 504, "PS"},
                        {"PDF", 1, 511, "PDF"},  {"PPM", 1, 605, "PPM"}, {"CONS", 1, 80, "CONS"},
                        {"CGM", 2, 211, "CGM"},  {"GKSP", 2, 201, "GKSP"}, {"WMF", 2, 221, "WMF"},
                        {"HPGL", 2, 401, "HPGL"}, {"CGM", 1, 0, "old"},  {"GKSP", 1, 0, "old"},
                        {"ps", 2, 0, "old"},     {"SVGX", 2, 0, "old"}};
  for (const Case& c : cases) {
    // The preset "old" shows that an unknown device leaves lib untouched.
    char lib[7] = "old";
    testing::internal::CaptureStdout();
    EXPECT_EQ(utl::CheckDevice(c.key, lib, 6, c.mode, "plkdev"), c.code) << c.key << " " << c.mode;
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_STREQ(lib, c.lib) << c.key;
    if (c.code == 0) EXPECT_EQ(out, std::string("<<<< The device ") + c.key + " is not defined!\n (plkdev)\n");
    else EXPECT_EQ(out, "");
  }
}

TEST(UtlOptions, OutputFileNames) {
  struct Case {
    int code;
    const char* in;
    const char* out;
  };
  // A dot of a folder name is no extension: the output stays beside its input.
  const Case cases[] = {{604, "dir.v2/plot", "dir.v2/plot.png"}, {211, "a.met", "a.tmp"},
                        {511, "x/p.met", "x/p.pdf"},             {504, "p.cgm", "p.ps"},
                        {601, "p", "p.tif"},                      {607, "p.wmf", "p.gif"},
                        {80, "p.met", "p.tmp"}};
  for (const Case& c : cases) {
    char out[257];
    // The code selects the extension, which replaces the one in the input name or is added if
    // there is none: 511 turns x/p.met into x/p.pdf, 601 turns p into p.tif.
    utl::SetOutputFile(c.code, c.in, out, 256);
    EXPECT_STREQ(out, c.out) << c.code << " " << c.in;
  }
  char path[257] = "data.v1/plot";
  utl::SetExtension(path, 256, ".met");
  EXPECT_STREQ(path, "data.v1/plot.met");
  // An existing extension is kept even if it differs from the one offered.
  std::strcpy(path, "plot.ps");
  utl::SetExtension(path, 256, ".met");
  EXPECT_STREQ(path, "plot.ps");
  // The six letters leave room for two more within the limit of 8, so only ".m" of ".met" fits;
  // the ninth byte holds the terminator.
  char small[9] = "abcdef";
  utl::SetExtension(small, 8, ".met");
  EXPECT_STREQ(small, "abcdef.m");  // bounded, never overrun
}

TEST(UtlOptions, FileVersionsNeverOverwrite) {
  const std::string dir = temp_dir();
  char path[257];
  std::snprintf(path, sizeof path, "%s/a.ps", dir.c_str());
  EXPECT_EQ(utl::GetFileVersion(path, 256), 0);
  EXPECT_EQ(std::string(path), dir + "/a.ps");  // missing: unchanged
  touch(dir + "/a.ps");
  touch(dir + "/a_1.ps");
  // path still holds a.ps from the first call. That name and a_1.ps are now taken, so the search
  // ends at a_2.ps.
  EXPECT_EQ(utl::GetFileVersion(path, 256), 0);
  EXPECT_EQ(std::string(path), dir + "/a_2.ps");
  // Takes longername.ps and longer_1.ps to longer_9.ps. The stem is shortened to make room for the
  // number: longer_9 has eight characters, and the second digit of 10 costs one more letter,
  // giving longe_10.
  for (int i = 0; i <= 9; ++i) touch(dir + (i == 0 ? "/longername.ps" : "/longer_" + std::to_string(i) + ".ps"));
  std::snprintf(path, sizeof path, "%s/longername.ps", dir.c_str());
  EXPECT_EQ(utl::GetFileVersion(path, 256), 0);
  EXPECT_EQ(std::string(path), dir + "/longe_10.ps");
}

TEST(UtlOptions, ListsValuesAndStrings) {
  testing::internal::CaptureStdout();
  // Items count from 1, and the caller frees the returned string. An empty item is an empty
  // string, whereas an index outside the list gives null and a message, here for 4 and for 0.
  char* c = utl::GetListItem("A|B|C", 3, "|");
  char* empty = utl::GetListItem("A||C", 2, "|");
  char* over = utl::GetListItem("A|B|C", 4, "|");
  char* zero = utl::GetListItem("A|B|C", 0, "|");
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c, "C");
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty, "");
  EXPECT_EQ(over, nullptr);
  EXPECT_EQ(zero, nullptr);
  EXPECT_EQ(out, "<<<< Not allowed index (GetListItem)\n<<<< Not allowed index (GetListItem)\n");
  std::free(c);
  std::free(empty);

  const char* items[] = {"One", "Two", "Three"};
  char list[10];
  // The full list would be 13 characters; it is cut at 9, in the middle of "Three", yet the result
  // is still 3.
  EXPECT_EQ(utl::GetListe(list, 9, items, 3, "|"), 3);
  EXPECT_STREQ(list, "One|Two|T");

  double v[3];
  // The unreadable x gives 0.0 and keeps its place, so 7 lands in v[2]. The fourth value is beyond
  // the limit of 3 and is dropped without an error.
  EXPECT_EQ(utl::GetValues("1.5,x,7,99", v, 3, "p"), 0);
  EXPECT_EQ(v[0], 1.5);
  EXPECT_EQ(v[1], 0.0);
  EXPECT_EQ(v[2], 7.0);

  char text[] = " a b\nc ";
  // Works in place, so it needs a writable array; the newline goes as well as the spaces, and the
  // new length is returned.
  EXPECT_EQ(utl::DeleteBlanks(text), 3);
  EXPECT_STREQ(text, "abc");
  char dest[6] = "ab";
  // The limit is for the whole result, not the added part: "ab" takes only three more characters
  // to reach 5.
  EXPECT_EQ(utl::StringAppend(dest, "cdefgh", 5), 5);
  EXPECT_STREQ(dest, "abcde");
  EXPECT_EQ(utl::StringCopy(dest, "xyz123", 4), 4);
  EXPECT_STREQ(dest, "xyz1");
  // The values change with the clock, so only their lengths are checked.
  EXPECT_EQ(std::strlen(utl::GetDateString()), 10u);
  EXPECT_EQ(std::strlen(utl::GetTimeString()), 8u);
}

TEST(UtlOptions, VersionBannerAndHelp) {
  testing::internal::CaptureStdout();
  utl::PrintVersion("plkdrv");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string border = "    +--------------------------------------------------------+";
  EXPECT_EQ(out.find("\n" + border + "\n"), 0u);
  EXPECT_NE(out.find("    |  plkdrv, Version 11.5, The program is written by:      |\n"), std::string::npos);
  EXPECT_NE(out.find("    |" + std::string(56, ' ') + "|\n"), std::string::npos);
  // Every framed line is as wide as the border.
  std::size_t framed = 0;
  // Walks the output newline by newline and skips blank lines, such as the one before the top
  // border.
  for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = out.substr(at, end - at);
    if (line.empty()) continue;
    EXPECT_EQ(line.size(), border.size()) << line;
    ++framed;
  }
  // The count keeps the width check from passing on a banner with lines missing.
  EXPECT_EQ(framed, 6u);
  char help[501];
  utl::GetHelpString(help, 500, "plkdrv", "plotfile");
  // Position 0 pins the start of the text only; what follows the slash is left open.
  EXPECT_EQ(std::string(help).find("The program plkdrv displays or converts\nplotfile files.\n\nVersion: 11.5 / "), 0u);
}

}  // namespace
