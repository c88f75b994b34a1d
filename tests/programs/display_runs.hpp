// The programs' windows on the test display (PLK_TEST_DISPLAY, as the library's window tests):
// a program started in the background, the user's clicks and keys through xdotool, and what the
// screen shows read back through xwd and ImageMagick.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "program_runs.hpp"

namespace progtest {

// Points DISPLAY at the test display; false (the test skips) when there is none.
inline bool use_test_display() {
  const char* d = std::getenv("PLK_TEST_DISPLAY");
  if (!d || !*d) return false;
  setenv("DISPLAY", d, 1);
  return true;
}

// A program running in the background with its output in a file; ended when the test ends.
class Background {
 public:
  // cmd is a shell command line of the test's own; its output goes to out_path.
  Background(const std::string& cmd, const std::string& out_path) : out_(out_path) {
    const Result r = shell("(" + cmd + ") > '" + out_path + "' 2>&1 & echo $!");
    pid_ = std::atoi(r.out.c_str());
  }
  ~Background() { stop(); }
  // Waits at most `seconds` for the program to end; whether it ended.
  bool ended(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (kill(pid_, 0) != 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void stop() {
    if (pid_ > 0 && kill(pid_, 0) == 0) kill(pid_, SIGTERM);
    pid_ = -1;
  }
  std::string output() const { return slurp(out_); }

 private:
  int pid_ = -1;
  std::string out_;
};

struct Point {
  int x = -1, y = -1;
};

// The upper-left corners of the shown windows titled `title`, waiting up to 15 s for the first.
// The search is repeated rather than left to xdotool's own waiting: a window that another program
// closes while xdotool walks the tree ends that walk with an X error.
inline std::vector<Point> window_origins(const std::string& title) {
  std::vector<Point> found;
  for (int i = 0; i < 75 && found.empty(); ++i) {
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const Result r = shell("xdotool search --onlyvisible --name '^" + title +
                           "$' getwindowgeometry %@ 2>/dev/null | sed -n 's/.*Position: \\([0-9]*\\),\\([0-9]*\\).*/\\1 \\2/p'");
    std::istringstream lines(r.out);
    Point p;
    while (lines >> p.x >> p.y) found.push_back(p);
  }
  return found;
}

// The first of them; (-1, -1) when none was shown.
inline Point window_origin(const std::string& title) {
  const std::vector<Point> found = window_origins(title);
  return found.empty() ? Point{} : found.front();
}

// A window of that title other than the one at `other`, shown within 10 s (a dialog's).
inline Point other_window(const std::string& title, Point other) {
  for (int i = 0; i < 50; ++i) {
    for (const Point& p : window_origins(title))
      if (p.x != other.x || p.y != other.y) return p;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return Point{};
}

inline void click(int x, int y) {
  shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
}

inline void keys(const std::string& names) {
  shell("xdotool key --delay 60 " + names);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

inline void type(const std::string& text) {
  shell("xdotool type --delay 30 '" + text + "'");
}

// The share of dark pixels (grey below 0.3) in a rectangle of the screen.
inline double dark_share(int x, int y, int w, int h) {
  const Result r = shell("xwd -root -silent | convert xwd:- -crop " + std::to_string(w) + "x" + std::to_string(h) +
                         "+" + std::to_string(x) + "+" + std::to_string(y) +
                         " +repage -colorspace Gray -threshold 30% -negate -format '%[fx:mean]' info:");
  return std::atof(r.out.c_str());
}

}  // namespace progtest
