// The X11 and OpenGL windows on a real X server: the same page in a window and in the memory
// image, window slots and titles, the end-of-plot waits ended by xdotool or a window-manager
// close, cursor input picked at known pixels, and X core fonts.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include "windows/x11_display.hpp"

namespace {

using plk::test::Actions;
using plk::test::RgbImage;
using plk::test::WindowTest;

constexpr int kWidth = 400, kHeight = 283;

// One page of every primitive: lines in all directions and colours, boxes, a polygon, the 24
// marker symbols and a text.
void draw_page() {
  const char* colours[] = {"RED", "GREEN", "BLUE", "CYAN", "YELLOW", "ORANGE", "MAGENTA", "FORE"};
  for (int i = 0; i < 8; ++i) {
    color(colours[i]);
    line(100 + 40 * i, 100, 100 + 40 * i, 600);            // vertical
    line(500, 700 + 30 * i, 1400, 700 + 30 * i);           // horizontal
    line(1500 + 20 * i, 100, 2900, 900 - 60 * i);           // slanted
  }
  color("BLUE");
  shdpat(16);
  rectan(1600, 1100, 500, 300);
  color("YELLOW");
  int px[5] = {300, 900, 800, 400, 200}, py[5] = {1200, 1100, 1700, 1900, 1500};
  areaf(px, py, 5);
  color("GREEN");
  hsymbl(60);
  for (int n = 0; n < 24; ++n) symbol(n, 1100 + 70 * (n % 12), 1200 + 150 * (n / 12));
  color("RED");
  height(60);
  messag("Plakor 11", 1200, 1700);
}

// The page on a device: a window snapshot (rpng) or the memory image of a PNG file.
std::string plot_page(const char* device, const char* file, const char* colour_mode) {
  metafl(device);
  setpag("DA4L");
  winsiz(kWidth, kHeight);
  if (colour_mode) clrmod(colour_mode);
  setfil(file);
  filmod("DELETE");
  plkini();
  winmod("NONE");
  draw_page();
  if (std::string(device) != "PNG") rpng(file);
  plkfin();
  return file;
}

// Pixels may differ only where thin slanted lines step on another pixel of the same row or
// column (the servers' line rules): each differing pixel has its colour at a neighbour in the
// other picture. Colours compare after `bits` are dropped (a 16-bit screen keeps 5, 6, 5 bits).
int unmatched(const RgbImage& a, const RgbImage& b, bool rgb565) {
  auto q = [rgb565](plk::test::Rgb c) {
    if (rgb565) return plk::test::Rgb{c.r & 0xF8, c.g & 0xFC, c.b & 0xF8};
    return c;
  };
  auto same = [](plk::test::Rgb u, plk::test::Rgb v) { return u.r == v.r && u.g == v.g && u.b == v.b; };
  auto near_in = [&](const RgbImage& img, int x, int y, plk::test::Rgb c) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (same(q(img.at(x + dx, y + dy)), c)) return true;
    return false;
  };
  int bad = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const auto ca = q(a.at(x, y)), cb = q(b.at(x, y));
      if (same(ca, cb)) continue;
      if (!near_in(b, x, y, ca) || !near_in(a, x, y, cb)) ++bad;
    }
  return bad;
}

int differing(const RgbImage& a, const RgbImage& b) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const auto u = a.at(x, y), v = b.at(x, y);
      n += u.r != v.r || u.g != v.g || u.b != v.b;
    }
  return n;
}

struct PixelCase {
  int screen;
  const char* device;
  const char* colour_mode;  // clrmod, or null
  bool rgb565;
};

class SamePixels : public WindowTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(SamePixels, WindowAndMemoryImageShowTheSamePage) {
  const PixelCase c = GetParam();
  ASSERT_TRUE(plk::test::use_test_display(c.screen));
  plk::test::CaptureStdout quiet;
  const std::string ref = plot_page("PNG", "memory.png", c.colour_mode);
  const std::string win = plot_page(c.device, "window.png", c.colour_mode);
  RgbImage a, b;
  std::string why;
  ASSERT_TRUE(plk::test::read_picture(ref, &a, &why)) << why;
  ASSERT_TRUE(plk::test::read_picture(win, &b, &why)) << why;
  ASSERT_EQ(a.width, kWidth);
  ASSERT_EQ(b.width, a.width);
  ASSERT_EQ(b.height, a.height);
  // The page has ink (not a blank window), and every difference is a line's neighbouring pixel.
  EXPECT_GT(differing(a, RgbImage{}), 0);
  EXPECT_EQ(unmatched(a, b, c.rgb565), 0) << "of " << differing(a, b) << " differing pixels";
  // Fills and symbols are exact: the filled box and a filled symbol's centre.
  EXPECT_EQ(a.at(kWidth * 1850 / 2969, kHeight * 1250 / 2099).b, b.at(kWidth * 1850 / 2969, kHeight * 1250 / 2099).b);
}

