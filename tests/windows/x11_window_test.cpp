// The X11 and OpenGL windows on a real X server: the same page in a window and in the memory
// image, window slots and titles, redraws from the backing pixmap, the end-of-plot and new-page
// waits ended by xdotool or a window-manager close, cursor input picked at known pixels, and X
// core fonts against the server's metrics (xlsfonts).
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "images/reader_corpus.hpp"
#include "windows/x11_display.hpp"
#include "windows/x11_record.hpp"

namespace {

using plk::test::CaptureStdout;
using plk::test::DisplayTest;
using plk::test::printed;
using plk::test::Rgb;
using plk::test::RgbImage;
using plk::test::title_of;
using plk::test::user_acts;

constexpr int kWidth = 400, kHeight = 283;

// One page of every primitive: lines in all directions and colours, boxes, a polygon, the 24
// marker symbols and a text.
void draw_page() {
  const char* colours[] = {"RED", "GREEN", "BLUE", "CYAN", "YELLOW", "ORANGE", "MAGENTA", "FORE"};
  for (int i = 0; i < 8; ++i) {
    color(colours[i]);
    line(100 + 40 * i, 100, 100 + 40 * i, 600);   // vertical
    line(500, 700 + 30 * i, 1400, 700 + 30 * i);  // horizontal
    line(1500 + 20 * i, 100, 2900, 900 - 60 * i);  // slanted
  }
  color("BLUE");
  shdpat(16);
  rectan(1600, 1100, 500, 300);
  color("YELLOW");
  int px[5] = {300, 900, 800, 400, 200}, py[5] = {1200, 1100, 1700, 1900, 1500};
  areaf(px, py, 5);
  // A concave arrow and a star that winds twice: fills the server must not take for convex.
  color("MAGENTA");
  int ax[7] = {2300, 2700, 2700, 2900, 2700, 2700, 2300}, ay[7] = {1500, 1500, 1400, 1600, 1800, 1700, 1700};
  areaf(ax, ay, 7);
  int sx[5], sy[5];
  for (int k = 0; k < 5; ++k) {
    sx[k] = static_cast<int>(2100 + 180 * std::sin(k * 4 * M_PI / 5));
    sy[k] = static_cast<int>(1850 - 180 * std::cos(k * 4 * M_PI / 5));
  }
  areaf(sx, sy, 5);
  color("GREEN");
  hsymbl(60);
  for (int n = 0; n < 24; ++n) symbol(n, 1100 + 70 * (n % 12), 1200 + 150 * (n / 12));
  color("RED");
  height(60);
  messag("Plakor 11", 1200, 1700);
}

// The page on a device: a window snapshot (rpng) or the memory image of a PNG file (index or
// RGB pixels).
void plot_page(const char* device, const char* file, const char* colour_mode, bool rgb) {
  metafl(device);
  if (rgb) imgfmt("RGB");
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
}

// Colours as a 16-bit screen keeps them (5, 6 and 5 bits), or as they are.
struct Colours {
  bool rgb565;
  Rgb operator()(Rgb c) const { return rgb565 ? Rgb{c.r & 0xF8, c.g & 0xFC, c.b & 0xF8} : c; }
  bool same(Rgb u, Rgb v) const {
    const Rgb a = (*this)(u), b = (*this)(v);
    return a.r == b.r && a.g == b.g && a.b == b.b;
  }
};

// Pixels that differ and have no excuse: an edge pixel may differ where the other picture has
// its colour next to it (a thin slanted line, an arc or a polygon's outline that the server or
// OpenGL rasterises its own way, one pixel aside); inside a fill or the background none may.
int unmatched(const RgbImage& a, const RgbImage& b, Colours c, std::string* first = nullptr) {
  auto near_in = [&](const RgbImage& img, int x, int y, Rgb colour) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (c.same(img.at(x + dx, y + dy), colour)) return true;
    return false;
  };
  int bad = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Rgb ca = a.at(x, y), cb = b.at(x, y);
      if (!c.same(ca, cb) && (!near_in(b, x, y, ca) || !near_in(a, x, y, cb)) && bad++ == 0 && first)
        *first = "first at " + std::to_string(x) + "," + std::to_string(y);
    }
  return bad;
}

// Differing pixels in the box x0..x1 x y0..y1.
int differing(const RgbImage& a, const RgbImage& b, Colours c, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += !c.same(a.at(x, y), b.at(x, y));
  return n;
}

