// Draw widgets and picture widgets on the test display: a plot drawn into a draw widget shows the
// same pixels as the same plot in a window of the library (both read back with xwd), cursor
// input through a draw widget returns the clicked user coordinates (xdotool clicks), scroll bars
// move the picture, and icons and RGB pictures appear in labels and buttons.
#include "windows/x11_display.hpp"  // gtest before X11, whose None would clash

#include <X11/Intrinsic.h>
#include <Xm/Xm.h>

#include <atomic>
#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ico_builder.hpp"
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

void tk_dispatch_pending_for_test() {
  XSync(static_cast<Display*>(layer()->display), False);
  plk::tk_dispatch_pending(layer());
}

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

std::atomic<int> pressed{0}, wheel{0}, wheel_id{0};
std::atomic<void*> pressed_data{nullptr};
void count_press(int) { ++pressed; }
void count_wheel(int id, int direction) {
  wheel_id = id;
  wheel += direction;
}

// Cursor input through a draw widget: xdotool acts in the widget's window and the cursor routines
// return the clicked positions in plot units (pixels over the plot's scale), the widget's button
// routine counted for each press of button 1.
TEST_F(DisplayDraw, CursorInputReturnsTheClickedCoordinates) {
  plk::test::CaptureStdout quiet;
  const int draw = draw_tree(400, 300);
  const Window win = window_of(draw);
  swgcbk(draw, count_press);
  swgcb3(draw, count_wheel);
  setxid(draw, "WIDGET");
  plot_page();
  const double scale = plk::qqgglb()->xscf;
  auto unit = [&](int pixel) { return static_cast<int>(pixel / scale + 0.5); };
  const std::string W = std::to_string(win);
  struct Case {
    const char* what;
    std::vector<std::string> user;
    std::function<std::vector<int>()> input;  // the points (x, y, ...) and counts returned
    std::vector<int> expected;
    int presses;
  } cases[] = {
      {"one point", {at(win, 120, 80) + " click 1"},
       [] { int x = 0, y = 0; csrpt1(&x, &y); return std::vector<int>{x, y}; }, {unit(120), unit(80)}, 1},
      {"points until button 3",
       {at(win, 10, 20) + " click 1", at(win, 200, 150) + " click 1", at(win, 30, 250) + " click 3"},
       [] {
         int xs[5] = {}, ys[5] = {}, n = 0, full = 0;
         csrpts(xs, ys, 5, &n, &full);
         return std::vector<int>{n, full, xs[0], ys[0], xs[1], ys[1]};
       },
       {2, 0, unit(10), unit(20), unit(200), unit(150)}, 2},
      {"more points than room",
       {at(win, 50, 50) + " click 1", at(win, 60, 60) + " click 1", at(win, 70, 70) + " click 1",
        at(win, 80, 80) + " click 2"},
       [] {
         int xs[2] = {}, ys[2] = {}, n = 0, full = 0;
         csrpts(xs, ys, 2, &n, &full);
         return std::vector<int>{n, full, xs[1], ys[1]};
       },
       {2, 1, unit(60), unit(60)}, 3},
      {"rectangle dragged",
       {at(win, 40, 30) + " mousedown 1", at(win, 140, 90), at(win, 300, 200), "mouseup 1"},
       [] {
         int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
         csrrec(&x1, &y1, &x2, &y2);
         return std::vector<int>{x1, y1, x2, y2};
       },
       {unit(40), unit(30), unit(300), unit(200)}, 1},
      {"key in position input", {at(win, 100, 100), "key Escape"},
       [] { int x = 0, y = 0; return std::vector<int>{csrpos(&x, &y)}; }, {27}, 0},
      {"modifier alone, then a key", {at(win, 100, 100), "key Shift_L", "type a"},
       [] { int x = 0, y = 0; return std::vector<int>{csrpos(&x, &y)}; }, {97}, 0},
      {"button 1 in position input", {at(win, 100, 100) + " click 1"},
       [] { int x = 0, y = 0; return std::vector<int>{csrpos(&x, &y)}; }, {5}, 1},
  };
  for (const Case& c : cases) {
    pressed = 0;
    std::vector<std::string> user = c.user;
    std::thread t = act(user);
    const std::vector<int> got = c.input();
    t.join();
    EXPECT_EQ(got, c.expected) << c.what;
    EXPECT_EQ(pressed.load(), c.presses) << c.what;
  }
  // The wheel calls its routine with the direction and takes no part in the input.
  std::thread t = act({at(win, 100, 100) + " click 5", "click 5", "click 4", "click 1"});
  int x = 0, y = 0;
  csrpt1(&x, &y);
  t.join();
  EXPECT_EQ(wheel.load(), -1);
  EXPECT_EQ(wheel_id.load(), draw);
  EXPECT_EQ(x, unit(100));
  // A wheel routine attached after the button's routine leaves that routine its data.
  static int marker = 0;
  swgcb(draw, [](int, void* data) { pressed_data = data; }, &marker);
  swgcb3(draw, count_wheel);
  std::thread after = act({at(win, 100, 100) + " click 1"});
  csrpt1(&x, &y);
  after.join();
  EXPECT_EQ(pressed_data.load(), &marker);
  plkfin();
  end_tree();
}

