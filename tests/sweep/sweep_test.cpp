// The bad-call sweep: every public routine of the routine table, at every plot level 0-3, with
// out-of-range, zero, negative and non-finite numbers, empty, unknown and overlong texts and odd
// array lengths, and with null for every pointer, array and text argument. The CrashOnly tests
// (the window routines' on a real window too, in X11 builds) assert nothing but that the calls
// come back: they are built only under ASan and UBSan, which turn every bad read, write and
// undefined operation into a failure (a plain build would notice only a fault that kills the
// process). Outside its gate every routine prints warning 3 and changes no field of the record,
// in every build.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "generated/bodies.hpp"  // routines of the Fortran builds only: their bodies
#include "settings/settings_support.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"
#include "support/test_display.hpp"
#include "sweep/sweep_args.hpp"
#if defined(PLK_WINDOWS_X11)
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>
#endif

namespace {

using plk::real;

// The crash-only tests exist only in a build with AddressSanitizer (GCC says so with a macro,
// clang through __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define PLK_SWEEP_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLK_SWEEP_UNDER_ASAN 1
#endif
#endif

using plk::test::SweepArgs;
using plk::test::kVariants;

// How a routine's gate lets it run: always (no record), at any level (warning 3 outside 1-3),
// or at the levels lo..hi only.
enum Gate { kNoGate, kAnyLevel, kLevels };

// What the routine table says a routine is: one that makes a widget of a dialog tree, a
// stand-alone dialog (it waits for an answer in a window of its own), or any other.
enum Family { kRoutine, kCreator, kDialog };

struct SweepCase {
  const char* name;
  const char* message_name;  // the routine's name in messages
  Gate gate;
  int lo, hi;
  Family family;
  void (*call)(SweepArgs&);
};
// A failed case names its routine (instead of the struct's bytes).
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

#define SWEEP_CASE(NAME, MESSAGE_NAME, GATE, LO, HI, FAMILY, ...) \
  {#NAME, MESSAGE_NAME, GATE, LO, HI, FAMILY, [](SweepArgs& s) { (void)s; __VA_ARGS__ }},
const SweepCase kCases[] = {
#include "generated/sweep_cases.inc"
};
#undef SWEEP_CASE

// Brings a fresh process record to plot level 0-3; a plot goes to a GKSPAK file in the private
// folder, replaced at every start. Levels 2 and 3 are the plot of level 1 with the level raised,
// as an axis system would raise it.
bool enter_level(int level) {
  if (level == 0) return plk::jqqlev(0, 3, "sweep") != nullptr;
  filmod("DELETE");
  plkini();
  G_PLAKOR* g = plk::qqgglb();
  if (!g || g->nlev != 1) return false;
  g->nlev = level;
  return true;
}

// Back to one fresh process record with the thread layer off; an open plot is ended first so
// that its file and buffers are released.
void reset_library() {
  int io = 0;
  if (plk::qqsglb(4, &io), io == 0) thrfin();
  if (G_PLAKOR* g = plk::qqgglb(); g && g->nlev > 0) plkfin();
  plk::test::FreshProcessRecord::drop();
}

class Sweep : public ::testing::TestWithParam<SweepCase> {
 protected:
  void SetUp() override {
    // Work in a private folder. mkdtemp fails on a full disk: the test then fails with that
    // reason (printed while standard output is still the log) instead of crashing.
    char tmpl[] = "/tmp/plakor-sweep-XXXXXX";
    if (!getcwd(cwd_, sizeof cwd_)) FAIL() << "no working folder: " << std::strerror(errno);
    if (!mkdtemp(tmpl)) FAIL() << "no private folder: " << std::strerror(errno);
    dir_ = tmpl;
    if (chdir(dir_.c_str()) != 0) FAIL() << "no private folder: " << std::strerror(errno);
    // Keep the thousands of warnings out of the test log.
    std::fflush(stdout);
    saved_out_ = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  void TearDown() override {
    reset_library();
    std::fflush(stdout);
    if (saved_out_ >= 0) {
      dup2(saved_out_, 1);
      close(saved_out_);
    }
    if (!dir_.empty() && chdir(cwd_) == 0) std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  int saved_out_ = -1;
  std::string dir_;
  char cwd_[4096] = {};
};

// The stand-alone dialogs open a window and wait for its answer (without a display the process
// ends): the display sweep below runs them, with a client that closes every window.
#ifdef PLK_SWEEP_UNDER_ASAN
TEST_P(Sweep, CrashOnlyBadArguments) {
  if (GetParam().family == kDialog) GTEST_SKIP() << "a dialog: the display sweep runs it";
  for (int level = 0; level <= 3; ++level) {
    for (int k = 0; k < kVariants; ++k) {
      reset_library();
      ASSERT_TRUE(enter_level(level)) << "level " << level;
      SweepArgs args(k);
      GetParam().call(args);
    }
  }
}

TEST_P(Sweep, CrashOnlyNullArguments) {
  if (GetParam().family == kDialog) GTEST_SKIP() << "a dialog: the display sweep runs it";
  for (int level = 0; level <= 3; ++level) {
    for (int k = 0; k < kVariants; ++k) {
      reset_library();
      ASSERT_TRUE(enter_level(level)) << "level " << level;
      SweepArgs args(k, true);
      GetParam().call(args);
    }
  }
}
#endif

// Outside its gate a routine prints warning 3 with the level and nothing else, and changes no
// field of the record (the warning counter and the routine name aside). A routine allowed at any
// level warns outside 1-3 and then does its work.
TEST_P(Sweep, OutsideItsGateWarnsAndChangesNothing) {
  const SweepCase& c = GetParam();
  if (c.gate == kNoGate) GTEST_SKIP() << "no gate";
  for (int level = 0; level <= 3; ++level) {
    if (level >= c.lo && level <= c.hi) continue;
    for (int k = 0; k < kVariants; ++k) {
      SCOPED_TRACE("level " + std::to_string(level) + ", variant " + std::to_string(k));
      reset_library();
      ASSERT_TRUE(enter_level(level));
      const auto before = plk::test::snapshot();
      plk::test::CaptureStdout out;
      SweepArgs args(k);
      c.call(args);
      const std::string warning =
          std::string(" <<<< Warning 3: Incorrect level in ") + c.message_name + "!   ( " + std::to_string(level) + ")\n";
      const std::string text = out.text();
      if (c.gate == kAnyLevel) {
        EXPECT_EQ(text.compare(0, warning.size(), warning), 0) << text;
        continue;
      }
      EXPECT_EQ(text, warning);
      EXPECT_EQ(plk::test::changed_fields(*before, *plk::qqgglb()), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllRoutines, Sweep, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

#if defined(PLK_WINDOWS_X11) && defined(PLK_SWEEP_UNDER_ASAN)
// The window routines once more with a real window open (the test display of tools/run-tests.sh),
// crash-only as the two above: a client of the test's own keeps pressing and releasing the
// buttons in every window, so that each input loop and wait ends.
const char* const kWindowRoutines[] = {
    "opnwin", "clswin", "selwin", "hidwin", "winid",  "wintit", "winico", "pagwin", "wincbk", "csrpos", "csrkey",
    "csrpt1", "csrlin", "csrrec", "csrpts", "csrmov", "csrpol", "setcsr", "csruni", "csrtyp", "csrmod", "setxid",
    "window", "winsiz", "winmod", "winkey", "winopt", "sendbf", "erase",  "newpag", "x11fnt", "winfnt", "rpng",
    "linwid", "lncap",  "lnjoin", "clpwin", "setvlt", "myvlt",  "imgtpr", "linmod", "getxid", "getscr", "getwin",
    // image mode on the window: its capture and the pixels of the captured image
    "imgini", "imgfin", "wpixel", "wpixls", "wpxrow", "rpixel", "rpixls", "rpxrow",
    // the z-buffer, the shaded fills and transparency on the window
    "zbfini", "zbffin", "zbfres", "zbfers", "zbflin", "zbftri", "triflc", "crvqdr", "crvtri", "tprini", "tprfin",
    "tprval"};

// A client of the test's own that keeps acting on every top-level window, some of which the plot
// destroys meanwhile: the errors that draws are ignored (Xlib's default handler would end the
// test program).
class WindowClient {
 public:
  explicit WindowClient(void (*act)(Display*, Window)) : act_(act), thread_([this] { run(); }) {}
  ~WindowClient() {
    stop_ = true;
    thread_.join();
  }

 private:
  void run() {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* d = nullptr;
    for (int attempt = 0; attempt < 20 && !d; ++attempt) {  // a busy server may refuse for a moment
      d = XOpenDisplay(nullptr);
      if (!d) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!d) return;
    while (!stop_) {
      Window root = DefaultRootWindow(d), parent = 0, *kids = nullptr;
      unsigned n = 0;
      if (XQueryTree(d, root, &root, &parent, &kids, &n)) {
        for (unsigned i = 0; i < n; ++i) act_(d, kids[i]);
        if (kids) XFree(kids);
      }
      XFlush(d);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(d);
  }
  void (*act_)(Display*, Window);
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Presses and releases buttons 1 and 3 in the window, so that each input loop and wait ends.
void press_buttons(Display* d, Window w) {
  for (unsigned button : {1u, 3u}) {
    XEvent e{};
    e.xbutton.type = ButtonPress;
    e.xbutton.window = w;
    e.xbutton.button = button;
    e.xbutton.x = 5;
    e.xbutton.y = 5;
    e.xbutton.same_screen = True;
    XSendEvent(d, w, False, ButtonPressMask, &e);
    e.xbutton.type = ButtonRelease;
    XSendEvent(d, w, False, ButtonReleaseMask, &e);
  }
}

// Asks the window to close, as a window manager does.
void ask_to_close(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  XSendEvent(d, w, False, NoEventMask, &e);
}

bool enter_window_level(int level) {
  metafl("XWIN");
  winsiz(200, 150);
  plkini();
  G_PLAKOR* g = plk::qqgglb();
  if (!g || g->nlev != 1) return false;
  g->iwinmd = 3;  // NOHO: the end of each call's plot never waits
  g->nlev = level;
  return true;
}

class DisplaySweep : public Sweep {
 protected:
  void SetUp() override {
    const char* d = plk::test::test_display();
    if (!d) GTEST_SKIP() << "no test display (PLK_TEST_DISPLAY)";
    setenv("DISPLAY", (std::string(d) + ".0").c_str(), 1);
    Sweep::SetUp();
  }
  void TearDown() override {
    if (G_PLAKOR* g = plk::qqgglb()) g->iwinmd = 3;
    Sweep::TearDown();
    unsetenv("DISPLAY");
  }
};

TEST_P(DisplaySweep, CrashOnlyBadArgumentsOnAWindow) {
  WindowClient presser(press_buttons);
  for (bool nulls : {false, true})
    for (int level = 1; level <= 3; ++level)
      for (int k = 0; k < kVariants; ++k) {
        if (G_PLAKOR* g = plk::qqgglb()) g->iwinmd = 3;
        reset_library();
        ASSERT_TRUE(enter_window_level(level)) << "level " << level;
        SweepArgs args(k, nulls);
        GetParam().call(args);
        if (G_PLAKOR* g = plk::qqgglb()) g->iwinmd = 3;  // a call may have chosen a waiting mode
      }
}

std::vector<SweepCase> window_cases() {
  std::vector<SweepCase> out;
  for (const SweepCase& c : kCases)
    for (const char* name : kWindowRoutines)
      if (std::strcmp(c.name, name) == 0) out.push_back(c);
  return out;
}

INSTANTIATE_TEST_SUITE_P(WindowRoutines, DisplaySweep, ::testing::ValuesIn(window_cases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

// The stand-alone dialogs with every variant of bad and null arguments, each closed as soon as
// it shows. One record serves all the calls of a routine (each record opens a connection that
// lasts as long as the process).
class DisplayDialogSweep : public DisplaySweep {};

TEST_P(DisplayDialogSweep, CrashOnlyBadArgumentsOfADialog) {
  WindowClient closer(ask_to_close);  // each dialog's close is its Cancel
  reset_library();
  ASSERT_TRUE(enter_level(0));
  for (bool nulls : {false, true})
    for (int k = 0; k < kVariants; ++k) {
      SweepArgs args(k, nulls);
      GetParam().call(args);
    }
}

std::vector<SweepCase> dialog_cases() {
  std::vector<SweepCase> out;
  for (const SweepCase& c : kCases)
    if (c.family == kDialog) out.push_back(c);
  return out;
}

INSTANTIATE_TEST_SUITE_P(DialogRoutines, DisplayDialogSweep, ::testing::ValuesIn(dialog_cases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

// The routines that make widgets and those that set (swg...) or read (gwg...) them, with every
// variant of bad and null arguments inside an open tree (a draw widget, a label and a button
// among its ids), before and after it is realised. One record serves all the calls of a routine.
bool works_on_a_tree(const SweepCase& c) {
  return c.family == kCreator || std::strncmp(c.name, "swg", 3) == 0 || std::strncmp(c.name, "gwg", 3) == 0;
}

class DisplayTreeSweep : public DisplaySweep {};

TEST_P(DisplayTreeSweep, CrashOnlyBadArgumentsInATree) {
  reset_library();
  ASSERT_TRUE(enter_level(0));
  for (bool nulls : {false, true})
    for (int k = 0; k < kVariants; ++k) {
      const int top = wgini("VERT");
      swgtyp(k % 2 ? "SCRO" : "NOSC", "DRAW");
      wgdraw(top);
      wglab(top, "label");
      wgpbut(top, "button");
      SweepArgs before(k, nulls);
      GetParam().call(before);
      reawgt();
      SweepArgs after(k, nulls);
      GetParam().call(after);
      sendok();
      wgfin();
    }
}

std::vector<SweepCase> tree_cases() {
  std::vector<SweepCase> out;
  for (const SweepCase& c : kCases)
    if (works_on_a_tree(c)) out.push_back(c);
  return out;
}

INSTANTIATE_TEST_SUITE_P(TreeRoutines, DisplayTreeSweep, ::testing::ValuesIn(tree_cases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });
#endif

}  // namespace