int ink(const RgbImage& a) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) n += a.at(x, y).r + a.at(x, y).g + a.at(x, y).b > 0;
  return n;
}

struct PixelCase {
  const char* name;
  int screen;               // 0 true colour 24 bits, 1 true colour 16 bits, 2 PseudoColor 8 bits
  const char* device;
  const char* colour_mode;  // clrmod, or null
};

class DisplayPixels : public DisplayTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(DisplayPixels, WindowAndMemoryImageShowTheSamePage) {
  const PixelCase c = GetParam();
  ASSERT_TRUE(plk::test::use_test_display(c.screen));
  // True-colour windows keep explicit colours as they are, as an RGB memory image does; the
  // 8-bit screen shows palette indexes, as an index image does.
  const bool opengl = std::string(c.device) == "GL";
  printed([&] {
    plot_page("PNG", "memory.png", c.colour_mode, c.screen != 2);
    plot_page(c.device, "window.png", c.colour_mode, false);
  });
  RgbImage a, b;
  std::string why;
  ASSERT_TRUE(plk::test::read_picture("memory.png", &a, &why)) << why;
  ASSERT_TRUE(plk::test::read_picture("window.png", &b, &why)) << why;
  ASSERT_EQ(a.width, kWidth);
  ASSERT_EQ(b.width, a.width);
  ASSERT_EQ(b.height, a.height);
  const Colours colours{c.screen == 1};
  EXPECT_GT(ink(a), 3000);  // the page has ink, not a blank window
  std::string first;
  EXPECT_EQ(unmatched(a, b, colours, &first), 0)
      << first << " of " << differing(a, b, colours, 0, 0, kWidth - 1, kHeight - 1) << " differing pixels";
  // The straight lines are exact, in every colour; OpenGL lines end at their real end points,
  // which the memory image rounds to pixels, so there their last pixels are left out.
  const double s = (kHeight - 1) / 2099.0;
  const int end = opengl ? 2 : -2;
  auto px = [s](int v) { return static_cast<int>(v * s); };
  EXPECT_EQ(differing(a, b, colours, px(100) - 2, px(100) + end, px(380) + 2, px(600) - end), 0) << "vertical";
  EXPECT_EQ(differing(a, b, colours, px(500) + end, px(700) - 2, px(1400) - end, px(910) + 2), 0) << "horizontal";
  // Inside the filled box.
  EXPECT_TRUE(colours.same(a.at(px(1850), px(1250)), b.at(px(1850), px(1250))));
  EXPECT_EQ(colours(b.at(px(1850), px(1250))).b, c.screen == 1 ? 248 : 255);
}