// Scroll bars: the record of a scrolled draw widget follows swgscl (held to its range) and is
// what the window layer asks for; other windows answer the default record.
TEST_F(DisplayDraw, ScrollBarsAndTheirRecord) {
  plk::test::CaptureStdout quiet;
  const int top = wgini("VERT");
  const int plain = wgdraw(top);
  swgtyp("SCRO", "DRAW");
  swgdrw(0.5);
  const int scrolled = wgdraw(top);
  swgtyp("NOSC", "DRAW");
  swgdrw(1);
  const int ok = wgok(top);
  reawgt();
  G_PLAKOR* g = plk::qqgglb();
  const int ws = static_cast<int>(window_of(scrolled)), wp = static_cast<int>(window_of(plain));
  EXPECT_EQ(plk::qqdcxid(g, ws), 1);
  EXPECT_EQ(plk::qqdcxid(g, wp), 0);
  EXPECT_EQ(plk::qqdcxid(g, 12345), 0);
  EXPECT_EQ(gwgxid(scrolled), ws);
  // In a column the height is the column's width times the ratio.
  const Size a = size_of(window_of(plain));
  const Size b = size_of(XtWindow(XtParent(static_cast<Widget>(layer()->widgetHandles[scrolled - 1]))));
  EXPECT_NEAR(a.height, a.width, 2);
  EXPECT_NEAR(b.height, a.width / 2, 3);
  struct Case {
    int id;
    double value;
    int expected[6];
  } cases[] = {
      {scrolled, 40, {40, 0, 100, 0, 0, 100}},
      {-scrolled, 250, {40, 0, 100, 100, 0, 100}},
      {scrolled, -3, {0, 0, 100, 100, 0, 100}},
      {-scrolled, 12.6, {0, 0, 100, 13, 0, 100}},
  };
  for (const Case& c : cases) {
    swgscl(c.id, c.value);
    int v[6];
    plk::qqdsclop(g, ws, v);
    EXPECT_EQ(std::vector<int>(v, v + 6), std::vector<int>(c.expected, c.expected + 6)) << c.value;
    EXPECT_EQ(gwgscl(c.id), c.id > 0 ? c.expected[0] : c.expected[3]);
  }
  int v[6];
  plk::qqdsclop(g, wp, v);
  EXPECT_EQ(std::vector<int>(v, v + 6), (std::vector<int>{0, 0, 100, 0, 0, 100}));
  EXPECT_EQ(gwgscl(plain), 0);
  // Dragging the horizontal bar to its right end gives 100 (inside the loop of wgfin; OK ends it).
  Widget bar = XtNameToWidget(XtParent(static_cast<Widget>(layer()->widgetHandles[scrolled - 1])), "hscroll");
  ASSERT_TRUE(bar);
  const Size s = size_of(XtWindow(bar));
  std::thread t = act({at(XtWindow(bar), s.width / 2, s.height / 2) + " mousedown 1",
                       at(XtWindow(bar), s.width + 200, s.height / 2), "mouseup 1",
                       at(window_of(ok), 5, 5) + " click 1"});
  wgfin();
  t.join();
  EXPECT_EQ(std::get<plk::DrawData>(layer()->widgetTable[scrolled - 1].data).bars.hValue, 100);  // kept with the table
}

TEST_F(DisplayDraw, BadCallsPrintTheirLines) {
  delglb();
  EXPECT_EQ(printed([] { EXPECT_EQ(gwgxid(1), -1); }), ">>>> No call to wgini before! (gwgxid)\n");
  EXPECT_EQ(printed([] { EXPECT_EQ(wgdraw(1), -1); }), ">>>> No call between wgini and wgfin! (wgdraw)\n");
  for (double r : {0.0, -1.0, std::nan("")})
    EXPECT_EQ(printed([&] { swgdrw(r); }), ">>>> Non positive paramter! (swgdrw)\n") << r;
  const int top = wgini("VERT");
  const int draw = wgdraw(top);
  EXPECT_EQ(printed([&] { EXPECT_EQ(gwgxid(draw), -1); }), ">>>> Widget is not realized! (gwgxid)\n");
  EXPECT_EQ(printed([&] { EXPECT_EQ(gwgxid(draw + 5), -1); }), ">>>> Not allowed widget ID! (gwgxid)\n");
  EXPECT_EQ(printed([&] { EXPECT_EQ(wgdraw(draw), -1); }), ">>>> Not allowed parent ID! (wgdraw)\n");
  // Cursor input for a window that is no draw widget's changes nothing.
  G_PLAKOR* g = plk::qqgglb();
  int xs[2] = {7, 8}, ys[2] = {9, 10}, n = 2, window = 4242, mode = 5;
  plk::qqdcu1(g, xs, ys, &n, &window, &mode);
  EXPECT_EQ(std::vector<int>({xs[0], xs[1], ys[0], ys[1], n, window, mode}), (std::vector<int>{7, 8, 9, 10, 2, 4242, 5}));
  int query = 4242, zero = 0, none = 0, m = 0;
  plk::qqdcu1(g, &query, &zero, &none, &none, &m);
  EXPECT_EQ(m, 1);
  printed([] {
    reawgt();
    end_tree();
  });
}

