// Dialogs on the test display: xdotool types into fields and clicks buttons found through the
// X windows of their widgets, the test reads the values back through the gwg routines, counts
// callbacks, and checks the layout with xwininfo. The error lines of bad calls are exact.
#include "windows/x11_display.hpp"  // gtest before X11, whose None would clash

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "widgets/dialog_driver.hpp"
#include "widgets/widget_toolkit.hpp"

namespace {

using plk::test::printed;
using namespace plk::test::widgets;

class DisplayDialog : public plk::test::DisplayTest {};

std::atomic<int> presses{0};
std::atomic<int> last_id{0};
void count_press(int id) {
  ++presses;
  last_id = id;
}

// Bad calls print the widget layer's own line and make nothing.
TEST_F(DisplayDialog, BadCallsPrintTheirErrorLines) {
  delglb();
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* line;
  } cases[] = {
      {"creator before wgini", [] { EXPECT_EQ(wglab(1, "x"), -1); }, ">>>> No call between wgini and wgfin! (wglab)\n"},
      {"callback before wgini", [] { swgcbk(1, count_press); }, ">>>> No call to wgini before! (swgcb)\n"},
      {"button state before wgini", [] { EXPECT_EQ(gwgbut(1), -1); }, ">>>> No call to wgini before! (gwgbut)\n"},
      {"width 0", [] { swgwth(0); }, ">>>> Bad value! (swgwth)\n"},
      {"width -101", [] { swgwth(-101); }, ">>>> Bad value! (swgwth)\n"},
      {"spacing below -100", [] { swgspc(-100.5, 1); }, ">>>> Bad value! (swgspc)\n"},
      {"layout keyword", [] { EXPECT_EQ(wgini("DIAG"), -1); }, ">>>> Not allowed parameter DIAG! (wgini)\n"},
      {"margin side", [] { swgmrg(3, "MIDDLE"); }, ">>>> Not allowed parameter MIDDLE! (swgoff)\n"},
      {"option name too short", [] { swgopt("CENT", "POS"); }, ">>>> Not allowed parameter POS! (swgopt)\n"},
      {"kind of a main widget", [] { swgtyp("WIDE", "MAIN"); }, ">>>> Not allowed parameter WIDE! (SWGTYP)\n"},
      {"attribute option", [] { swgatt(1, "ACTI", "COLOUR"); }, ">>>> Not allowed parameter COLOUR! (swgatt)\n"},
      {"digits", [] { swgflt(1, 2.0, -3); }, ">>>> Bad number of digits (swgflt)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(c.call), c.line) << c.what;

  const int top = wgini("VERT");
  ASSERT_EQ(top, 1);
  const int label = wglab(top, "a label");
  const int field = wgtxt(top, "text");
  int masked = 0;
  const Case open[] = {
      {"parent 0", [] { EXPECT_EQ(wgpbut(0, "b"), -1); }, ">>>> Not allowed parent ID! (wgpbut)\n"},
      {"label as parent", [&] { EXPECT_EQ(wgtxt(label, ""), -1); }, ">>>> Not allowed parent ID! (wgtxt)\n"},
      {"id past the table", [] { EXPECT_EQ(gwgbut(99), -1); }, ">>>> Not allowed widget ID! (gwgbut)\n"},
      {"state of a text field", [&] { EXPECT_EQ(gwgbut(field), -1); }, ">>>> Not allowed widget type! (gwgbut)\n"},
      {"text of a label", [&] { EXPECT_EQ(gwgint(label), 0); }, ">>>> Not allowed widget type! (gwgint)\n"},
      {"callback on a label", [&] { swgcbk(label, count_press); }, ">>>> Callbacks cannot be defined for Label widgets! (swgcb)\n"},
      {"callback on the main widget", [&] { swgcbk(top, count_press); }, ">>>> Callbacks cannot be defined for Parent widgets! (swgcb)\n"},
      {"size routine on a field", [&] { swgcb2(field, nullptr); }, ">>>> Widget is not a Table or Parent widget! (swgcb)\n"},
      {"wheel on a field", [&] { swgcb3(field, nullptr); }, ">>>> Mouse wheel is not implemented for DRAW widgets! (swgcb)\n"},
      {"focus on a label", [&] { swgfoc(label); }, ">>>> Not allowed ID! (swgfoc)\n"},
      // Item lists go to lists only: a field is left alone, without a line.
      {"items of a field", [&] { swgatt(field, "a|b|c", "LIST"); }, ""},
      {"emptying a field", [&] { swgatt(field, "RESE", "WGST"); }, ""},
      {"emptying keyword", [&] { swgatt(field, "ALL", "WGST"); }, ">>>> Not allowed parameter ALL! (swgatt)\n"},
      {"size of the main widget", [&] { gwgsiz(top, nullptr, nullptr); },
       ">>>> Not allowed widget ID! (gwgsiz)\n>>>> Not allowed widget ID! (gwgsiz)\n"},
      {"verify mask at creation", [&] { swgopt("INTE", "VERI"); masked = wgtxt(top, "1x"); swgopt("NONE", "VERI"); },
       ">>>> String does not match verify mask! (wgtxt)\n"},
      {"verify mask of a text set", [&] { swgtxt(masked, "12a"); }, ">>>> String does not match verify mask! (swgtxt)\n"},
  };
  for (const Case& c : open) EXPECT_EQ(printed(c.call), c.line) << c.what;
  // A message longer than the line keeps 132 characters with ">>>> " and "!".
  const std::string long_line = printed([] { plk::qqShowError(std::string(140, 'm').c_str(), "r"); });
  EXPECT_EQ(long_line, ">>>> " + std::string(126, 'm') + "! (r)\n");
  EXPECT_GT(masked, 0);
  EXPECT_EQ(gwgint(masked), 0);  // made with an empty text
  swgtxt(masked, "-12");
  EXPECT_EQ(gwgint(masked), -12);
  sendok();
  wgfin();
  EXPECT_EQ(printed([&] { swgtxt(field, "x"); }), ">>>> No call between wgini and wgfin! (swgtxt)\n");
  EXPECT_EQ(gwggui(), 1);
}

// Text typed into fields, a toggle and a push button clicked, OK pressed: the values come back
// through the gwg routines after wgfin, and the push button's routine ran once per click.
TEST_F(DisplayDialog, TypedValuesAndClicksComeBack) {
  delglb();
  presses = 0;
  swgtit("Typed values");
  swgwth(30);
  const int top = wgini("VERT");
  const int name = wgtxt(top, "");
  swgopt("FLOA", "VERI");
  const int number = wgltxt(top, "Factor:", "", 60);
  swgopt("NONE", "VERI");
  swgtyp("PASS", "TEXT");
  const int secret = wgtxt(top, "");
  swgtyp("EDIT", "TEXT");
  const int toggle = wgbut(top, "Grid", 0);
  const int push = wgpbut(top, "Count");
  const int ok = wgok(top);
  swgcbk(push, count_press);
  reawgt();
  std::thread user = act({click(window_of(name)), "type --delay 30 'curve one'", click(window_of(number)),
                          "type --delay 30 '1.5x3'",  // the mask refuses the x
                          click(window_of(secret)), "type --delay 30 abc", "key BackSpace", "type d",
                          click(window_of(toggle)), click(window_of(push)), click(window_of(push)), click(window_of(ok))});
  wgfin();
  user.join();
  char text[257];
  gwgtxt(name, text);
  EXPECT_STREQ(text, "curve one");
  EXPECT_EQ(gwgflt(number), static_cast<plk_real>(1.53));
  gwgtxt(secret, text);
  EXPECT_STREQ(text, "abd");
  EXPECT_EQ(gwgbut(toggle), 1);
  EXPECT_EQ(gwgbut(push), 1);
  EXPECT_EQ(presses.load(), 2);
  EXPECT_EQ(last_id.load(), push);
}

// The password field shows asterisks while it keeps the characters; a paste longer than its
// buffer is cut at 256 characters.
TEST_F(DisplayDialog, PasswordFieldMasksAndCutsLongPastes) {
  delglb();
  const int top = wgini("VERT");
  swgtyp("PASS", "TEXT");
  const int secret = wgtxt(top, "key");
  swgtyp("EDIT", "TEXT");
  reawgt();
  Widget field = static_cast<Widget>(layer()->widgetHandles[secret - 1]);
  char* shown = plk::tk_get_text(field);
  EXPECT_STREQ(shown, "***");
  plk::tk_free(shown);
  std::string paste(300, 'p');
  EXPECT_TRUE(plk::on_modify(layer(), field, 3, 3, paste.data(), 300));
  EXPECT_EQ(paste, std::string(300, '*'));
  sendok();
  wgfin();
  char text[257];
  gwgtxt(secret, text);
  EXPECT_EQ(std::string(text), "key" + std::string(253, 'p'));
}

// The layout rules as the server places the widgets: a column advances by each widget's height
// and the vertical gap, a row by each width and the horizontal gap, a row inside a column lets
// the column go on below its tallest widget, a form puts widgets where swgpos says, and margins
// shift every widget.
TEST_F(DisplayDialog, LayoutFollowsColumnsRowsFormsAndMargins) {
  delglb();
  const int top = wgini("VERT");
  const int a = wgtxt(top, "first");
  const int b = wgtxt(top, "second");
  const int row = wgbas(top, "HORI");
  const int r1 = wgpbut(row, "one");
  const int r2 = wgbut(row, "two", 0);
  const int after = wglab(top, "below the row");
  swgmrg(7, "LEFT");
  swgoff(5, 1);
  const int shifted = wglab(top, "with margins");
  swgmrg(0, "LEFT");
  swgoff(0, 1);
  reawgt();
  const plk::WidgetLayer* w = layer();
  const int vgap = w->vGap, hgap = w->hGap;
  EXPECT_EQ(vgap, w->lineHeight / 2);        // half a line
  EXPECT_EQ(hgap, 4 * w->charWidth);          // four characters
  const Box ga = geometry(window_of(a)), gb = geometry(window_of(b));
  EXPECT_EQ(ga.x, hgap / 2);
  EXPECT_EQ(ga.y, vgap);
  EXPECT_EQ(ga.width, 20 * w->charWidth);
  EXPECT_EQ(ga.height, w->lineHeight * 9 / 4);
  EXPECT_EQ(gb.y, ga.y + ga.height + vgap);
  const Box g1 = geometry(window_of(r1)), g2 = geometry(window_of(r2));
  EXPECT_EQ(g1.y, gb.y + gb.height + vgap);
  EXPECT_EQ(g2.y, g1.y);
  EXPECT_EQ(g2.x, g1.x + g1.width + hgap);
  EXPECT_EQ(g1.width, 20 * w->charWidth);
  const Box gafter = geometry(window_of(after));
  EXPECT_EQ(gafter.y, g1.y + std::max(g1.height, g2.height) + vgap);
  const Box gs = geometry(window_of(shifted));
  EXPECT_EQ(gs.x, ga.x + 7);
  EXPECT_EQ(gs.y, gafter.y + gafter.height + vgap + 5);
  int width = 0, height = 0;
  gwgsiz(a, &width, &height);
  EXPECT_EQ(width, ga.width);
  EXPECT_EQ(height, ga.height);
  sendok();
  wgfin();

  // A form: each widget where swgpos and swgsiz put it.
  const int form = wgini("FORM");
  swgwin(30, 40, 120, 50);
  const int placed = wgpbut(form, "placed");
  swgpos(200, 10);
  const int label = wglab(form, "free");
  reawgt();
  const Box gp = geometry(window_of(placed)), gl = geometry(window_of(label));
  EXPECT_EQ(gp.x, 30);
  EXPECT_EQ(gp.y, 40);
  EXPECT_EQ(gp.width, 120);
  EXPECT_EQ(gp.height, 50);
  EXPECT_EQ(gl.x, 200);
  EXPECT_EQ(gl.y, 10);
  sendok();
  wgfin();
  EXPECT_EQ(form, 1);  // a new tree starts the ids again
}

// The window manager's close: with CLOS OK it reads the fields back and ends the level like OK;
// in the QUIT mode it ends the level's loop without reading them (the window is gone).
TEST_F(DisplayDialog, WindowCloseEndsTheLoopInBothModes) {
  for (const char* mode : {"OK", "QUIT"}) {
    SCOPED_TRACE(mode);
    delglb();
    swgopt(mode, "CLOS");
    const int top = wgini("VERT");
    const int field = wgtxt(top, "old");
    reawgt();
    const Window shell = shell_window();
    std::thread user = act({click(window_of(field)), "key End", "type new"});
    std::thread closer([shell, tid = gettid()] {
      plk::test::await_blocked(tid);
      std::this_thread::sleep_for(std::chrono::milliseconds(800));  // after the typing
      plk::test::await_blocked(tid);
      plk::test::send_close(static_cast<int>(shell), "", tid);
    });
    wgfin();
    user.join();
    closer.join();
    char text[257];
    gwgtxt(field, text);
    EXPECT_STREQ(text, std::strcmp(mode, "OK") == 0 ? "oldnew" : "old");
  }
}

// A window destroyed by another client (not closed by a window manager) ends its level's loop
// without a read-back: wgfin returns, in a tree and in a nested one, and the next tree works.
// The stand-alone dialogs end as their Cancel does.
TEST_F(DisplayDialog, WindowDestroyedFromOutsideEndsTheLoop) {
  delglb();
  // A loop that is still waiting after ten seconds is ended by its own OK (and the case fails).
  static std::atomic<bool> stuck;
  stuck = false;
  auto guard = [] {
    auto ticks = std::make_shared<int>(0);
    watch([ticks] {
      if (++*ticks < 100) return !layer()->started || layer()->finished;
      stuck = true;
      sendok();
      return true;
    });
  };
  auto destroy_later = [](Window win) {
    return std::thread([win, tid = gettid()] {
      plk::test::await_blocked(tid);
      std::system(("xdotool windowclose " + std::to_string(win) + " >/dev/null 2>&1").c_str());
    });
  };
  for (int nested = 0; nested < 2; ++nested) {
    SCOPED_TRACE(nested ? "nested" : "outermost");
    delglb();
    stuck = false;
    const int top = wgini("VERT");
    const int field = wgtxt(top, "kept");
    const int open = wgpbut(top, "Open");
    static std::atomic<unsigned long> inner;
    inner = 0;
    if (nested)
      swgcbk(open, [](int) {
        const int t = wgini("VERT");
        wglab(t, "inner");
        reawgt();
        inner = shell_window(2);
        std::thread d([tid = gettid()] {
          plk::test::await_blocked(tid);
          std::system(("xdotool windowclose " + std::to_string(inner.load()) + " >/dev/null 2>&1").c_str());
        });
        wgfin();
        d.join();
        sendok();  // back in the outer loop, which goes on
      });
    reawgt();
    guard();
    std::thread user = nested ? act({click(window_of(open))}) : destroy_later(shell_window());
    wgfin();
    user.join();
    EXPECT_FALSE(stuck.load());
    char text[257];
    gwgtxt(field, text);
    EXPECT_STREQ(text, "kept");
  }
  // The next tree shows and ends as usual.
  const int top = wgini("VERT");
  const int field = wgtxt(top, "");
  const int ok = wgok(top);
  reawgt();
  std::thread user = act({click(window_of(field)), "type again", click(window_of(ok))});
  wgfin();
  user.join();
  char text[257];
  gwgtxt(field, text);
  EXPECT_STREQ(text, "again");
  // A message dialog whose window goes ends as Cancel.
  std::thread gone([tid = gettid()] {
    unsigned long win = 0;
    for (int i = 0; i < 200 && !win; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (plk::WidgetLayer* w = layer(); w && w->dialogShell)
        if (Widget box = XtNameToWidget(static_cast<Widget>(w->dialogShell), "*Message"); box && XtIsRealized(box))
          win = XtWindow(XtParent(box));
    }
    plk::test::await_blocked(tid);
    std::system(("xdotool windowclose " + std::to_string(win) + " >/dev/null 2>&1").c_str());
  });
  stuck = false;
  auto ticks = std::make_shared<int>(0);
  watch([ticks] {
    if (++*ticks < 100) return layer()->dialogShell == nullptr && *ticks > 1;
    stuck = true;
    layer()->dialogDone = 1;
    return true;
  });
  dwgmsg("going");
  gone.join();
  EXPECT_FALSE(stuck.load());
  EXPECT_EQ(dwgerr(), 1);
}

// Texts longer than the server takes in one request are cut, with the line "Too long text",
// before any widget shows them: no X error arises while the widgets draw them.
TEST_F(DisplayDialog, LongTextsAreCutBeforeTheServerSeesThem) {
  delglb();
  static int errors;
  errors = 0;
  const std::string huge(300000, 'w');
  const char* text = huge.c_str();
  const int top = wgini("VERT");
  struct Case {
    const char* what;
    std::function<int()> make;
    const char* line;
  } cases[] = {
      {"label", [&] { return wglab(top, text); }, ">>>> Too long text! (wglab)\n"},
      {"toggle", [&] { return wgbut(top, text, 0); }, ">>>> Too long text! (wgbut)\n"},
      {"push button", [&] { return wgpbut(top, text); }, ">>>> Too long text! (wgpbut)\n"},
      {"labelled field", [&] { return wgltxt(top, text, "x", 50); }, ">>>> Too long text! (wgltxt)\n"},
      {"list", [&] { return wglis(top, (std::string("a|") + text).c_str(), 1); }, ">>>> Too long text! (wglis)\n"},
      {"dropping list", [&] { return wgdlis(top, text, 1); }, ">>>> Too long text! (wgdlis)\n"},
      {"radio box", [&] { return wgbox(top, text, 1); }, ">>>> Too long text! (wgbox)\n"},
      {"scale", [&] { return wgscl(top, text, 0, 1, 0, 1); }, ">>>> Too long text! (wgscl)\n"},
      {"menu", [&] { return wgpop(top, text); }, ">>>> Too long text! (wgpop)\n"},
      {"scrolled text", [&] {
         const int lines = wgstxt(top, 2, 2);
         swgtxt(lines, text);
         return lines;
       }, ">>>> Too long text! (swgtxt)\n"},
      {"table cell", [&] {
         const int table = wgtbl(top, 1, 1);
         swgtbs(table, text, 1, 1, "VALU");
         return table;
       }, ">>>> Too long text! (swgtbs)\n"},
  };
  int label = 0;
  for (const Case& c : cases) {
    int id = -1;
    EXPECT_EQ(printed([&] { id = c.make(); }), c.line) << c.what;
    EXPECT_GT(id, 0) << c.what;
    if (!label) label = id;
  }
  Display* d = static_cast<Display*>(layer()->display);
  XSync(d, False);
  const XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) {
    ++errors;
    return 0;
  });
  reawgt();
  for (int i = 0; i < 10; ++i) doevnt();
  XSync(d, False);
  XSetErrorHandler(before);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(compound_text(static_cast<Widget>(layer()->widgetHandles[label - 1]), XmNlabelString).size(),
            plk::kMaxShownBytes);
  sendok();
  wgfin();
}

