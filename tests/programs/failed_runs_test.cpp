// Runs that cannot do their job, one table for every program: an output that cannot be made,
// absurd sizes, missing, cut, folder and device inputs, unknown devices, refused values. Each
// ends with status 1 and a message that names the file (or value) and the reason, within a
// bounded time and output, and leaves no output file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plakor.h"
#include "program_runs.hpp"

namespace {

using progtest::exists;
using progtest::shell;

std::string program(const char* name) { return std::string(PROGRAMS_DIR) + "/" + name; }

// A plot of the library's into dir/name on the device.
void plot(const std::string& dir, const char* device, const char* name) {
  metafl(device);
  setfil((dir + "/" + name).c_str());
  filmod("delete");
  plkini();
  errmod("all", "off");
  const float x[] = {0, 1, 2, 3}, y[] = {0, 2, 1, 3};
  graf(0.f, 3.f, 0.f, 1.f, 0.f, 3.f, 0.f, 1.f);
  curve(x, y, 4);
  plkfin();
}

// The inputs of the table's runs, each kind once.
std::string hostile_folder() {
  const std::string dir = progtest::temp_dir();
  plot(dir, "GKSP", "plot.met");
  plot(dir, "CGM", "plot.cgm");
  plot(dir, "WMF", "plot.wmf");
  plot(dir, "PS", "plot.ps");
  plot(dir, "PDF", "plot.pdf");
  const std::string met = progtest::slurp(dir + "/plot.met"), cgm = progtest::slurp(dir + "/plot.cgm"),
                    wmf = progtest::slurp(dir + "/plot.wmf");
  std::ofstream(dir + "/cut.met") << met.substr(0, met.size() / 2);
  std::ofstream(dir + "/cut.cgm", std::ios::binary) << cgm.substr(0, cgm.size() / 2);
  std::ofstream(dir + "/cut.wmf", std::ios::binary) << wmf.substr(0, wmf.size() / 2);
  shell("cd '" + dir + "' && convert -size 64x48 gradient:red-blue -depth 8 b.png && convert b.png c.bmp && "
        "convert b.png a.gif && head -c 20 a.gif > g20.gif && mkdir d.met d.png in.txt && "
        "ln -s /dev/zero z.png && ln -s /dev/zero z.met && ln -s /dev/urandom u.txt");
  // A text of one line without an end, and a program's bytes.
  std::ofstream(dir + "/oneline.txt") << std::string(300000, 'a');
  std::ofstream(dir + "/binary.txt", std::ios::binary) << std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10);
  // The KEB viewers' data folders: texts missing, an index that is /dev/zero.
  std::filesystem::create_directories(dir + "/keb_none");
  std::filesystem::create_directories(dir + "/keb_zero/hlp");
  std::filesystem::create_directories(dir + "/keb_zero/man");
  std::filesystem::create_symlink("/dev/zero", dir + "/keb_zero/hlp/kebhlp0.txt");
  std::filesystem::create_symlink("/dev/zero", dir + "/keb_zero/man/kebman0.txt");
  return dir;
}

