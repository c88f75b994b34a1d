// plkaps' dialog on the test display: a refused init file line shows its box first, the init
// file names the input, OK converts it (its text read back through Ghostscript), and "Save
// Options" writes the init file anew, after "Reset Defaults" with the defaults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "display_runs.hpp"

namespace {

TEST(DisplayTextConverter, DialogReadsTheInitFileAndConvertsAtOk) {
  if (!progtest::use_test_display()) GTEST_SKIP() << "no test display";
  const std::string dir = progtest::temp_dir();
  std::ofstream(dir + "/letter.txt") << "Dear reader,\nthe dialog converted this text.\n";
  std::ofstream(dir + "/plkaps.ini") << "! the test's own\nletter.txt\n-nb\n-e9x\n";
  progtest::Background run("cd '" + dir + "' && HOME='" + dir + "' '" PLKAPS "'", dir + "/out");
  // The refused line comes first, in a box of its own; its OK lets the dialog open.
  const progtest::Result box = progtest::shell(
      "timeout 15 xdotool search --sync --onlyvisible --class . getwindowgeometry | sed -n 's/.*Position: \\([0-9]*\\),\\([0-9]*\\).*/\\1 \\2/p'");
  int bx = -1, by = -1;
  ASSERT_EQ(std::sscanf(box.out.c_str(), "%d %d", &bx, &by), 2) << run.output();
  EXPECT_EQ(progtest::shell("xdotool search --onlyvisible --name '^plkaps$' | wc -l").out, "0\n");
  progtest::click(bx + 151, by + 74);
  const progtest::Point o = progtest::window_origin("plkaps");
  ASSERT_GE(o.x, 0) << run.output();
  progtest::click(o.x + 488, o.y + 630);  // OK
  for (int i = 0; i < 50 && !progtest::exists(dir + "/letter.ps"); ++i) usleep(100000);
  usleep(300000);
  const progtest::Result text =
      progtest::shell("cd '" + dir + "' && gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=txtwrite -sOutputFile=- letter.ps");
  EXPECT_NE(text.out.find("Dear reader,"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("the dialog converted this text."), std::string::npos) << text.out;
  // Close the created box, then "Save Options" of the "Options" menu writes the init file anew
  // from the dialog.
  const progtest::Point created = progtest::other_window("plkaps", o);
  ASSERT_GE(created.x, 0);
  progtest::click(created.x + 67, created.y + 121);
  const auto menu_entry = [&](int row) {
    progtest::click(o.x + 113, o.y + 15);
    progtest::click(o.x + 130, o.y + 38 + 21 * row);
  };
  menu_entry(0);
  usleep(300000);
  const std::string ini = progtest::slurp(dir + "/plkaps.ini");
  EXPECT_EQ(ini.substr(0, 54), "! This is the init file of the program plkaps. It can\n");
  EXPECT_NE(ini.find("! Input file\nletter.txt\n! Printer port\n-P\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\n! No page border\n-nB"), std::string::npos) << ini;
  // "Reset Defaults" gives the fields their defaults again: saved, the border is back on.
  menu_entry(1);
  menu_entry(0);
  usleep(300000);
  const std::string reset = progtest::slurp(dir + "/plkaps.ini");
  EXPECT_EQ(reset.find("-nB"), std::string::npos) << reset;
  EXPECT_NE(reset.find("\n! Page format\n-F1"), std::string::npos) << reset;
  EXPECT_NE(reset.find("! Input file\nletter.txt\n"), std::string::npos) << reset;
  run.stop();
  EXPECT_EQ(run.output(), "");
}

}  // namespace