INSTANTIATE_TEST_SUITE_P(ColourModes, DisplayPixels,
                         ::testing::Values(PixelCase{"TrueColour24", 0, "XWIN", nullptr},
                                           PixelCase{"OpenGl", 0, "GL", nullptr},
                                           PixelCase{"TrueColour16", 1, "XWIN", nullptr},
                                           PixelCase{"PseudoColour8", 2, "XWIN", "FULL"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Picture files placed by incfil show in a window as in the memory image, scaled to their boxes,
// on X11 (through the captured window) and OpenGL.
class DisplayPictures : public DisplayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DisplayPictures, IncludedPicturesShowAsInTheMemoryImage) {
  const std::string gif = plk::test::ReaderCorpus::path("gif_plain.gif");
  auto plot = [&](const char* device, const char* file) {
    metafl(device);
    imgfmt("RGB");
    setpag("DA4L");
    winsiz(kWidth, kHeight);
    setfil(file);
    filmod("DELETE");
    plkini();
    winmod("NONE");
    filopt("PAGE", "SCAL");  // scaled to the box: the same on every device
    filbox(700, 350, 600, 400);
    incfil(gif.c_str());
    filbox(1500, 1000, 700, 700);
    incfil(gif.c_str());
    if (std::string(device) != "PNG") rpng(file);
    plkfin();
  };
  printed([&] {
    plot("PNG", "memory.png");
    plot(GetParam(), "window.png");
  });
  RgbImage a, b;
  std::string why;
  ASSERT_TRUE(plk::test::read_picture("memory.png", &a, &why)) << why;
  ASSERT_TRUE(plk::test::read_picture("window.png", &b, &why)) << why;
  ASSERT_EQ(b.width, a.width);
  ASSERT_EQ(b.height, a.height);
  EXPECT_GT(ink(b), 1000);  // the pictures are there, not an empty window
  // OpenGL ends the frames' lines at their real end points: a corner pixel may lie aside.
  if (std::string(GetParam()) == "GL")
    EXPECT_EQ(unmatched(a, b, Colours{false}), 0);
  else
    EXPECT_EQ(differing(a, b, Colours{false}, 0, 0, a.width - 1, a.height - 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, DisplayPictures, ::testing::Values("XWIN", "GL"),
                         [](const auto& info) { return std::string(info.param) == "GL" ? "OpenGl" : "X11"; });

// The window as the server holds it (xwd, decoded by ImageMagick) is the snapshot of rpng.
TEST_F(DisplayTest, XwdOfTheWindowIsTheSnapshot) {
  int id = 0;
  printed([&] {
    metafl("XWIN");
    setpag("DA4L");
    winsiz(kWidth, kHeight);
    setfil("snap.png");
    plkini();
    winmod("NONE");
    draw_page();
    rpng("snap.png");
    id = getxid("WINDOW");
    plkfin();  // NONE: the window stays, showing the page
  });
  ASSERT_GT(id, 0);
  RgbImage a, b;
  std::string why;
  ASSERT_TRUE(plk::test::read_picture("snap.png", &a, &why)) << why;
  ASSERT_TRUE(plk::test::window_picture(id, &b, &why)) << why;
  ASSERT_EQ(b.width, a.width);
  ASSERT_EQ(b.height, a.height);
  EXPECT_EQ(differing(a, b, Colours{false}, 0, 0, a.width - 1, a.height - 1), 0);
}

// A window that was unmapped and mapped again while the plot waits is drawn again from its
// backing pixmap: the server keeps nothing of it.
TEST_F(DisplayTest, AnExposedWindowRedrawsFromItsPixmap) {
  CaptureStdout quiet;
  metafl("XWIN");
  setpag("DA4L");
  winsiz(kWidth, kHeight);
  setfil("snap.png");
  plkini();
  winmod("NOER");
  draw_page();
  rpng("snap.png");
  const int id = getxid("WINDOW");
  RgbImage shown;
  bool got = false;
  std::string why;
  const pid_t tid = gettid();
  std::thread user([&] {
    if (!plk::test::await_title(id, "PLAKOR 1 / Click")) return;
    plk::test::await_blocked(tid);
    if (Display* d = plk::test::open_display()) {
      XUnmapWindow(d, static_cast<Window>(id));
      XSync(d, False);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      XMapWindow(d, static_cast<Window>(id));
      XSync(d, False);
      XCloseDisplay(d);
    }
    plk::test::await_blocked(tid);
    got = plk::test::window_picture(id, &shown, &why);
    std::system(("xdotool mousemove --window " + std::to_string(id) + " 20 20 click 2 >/dev/null").c_str());
  });
  plkfin();
  user.join();
  quiet.text();
  RgbImage snap;
  ASSERT_TRUE(got) << why;
  ASSERT_TRUE(plk::test::read_picture("snap.png", &snap, &why)) << why;
  EXPECT_GT(ink(snap), 3000);
  EXPECT_EQ(differing(snap, shown, Colours{false}, 0, 0, snap.width - 1, snap.height - 1), 0);
}

// ---- slots, titles, hidden windows ---------------------------------------------------------

bool mapped(int id) {
  Display* d = plk::test::open_display();
  XWindowAttributes a{};
  const bool ok = d && XGetWindowAttributes(d, static_cast<Window>(id), &a) && a.map_state == IsViewable;
  if (d) XCloseDisplay(d);
  return ok;
}

TEST_F(DisplayTest, ExtraWindowsOpenSelectHideAndClose) {
  printed([] {
    metafl("XWIN");
    plkini();
    winmod("NONE");
  });
  EXPECT_EQ(winid(), 1);
  const int main_id = getxid("WINDOW");
  EXPECT_EQ(title_of(main_id), "PLAKOR 1 / Working");
  EXPECT_EQ(printed([] { opnwin(1); }), " <<<< Warning 133: Window 1 is already open in opnwin!\n");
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
  EXPECT_EQ(getxid("WINDOW"), main_id);
  EXPECT_EQ(title_of(main_id), "PLAKOR 1 / Working");
  EXPECT_EQ(title_of(second), "Second window");  // its own title stays
  hidwin(2, "YES");
  EXPECT_FALSE(mapped(second));
  hidwin(2, "NO");
  EXPECT_TRUE(mapped(second));
  EXPECT_EQ(printed([] { selwin(3); }), " <<<< Warning 135: Window 3 is not open in selwin!\n");
  EXPECT_EQ(printed([] { clswin(1); }), " <<<< Warning 134: The Main Window 1 cannot be closed in clswin!\n");
  clswin(2);
  EXPECT_TRUE(title_of(second).empty());  // the window is gone
  EXPECT_EQ(printed([] { clswin(2); }), " <<<< Warning 135: Window 2 is not open in clswin!\n");
  EXPECT_EQ(winid(), 1);
  EXPECT_EQ(printed([] { opnwin(9); }), " <<<< Warning 2: Incorrect parameter in opnwin!   ( 9)\n");
  printed([] { plkfin(); });
  EXPECT_EQ(title_of(main_id), "PLAKOR 1");  // the end of the plot without wait
}

// All eight slots: the main window and seven extra ones, each its own window and scale; the
// scale of each comes back when it is selected again.
TEST_F(DisplayTest, EightWindowSlots) {
  printed([] {
    metafl("XWIN");
    plkini();
    winmod("NONE");
  });
  pagwin(1000, 1000);  // square pages for the extra windows
  int ids[8] = {getxid("WINDOW")};
  double scales[8] = {plk::qqgglb()->xscf};
  for (int n = 2; n <= 8; ++n) {
    window(50 * n, 40 * n, 100 + 20 * n, 100 + 20 * n);
    opnwin(n);
    ASSERT_EQ(winid(), n);
    ids[n - 1] = getxid("WINDOW");
    scales[n - 1] = plk::qqgglb()->xscf;
    int nx = 0, ny = 0, nw = 0, nh = 0;
    getwin(&nx, &ny, &nw, &nh);
    EXPECT_EQ(nw, 100 + 20 * n);
    EXPECT_NE(scales[n - 1], scales[n - 2]);
  }
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(mapped(ids[i])) << i + 1;
    for (int k = 0; k < i; ++k) EXPECT_NE(ids[i], ids[k]);
  }
  for (int n = 8; n >= 1; --n) {
    selwin(n);
    EXPECT_EQ(getxid("WINDOW"), ids[n - 1]);
    EXPECT_EQ(plk::qqgglb()->xscf, scales[n - 1]);
  }
  for (int n = 2; n <= 8; ++n) clswin(n);
  for (int n = 2; n <= 8; ++n) EXPECT_TRUE(title_of(ids[n - 1]).empty()) << n;
  EXPECT_EQ(plk::qqgglb()->xscf, scales[0]);
  printed([] { plkfin(); });
}

TEST_F(DisplayTest, WindowRoutinesNeedAWindowDevice) {
  const std::string out = printed([] {
    metafl("GKSP");
    plkini();
    opnwin(2);
    wintit("x");
    plkfin();
  });
  EXPECT_NE(out.find("Warning 56: Incorrect file format in opnwin!"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 56: Incorrect file format in wintit!"), std::string::npos) << out;
}

// A window or pixmap of setxid that the display does not have: the plot does not start and says
// why, where it drew into nothing before. An outside window that exists takes the plot.
TEST_F(DisplayTest, SetxidOfAMissingDrawableStartsNoPlot) {
  Display* d = plk::test::open_display();
  ASSERT_NE(d, nullptr);
  const Window own = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 300, 200, 0, 0, 0);
  XSync(d, False);
  struct Case {
    const char* option;
    unsigned long id;
    const char* message;  // null: the plot starts
  };
  const Case cases[] = {
      {"WIND", 0x7fffffff, " <<<< The window of setxid does not exist in plkini!"},
      {"PIXM", 0x7ffffffe, " <<<< The pixmap of setxid does not exist in plkini!"},
      {"WIND", own, nullptr},
  };
  for (const Case& c : cases) {
    int level = -1;
    const std::string out = printed([&] {
      metafl("XWIN");
      setxid(static_cast<int>(c.id), c.option);
      plkini();
      level = getlev();
      if (level == 1) {
        winmod("NONE");
        line(0, 0, 1000, 1000);
        plkfin();
      }
      setxid(0, "NONE");
    });
    if (c.message) {
      EXPECT_EQ(level, 0) << c.option << " " << c.id;
      EXPECT_NE(out.find(c.message), std::string::npos) << out;
    } else {
      EXPECT_EQ(level, 1);
      EXPECT_EQ(out.find("does not exist"), std::string::npos) << out;
    }
  }
  XDestroyWindow(d, own);
  XCloseDisplay(d);
}

// ---- the end-of-plot and new-page waits -----------------------------------------------------

struct WaitCase {
  const char* name;
  const char* key;      // winkey
  std::string action;   // xdotool actions on the window, or "close"
};

class DisplayWait : public DisplayTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(DisplayWait, TheUserEndsTheWait) {
  const WaitCase c = GetParam();
  CaptureStdout quiet;
  metafl("XWIN");
  plkini();
  winmod("FULL");
  winkey(c.key);
  line(0, 0, 2969, 2099);
  const int id = getxid("WINDOW");
  const pid_t tid = gettid();
  const auto t0 = std::chrono::steady_clock::now();
  std::thread user = c.action == "close"
                         ? std::thread([id, tid] { plk::test::send_close(id, "PLAKOR 1 / Click", tid); })
                         : user_acts(id, "PLAKOR 1 / Click", c.action);
  plkfin();
  user.join();
  quiet.text();
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30));
  EXPECT_TRUE(title_of(id).empty());  // FULL: the window is gone with the display
}

INSTANTIATE_TEST_SUITE_P(
    Actions, DisplayWait,
    ::testing::Values(WaitCase{"Button2", "NONE", "mousemove --window %1 20 20 click 2"},
                      WaitCase{"Button3", "NONE", "mousemove --window %1 20 20 click 3"},
                      WaitCase{"Return", "RETU", "mousemove --window %1 20 20 key --window %1 Return"},
                      WaitCase{"Escape", "ESCA", "mousemove --window %1 20 20 key --window %1 Escape"},
                      WaitCase{"WindowManagerClose", "NONE", "close"}),
    [](const auto& info) { return std::string(info.param.name); });

// Button 1 and a key that winkey does not name never end the wait; button 2 does.
TEST_F(DisplayTest, OnlyTheChosenInputsEndTheWait) {
  CaptureStdout quiet;
  metafl("XWIN");
  plkini();
  winmod("NOER");  // the window stays: its title tells that the wait had begun
  winkey("RETU");
  const int id = getxid("WINDOW");
  const auto t0 = std::chrono::steady_clock::now();
  std::thread user = user_acts(id, "PLAKOR 1 / Click MB2 or MB3 or RETURN",
                               "mousemove --window %1 30 30 click 1 key --window %1 Escape sleep 1 click 2");
  plkfin();
  user.join();
  quiet.text();
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1200));
  EXPECT_EQ(title_of(id), "PLAKOR 1 / Click MB2 or MB3 or RETURN to continue ...");
}

