// plkaps' dialog on the test display: the init file names the input, OK converts it, and the
// created file's text reads back through Ghostscript.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "display_runs.hpp"

namespace {

TEST(DisplayTextConverter, DialogReadsTheInitFileAndConvertsAtOk) {
  if (!progtest::use_test_display()) GTEST_SKIP() << "no test display";
  const std::string dir = progtest::temp_dir();
  std::ofstream(dir + "/letter.txt") << "Dear reader,\nthe dialog converted this text.\n";
  std::ofstream(dir + "/plkaps.ini") << "! the test's own\nletter.txt\n-nb\n";
  progtest::Background run("cd '" + dir + "' && HOME='" + dir + "' '" PLKAPS "'", dir + "/out");
  const progtest::Point o = progtest::window_origin("plkaps");
  ASSERT_GE(o.x, 0) << run.output();
  progtest::click(o.x + 488, o.y + 630);  // OK
  for (int i = 0; i < 50 && !progtest::exists(dir + "/letter.ps"); ++i) usleep(100000);
  usleep(300000);
  const progtest::Result text =
      progtest::shell("cd '" + dir + "' && gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=txtwrite -sOutputFile=- letter.ps");
  EXPECT_NE(text.out.find("Dear reader,"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("the dialog converted this text."), std::string::npos) << text.out;
  run.stop();
  EXPECT_EQ(run.output(), "");
}

}  // namespace
