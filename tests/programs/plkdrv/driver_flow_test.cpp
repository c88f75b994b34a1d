// plkdrv run as a user runs it: the command line, the batch flow's messages and exit status,
// when the input is deleted, the printing path, and symfil starting it after a plot.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plakor.h"
#include "program_runs.hpp"

namespace {

using progtest::exists;
using progtest::fake_spooler;
using progtest::Result;
using progtest::slurp;
using progtest::temp_dir;

Result run(const std::string& dir, const std::vector<std::string>& args, const std::string& path_first = "") {
  return progtest::run(PLKDRV, dir, args, path_first);
}

// A small plot written by the library on the device into dir/name, with a page border or
// without (the drawing then covers only part of the page).
void plot(const std::string& dir, const char* device, const std::string& name, bool border = true) {
  const std::string path = dir + "/" + name;
  metafl(device);
  setfil(path.c_str());
  filmod("delete");
  plkini();
  errmod("all", "off");
  if (border) pagera();
  titlin("Title", 1);
  title();
  const float x[] = {0, 1, 2, 3}, y[] = {0, 2, 1, 3};
  graf(0.f, 3.f, 0.f, 1.f, 0.f, 3.f, 0.f, 1.f);
  color("red");
  curve(x, y, 4);
  plkfin();
}

TEST(PlotFileDriver, BatchFlowMessagesAndStatus) {
  const std::string dir = temp_dir();
  plot(dir, "GKSP", "plot.met");
  plot(dir, "PS", "page.ps");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
    const char* made;  // a file that must exist afterwards, or ""
  };
  const Case cases[] = {
      {{"plot", "PS", "-Q"}, 0, "", "plot.ps"},  // ".met" added
      {{"plot.met", "PDF"}, 0, "The 'PDF' file plot.pdf is created! (plkdev)", "plot.pdf"},
      // A run that does not do its job says why and ends with status 1.
      {{"plot.met", "SVG"}, 1, "<<<< The device SVG is not defined!\n (plkdev)", ""},
      {{"plot.met", "GKSP"}, 0, "The 'GKSP' file plot.tmp is created!", "plot.tmp"},
      {{"missing.met", "PS"}, 1, "<<<< missing.met doesn't exist!\n (plkdev)", ""},
      {{"page.ps", "PS"}, 1, "<<<< The fileformat is already PostScript! (plkdev)", ""},
      {{"page.ps", "PS", "SP=1", "S=0.5"}, 0, "The 'PS' file page_1.ps is created!", "page_1.ps"},
      {{"plot.met", "PRT1"}, 1, "<<<< The printing path PRT1 is not available on this system! (plkdev)", ""},
      {{"plot.met", "PS", "S=0"}, 1, "<<<< Bad scaling factor! (plkdev)", ""},
      {{"plot.met", "PS", "x"}, 1, "<<<< Syntax error in the command line! (plkdev)", ""},
      {{"-V"}, 0, "plkdev, Version", ""},
  };
  for (const Case& c : cases) {
    const Result r = run(dir, c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.out;
    if (c.message[0]) {
      EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args[0] << ": " << r.out;
    } else {
      EXPECT_EQ(r.out, "") << c.args[0];
    }
    if (c.made[0]) {
      EXPECT_TRUE(exists(dir + "/" + c.made)) << c.made;
    }
  }
  // The rescaled copy: the placement line at half the scale.
  const std::string half = slurp(dir + "/page_1.ps");
  EXPECT_NE(half.find("%%BoundingBox:"), std::string::npos);
  EXPECT_NE(half.find("cm translate 5 cm setlinewidth   0.500000  0.500000 scale"), std::string::npos);
  EXPECT_EQ(run(dir, {}).status, 0);  // no arguments: the dialog's place
}

// One plot written as GKSPAK, CGM and WMF and replayed onto PNG lies at the same place in the
// same size: the CGM reader takes the page from the file's VDC extent, as the others take theirs.
TEST(PlotFileDriver, ReplaysOfOnePlotAgree) {
  const std::string dir = temp_dir();
  const char* devices[] = {"GKSP", "CGM", "WMF"};
  std::vector<std::vector<int>> boxes;
  for (const char* d : devices) {
    const std::string name = std::string("plot.") + d;
    plot(dir, d, name, false);
    ASSERT_EQ(run(dir, {name, "PNG", std::string("F=") + d + ".png", "-Q"}).status, 0) << d;
    // The drawn part of the page: its size and its upper left corner.
    const Result box = progtest::shell("convert '" + dir + "/" + d + ".png' -trim -format '%w %h %X %Y' info:");
    std::istringstream in(box.out);
    std::vector<int> v(4, -1);
    for (int& x : v) in >> x;
    boxes.push_back(v);
  }
  for (std::size_t i = 1; i < boxes.size(); ++i)
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(boxes[i][k], boxes[0][k], 2) << devices[i] << " against GKSP, value " << k;
  EXPECT_GT(boxes[0][3], 20);  // the title keeps its distance from the top
}

TEST(PlotFileDriver, InputDeletedOnlyAfterSuccess) {
  const std::string dir = temp_dir();
  plot(dir, "GKSP", "good.met");
  plot(dir, "CGM", "good.cgm");
  // A GKSPAK file without its end code and a CGM file cut inside its data.
  const std::string gks = slurp(dir + "/good.met");
  std::ofstream(dir + "/cut.met") << gks.substr(0, gks.size() / 2);
  const std::string cgm = slurp(dir + "/good.cgm");
  std::ofstream(dir + "/cut.cgm", std::ios::binary) << cgm.substr(0, cgm.size() / 2 + 1);
  struct Case {
    const char* file;
    const char* key;
    bool removed;
    const char* message;
  };
  const Case cases[] = {{"cut.met", "DEL", false, "<<<< The GKSPAK file is not complete! (plkdrv)"},
                        {"cut.cgm", "DELE", false, ">>>> Unexpected end of CGM file! (plkdev)"},
                        {"good.met", "DELE", true, "is created!"},
                        {"good.cgm", "del", true, "is created!"}};
  for (const Case& c : cases) {
    const Result r = run(dir, {c.file, "PS", c.key});
    EXPECT_EQ(r.status, c.removed ? 0 : 1) << c.file;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.file << ": " << r.out;
    EXPECT_EQ(exists(dir + "/" + c.file), !c.removed) << c.file;
  }
}

TEST(PlotFileDriver, PrintingStartsTheSpoolerWithoutAShell) {
  const std::string dir = temp_dir();
  const std::string bin = fake_spooler(dir);
  plot(dir, "PS", "page.ps");
  plot(dir, "GKSP", "plot.met");
  // An unchanged PostScript file is printed itself and stays, whatever DEL says.
  Result r = run(dir, {"page.ps", "PSC1", "P=lab 2; touch hacked", "DEL"}, bin);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(slurp(dir + "/lpr.args"), "-Plab 2; touch hacked\npage.ps\n");
  EXPECT_TRUE(exists(dir + "/page.ps"));
  EXPECT_FALSE(exists(dir + "/hacked"));
  // Without a printer name no printer option; a replayed file is printed under the library's name.
  std::remove((dir + "/lpr.args").c_str());
  r = run(dir, {"plot.met", "PSC1"}, bin);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(slurp(dir + "/lpr.args"), "plot.ps\n");
}

TEST(PlotFileDriver, SymfilStartsTheDriverWithFileNamesThatLookLikeOptions) {
  const std::string dir = temp_dir();
  // The driver is found on the search path, as an installed one is.
  const std::string drv = PLKDRV;
  const std::string path = drv.substr(0, drv.rfind('/')) + ":" + std::getenv("PATH");
  setenv("PATH", path.c_str(), 1);
  const std::string cwd = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  for (const char* name : {"delta.met", "F=plot.met", "rainbow.met"}) {
    plot(dir, "GKSP", name);
    testing::internal::CaptureStdout();
    symfil("PS", "DELE");
    const std::string out = testing::internal::GetCapturedStdout();
    std::string base = name;
    base = base.substr(0, base.size() - 4);
    EXPECT_TRUE(exists(dir + "/" + base + ".ps")) << name << ": " << out;
    EXPECT_FALSE(exists(dir + "/" + name)) << name;
  }
  ASSERT_EQ(chdir(cwd.c_str()), 0);
}

// Raster images go through the image path: converted with their own pixels, and into a
// metafile not at all; a picture inside the library's PostScript is replayed onto an image.
TEST(PlotFileDriver, ImagesAndPicturesInPostScript) {
  const std::string dir = temp_dir();
  progtest::shell("cd '" + dir + "' && convert -size 120x80 gradient:red-blue -depth 8 a.png && convert a.png a.gif");
  struct Case {
    std::vector<std::string> args;
    std::string printed;
    const char* written;
    const char* source;  // the picture it must equal, "" for none
  };
  const Case cases[] = {
            // The image path prints nothing.
      {{"a.png", "PNG", "F=from_png.png"}, "", "from_png.png", "a.png"},
      {{"a.gif", "BMP", "F=from_gif.bmp"}, "", "from_gif.bmp", "a.gif"},
      // An image goes into no metafile: refused.
      {{"a.png", "GKSP", "F=none.met"}, "<<<< An image cannot be converted to GKSP! (plkdev)\n", "", ""},
      {{"a.png", "CGM", "F=none.cgm"}, "<<<< An image cannot be converted to CGM! (plkdev)\n", "", ""},
  };
  for (const Case& c : cases) {
    const Result r = run(dir, c.args);
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    EXPECT_EQ(r.status, c.written[0] ? 0 : 1);
    EXPECT_EQ(r.out, c.printed);
    if (!*c.written) continue;
    EXPECT_EQ(progtest::shell("compare -metric AE '" + dir + "/" + c.source + "' '" + dir + "/" + c.written +
                              "' null: 2>&1").out, "0");
  }
  EXPECT_FALSE(exists(dir + "/none.met"));
  EXPECT_FALSE(exists(dir + "/none.cgm"));
  // The library's PostScript of the picture, replayed onto an image: the picture at the top left.
  ASSERT_EQ(progtest::run(PROGRAMS_DIR "/plkpng", dir, {"a.png", "PS", "F=a.ps"}).status, 0);
  const Result r = run(dir, {"a.ps", "PNG", "F=replayed.png"});
  EXPECT_EQ(r.out, "The 'PNG' file replayed.png is created! (plkdev)\n");
  EXPECT_EQ(progtest::shell("cd '" + dir + "' && convert replayed.png -crop 120x80+0+0 +repage crop.png && "
                            "compare -metric AE a.png crop.png null: 2>&1").out,
            "0");
}

}  // namespace