// DELA waits on the wall clock without spending processor time.
TEST_F(DisplayTest, DelayWaitsWithoutBusyLoop) {
  CaptureStdout quiet;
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
  quiet.text();
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  const double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                     seconds(before.ru_stime);
  EXPECT_GE(wall, std::chrono::milliseconds(1500));
  EXPECT_LT(wall, std::chrono::milliseconds(6000));
  EXPECT_LT(cpu, 0.5);
  EXPECT_TRUE(title_of(id).empty());
}

// The user's window routine: a resize during the wait ends it, and the end of the plot tells
// the routine once of the window's number, origin on the screen and new size. Without the
// routine ("NOSI") a resize ends nothing.
int resized[6];
void note_resize(int n, int x, int y, int w, int h) {
  resized[0] = n;
  resized[1] = x;
  resized[2] = y;
  resized[3] = w;
  resized[4] = h;
  ++resized[5];
}

bool resize_window(int id, int w, int h) {
  Display* d = plk::test::open_display();
  if (!d) return false;
  XResizeWindow(d, static_cast<Window>(id), static_cast<unsigned>(w), static_cast<unsigned>(h));
  XSync(d, False);
  XCloseDisplay(d);
  return true;
}

TEST_F(DisplayTest, AResizeEndsTheWaitForTheWindowRoutine) {
  for (const bool routine : {true, false}) {
    std::fill(std::begin(resized), std::end(resized), 0);
    CaptureStdout quiet;
    metafl("XWIN");
    plkini();
    winmod("FULL");
    wincbk(note_resize, routine ? "SIZE" : "NOSI");
    const int id = getxid("WINDOW");
    int x0 = 0, y0 = 0, w0 = 0, h0 = 0;
    getwin(&x0, &y0, &w0, &h0);
    const pid_t tid = gettid();
    std::atomic<bool> clicked{false};
    std::thread user([&] {
      if (!plk::test::await_title(id, "PLAKOR 1 / Click")) return;
      plk::test::await_blocked(tid);
      resize_window(id, 300, 200);
      plk::test::await_blocked(tid);  // without the routine the wait goes on: button 2 ends it
      if (!title_of(id).empty()) {
        clicked = true;
        std::system(("xdotool mousemove --window " + std::to_string(id) + " 20 20 click 2 >/dev/null").c_str());
      }
    });
    plkfin();
    user.join();
    quiet.text();
    EXPECT_EQ(clicked.load(), !routine);
    if (routine) {
      EXPECT_EQ(resized[5], 1);
      EXPECT_EQ(resized[0], 1);
      EXPECT_EQ(resized[1], x0);
      EXPECT_EQ(resized[2], y0);
      EXPECT_EQ(resized[3], 300);
      EXPECT_EQ(resized[4], 200);
    } else {
      EXPECT_EQ(resized[5], 0);
    }
  }
}

