// plkmov's dialog on the test display: OK runs the list in a plot window of the first image's
// size, which waits for the user; a refused step shows a message box instead of a plot; the
// list file can be chosen with File > Open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>

#include "display_runs.hpp"

namespace {

// A folder with one-coloured PNG pictures of the given size and film.mov listing them in order.
std::string film_folder(const std::string& size, std::initializer_list<const char*> colours) {
  const std::string dir = progtest::temp_dir();
  std::ofstream list(dir + "/film.mov");
  for (const char* c : colours) {
    progtest::shell("cd '" + dir + "' && convert -size " + size + " xc:" + c + " " + c + ".png");
    list << c << ".png\n";
  }
  return dir;
}

// The plot window's size ("WxH"), or "" when none was shown; a click of button 3 ends its wait.
std::string plot_window_size() {
  const progtest::Point plot = progtest::window_origin("PLAKOR 1 / Click MB2 or MB3 to continue ...");
  if (plot.x < 0) return "";
  const progtest::Result r =
      progtest::shell("xdotool search --onlyvisible --name '^PLAKOR 1' getwindowgeometry | sed -n 's/.*Geometry: //p'");
  progtest::shell("xdotool mousemove " + std::to_string(plot.x + 5) + " " + std::to_string(plot.y + 5) + " click 3");
  usleep(500000);
  return r.out;
}

TEST(DisplayPlkmov, DialogRunsTheSequenceAndRefusesAStepOfZero) {
  if (!progtest::use_test_display()) GTEST_SKIP() << "no test display";
  const std::string dir = film_folder("40x30", {"red", "yellow"});
  progtest::Background run("cd '" + dir + "' && '" PLKMOV "'", dir + "/out");
  const progtest::Point o = progtest::window_origin("plkmov");
  ASSERT_GE(o.x, 0) << run.output();
  progtest::click(o.x + 150, o.y + 87);
  progtest::type("film");  // the dialog adds ".mov"
  progtest::click(o.x + 563, o.y + 108);
  progtest::type("20");    // images per second
  progtest::click(o.x + 460, o.y + 300);
  // The plot window, as large as the first image, waits for the user. (The library does not
  // place pictures on windows yet, so what it shows is not compared.)
  EXPECT_EQ(plot_window_size(), "40x30\n") << run.output();
  EXPECT_EQ(progtest::shell("xdotool search --onlyvisible --name '^PLAKOR 1' | wc -l").out, "0\n");
  // A step of 0: a message box, and no plot.
  progtest::click(o.x + 563, o.y + 152);
  progtest::keys("BackSpace Delete");
  progtest::type("0");
  progtest::click(o.x + 460, o.y + 300);
  EXPECT_GE(progtest::other_window("plkmov", o).x, 0);
  EXPECT_EQ(progtest::shell("xdotool search --onlyvisible --name '^PLAKOR 1' | wc -l").out, "0\n");
  run.stop();
  EXPECT_EQ(run.output(), "");
}

// File > Open: the selection box lists only the list files; the one chosen fills the field and
// OK runs it.
TEST(DisplayPlkmov, FileOpenChoosesTheListFile) {
  if (!progtest::use_test_display()) GTEST_SKIP() << "no test display";
  const std::string dir = film_folder("50x20", {"blue"});
  progtest::Background run("cd '" + dir + "' && '" PLKMOV "'", dir + "/out");
  const progtest::Point o = progtest::window_origin("plkmov");
  ASSERT_GE(o.x, 0) << run.output();
  progtest::click(o.x + 64, o.y + 15);  // File
  progtest::click(o.x + 63, o.y + 38);  // Open
  const progtest::Point box = progtest::other_window("plkmov", o);
  ASSERT_GE(box.x, 0) << run.output();
  // The files list (right) holds film.mov alone: the box's mask is the widget's "*.mov".
  const double listed = progtest::dark_share(box.x + 312, box.y + 90, 56, 14);
  const double below = progtest::dark_share(box.x + 312, box.y + 106, 56, 14);
  EXPECT_GT(listed, 0.05);
  EXPECT_LT(below, 0.001);
  progtest::click(box.x + 340, box.y + 97);  // film.mov
  progtest::click(box.x + 42, box.y + 368);  // OK
  progtest::click(o.x + 460, o.y + 300);
  EXPECT_EQ(plot_window_size(), "50x20\n") << run.output();
  run.stop();
  EXPECT_EQ(run.output(), "");
}

}  // namespace