TEST(FailedRuns, EachProgramSaysWhyAndEndsWithOne) {
  const std::string dir = hostile_folder();
  ASSERT_EQ(progtest::run(program("plkpng").c_str(), dir, {"b.png", "IMAG", "F=r.img"}).status, 0);
  struct Case {
    const char* program;
    std::vector<std::string> args;
    const char* message;  // a part of what is printed
    const char* absent;   // a file the run must not leave ("" for none)
    const char* env = "";  // assignments before the command
  };
  const Case cases[] = {
      // Outputs that cannot be made: no crash, the system's reason.
      {"plkdrv", {"plot.met", "PNG", "F=/proc/x.png"}, "The file /proc/x.png cannot be created: ", ""},
      {"plkdrv", {"plot.met", "PNG", "F=nowhere/x.png"}, "The file nowhere/x.png cannot be created: No such file", ""},
      {"plkdrv", {"plot.met", "PNG", "WS=99999999,99999999"}, "No plot for plot.png: the size 99999999 x 99999999 is too large!", "plot.png"},
      {"plkdrv", {"plot.ps", "PS", "S=0.5", "F=nowhere/x.ps"}, "The file nowhere/x.ps cannot be created!", ""},
      {"plkbmp", {"c.bmp", "PNG", "F=/proc/x.png"}, "The file /proc/x.png cannot be created: ", ""},
      {"plkpng", {"b.png", "TIFF", "F=nowhere/x.tif"}, "The file nowhere/x.tif cannot be created: ", ""},
      {"plkimg", {"r.img", "PNG", "F=nowhere/x.png"}, "The file nowhere/x.png cannot be created: ", ""},
      {"plkaps", {"oneline.txt", "nowhere/x.ps"}, "The file nowhere/x.ps cannot be created: ", ""},
      // Inputs missing, cut short, folders and devices.
      {"plkdrv", {"missing.met", "PS"}, "<<<< missing.met doesn't exist!", "missing.ps"},
      {"plkdrv", {"cut.met", "PS"}, "The replay of cut.met stopped early: cut.ps is incomplete!", ""},
      {"plkdrv", {"cut.cgm", "PS", "F=cgm.ps"}, ">>>> Unexpected end of CGM file!", "cgm.ps"},
      {"plkdrv", {"cut.wmf", "PS", "F=wmf.ps"}, "The replay of cut.wmf stopped early: wmf.ps is incomplete!", ""},
      {"plkdrv", {"d.met", "PS"}, "<<<< d.met is a folder, not a file!", "d.ps"},
      {"plkdrv", {"z.met", "PS"}, "<<<< z.met is not a regular file!", "z.ps"},
      {"plkdrv", {"plot.met", "SVG"}, "<<<< The device SVG is not defined!", "plot.svg"},
      {"plkdrv", {"plot.pdf", "PNG"}, ">>>> not supported file format in plot.pdf!", "plot.png"},
      {"plkdrv", {"g20.gif", "PNG"}, "The file g20.gif ends inside its image data!", "g20.png"},
      {"plkgif", {"g20.gif", "PNG"}, "The file g20.gif ends inside its image data!", "g20.png"},
      {"plkpng", {"missing.png", "PNG"}, "<<<< missing.png doesn't exist!", ""},
      {"plkpng", {"d.png", "BMP"}, "<<<< d.png is a folder, not a file!", "d.bmp"},
      {"plkpng", {"z.png", "BMP"}, "<<<< z.png is not a regular file!", "z.bmp"},
      {"plkpng", {"b.png", "SVG"}, "<<<< The device SVG is not defined!", ""},
      {"plkimg", {"r.img", "PS"}, "<<<< The device PS is not defined!", "r.ps"},
      {"plkimg", {"r.img", "PDF"}, "<<<< The device PDF is not defined!", "r.pdf"},
      {"plkaps", {"in.txt"}, "The file in.txt is a folder, not a file!", "in.ps"},
      {"plkaps", {"/dev/zero"}, "The file /dev/zero is not a regular file!", "zero.ps"},
      {"plkaps", {"u.txt"}, "The file u.txt is not a regular file!", "u.ps"},
      {"plkaps", {"binary.txt"}, "The file binary.txt is no text file!", "binary.ps"},
      {"plkaps", {"missing.txt"}, "The file missing.txt doesn't exist!", "missing.ps"},
      {"plkmov", {"missing.mov"}, ">>>> File error in missing.mov", ""},
      {"plkmov", {"d.met"}, "The list file d.met is a folder, not a file!", ""},
      {"kebhlp", {}, "<<<< Cannot find file kebhlp0.txt", "", "DISPLAY= PLAKOR=keb_none"},
      {"kebman", {}, " <<<< Cannot find file keb_none/man/kebman0.txt!", "", "DISPLAY= PLAKOR=keb_none"},
      {"kebhlp", {}, "kebhlp0.txt is not a regular file!", "", "DISPLAY= PLAKOR=keb_zero"},
      {"kebman", {}, "kebman0.txt is not a regular file!", "", "DISPLAY= PLAKOR=keb_zero"},
      // A screen without a display: no plot file in the window's place.
      {"plkdrv", {"plot.met"}, "<<<< No window on CONS: no display can be opened (DISPLAY)!", "plot.tmp", "DISPLAY="},
      {"plkpng", {"b.png", "XWIN"}, "<<<< No window on XWIN: no display can be opened (DISPLAY)!", "plakor.met", "DISPLAY="},
      // Refused values are shown as typed, never as a number they were not.
      {"plkaps", {"-H", "abc", "oneline.txt"}, "Not allowed character size '' (the value goes right after -H)", ""},
      {"plkaps", {"-H1e30", "oneline.txt"}, "Not allowed character size 1e30", "oneline.ps"},
      {"plkaps", {"-F", "9", "oneline.txt"}, "Not allowed form '' (the value goes right after -F)", ""},
      {"plkaps", {"-MC", "999999999", "oneline.txt"}, "Not allowed value '' (the value goes right after -MC) for -mc", ""},
      {"plkaps", {"-SP-1", "oneline.txt"}, "Not allowed parameter -1 in sp", "oneline.ps"},
  };
  for (const Case& c : cases) {
    std::string cmd = "cd '" + dir + "' && ";
    if (c.env[0]) cmd += std::string(c.env) + " ";
    cmd += "timeout 60 '" + program(c.program) + "'";
    for (const std::string& a : c.args) cmd += " '" + a + "'";
    const progtest::Result r = shell(cmd);
    std::string line = c.program;
    for (const std::string& a : c.args) line += " " + a;
    SCOPED_TRACE(line);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("0.000000"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("is created!"), std::string::npos) << r.out;
    EXPECT_LT(r.out.size(), 1000u) << r.out;
    if (c.absent[0]) {
      EXPECT_FALSE(exists(dir + "/" + c.absent)) << c.absent;
    }
  }
}

// A text without line ends, however long, is laid out in lines of its width within the text
// cap, and an endless input never reaches the converter: bounded time and output.
TEST(FailedRuns, LongAndEndlessTextsAreBounded) {
  const std::string dir = hostile_folder();
  const progtest::Result one = shell("cd '" + dir + "' && timeout 60 '" + program("plkaps") + "' oneline.txt");
  EXPECT_EQ(one.status, 0) << one.out;
  struct stat st;
  ASSERT_EQ(stat((dir + "/oneline.ps").c_str(), &st), 0);
  EXPECT_LT(st.st_size, 8 << 20);  // 300,000 characters: pieces of 999 in lines of 80
  const progtest::Result pages = shell("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=bbox '" + dir +
                                       "/oneline.ps' 2>&1 | grep -c '%%BoundingBox'");
  EXPECT_EQ(std::atoi(pages.out.c_str()), 60);  // 66 lines to a page
  // A file above the cap is refused before a page is made.
  std::filesystem::resize_file(dir + "/oneline.txt", (std::uint64_t{64} << 20) + 1);
  const progtest::Result big = shell("cd '" + dir + "' && timeout 60 '" + program("plkaps") + "' oneline.txt big.ps");
  EXPECT_EQ(big.status, 1);
  EXPECT_NE(big.out.find("The file oneline.txt is too large!"), std::string::npos) << big.out;
  EXPECT_FALSE(exists(dir + "/big.ps"));
}

}  // namespace