// A thousand dialogs in one process leave no shells behind on the server.
TEST_F(DisplayDialog, FinishedDialogsLeaveNoWindows) {
  delglb();
  auto windows = [] {
    Display* d = plk::test::open_display();
    Window root = DefaultRootWindow(d), parent, *kids = nullptr;
    unsigned n = 0;
    XQueryTree(d, root, &root, &parent, &kids, &n);
    if (kids) XFree(kids);
    XCloseDisplay(d);
    return n;
  };
  const int first = wgini("VERT");
  wglab(first, "one");
  sendok();
  wgfin();
  const unsigned before = windows();
  for (int i = 0; i < 1000; ++i) {
    const int top = wgini("VERT");
    wglab(top, "again");
    wgtxt(top, "field");
    reawgt();
    sendok();
    wgfin();
  }
  EXPECT_EQ(windows(), before);
}

// Callbacks may open nested dialogs and end them with sendok; the outer loop runs on, and a
// field of the outer level keeps its stored text while the nested one is open.
TEST_F(DisplayDialog, NestedDialogsFromCallbacks) {
  delglb();
  static int outer_field, inner_field, seen_outer;
  static char inner_text[257];
  swgtit("Outer");
  const int top = wgini("VERT");
  outer_field = wgtxt(top, "outer text");
  const int open = wgpbut(top, "Open");
  const int ok = wgok(top);
  swgcbk(open, [](int) {
    const int inner = wgini("VERT");
    inner_field = wgtxt(inner, "inner");
    reawgt();
    char outer[257];
    gwgtxt(outer_field, outer);
    seen_outer = std::strcmp(outer, "outer text") == 0;
    sendok();
    wgfin();
    gwgtxt(inner_field, inner_text);
  });
  reawgt();
  std::thread user = act({click(window_of(open)), click(window_of(ok))});
  wgfin();
  user.join();
  EXPECT_EQ(seen_outer, 1);
  EXPECT_STREQ(inner_text, "inner");
  EXPECT_EQ(layer()->nestLevel, 0);
  EXPECT_EQ(layer()->finished, 1);
}

