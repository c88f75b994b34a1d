// The image viewer's dialog on the test display: a file named without its extension, a
// conversion device, only the clipping window's width filled in; OK converts that part.
#include <gtest/gtest.h>
#include <unistd.h>

#include "display_runs.hpp"

namespace {

TEST(DisplayImageViewers, DialogConvertsTheClippedPicture) {
  if (!progtest::use_test_display()) GTEST_SKIP() << "no test display";
  const std::string dir = progtest::temp_dir();
  progtest::shell("cd '" + dir + "' && convert -size 640x480 plasma:fractal -seed 3 -depth 8 b.png");
  progtest::Background run("cd '" + dir + "' && '" PROGRAMS_DIR "/plkpng'", dir + "/out");
  const progtest::Point o = progtest::window_origin("plkpng");
  ASSERT_GE(o.x, 0) << run.output();
  progtest::click(o.x + 150, o.y + 87);
  progtest::type("b");
  progtest::click(o.x + 80, o.y + 154 + 5 * 19);  // TIFF, the sixth entry
  progtest::click(o.x + 555, o.y + 268);           // Width
  progtest::type("300");
  progtest::click(o.x + 460, o.y + 407);           // OK
  for (int i = 0; i < 50 && !progtest::exists(dir + "/b.tif"); ++i) usleep(100000);
  usleep(300000);
  // Width alone: the window 0, 0, 300, 1280, cut to the picture's 480 rows.
  EXPECT_EQ(progtest::shell("identify -format '%w %h' '" + dir + "/b.tif'").out, "300 480");
  EXPECT_EQ(progtest::shell("cd '" + dir + "' && convert b.png -crop 300x480+0+0 +repage part.png && "
                            "compare -metric AE part.png b.tif null: 2>&1").out, "0");
  // The created message is a box of its own beside the dialog.
  EXPECT_GE(progtest::other_window("plkpng", o).x, 0);
  run.stop();
  EXPECT_EQ(run.output(), "");
}

}  // namespace
