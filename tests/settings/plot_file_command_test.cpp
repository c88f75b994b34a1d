// symfil with stand-in driver programs on the search path that record the arguments they receive:
// every argument arrives unchanged and on its own, names that look like driver options are passed
// as ./name, DELE, KEEP, NODE and NONE do what they say, and a program that cannot be started
// leaves the file where it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/number_text.hpp"
#include "settings/setting_fixture.hpp"

namespace {

using plk::test::CaptureStdout;

class PlotFileCommand : public plk::test::SettingTest {
 protected:
  void SetUp() override {
    SettingTest::SetUp();
    old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    bin_ = dir_ + "/bin";
    mkdir(bin_.c_str(), 0755);
    // Each program writes its name and its arguments, each ended by a zero byte, and the
    // descriptors it inherited.
    for (const char* program : {"plkdrv", "plkhpj", "plkdot"}) {
      const std::string path = bin_ + "/" + program;
      std::ofstream(path) << "#!/bin/sh\n"
                          << "printf '%s\\0' \"$(basename \"$0\")\" \"$@\" > '" << dir_ << "/argv.bin'\n"
                          << "ls /proc/$$/fd > '" << dir_ << "/fds.txt'\n";
      chmod(path.c_str(), 0755);
    }
    setenv("PATH", (bin_ + ":" + old_path_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    SettingTest::TearDown();
  }
  // A finished GKSPAK plot into the named file, at level 0.
  G_PLAKOR* plot_into(const std::string& file, const std::function<void(G_PLAKOR*)>& prepare = nullptr) {
    at_level(0);
    CaptureStdout quiet;
    setfil(file.c_str());
    ::plkini();
    if (prepare) prepare(plk::qqgglb());
    ::plkfin();
    return plk::qqgglb();
  }
  // The program's name and arguments as it received them; empty when it did not run.
  std::vector<std::string> received() {
    std::ifstream in(dir_ + "/argv.bin", std::ios::binary);
    std::vector<std::string> out;
    for (std::string a; std::getline(in, a, '\0');) out.push_back(a);
    std::remove((dir_ + "/argv.bin").c_str());
    return out;
  }
  static bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

  std::string old_path_, bin_;
};

TEST_F(PlotFileCommand, EveryArgumentArrivesUnchanged) {
  struct Case {
    const char* file;
    const char* passed;  // as the driver must see it
  };
  const Case cases[] = {
      {"two words.met", "two words.met"},
      {"semi;colon $(touch hacked) `x` 'q' \"d\".met", "semi;colon $(touch hacked) `x` 'q' \"d\".met"},
      {"-rf.met", "./-rf.met"},                  // an option to every program
      {"delta.met", "./delta.met"},              // DEL
      {"Rev1.met", "./Rev1.met"},                // REV
      {"rainbow.met", "./rainbow.met"},          // a colour table's name
      {"s=3.met", "./s=3.met"},                  // S=
      {"vga", "./vga"},                          // VGA is an option only by itself
      {"vgafile.met", "vgafile.met"},
  };
  for (const Case& c : cases) {
    G_PLAKOR* g = plot_into(c.file);
    const int inoers = g->inoers;
    {
      CaptureStdout out;
      symfil("PS", "KEEP");
      EXPECT_EQ(out.text(), "") << c.file;
    }
    std::vector<std::string> want = {"plkdrv", c.passed, "PS", "KEEP", "rain"};
    if (inoers == 2) want.push_back("REVERS");
    want.push_back("-Q");
    want.push_back("-BS");
    EXPECT_EQ(received(), want) << c.file;
    EXPECT_FALSE(exists("hacked"));
    EXPECT_TRUE(exists(c.file)) << c.file;
  }
}

TEST_F(PlotFileCommand, TheOptionalArguments) {
  // Reverse background, no backing store, a colour-table file and a table without a short name.
  G_PLAKOR* g = plot_into("plot.met", [](G_PLAKOR* g) {
    g->inoers = 2;
    g->ix11md = 1;
    g->ivltfl = 1;
    plk::qqscpy(g->cvltfl, "my colours.tab", 256);
  });
  {
    CaptureStdout quiet;
    symfil("cons", "keep");
  }
  EXPECT_EQ(received(),
            (std::vector<std::string>{"plkdrv", "plot.met", "CONS", "KEEP", "rain", "REVERS", "-Q", "-NB",
                                      "V=my colours.tab"}));
  g->nclrtb = 8;  // the TEMP table: no short name, the argument is left out
  g->ix11md = 2;  // neither -BS nor -NB
  g->ivltfl = 0;
  g->inoers = 0;
  {
    CaptureStdout quiet;
    symfil("XWIN", "NODELETE");
  }
  EXPECT_EQ(received(), (std::vector<std::string>{"plkdrv", "plot.met", "XWIN", "KEEP", "-Q"}));
}

TEST_F(PlotFileCommand, TheProgramOfEachDeviceRange) {
  G_PLAKOR* g = plot_into("plot.met");
  CaptureStdout quiet;
  g->ndev = 604;
  symfil("PNG", "KEEP");
  EXPECT_EQ(received(), (std::vector<std::string>{"plkhpj", "plot.met", "PNG", "KEEP", "rain"}));
  g->ndev = 701;
  symfil("JAVA", "KEEP");
  EXPECT_EQ(received(), (std::vector<std::string>{"plkdot", "plot.met", "JAVA", "KEEP", "rain"}));
  g->ndev = 801;  // no program takes SVG files
  symfil("SVG", "KEEP");
  EXPECT_TRUE(received().empty());
}

TEST_F(PlotFileCommand, DeleteKeepAndNone) {
  struct Case {
    const char* what;
    const char* device;
    const char* status;
    bool runs;
    bool file_stays;
    int state;     // isymfl afterwards
    const char* printed;
  };
  const Case cases[] = {
      {"DELE: the driver deletes", "PS", "DELE", true, true, -1, ""},
      {"DELETE counts by four letters", "PS", "DELETE", true, true, -1, ""},
      {"KEEP", "PS", "KEEP", true, true, 1, ""},
      {"NODE is KEEP", "PS", "NODE", true, true, 1, ""},
      {"REMOVE keeps the file", "PS", "REMOVE", true, true, 1,
       " <<<< Warning 2: Incorrect parameter in symfil!   (REMOVE)\n"},
      {"NONE with KEEP does nothing", "NONE", "KEEP", false, true, 1, ""},
      {"NONE with DELE removes the file", "none", "DELE", false, false, -1, ""},
  };
  for (const Case& c : cases) {
    G_PLAKOR* g = plot_into("plot.met");
    CaptureStdout out;
    symfil(c.device, c.status);
    EXPECT_EQ(out.text(), c.printed) << c.what;
    EXPECT_EQ(!received().empty(), c.runs) << c.what;
    EXPECT_EQ(exists("plot.met"), c.file_stays) << c.what;
    EXPECT_EQ(g->isymfl, c.state) << c.what;
  }
}

TEST_F(PlotFileCommand, TheStatesOfThePlotFile) {
  leave();  // a new record: no device chosen, no plot
  {
    CaptureStdout out;
    symfil("PS", "KEEP");
    metafl("GKSP");
    symfil("PS", "KEEP");  // a file device, but no finished plot
    EXPECT_EQ(out.text(),
              " <<<< Warning 20: No metafile in symfil!\n"
              " <<<< Warning 21: The routine must be called after plkfin in symfil!\n");
  }
  plot_into("plot.met");
  {
    CaptureStdout out;
    symfil("PS", "DELE");
    symfil("PS", "KEEP");
    EXPECT_EQ(out.text(), " <<<< Warning 22: The metafile is deleted before in symfil!\n");
  }
  G_PLAKOR* g = plot_into("plot.met");
  {
    CaptureStdout out;
    g->ndev = 80;  // a window: no file
    symfil("PS", "KEEP");
    EXPECT_EQ(out.text(), " <<<< Warning 20: No metafile in symfil!\n");
  }
  at_level(1);
  CaptureStdout out;
  symfil("PS", "KEEP");
  EXPECT_EQ(out.text(), " <<<< Warning 3: Incorrect level in symfil!   ( 1)\n");
}

TEST_F(PlotFileCommand, AProgramThatCannotBeStartedKeepsTheFile) {
  G_PLAKOR* g = plot_into("plot.met");
  setenv("PATH", dir_.c_str(), 1);  // no driver here
  CaptureStdout out;
  symfil("PS", "DELE");
  EXPECT_EQ(out.text(), " <<<< Warning 36: File error in symfil!   (plkdrv)\n");
  EXPECT_TRUE(exists("plot.met"));
  EXPECT_EQ(g->isymfl, 1);  // still there to be handed over again
}

}  // namespace