std::string pixel_case_name(const ::testing::TestParamInfo<PixelCase>& info) {
  static const char* const kNames[] = {"TrueColour24", "OpenGl", "TrueColour16", "PseudoColour8"};
  return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(ColourModes, SamePixels,
                         ::testing::Values(PixelCase{0, "XWIN", nullptr, false}, PixelCase{0, "GL", nullptr, false},
                                           PixelCase{1, "XWIN", nullptr, true}, PixelCase{2, "XWIN", "FULL", false}),
                         pixel_case_name);

// The window as the server holds it (xwd, decoded by ImageMagick) is the snapshot of rpng.
TEST_F(WindowTest, XwdOfTheWindowIsTheSnapshot) {
  plk::test::CaptureStdout quiet;
  metafl("XWIN");
  setpag("DA4L");
  winsiz(kWidth, kHeight);
  setfil("snap.png");
  plkini();
  winmod("NONE");
  draw_page();
  rpng("snap.png");
  const int id = getxid("WINDOW");
  plkfin();  // NONE: the window stays, showing the page
  ASSERT_GT(id, 0);
  ASSERT_EQ(std::system(("xwd -silent -id " + std::to_string(id) + " -out window.xwd").c_str()), 0);
  RgbImage a, b;
  std::string why;
  ASSERT_TRUE(plk::test::read_picture("snap.png", &a, &why)) << why;
  ASSERT_TRUE(plk::test::read_picture("window.xwd", &b, &why)) << why;
  ASSERT_EQ(b.width, a.width);
  ASSERT_EQ(b.height, a.height);
  EXPECT_EQ(differing(a, b), 0);
}

// ---- slots, titles, hidden windows ---------------------------------------------------------

std::string title_of(int id) {
  Display* d = plk::test::open_display();
  char* name = nullptr;
  std::string t;
  if (d && XFetchName(d, static_cast<Window>(id), &name) && name) {
    t = name;
    XFree(name);
  }
  if (d) XCloseDisplay(d);
  return t;
}

bool mapped(int id) {
  Display* d = plk::test::open_display();
  XWindowAttributes a{};
  const bool ok = d && XGetWindowAttributes(d, static_cast<Window>(id), &a) && a.map_state == IsViewable;
  if (d) XCloseDisplay(d);
  return ok;
}

TEST_F(WindowTest, ExtraWindowsOpenSelectHideAndClose) {
  plk::test::CaptureStdout out;
  metafl("XWIN");
  plkini();
  winmod("NONE");
  EXPECT_EQ(winid(), 1);
  const int main_id = getxid("WINDOW");
  EXPECT_EQ(title_of(main_id), "PLAKOR 1 / Working");
  opnwin(1);  // the main window: already open
  opnwin(2);
  EXPECT_EQ(winid(), 2);
  const int second = getxid("WINDOW");
  EXPECT_NE(second, main_id);
  EXPECT_EQ(title_of(second), "PLAKOR 2 / Working");
  EXPECT_EQ(title_of(main_id), "PLAKOR 1");
  wintit("Second window");
  EXPECT_EQ(title_of(second), "Second window");
  line(0, 0, 2969, 2099);
  selwin(1);
  EXPECT_EQ(winid(), 1);
  EXPECT_EQ(title_of(main_id), "PLAKOR 1 / Working");
  EXPECT_EQ(title_of(second), "Second window");  // its own title stays
  hidwin(2, "YES");
  EXPECT_FALSE(mapped(second));
  hidwin(2, "NO");
  EXPECT_TRUE(mapped(second));
  selwin(3);   // never opened
  clswin(1);   // the main window
  clswin(2);
  clswin(2);   // no longer open
  EXPECT_EQ(winid(), 1);
  opnwin(9);   // no such window
  plkfin();
  const std::string text = out.text();
  EXPECT_NE(text.find("Warning 133: Window 1 is already open in opnwin!"), std::string::npos) << text;
  EXPECT_NE(text.find("Warning 135: Window 3 is not open in selwin!"), std::string::npos) << text;
  EXPECT_NE(text.find("Warning 134: The Main Window 1 cannot be closed in clswin!"), std::string::npos) << text;
  EXPECT_NE(text.find("Warning 135: Window 2 is not open in clswin!"), std::string::npos) << text;
  EXPECT_NE(text.find("Warning 2: Incorrect parameter in opnwin!"), std::string::npos) << text;
  EXPECT_EQ(title_of(main_id), "PLAKOR 1");  // the end of the plot without wait
}

TEST_F(WindowTest, WindowRoutinesNeedAWindowDevice) {
  plk::test::CaptureStdout out;
  metafl("GKSP");
  plkini();
  opnwin(2);
  wintit("x");
  plkfin();
  EXPECT_NE(out.text().find("Warning 56: Incorrect file format in opnwin!"), std::string::npos) << out.text();
  EXPECT_NE(out.text().find("Warning 56: Incorrect file format in wintit!"), std::string::npos) << out.text();
}

// ---- the end-of-plot wait ------------------------------------------------------------------

struct WaitCase {
  const char* name;
  const char* key;      // winkey
  std::string action;   // xdotool arguments after the window search, or "close"
};

class EndOfPlot : public WindowTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(EndOfPlot, TheUserEndsTheWait) {
  const WaitCase c = GetParam();
  plk::test::CaptureStdout quiet;
  metafl("XWIN");
  plkini();
  winmod("FULL");
  winkey(c.key);
  line(0, 0, 2969, 2099);
  const int id = getxid("WINDOW");
  const auto t0 = std::chrono::steady_clock::now();
  {
    std::thread user;
    if (c.action == "close")
      user = std::thread([] { plk::test::send_close("PLAKOR 1 / Click"); });
    else
      user = std::thread([&c] {
        const std::string cmd = "xdotool search --sync --name '^PLAKOR 1 / Click' sleep 0.3 " + c.action + " >/dev/null";
        std::system(cmd.c_str());
      });
    plkfin();
    user.join();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));
  EXPECT_TRUE(title_of(id).empty());  // FULL: the window is gone with the display
}