// The box of the pixels of one colour in a picture: x, y, width, height (zeros when none).
std::vector<int> box_of(const RgbImage& img, plk::test::Rgb c) {
  int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (plk::test::near(img.at(x, y), c, 0)) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  return x1 < 0 ? std::vector<int>{0, 0, 0, 0} : std::vector<int>{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void save_bytes(const std::string& name, const std::vector<unsigned char>& bytes) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A 32 x 32 icon: orange, with a purple square of 8 x 8 at the top left.
std::uint32_t icon_pixel(int x, int y) { return x < 8 && y < 8 ? 0x800080u : 0xFF8000u; }

// Icons from files and pictures from RGB arrays appear in labels and buttons at their sizes
// (read back with xwd), the button's routine runs on a click, and the bad calls print their lines.
TEST_F(DisplayDraw, IconsAndImagesAppear) {
  save_bytes("icon.ico", plk::test::make_ico({.width = 32, .height = 32, .bits = 24, .pixel = icon_pixel, .mask = true}));
  save_bytes("cursor.ico", plk::test::make_ico({.type = 2}));
  std::vector<unsigned char> rgb(20 * 10 * 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 0x20, rgb[i + 1] = 0xC0, rgb[i + 2] = 0x40;
  const int top = wgini("VERT");
  int whole = 0, part = 0, image = 0, button = 0, picon = 0;
  struct Bad {
    std::function<int()> call;
    const char* line;
  } bad[] = {
      {[&] { return wgicon(top, "", 300, 16, "icon.ico"); }, ">>>> Bad icon size! (wgicon)\n"},
      {[&] { return wgpicon(top, "", 16, 0, "icon.ico"); }, ">>>> Bad icon size! (wgpicon)\n"},
      {[&] { return wgicon(top, "", 64, 64, "icon.ico"); }, ">>>> Out of icon size! (wgicon)\n"},
      {[&] { return wgicon(top, "", 0, 0, "missing.ico"); }, ">>>> File Error!! (wgicon)\n"},
      {[&] { return wgpicon(top, "", 0, 0, "missing.ico"); }, ">>>> File Error!! (wgpicon)\n"},
      {[&] { return wgicon(top, "", 0, 0, "cursor.ico"); }, ">>>> No ICO format! (wgicon)\n"},
      {[&] { return wgimg(-4, "", rgb.data(), 20, 10); }, ">>>> Not allowed parent ID! (wgimg)\n"},
  };
  const int count = layer()->widgetCount;
  for (const Bad& b : bad) {
    int id = 0;
    EXPECT_EQ(printed([&] { id = b.call(); }), b.line);
    EXPECT_EQ(id, -1) << b.line;
  }
  EXPECT_EQ(layer()->widgetCount, count);  // nothing counted
  EXPECT_EQ(printed([&] {
              whole = wgicon(top, "not shown", 0, 0, "icon.ico");
              part = wgicon(top, "", 16, 16, "icon.ico");
              image = wgimg(top, "", rgb.data(), 20, 10);
              button = wgpimg(top, "", rgb.data(), 20, 10);
              picon = wgpicon(top, "", 0, 0, "icon.ico");
              EXPECT_GT(wgimg(top, "", nullptr, 0, 0), 0);  // no picture: a label all the same
            }),
            "");
  swgcbk(button, count_press);
  const int ok = wgok(top);
  reawgt();
  tk_dispatch_pending_for_test();
  struct Shown {
    int id;
    plk::test::Rgb colour;
    int width, height;
  } shown[] = {
      {whole, {255, 128, 0}, 32, 32}, {part, {255, 128, 0}, 16, 16}, {image, {0x20, 0xC0, 0x40}, 20, 10},
      {button, {0x20, 0xC0, 0x40}, 20, 10}, {picon, {255, 128, 0}, 32, 32},
  };
  for (const Shown& c : shown) {
    RgbImage img;
    std::string why;
    ASSERT_TRUE(plk::test::window_picture(static_cast<int>(window_of(c.id)), &img, &why)) << why;
    const std::vector<int> box = box_of(img, c.colour);
    EXPECT_EQ(box[2], c.width) << c.id;
    EXPECT_EQ(box[3], c.height) << c.id;
    if (c.colour.r == 255) {  // the purple corner at the picture's top left
      const std::vector<int> corner = box_of(img, {128, 0, 128});
      EXPECT_EQ(corner, (std::vector<int>{box[0], box[1], 8, 8})) << c.id;
    }
  }
  EXPECT_EQ(std::get<plk::PushData>(layer()->widgetTable[button - 1].data).picture, 1);
  pressed = 0;
  std::thread t = act({at(window_of(button), 6, 6) + " click 1", at(window_of(ok), 6, 6) + " click 1"});
  wgfin();
  t.join();
  EXPECT_EQ(pressed.load(), 1);
  EXPECT_EQ(gwgbut(button), 1);
}

}  // namespace
