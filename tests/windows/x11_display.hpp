// Window tests on a real X server (Xvfb, started by tools/run-tests.sh): the display comes from
// PLK_TEST_DISPLAY (only these tests see one, so that no other test opens a window; see
// support/test_display.hpp for the second display of the double-precision tests), the
// user's actions come from xdotool or from a small client of the test's own, and pictures are
// read back through ImageMagick. Suites named Display... share the server and run one at a time
// (tests/CMakeLists.txt locks it): they move the pointer and press keys for the whole screen.
#pragma once
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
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
#include "support/test_display.hpp"

namespace plk::test {

// A connection to the test display; a busy server may refuse one for a moment. Errors of the
// tests' own requests (a close sent to a window the plot has destroyed meanwhile) are ignored,
// as the window layer ignores them: Xlib's default handler would end the whole test program.
inline Display* open_display() {
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  for (int attempt = 0; attempt < 40; ++attempt) {
    if (Display* d = XOpenDisplay(nullptr)) return d;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

// Points DISPLAY at screen `screen` of the test display; false when there is none.
inline bool use_test_display(int screen = 0) {
  const char* d = test_display();
  if (!d) return false;
  const std::string name = std::string(d) + "." + std::to_string(screen);
  setenv("DISPLAY", name.c_str(), 1);
  Display* probe = open_display();
  if (probe) XCloseDisplay(probe);
  return probe != nullptr;
}

// What the library prints while f runs.
inline std::string printed(const std::function<void()>& f) {
  CaptureStdout out;
  f();
  return out.text();
}

// A plot fixture on the test display: a window that a failed test leaves is closed at once.
class DisplayTest : public PlotTest {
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

// The title of a window, empty when it has none or is gone.
inline std::string title_of(int id) {
  Display* d = open_display();
  char* name = nullptr;
  std::string t;
  if (d && XFetchName(d, static_cast<Window>(id), &name) && name) {
    t = name;
    XFree(name);
  }
  if (d) XCloseDisplay(d);
  return t;
}

// Waits (up to 20 seconds) until window `id` shows a title that starts with `prefix`: the
// library's sign that its wait or input loop has begun.
inline bool await_title(int id, const std::string& prefix) {
  for (int i = 0; i < 400; ++i) {
    if (title_of(id).rfind(prefix, 0) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Waits until thread `tid` of this process has slept without a break for 400 ms: the plot is
// blocked in its event loop, waiting for the user (a round trip to the server is much shorter).
inline void await_blocked(pid_t tid) {
  const std::string stat = "/proc/self/task/" + std::to_string(tid) + "/stat";
  for (int calm = 0, i = 0; calm < 20 && i < 1000; ++i) {
    std::FILE* f = std::fopen(stat.c_str(), "r");
    char line[512] = {};
    const bool read = f && std::fgets(line, sizeof line, f);
    if (f) std::fclose(f);
    const char* state = read ? std::strrchr(line, ')') : nullptr;  // "pid (name) S ..."
    calm = state && state[1] == ' ' && state[2] == 'S' ? calm + 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// xdotool acting on window `id` ("%1" in the actions) from another thread, once its title starts
// with `prefix` and the plot (thread `tid`) waits in its event loop.
inline std::thread user_acts(int id, const std::string& prefix, const std::string& actions,
                             pid_t tid = gettid()) {
  return std::thread([id, prefix, actions, tid] {
    if (!await_title(id, prefix)) return;
    await_blocked(tid);
    std::string cmd = actions;
    for (std::size_t at; (at = cmd.find("%1")) != std::string::npos;) cmd.replace(at, 2, std::to_string(id));
    std::system(("xdotool " + cmd + " >/dev/null 2>&1").c_str());
  });
}

// Our own client that closes window `id` as a window manager asks (WM_DELETE_WINDOW), once its
// title starts with `prefix` and the plot (thread `tid`) waits in its event loop.
inline void send_close(int id, const std::string& prefix, pid_t tid) {
  if (!await_title(id, prefix)) return;
  await_blocked(tid);
  Display* d = open_display();
  if (!d) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = static_cast<Window>(id);
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, static_cast<Window>(id), False, NoEventMask, &e);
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

// The window as the server shows it (xwd), decoded by ImageMagick.
inline bool window_picture(int id, RgbImage* img, std::string* why) {
  const std::string file = "window_" + std::to_string(id) + ".xwd";
  if (std::system(("xwd -silent -id " + std::to_string(id) + " -out " + file).c_str()) != 0) {
    *why = "xwd failed";
    return false;
  }
  return read_picture(file, img, why);
}

}  // namespace plk::test