INSTANTIATE_TEST_SUITE_P(
    Actions, EndOfPlot,
    ::testing::Values(WaitCase{"Button2", "NONE", "mousemove --window %1 20 20 click 2"},
                      WaitCase{"Button3", "NONE", "mousemove --window %1 20 20 click 3"},
                      WaitCase{"Return", "RETU", "mousemove --window %1 20 20 key --window %1 Return"},
                      WaitCase{"Escape", "ESCA", "mousemove --window %1 20 20 key --window %1 Escape"},
                      WaitCase{"WindowManagerClose", "NONE", "close"}),
    [](const auto& info) { return std::string(info.param.name); });

// Button 1 and a key that winkey does not name never end the wait; button 2 does.
TEST_F(WindowTest, OnlyTheChosenInputsEndTheWait) {
  plk::test::CaptureStdout quiet;
  metafl("XWIN");
  plkini();
  winmod("NOER");  // the window stays: its title tells that the wait had begun
  winkey("RETU");
  const int id = getxid("WINDOW");
  const auto t0 = std::chrono::steady_clock::now();
  std::thread user([] {
    std::system("xdotool search --sync --name '^PLAKOR 1 / Click MB2 or MB3 or RETURN' sleep 0.3 mousemove --window %1 "
                "30 30 click 1 key --window %1 Escape sleep 1 click 2 >/dev/null");
  });
  plkfin();
  user.join();
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1200));
  EXPECT_EQ(title_of(id), "PLAKOR 1 / Click MB2 or MB3 or RETURN to continue ...");
}

// DELA waits on the wall clock without spending processor time, and a closed extra window
// closes only itself during a wait.
TEST_F(WindowTest, DelayWaitsWithoutBusyLoop) {
  plk::test::CaptureStdout quiet;
  metafl("XWIN");
  plkini();
  winmod("DELA");
  winopt(1500, "MDEL");
  const int id = getxid("WINDOW");
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const auto t0 = std::chrono::steady_clock::now();
  plkfin();
  const auto wall = std::chrono::steady_clock::now() - t0;
  getrusage(RUSAGE_SELF, &after);
  const double cpu = (after.ru_utime.tv_sec - before.ru_utime.tv_sec) + (after.ru_utime.tv_usec - before.ru_utime.tv_usec) / 1e6 +
                     (after.ru_stime.tv_sec - before.ru_stime.tv_sec) + (after.ru_stime.tv_usec - before.ru_stime.tv_usec) / 1e6;
  EXPECT_GE(wall, std::chrono::milliseconds(1500));
  EXPECT_LT(wall, std::chrono::milliseconds(6000));
  EXPECT_LT(cpu, 0.5);
  EXPECT_TRUE(title_of(id).empty());
}