// A closed extra window closes only itself during a wait.
TEST_F(DisplayTest, ClosingAnExtraWindowDuringTheWaitClosesOnlyIt) {
  CaptureStdout quiet;
  metafl("XWIN");
  plkini();
  winmod("NOER");
  const int main_id = getxid("WINDOW");
  opnwin(3);
  const int extra = getxid("WINDOW");
  const pid_t tid = gettid();
  std::thread user([=] {
    plk::test::send_close(extra, "PLAKOR 3", tid);
    for (int i = 0; i < 200 && !title_of(extra).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::system(("xdotool mousemove --window " + std::to_string(main_id) + " 20 20 click 2 >/dev/null").c_str());
  });
  plkfin();
  user.join();
  quiet.text();
  EXPECT_TRUE(title_of(extra).empty());
  EXPECT_FALSE(title_of(main_id).empty());
}

// The new page shows the page and waits for button 2 or 3 in any window.
TEST_F(DisplayTest, NewPageWaitsForTheUser) {
  CaptureStdout quiet;
  metafl("XWIN");
  plkini();
  winmod("NOER");  // NONE and NOHO would not wait at the new page
  line(0, 0, 2969, 2099);
  const int id = getxid("WINDOW");
  std::thread user = user_acts(id, "PLAKOR 1 / Click MB2 or MB3 for next page", "mousemove --window %1 20 20 click 3");
  newpag();
  user.join();
  const std::string after = title_of(id);
  winmod("NOHO");
  plkfin();
  quiet.text();
  EXPECT_EQ(after, "PLAKOR 1");
}

// A window-manager close of the plot window ends every wait of the plot, never a hang: the new
// page and the cursor input loops (the end-of-plot wait is a case of DisplayWait).
struct CloseCase {
  const char* name;
  void (*wait)();
};

class DisplayClose : public DisplayTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DisplayClose, AWindowManagerCloseEndsTheWait) {
  CaptureStdout quiet;
  metafl("XWIN");
  plkini();
  winmod("NOER");
  csruni("PIXE");
  const int id = getxid("WINDOW");
  const pid_t tid = gettid();
  std::thread user([id, tid] { plk::test::send_close(id, "PLAKOR 1", tid); });
  GetParam().wait();
  user.join();
  winmod("NOHO");
  plkfin();
}

