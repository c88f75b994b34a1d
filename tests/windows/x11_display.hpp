// Window tests on a real X server (Xvfb, started by tools/run-tests.sh): the display comes from
// PLK_TEST_DISPLAY (only these tests see one, so that no other test opens a window), the
// user's actions come from xdotool or from a small client of the test's own, and pictures are
// read back through ImageMagick.
#pragma once
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/capture.hpp"
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"

namespace plk::test {

// Points DISPLAY at screen `screen` of the test display; false when there is none.
inline bool use_test_display(int screen = 0) {
  const char* d = std::getenv("PLK_TEST_DISPLAY");
  if (!d || !*d) return false;
  const std::string name = std::string(d) + "." + std::to_string(screen);
  setenv("DISPLAY", name.c_str(), 1);
  for (int attempt = 0; attempt < 20; ++attempt) {  // a busy server may refuse for a moment
    if (Display* probe = XOpenDisplay(nullptr)) {
      XCloseDisplay(probe);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// A plot fixture on the test display: a window that a failed test leaves is closed at once.
class WindowTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    if (!use_test_display()) GTEST_SKIP() << "no test display (PLK_TEST_DISPLAY)";
  }
  void TearDown() override {
    if (G_PLAKOR* g = qqgglb()) g->iwinmd = 3;  // NOHO: a failed test never waits
    {
      CaptureStdout quiet;
      PlotTest::TearDown();
      if (G_PLAKOR* g = qqgglb()) {
        g->nlev = 0;
        delglb();
      }
    }
    unsetenv("DISPLAY");
  }
};

// A shell command run from another thread while the plot waits (xdotool's actions).
class Actions {
 public:
  explicit Actions(std::string command) : thread_([c = std::move(command)] { rc_ = std::system(c.c_str()); }) {}
  ~Actions() { thread_.join(); }
  Actions(const Actions&) = delete;
  Actions& operator=(const Actions&) = delete;
  static int last() { return rc_; }

 private:
  static inline std::atomic<int> rc_{0};
  std::thread thread_;
};

// The first top-level window whose title starts with `title`, 0 none.
inline Window find_window(Display* d, const std::string& title) {
  Window root = DefaultRootWindow(d), parent = 0, *kids = nullptr;
  unsigned n = 0;
  Window found = 0;
  if (!XQueryTree(d, root, &root, &parent, &kids, &n)) return 0;
  for (unsigned i = 0; i < n && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(d, kids[i], &name) && name) {
      if (std::string(name).rfind(title, 0) == 0) found = kids[i];
      XFree(name);
    }
  }
  if (kids) XFree(kids);
  return found;
}

// Our own client that closes a window as a window manager asks: WM_DELETE_WINDOW, once the
// window titled `title` shows up (within ten seconds).
inline Display* open_display() {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (Display* d = XOpenDisplay(nullptr)) return d;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

inline void send_close(const std::string& title, int delay_ms = 300) {
  Display* d = open_display();
  if (!d) return;
  Window w = 0;
  for (int i = 0; i < 200 && !w; ++i) {
    w = find_window(d, title);
    if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
  if (w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
  }
  XCloseDisplay(d);
}

// A picture file (PNG, XWD) decoded by ImageMagick.
inline bool read_picture(const std::string& file, RgbImage* img, std::string* why) {
  const std::string ppm = file + ".ppm";
  const std::string cmd = "convert '" + file + "' -depth 8 ppm:'" + ppm + "' 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) {
    *why = "convert failed for " + file;
    return false;
  }
  return read_ppm(ppm, img, why);
}

}  // namespace plk::test