TEST_F(WindowTest, ClosingAnExtraWindowDuringTheWaitClosesOnlyIt) {
  plk::test::CaptureStdout quiet;
  metafl("XWIN");
  plkini();
  winmod("NOER");
  const int main_id = getxid("WINDOW");
  opnwin(3);
  const int extra = getxid("WINDOW");
  std::thread user([] {
    plk::test::send_close("PLAKOR 3");
    std::system("xdotool search --sync --name '^PLAKOR 1 / Click' sleep 0.5 mousemove --window %1 20 20 click 2 >/dev/null");
  });
  plkfin();
  user.join();
  EXPECT_TRUE(title_of(extra).empty());
  EXPECT_FALSE(title_of(main_id).empty());
}

// The new page shows the page and waits for button 2 or 3 in any window.
TEST_F(WindowTest, NewPageWaitsForTheUser) {
  plk::test::CaptureStdout quiet;
  metafl("XWIN");
  plkini();
  winmod("NOER");  // NONE and NOHO would not wait at the new page
  line(0, 0, 2969, 2099);
  std::thread user([] {
    std::system("xdotool search --sync --name '^PLAKOR 1 / Click MB2 or MB3 for next page' sleep 0.3 mousemove --window %1 "
                "20 20 click 3 >/dev/null");
  });
  newpag();
  user.join();
  EXPECT_EQ(title_of(getxid("WINDOW")), "PLAKOR 1");
  winmod("NOHO");
  plkfin();
}

// ---- cursor input --------------------------------------------------------------------------

// Sends xdotool actions once the input loop waits (the window is found by its title).
std::thread act(const std::string& actions) {
  return std::thread([actions] {
    const std::string cmd = "xdotool search --sync --name '^PLAKOR 1' sleep 0.5 " + actions + " >/dev/null";
    std::system(cmd.c_str());
  });
}

class CursorInput : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    metafl("XWIN");
    setpag("DA4L");
    winsiz(kWidth, kHeight);
    plkini();
    winmod("NOHO");
    csruni("PIXE");
  }
};

TEST_F(CursorInput, PointsLinesRectanglesAndPolygonsInPixels) {
  int x = 0, y = 0;
  std::thread t1 = act("mousemove --window %1 120 80 click 1");
  csrpt1(&x, &y);
  t1.join();
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 80);

  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::thread t2 = act("mousemove --window %1 50 60 mousedown 1 mousemove --window %1 100 90 mousemove --window %1 150 "
                       "130 mouseup 1");
  csrrec(&x1, &y1, &x2, &y2);
  t2.join();
  EXPECT_EQ(x1, 50);
  EXPECT_EQ(y1, 60);
  EXPECT_EQ(x2, 150);
  EXPECT_EQ(y2, 130);

  // A line dragged out of the window keeps its end on the last position inside.
  std::thread t3 = act("mousemove --window %1 30 40 mousedown 1 mousemove --window %1 200 100 mousemove --window %1 "
                       "2000 100 mouseup 1");
  csrlin(&x1, &y1, &x2, &y2);
  t3.join();
  EXPECT_EQ(x1, 30);
  EXPECT_EQ(y1, 40);
  EXPECT_EQ(x2, 200);
  EXPECT_EQ(y2, 100);

  int xs[3], ys[3], n = -1, iret = -1;
  std::thread t4 = act("mousemove --window %1 10 11 click 1 mousemove --window %1 20 21 click 1 mousemove --window %1 "
                       "30 31 click 1 mousemove --window %1 40 41 click 1 click 1 click 3");
  csrpts(xs, ys, 3, &n, &iret);
  t4.join();
  EXPECT_EQ(n, 3);
  EXPECT_EQ(iret, 1);
  EXPECT_EQ(xs[2], 30);
  EXPECT_EQ(ys[2], 31);

  int px[8], py[8];
  std::thread t5 = act("mousemove --window %1 100 100 mousedown 1 mousemove --window %1 110 105 mouseup 1 mousemove "
                       "--window %1 200 100 mousedown 1 mousemove --window %1 205 110 mouseup 1 mousemove --window %1 "
                       "150 200 mousedown 1 mousemove --window %1 151 201 mouseup 1 click 2");
  csrpol(px, py, 8, &n, &iret);
  t5.join();
  ASSERT_EQ(n, 4);  // the first press, then each release
  EXPECT_EQ(iret, 0);
  EXPECT_EQ(px[0], 100);
  EXPECT_EQ(py[0], 100);
  EXPECT_EQ(px[3], 151);
  EXPECT_EQ(py[3], 201);
  plkfin();
}