INSTANTIATE_TEST_SUITE_P(Waits, DisplayClose,
                         ::testing::Values(CloseCase{"NewPage", [] { newpag(); }},
                                           CloseCase{"OnePoint",
                                                     [] {
                                                       int x = 0, y = 0;
                                                       csrpt1(&x, &y);
                                                     }},
                                           CloseCase{"Points",
                                                     [] {
                                                       int x[4], y[4], n = 0, iret = 0;
                                                       csrpts(x, y, 4, &n, &iret);
                                                     }},
                                           CloseCase{"Rectangle",
                                                     [] {
                                                       int a = 0, b = 0, c = 0, d = 0;
                                                       csrrec(&a, &b, &c, &d);
                                                     }},
                                           CloseCase{"Position",
                                                     [] {
                                                       int x = 0, y = 0;
                                                       csrmod("READ", "POS");
                                                       csrpos(&x, &y);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- cursor input --------------------------------------------------------------------------

class DisplayCursor : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped()) return;
    printed([] {
      metafl("XWIN");
      setpag("DA4L");
      winsiz(kWidth, kHeight);
      plkini();
      winmod("NOHO");
    });
    csruni("PIXE");
    id_ = getxid("WINDOW");
  }
  // xdotool's actions on the plot window once the input loop waits.
  std::thread act(const std::string& actions) { return user_acts(id_, "PLAKOR 1", actions); }
  int id_ = 0;
};

TEST_F(DisplayCursor, PointsLinesRectanglesAndPolygonsInPixels) {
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

  // Five clicks for three places: the first three are kept and iret tells of the rest.
  int xs[3], ys[3], n = -1, iret = -1;
  std::thread t4 = act("mousemove --window %1 10 11 click 1 mousemove --window %1 20 21 click 1 mousemove --window %1 "
                       "30 31 click 1 mousemove --window %1 40 41 click 1 click 1 click 3");
  csrpts(xs, ys, 3, &n, &iret);
  t4.join();
  EXPECT_EQ(n, 3);
  EXPECT_EQ(iret, 1);
  EXPECT_EQ(xs[0], 10);
  EXPECT_EQ(ys[0], 11);
  EXPECT_EQ(xs[2], 30);
  EXPECT_EQ(ys[2], 31);

  // The path while button 1 is held: the press, then every motion, until the release.
  int mx[16], my[16];
  std::thread t5 = act("mousemove --window %1 60 60 mousedown 1 mousemove --window %1 70 65 mousemove --window %1 80 "
                       "70 mouseup 1");
  csrmov(mx, my, 16, &n, &iret);
  t5.join();
  ASSERT_GE(n, 3);
  EXPECT_EQ(iret, 0);
  EXPECT_EQ(mx[0], 60);
  EXPECT_EQ(my[0], 60);
  EXPECT_EQ(mx[n - 1], 80);
  EXPECT_EQ(my[n - 1], 70);

  int px[8], py[8];
  std::thread t6 = act("mousemove --window %1 100 100 mousedown 1 mousemove --window %1 110 105 mouseup 1 mousemove "
                       "--window %1 200 100 mousedown 1 mousemove --window %1 205 110 mouseup 1 mousemove --window %1 "
                       "150 200 mousedown 1 mousemove --window %1 151 201 mouseup 1 click 2");
  csrpol(px, py, 8, &n, &iret);
  t6.join();
  ASSERT_EQ(n, 4);  // the first press, then each release
  EXPECT_EQ(iret, 0);
  EXPECT_EQ(px[0], 100);
  EXPECT_EQ(py[0], 100);
  EXPECT_EQ(px[1], 110);
  EXPECT_EQ(py[1], 105);
  EXPECT_EQ(px[3], 151);
  EXPECT_EQ(py[3], 201);
  printed([] { plkfin(); });
}

// The rubber bands are drawn by inverting pixels: after the input the picture is as before.
TEST_F(DisplayCursor, RubberBandsLeaveThePictureAsItWas) {
  printed([] {
    color("RED");
    shdpat(16);
    rectan(200, 200, 1500, 1000);
    sendbf();
  });
  RgbImage before, after;
  std::string why;
  ASSERT_TRUE(plk::test::window_picture(id_, &before, &why)) << why;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::thread t = act("mousemove --window %1 20 20 mousedown 1 mousemove --window %1 150 100 mousemove --window %1 "
                      "180 150 mouseup 1");
  csrrec(&x1, &y1, &x2, &y2);
  t.join();
  ASSERT_TRUE(plk::test::window_picture(id_, &after, &why)) << why;
  EXPECT_EQ(differing(before, after, Colours{false}, 0, 0, before.width - 1, before.height - 1), 0);
  printed([] { plkfin(); });
}

TEST_F(DisplayCursor, PlotUnitsAndTheUnmovedCursor) {
  csruni("PLOT");
  printed([] { graf(0, 10, 0, 1, 0, 10, 0, 1); });
  // Where the cursor points when it picks user point (4, 6): its plot point in pixels.
  const double s = plk::qqgglb()->xscf;
  const int px = static_cast<int>(nxposn(4) * s + 0.5), py = static_cast<int>(nyposn(6) * s + 0.5);
  int x = 0, y = 0;
  std::thread t = act("mousemove --window %1 " + std::to_string(px) + " " + std::to_string(py) + " click 1");
  csrpt1(&x, &y);
  t.join();
  EXPECT_NEAR(xinvrs(x), 4, 0.05);
  EXPECT_NEAR(yinvrs(y), 6, 0.05);
  // SET warps the pointer and returns at once; GET reads it back with nothing queued, and an
  // unmoved cursor gives the plot units back as they were.
  csrmod("SET", "POS");
  int gx = 1001, gy = 799;
  EXPECT_EQ(csrpos(&gx, &gy), 0);
  csrmod("GET", "POS");
  int hx = 1001, hy = 799;
  EXPECT_EQ(csrpos(&hx, &hy), 0);
  EXPECT_EQ(hx, 1001);
  EXPECT_EQ(hy, 799);
  EXPECT_EQ(csrkey(), 0);
  printed([] {
    endgrf();
    plkfin();
  });
}

TEST_F(DisplayCursor, KeysAndButtonsOfCsrpos) {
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
  std::thread t3 = act("key --window %1 Shift_L key --window %1 Escape");  // Shift alone gives nothing
  EXPECT_EQ(csrpos(&x, &y), 27);
  t3.join();
  std::thread t4 = act("click 3");
  EXPECT_EQ(csrpos(&x, &y), 6);
  t4.join();
  printed([] { plkfin(); });
}

// ---- X core fonts --------------------------------------------------------------------------

// The metrics of the characters of a font as the server reports them (xlsfonts -lll): width,
// left and right bearing, ascent and descent by character code.
struct Glyph {
  int width, left, right, ascent, descent;
};

std::map<int, Glyph> server_metrics(const std::string& font) {
  std::map<int, Glyph> out;
  std::FILE* p = popen(("xlsfonts -lll -fn '" + font + "' 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    unsigned code = 0;
    char name[64];
    Glyph m{};
    // "	0x004d (77)	  10     0     9    10     0  0x0254  M"
    if (std::sscanf(line, " 0x%x (%63[^)]) %d %d %d %d %d", &code, name, &m.width, &m.left, &m.right, &m.ascent,
                    &m.descent) == 7 &&
        !out.count(static_cast<int>(code)))
      out[static_cast<int>(code)] = m;
  }
  pclose(p);
  return out;
}

// The name of the loaded font as the server resolved it (its FONT property).
std::string loaded_font_name() {
  const auto* x = plk::window_layer(plk::qqgglb())->px11;
  unsigned long atom = 0;
  if (!x || !x->xfontold || !XGetFontProperty(x->xfontold, XA_FONT, &atom)) return "";
  char* name = XGetAtomName(x->display, atom);
  std::string s = name ? name : "";
  if (name) XFree(name);
  return s;
}

TEST_F(DisplayTest, AnXFontIsDrawnAndMeasuredAsTheServerSays) {
  printed([] {
    metafl("XWIN");
    setpag("DA4L");
    winsiz(kWidth, kHeight);
    setfil("text.png");
    plkini();
    winmod("NONE");
    height(100);
    x11fnt("-adobe-courier-medium-r-normal-", "STAN");
  });
  G_PLAKOR* g = plk::qqgglb();
  ASSERT_EQ(g->ipsfnt, 2);
  const std::string font = loaded_font_name();
  const std::map<int, Glyph> metrics = server_metrics(font);
  ASSERT_GT(metrics.size(), 90u) << font;
  // The widths of the printable ASCII codes are ten times the server's advances.
  for (int c = 33; c < 127; ++c) {
    if (metrics.count(c)) {
      EXPECT_EQ(g->ipslen[c - 32], 10 * metrics.at(c).width) << static_cast<char>(c);
    }
  }
  // A turned text loads the font again through its transformation matrix; the widths stay those
  // of the upright font.
  printed([] { angle(30); });
  EXPECT_EQ(g->ipsfnt, 2);
  EXPECT_EQ(g->ipslen['M' - 32], 10 * metrics.at('M').width);
  printed([] { angle(0); });
  // One letter's ink is the server's box of it: from the left to the right bearing, from the
  // ascent to the descent about the baseline.
  printed([] {
    color("FORE");
    messag("M", 1000, 1000);
    rpng("text.png");
  });
  const double s = g->xscf;
  const int advance = nlmess("M");
  printed([] { plkfin(); });
  RgbImage img;
  std::string why;
  ASSERT_TRUE(plk::test::read_picture("text.png", &img, &why)) << why;
  int left = img.width, right = -1, top = img.height, bottom = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.at(x, y).r > 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  const Glyph m = metrics.at('M');
  EXPECT_EQ(right - left + 1, m.right - m.left);
  EXPECT_EQ(bottom - top + 1, m.ascent + m.descent);
  EXPECT_NEAR(left, 1000 * s + m.left, 1.5);
  // The measured length of the letter is its advance.
  EXPECT_NEAR(advance * s, m.width, 1.0);
}

// ---- failures --------------------------------------------------------------------------------

using DisplayDeathTest = DisplayTest;

TEST_F(DisplayDeathTest, ADisplayThatCannotBeOpenedEndsTheProgramWithAFailure) {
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
