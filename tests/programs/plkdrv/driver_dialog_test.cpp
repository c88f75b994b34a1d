// plkdrv's dialog on the test display: a file typed in, a device chosen, a conversion file
// named, and OK replays it once.
#include <gtest/gtest.h>
#include <unistd.h>

#include "display_runs.hpp"

namespace {

TEST(DisplayPlotFileDriver, DialogConvertsAtOk) {
  if (!progtest::use_test_display()) GTEST_SKIP() << "no test display";
  const std::string dir = progtest::temp_dir();
  progtest::shell("cd '" + dir + "' && convert -size 120x80 gradient:red-blue -depth 8 a.png");
  progtest::Background run("cd '" + dir + "' && '" PLKDRV "'", dir + "/out");
  const progtest::Point o = progtest::window_origin("plkdev");
  ASSERT_GE(o.x, 0) << run.output();
  // Plot file field, the device list's seventh entry (PDF), the conversion file field, OK.
  progtest::click(o.x + 150, o.y + 87);
  progtest::type("a.png");
  progtest::click(o.x + 80, o.y + 154 + 6 * 19);
  progtest::click(o.x + 150, o.y + 366);
  progtest::type("dialog.pdf");
  progtest::click(o.x + 460, o.y + 494);
  for (int i = 0; i < 50 && !progtest::exists(dir + "/dialog.pdf"); ++i) usleep(100000);
  usleep(300000);
  const progtest::Result images = progtest::shell("pdfimages -list '" + dir + "/dialog.pdf' | tail -n +3 | awk '{print $4, $5, $6}'");
  EXPECT_EQ(images.out, "120 80 rgb\n");
  EXPECT_EQ(progtest::shell("qpdf --check '" + dir + "/dialog.pdf' > /dev/null").status, 0);
  run.stop();
}

}  // namespace