// Texts set by the program: numbers formatted, a scrolled text that keeps its last lines, a
// button relabelled, and a UTF-8 text read back into 257 bytes without cutting a character.
TEST_F(DisplayDialog, TextsSetByTheProgram) {
  delglb();
  const int top = wgini("VERT");
  const int field = wgtxt(top, "");
  const int log = wgstxt(top, 2, 3);
  const int quit = wgquit(top);
  swgopt("UTF8", "CODI");
  const std::string long_text = std::string(255, 'a') + "\xc3\xa9";  // 256 characters, 257 bytes
  const int utf = wgtxt(top, long_text.c_str());
  swgopt("ANSI", "CODI");
  reawgt();
  struct Number {
    double value;
    int digits;
    const char* shown;
  } numbers[] = {{0.25, -2, "0.25"}, {100.0, -2, "100"}, {2.0, 0, "2."}, {2.456, 2, "2.46"}, {-7.5, -1, "-8"}};
  char text[257];
  for (const Number& n : numbers) {
    swgflt(field, n.value, n.digits);
    gwgtxt(field, text);
    EXPECT_STREQ(text, n.shown) << n.value << " " << n.digits;
  }
  swgint(field, -42);
  EXPECT_EQ(gwgint(field), -42);
  swgtxt(field, "  42abc");
  EXPECT_EQ(gwgint(field), 42);
  swgtxt(field, "1.5d3");
  EXPECT_EQ(gwgflt(field), 1500.0);
  for (const char* line : {"1", "2", "3", "4"}) swgtxt(log, line);
  EXPECT_EQ(std::get<plk::ScrolledTextData>(layer()->widgetTable[log - 1].data).lines, 3);
  swgtxt(quit, "Leave");
  char bytes[300];
  std::memset(bytes, 'Z', sizeof bytes);
  gwgtxt(utf, bytes);
  EXPECT_EQ(std::string(bytes), std::string(255, 'a'));  // the two-byte character does not fit
  EXPECT_EQ(bytes[256], 'Z');
  EXPECT_EQ(bytes[257], 'Z');
  sendok();
  wgfin();
}

// A command button hands its fixed command line to the shell at each press.
TEST_F(DisplayDialog, CommandButtonRunsItsCommand) {
  delglb();
  const int top = wgini("VERT");
  const int cmd = wgcmd(top, "Mark", "echo pressed >> marks.txt");
  const int ok = wgok(top);
  reawgt();
  std::thread user = act({click(window_of(cmd)), click(window_of(cmd)), click(window_of(ok))});
  wgfin();
  user.join();
  std::ifstream in("marks.txt");
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_EQ(all.str(), "pressed\npressed\n");
}

}  // namespace
