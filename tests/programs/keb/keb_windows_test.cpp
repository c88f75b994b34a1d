// The KEB viewers' windows on the test display: a click shows a routine's description or a
// manual section, and a category chosen in the list dialog narrows the routine list.
#include <gtest/gtest.h>

#include "display_runs.hpp"

namespace {

using progtest::click;
using progtest::dark_share;

TEST(DisplayKebViewers, HelpShowsDescriptionsAndCategories) {
  if (!progtest::use_test_display()) GTEST_SKIP() << "no test display";
  const std::string dir = progtest::temp_dir();
  progtest::Background run(std::string("PLAKOR='") + PLK_DATA_SOURCE + "' '" + KEBHLP + "' -s", dir + "/out");
  const progtest::Point o = progtest::window_origin("KEBHLP");
  ASSERT_GE(o.x, 0) << run.output();
  // Small layout: the routine list 100 wide, the text list beside it; a menu bar above.
  const int text_x = o.x + 110, text_y = o.y + 40;
  EXPECT_LT(dark_share(text_x, text_y, 560, 400), 0.001);
  const double names = dark_share(o.x + 4, o.y + 40, 80, 400);
  EXPECT_GT(names, 0.02);
  click(o.x + 30, o.y + 50);  // LET, the first routine
  const double text = dark_share(text_x, text_y, 560, 400);
  EXPECT_GT(text, 0.005);
  // "Select" in the menu bar, then "Input/Output Functions" in the list dialog: four routines
  // are left and the description is gone.
  click(o.x + 70, o.y + 15);
  const progtest::Point d = progtest::other_window("KEBHLP", o);
  ASSERT_GE(d.x, 0);
  click(d.x + 80, d.y + 125);
  click(d.x + 45, d.y + 275);
  EXPECT_LT(dark_share(text_x, text_y, 560, 400), 0.001);
  EXPECT_LT(dark_share(o.x + 4, o.y + 40, 80, 400), names / 3);
  run.stop();
  EXPECT_EQ(run.output(), "");
}

TEST(DisplayKebViewers, ManualShowsChapterOneAndTheClickedSection) {
  if (!progtest::use_test_display()) GTEST_SKIP() << "no test display";
  const std::string dir = progtest::temp_dir();
  progtest::Background run(std::string("PLAKOR='") + PLK_DATA_SOURCE + "' '" + KEBMAN + "' -s", dir + "/out");
  const progtest::Point o = progtest::window_origin("KEBMAN");
  ASSERT_GE(o.x, 0) << run.output();
  const int text_x = o.x + 195, text_y = o.y + 40;
  const double first = dark_share(text_x, text_y, 540, 400);
  EXPECT_GT(first, 0.005);
  // The last entries are in chapter 2 and later: a click below changes the text.
  click(o.x + 60, o.y + 40 + 14 * 18);
  const double later = dark_share(text_x, text_y, 540, 400);
  EXPECT_GT(later, 0.002);
  EXPECT_NE(later, first);
  run.stop();
  EXPECT_EQ(run.output(), "");
}

}  // namespace
