// Draw widgets and picture widgets on the test display: a plot drawn into a draw widget shows the
// same pixels as the same plot in a window of the library (both read back with xwd), cursor
// input through a draw widget returns the clicked user coordinates (xdotool clicks), scroll bars
// move the picture, and icons and RGB pictures appear in labels and buttons.
#include "windows/x11_display.hpp"  // gtest before X11, whose None would clash

#include <X11/Intrinsic.h>
#include <Xm/Xm.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/rgb_image.hpp"
#include "widgets/dialog_layer.hpp"
#include "widgets/widget_layer.hpp"
#include "widgets/widget_toolkit.hpp"

namespace {

using plk::test::printed;
using plk::test::RgbImage;

plk::WidgetLayer* layer() { return static_cast<plk::WidgetLayer*>(plk::qqgglb()->pwidly); }
Window window_of(int id) { return XtWindow(static_cast<Widget>(layer()->widgetHandles[id - 1])); }

std::thread act(std::vector<std::string> actions, pid_t tid = gettid()) {
  return std::thread([actions, tid] {
    for (const std::string& a : actions) {
      plk::test::await_blocked(tid);
      std::system(("xdotool " + a + " >/dev/null 2>&1").c_str());
    }
  });
}

std::string at(Window win, int x, int y) {
  return "mousemove --window " + std::to_string(win) + " " + std::to_string(x) + " " + std::to_string(y);
}

// A page of lines, filled shapes and text in several colours, scaled to the window.
void draw_page() {
  const char* colours[] = {"RED", "GREEN", "BLUE", "CYAN", "MAGENTA"};
  for (int i = 0; i < 5; ++i) {
    color(colours[i]);
    line(100 + 120 * i, 100, 1500, 300 + 250 * i);
  }
  color("BLUE");
  shdpat(16);
  rectan(1500, 1200, 600, 400);
  color("RED");
  circle(800, 1500, 300);
  color("FORE");
  height(60);
  messag("Draw widget", 200, 1900);
}

void plot_page() {
  metafl("XWIN");
  setpag("DA4L");
  plkini();
  winmod("NONE");
  erase();  // an application's window is not cleared by the start of the plot
  draw_page();
  sendbf();
}

// The tree of one draw widget of the given size, realised without its loop.
int draw_tree(int width, int height) {
  const int top = wgini("FORM");
  swgsiz(width, height);
  const int draw = wgdraw(top);
  reawgt();
  XSync(static_cast<Display*>(layer()->display), False);
  return draw;
}

struct Size {
  int width = 0, height = 0;
};
Size size_of(Window win) {
  Size s;
  if (Display* d = plk::test::open_display()) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, win, &a)) s = {a.width, a.height};
    XCloseDisplay(d);
  }
  return s;
}

// Ends a tree realised with reawgt.
void end_tree() {
  sendok();
  wgfin();
}

// Pixels of b that differ from a's shifted by (dx, dy) (a draw widget's picture by xwd holds its
// border of one pixel).
int differing(const RgbImage& a, const RgbImage& b, int dx = 0, int dy = 0) {
  int n = 0;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (!plk::test::near(a.at(x + dx, y + dy), b.at(x, y), 0)) ++n;
  return n;
}

class DisplayDraw : public plk::test::DisplayTest {};

TEST_F(DisplayDraw, PlotInADrawWidgetHasThePixelsOfAWindowPlot) {
  plk::test::CaptureStdout quiet;
  const int draw = draw_tree(420, 297);
  const Window win = window_of(draw);
  const Size box = size_of(win);
  ASSERT_GT(box.width, 100);
  setxid(draw, "WIDGET");
  plot_page();
  plkfin();
  XSync(static_cast<Display*>(layer()->display), False);
  plk::tk_dispatch_pending(layer());  // the expose of the mapped widget: the picture is copied
  RgbImage inWidget, inWindow;
  std::string why;
  const bool got = plk::test::window_picture(static_cast<int>(win), &inWidget, &why);
  // Unmapped and mapped again after the plot has ended, the widget shows its picture again.
  Display* d = static_cast<Display*>(layer()->display);
  XUnmapWindow(d, win);
  XSync(d, False);
  XMapWindow(d, win);
  XSync(d, False);
  plk::tk_dispatch_pending(layer());
  RgbImage again;
  const bool gotAgain = plk::test::window_picture(static_cast<int>(win), &again, &why);
  end_tree();
  ASSERT_TRUE(got && gotAgain) << why;
  EXPECT_EQ(differing(inWidget, again), 0);
  // The same page in the library's own window of the widget's size.
  setxid(0, "NONE");
  winsiz(box.width, box.height);
  plot_page();
  const int id = getxid("WINDOW");
  plkfin();
  ASSERT_TRUE(plk::test::window_picture(id, &inWindow, &why)) << why;
  ASSERT_EQ(inWidget.width, inWindow.width + 2);
  ASSERT_EQ(inWidget.height, inWindow.height + 2);
  int ink = 0;
  for (int y = 0; y < inWindow.height; ++y)
    for (int x = 0; x < inWindow.width; ++x) ink += !plk::test::near(inWindow.at(x, y), inWindow.at(0, 0), 0);
  EXPECT_GT(ink, 2000);
  EXPECT_EQ(differing(inWidget, inWindow, 1, 1), 0);
}

}  // namespace