TEST_F(CursorInput, PlotUnitsAndTheUnmovedCursor) {
  csruni("PLOT");
  graf(0, 10, 0, 1, 0, 10, 0, 1);
  // Where the cursor points when it picks user point (4, 6): its plot point in pixels.
  const double s = plk::qqgglb()->xscf;
  const int px = static_cast<int>(nxposn(4) * s + 0.5), py = static_cast<int>(nyposn(6) * s + 0.5);
  int x = 0, y = 0;
  std::thread t = act("mousemove --window %1 " + std::to_string(px) + " " + std::to_string(py) + " click 1");
  csrpt1(&x, &y);
  t.join();
  EXPECT_NEAR(xinvrs(x), 4, 0.05);
  EXPECT_NEAR(yinvrs(y), 6, 0.05);
  // SET warps the pointer and returns at once; GET reads it back with nothing queued.
  csrmod("SET", "POS");
  int gx = 1000, gy = 800;
  EXPECT_EQ(csrpos(&gx, &gy), 0);
  csrmod("GET", "POS");
  int hx = 0, hy = 0;
  EXPECT_EQ(csrpos(&hx, &hy), 0);
  EXPECT_NEAR(hx, 1000, 1 / s + 1);
  EXPECT_NEAR(hy, 800, 1 / s + 1);
  EXPECT_EQ(csrkey(), 0);
  endgrf();
  plkfin();
}

TEST_F(CursorInput, KeysAndButtonsOfCsrpos) {
  csrmod("READ", "POS");
  int x = 0, y = 0;
  std::thread t1 = act("mousemove --window %1 60 70 key --window %1 a");
  EXPECT_EQ(csrpos(&x, &y), 'a');
  t1.join();
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 70);
  std::thread t2 = act("key --window %1 Left");
  EXPECT_EQ(csrpos(&x, &y), 1);
  t2.join();
  std::thread t3 = act("click 3");
  EXPECT_EQ(csrpos(&x, &y), 6);
  t3.join();
  plkfin();
}

// ---- X core fonts --------------------------------------------------------------------------

TEST_F(WindowTest, AnXFontIsDrawnAndMeasured) {
  plk::test::CaptureStdout out;
  metafl("XWIN");
  setpag("DA4L");
  winsiz(kWidth, kHeight);
  setfil("text.png");
  plkini();
  winmod("NONE");
  height(100);
  x11fnt("-adobe-courier-medium-r-normal-", "STAN");
  G_PLAKOR* g = plk::qqgglb();
  ASSERT_EQ(g->ipsfnt, 2) << out.text();
  // Courier is monospaced: every letter advances alike, and "MMMM" is four of them.
  const int w = g->ipslen['M' - 32];
  EXPECT_GT(w, 0);
  EXPECT_EQ(g->ipslen['i' - 32], w);
  color("FORE");
  messag("MMMM", 200, 1000);
  rpng("text.png");
  const int length = nlmess("MMMM");
  plkfin();
  RgbImage img;
  std::string why;
  ASSERT_TRUE(plk::test::read_picture("text.png", &img, &why)) << why;
  // The ink of the text lies within its measured box, and fills most of its width.
  int left = img.width, right = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.at(x, y).r > 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  const double s = g->xscf;
  ASSERT_GE(right, left);
  EXPECT_GE(left, static_cast<int>(200 * s) - 1);
  EXPECT_LE(right, static_cast<int>((200 + length) * s) + 1);
  EXPECT_GT(right - left, static_cast<int>(length * s * 0.6));
  // The advance is the font's own: 4 x the glyph width xlsfonts reports for the loaded size.
  EXPECT_NEAR(length * s, 4 * w / 10.0, 2.0);
}

// ---- failures --------------------------------------------------------------------------------

using WindowDeathTest = WindowTest;

TEST_F(WindowDeathTest, ADisplayThatCannotBeOpenedEndsTheProgramWithAFailure) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        setenv("DISPLAY", ":987", 1);
        metafl("XWIN");
        plkini();
      },
      ::testing::ExitedWithCode(1), "X-Window display cannot be opened!\n        \\*\\*\\*\\* STOP in PLKINI");
}

}  // namespace
