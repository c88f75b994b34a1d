// Lists, radio boxes, scales and progress bars on the test display: xdotool picks items, sets
// toggles and clicks and drags scales; the selections and values come back through the gwg
// routines and the user routines are counted. Progress bars are read back with xwd.
#include "windows/x11_display.hpp"  // gtest before X11, whose None would clash

#include <X11/Intrinsic.h>
#include <X11/StringDefs.h>
#include <Xm/Xm.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "widgets/widget_layer.hpp"
#include "widgets/widget_toolkit.hpp"

namespace {

using plk::test::printed;

plk::WidgetLayer* layer() { return static_cast<plk::WidgetLayer*>(plk::qqgglb()->pwidly); }
Widget widget_of(int id) { return static_cast<Widget>(layer()->widgetHandles[id - 1]); }
Window window_of(int id) { return XtWindow(widget_of(id)); }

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

// xdotool's actions, one call each, each once the dialog (thread tid) waits in its loop.
std::thread act(std::vector<std::string> actions, pid_t tid = gettid()) {
  return std::thread([actions, tid] {
    for (const std::string& a : actions) {
      plk::test::await_blocked(tid);
      std::system(("xdotool " + a + " >/dev/null 2>&1").c_str());
    }
  });
}
std::string click_at(Window win, int x, int y) {
  return "mousemove --window " + std::to_string(win) + " " + std::to_string(x) + " " + std::to_string(y) + " click 1";
}

std::atomic<int> calls{0};
std::atomic<int> last_id{0};
std::atomic<int> seen{-1};  // the selection or value the routine read back
void count_list(int id) {
  ++calls;
  last_id = id;
  seen = gwglis(id);
}
void count_box(int id) {
  ++calls;
  last_id = id;
  seen = gwgbox(id);
}
void count_scale(int id) {
  ++calls;
  last_id = id;
}
void reset_counts() {
  calls = 0;
  last_id = 0;
  seen = -1;
}

class DisplayLists : public plk::test::DisplayTest {};

TEST_F(DisplayLists, BadCallsPrintTheirLines) {
  delglb();
  EXPECT_EQ(printed([] { EXPECT_EQ(gwglis(1), -1); }), ">>>> No call to wgini before! (gwglis)\n");
  EXPECT_EQ(printed([] { EXPECT_EQ(wglis(1, "a", 1), -1); }), ">>>> No call between wgini and wgfin! (wglis)\n");
  EXPECT_EQ(printed([] { swgstp(0); }), ">>>> Non positive paramter! (swgstp)\n");
  EXPECT_EQ(printed([] { swgstp(-1); }), ">>>> Non positive paramter! (swgstp)\n");
  const int top = wgini("VERT");
  int list = 0, drop = 0, box = 0, scale = 0, bar = 0;
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* line;
  } cases[] = {
      {"list selection above the count", [&] { list = wglis(top, "a|b|c", 4); },
       ">>>> Selected list element out of range! (wglis)\n"},
      {"dropping list selection below 0", [&] { drop = wgdlis(top, "a|b", -1); },
       ">>>> Selected list element out of range! (wgdlis)\n"},
      {"radio box selection above the count", [&] { box = wgbox(top, "x|y", 3); },
       ">>>> Selected element out of range! (wgbox)\n"},
      {"list of a label parent", [&] { EXPECT_EQ(wglis(list, "a", 0), -1); }, ">>>> Not allowed parent ID! (wglis)\n"},
      {"list read of a radio box", [&] { EXPECT_EQ(gwglis(box), -1); }, ">>>> Not allowed widget type! (gwglis)\n"},
      {"box read of a list", [&] { EXPECT_EQ(gwgbox(list), -1); }, ">>>> Not allowed widget type! (gwgbox)\n"},
      {"box read of id 0", [&] { EXPECT_EQ(gwgbox(0), -1); }, ">>>> Not allowed widget type! (gwgbox)\n"},
      {"list set of a radio box", [&] { swglis(box, 1); }, ">>>> Not allowed ID! (swglis)\n"},
      {"list set past the count", [&] { swglis(list, 4); }, ">>>> Not allowed value! (swglis)\n"},
      {"list set below 0", [&] { swglis(list, -1); }, ">>>> Not allowed value! (swglis)\n"},
      {"box set to 0", [&] { swgbox(box, 0); }, ">>>> Not allowed value! (swgbox)\n"},
      {"box set past the count", [&] { swgbox(box, 3); }, ">>>> Not allowed value! (swgbox)\n"},
      {"scale start outside", [&] { EXPECT_EQ(wgscl(top, "s", 0, 10, 11, 1), -1); }, ">>>> Value is out of range! (wgscl)\n"},
      {"scale range reversed", [&] { EXPECT_EQ(wgscl(top, "s", 10, 0, 5, 1), -1); }, ">>>> Value is out of range! (wgscl)\n"},
      {"scale of many steps", [&] { swgstp(0.0001); scale = wgscl(top, "s", 0, 10, 2, 1); },
       ">>>> Too small step size! (wgscl)\n"},
      {"scale read of a list", [&] { EXPECT_EQ(gwgscl(list), -1); }, ">>>> Not allowed widget type! (gwgscl)\n"},
      {"scale set of a list", [&] { swgscl(list, 1); }, ">>>> Not allowed ID! (swgscl)\n"},
      {"bar below 0", [&] { EXPECT_EQ(wgpbar(top, -1, 10, 1), -1); }, ">>>> Bad scaling values! (wgpbar)\n"},
      {"bar step of the range", [&] { EXPECT_EQ(wgpbar(top, 0, 10, 10), -1); }, ">>>> Bad scaling values! (wgpbar)\n"},
      {"bar range empty", [&] { EXPECT_EQ(wgpbar(top, 5, 5, 0), -1); }, ">>>> Bad scaling values! (wgpbar)\n"},
      {"bar of step 0", [&] { bar = wgpbar(top, 0, 10, 0); }, ""},
      {"bar set outside", [&] { swgval(bar, 10.5); }, ">>>> Value is out of range! (swgval)\n"},
      {"bar set of a list", [&] { swgval(list, 1); }, ">>>> Not allowed widget type! (swgval)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(c.call), c.line) << c.what;
  EXPECT_EQ(gwglis(list), 1);  // item 1 after the range message
  EXPECT_EQ(gwglis(drop), 1);
  EXPECT_EQ(gwgbox(box), 1);
  EXPECT_FLOAT_EQ(gwgscl(scale), 2.0f);
  EXPECT_FLOAT_EQ(std::get<plk::ScaleData>(layer()->widgetTable[scale - 1].data).step, 0.1f);  // a hundredth of the range
  EXPECT_GT(bar, 0);
  // A toggle's id reads its own item number and sets its box.
  EXPECT_EQ(gwgbox(box + 2), 2);
  swgbox(box + 2, 2);
  EXPECT_EQ(gwgbox(box), 2);
  swgstp(1);
  sendok();
  wgfin();
  EXPECT_EQ(printed([&] { swglis(list, 1); }), ">>>> No call between wgini and wgfin! (swglis)\n");
  EXPECT_EQ(gwglis(list), 1);  // readable after the dialog
}

// Plain and scrolled lists by their item counts, a pick by the user reaching the routine with the
// list's id, the program's own selections calling nothing, and an inactive list left alone.
TEST_F(DisplayLists, ListSelectionsComeBack) {
  delglb();
  reset_counts();
  const int top = wgini("VERT");
  const int plain = wglis(top, "one|two|three|four|five|six|seven|eight", 0);
  const int scrolled = wglis(top, "1|2|3|4|5|6|7|8|9", 2);
  const int other = wglis(top, "p|q|r", 1);
  const int drop = wgdlis(top, "red|green|blue", 1);
  const int ok = wgok(top);
  for (int id : {plain, scrolled, other, drop}) swgcbk(id, count_list);
  EXPECT_EQ(std::get<plk::ListData>(layer()->widgetTable[plain - 1].data).scrolled, 0);     // 8 items: all shown
  EXPECT_EQ(std::get<plk::ListData>(layer()->widgetTable[scrolled - 1].data).scrolled, 1);  // 9 items: scrolled
  EXPECT_EQ(gwglis(plain), 0);
  EXPECT_EQ(gwglis(scrolled), 2);
  reawgt();
  // The program's selections call no routine and leave the guard open for the user's.
  swglis(other, 3);
  EXPECT_EQ(gwglis(other), 3);
  swglis(other, 0);
  EXPECT_EQ(gwglis(other), 0);
  swgatt(other, "INAC", "STAT");
  EXPECT_EQ(printed([&] { swglis(other, 2); }), "");
  EXPECT_EQ(gwglis(other), 0);
  EXPECT_EQ(calls.load(), 0);
  const Size s = size_of(window_of(plain));
  std::thread user = act({click_at(window_of(plain), 20, s.height * 5 / 16),  // the third of eight
                          click_at(window_of(drop), 10, 8), "key Down", click_at(window_of(ok), 6, 6),
                          click_at(window_of(ok), 6, 6)});
  wgfin();
  user.join();
  EXPECT_EQ(gwglis(plain), 3);
  EXPECT_EQ(gwglis(drop), 2);
  EXPECT_EQ(calls.load(), 2);
  EXPECT_EQ(last_id.load(), drop);
  EXPECT_EQ(seen.load(), 2);  // stored before the routine ran
}

// swgatt's item lists: "LIST" gives a list or dropping list new items (a selection past the new
// count becomes the first item, one within it stays) and "WGST" empties a list; neither calls
// the user's routine. The toolkit's lists hold the new items.
int toolkit_items(int id) {
  int count = -1;
  XtVaGetValues(widget_of(id), XmNitemCount, &count, nullptr);
  return count;
}

TEST_F(DisplayLists, ItemListsReplacedAndEmptied) {
  delglb();
  reset_counts();
  const int top = wgini("VERT");
  const int past = wglis(top, "a|b|c|d|e", 5);
  const int within = wglis(top, "a|b|c|d|e", 2);
  const int drop = wgdlis(top, "x|y", 2);
  const int label = wglab(top, "label");
  const int ok = wgok(top);
  for (int id : {past, within, drop}) swgcbk(id, count_list);
  reawgt();
  swgatt(past, "p|q|r", "LIST");
  swgatt(within, "p|q|r", "LIST");
  swgatt(drop, "u|v|w|z", "LIST");
  EXPECT_EQ(gwglis(past), 1);
  EXPECT_EQ(gwglis(within), 2);
  EXPECT_EQ(gwglis(drop), 2);
  EXPECT_EQ(toolkit_items(past), 3);
  EXPECT_EQ(toolkit_items(drop), 4);
  EXPECT_EQ(printed([&] { swglis(past, 3); }), "");  // the new count bounds the selection
  EXPECT_EQ(gwglis(past), 3);
  swgatt(within, "RESE", "WGST");
  EXPECT_EQ(gwglis(within), 0);
  EXPECT_EQ(toolkit_items(within), 0);
  EXPECT_EQ(printed([&] { swglis(within, 1); }), ">>>> Not allowed value! (swglis)\n");
  swgatt(drop, "RESE", "WGST");  // a dropping list keeps its items
  EXPECT_EQ(toolkit_items(drop), 4);
  EXPECT_EQ(printed([&] { swgatt(label, "p|q", "LIST"); }), "");  // not a list: nothing
  EXPECT_EQ(calls.load(), 0);
  std::thread user = act({click_at(window_of(ok), 6, 6)});
  wgfin();
  user.join();
  EXPECT_EQ(gwglis(past), 3);
}

// The second toggle of a radio box set by the user: the box's routine gets the box's id; the
// toggle that goes off calls nothing. swgbox moves the set toggle without a call.
TEST_F(DisplayLists, RadioBoxSelectionsComeBack) {
  delglb();
  reset_counts();
  const int top = wgini("VERT");
  const int box = wgbox(top, "left|middle|right", 1);
  swgtyp("HORI", "BOX");
  const int row = wgbox(top, "a|b|c|d", 4);
  swgtyp("VERT", "BOX");
  const int ok = wgok(top);
  swgcbk(box, count_box);
  swgcbk(row, count_box);
  reawgt();
  swgbox(row, 2);
  EXPECT_EQ(calls.load(), 0);
  std::thread user = act({click_at(window_of(box + 2), 8, 8), click_at(window_of(ok), 6, 6)});
  wgfin();
  user.join();
  EXPECT_EQ(gwgbox(box), 2);
  EXPECT_EQ(gwgbox(row), 2);
  EXPECT_EQ(calls.load(), 1);
  EXPECT_EQ(last_id.load(), box);
  EXPECT_EQ(seen.load(), 2);
}

// The toggles of a grid box: columns from the width and the longest label.
TEST_F(DisplayLists, GridBoxColumns) {
  delglb();
  const int top = wgini("FORM");
  swgtyp("GRID", "BOX");
  swgwin(5, 5, 300, 200);
  const int box = wgbox(top, "aaaaa|b|c|d|e|f|g|h|i|j|k|l", 1);
  swgwin(5, 150, 300, 200);
  const int empty = wgbox(top, "||", 1);  // labels all empty: one character each
  swgtyp("VERT", "BOX");
  reawgt();
  const int cw = layer()->charWidth;
  const int columns = 300 / (5 * (cw + 5));
  std::vector<int> xs;
  for (int k = 1; k <= 12; ++k) {
    Position x = 0;
    XtVaGetValues(widget_of(box + k), XtNx, &x, nullptr);
    xs.push_back(x);
  }
  EXPECT_EQ(xs[0], 0);
  EXPECT_EQ(xs[columns], 0);  // the first of the second row
  EXPECT_GT(xs[columns - 1], 0);
  Position y = 0;
  XtVaGetValues(widget_of(empty + 3), XtNy, &y, nullptr);
  EXPECT_EQ(y, 0);  // three one-character columns fit in one row
  sendok();
  wgfin();
}

// A scale of 0 .. 10 with one decimal: arrows move one step, the trough ten, within the range.
TEST_F(DisplayLists, ScaleStepsComeBack) {
  struct Case {
    double step;  // 0: none set
    const char* where;
    float expected;
  } cases[] = {
      {0, "right arrow", 2.6f}, {0, "right trough", 3.5f}, {0.5, "right arrow", 3.0f},
      {0.5, "right trough", 7.5f}, {0.5, "left trough", 0.0f}, {4, "right trough", 10.0f},
  };
  for (const Case& c : cases) {
    delglb();
    reset_counts();
    if (c.step > 0) swgstp(c.step);
    swgwth(40);
    const int top = wgini("VERT");
    const int scale = wgscl(top, "Level", 0.0, 10.0, 2.5, 1);
    const int ok = wgok(top);
    swgcbk(scale, count_scale);
    reawgt();
    Widget bar = XtNameToWidget(widget_of(scale), "Scrollbar");
    ASSERT_NE(bar, nullptr);
    const Size s = size_of(XtWindow(bar));
    const std::string w(c.where);
    const int x = w == "right arrow" ? s.width - 6 : w == "right trough" ? s.width * 7 / 8 : 4 + s.height;
    std::thread user = act({click_at(XtWindow(bar), x, s.height / 2), click_at(window_of(ok), 6, 6)});
    wgfin();
    user.join();
    EXPECT_FLOAT_EQ(static_cast<float>(gwgscl(scale)), c.expected) << c.where << " step " << c.step;
    EXPECT_EQ(calls.load(), 1) << c.where << " step " << c.step;
    EXPECT_EQ(last_id.load(), scale);
  }
}

// A drag leaves the value where the slider stops; in the "TRAC" mode the routine runs while it
// moves too. swgscl sets the value without a range check.
TEST_F(DisplayLists, ScaleDragsAndSets) {
  for (const char* mode : {"BUTT", "TRAC"}) {
    delglb();
    reset_counts();
    swgopt(mode, "SCRO");
    swgwth(40);
    const int top = wgini("VERT");
    const int scale = wgscl(top, "", 0.0, 100.0, 0.0, 0);
    const int ok = wgok(top);
    swgcbk(scale, count_scale);
    reawgt();
    swgscl(scale, -3.14);
    EXPECT_FLOAT_EQ(static_cast<float>(gwgscl(scale)), -3.14f);
    swgscl(scale, 0);
    Widget bar = XtNameToWidget(widget_of(scale), "Scrollbar");
    const Size s = size_of(XtWindow(bar));
    const std::string win = std::to_string(XtWindow(bar));
    const int y = s.height / 2;
    std::thread user = act({"mousemove --window " + win + " " + std::to_string(s.height + 6) + " " + std::to_string(y),
                            "mousedown 1", "mousemove_relative 40 0", "mousemove_relative 40 0", "mouseup 1",
                            click_at(window_of(ok), 6, 6)});
    wgfin();
    user.join();
    int shown = 0;
    const float v = static_cast<float>(gwgscl(scale));
    EXPECT_GT(v, 10.0f) << mode;
    EXPECT_LT(v, 100.0f) << mode;
    EXPECT_FLOAT_EQ(v, static_cast<float>(static_cast<int>(v))) << mode;  // whole numbers: no decimals
    (void)shown;
    if (std::string(mode) == "BUTT") EXPECT_EQ(calls.load(), 1);
    else EXPECT_GT(calls.load(), 1);
  }
  swgopt("BUTT", "SCRO");
}

// Progress bars as the server shows them: blocks of the step with one-pixel gaps, a smooth bar,
// a vertical bar filling from the bottom; a value set again draws nothing.
TEST_F(DisplayLists, ProgressBarPixels) {
  using plk::test::Rgb;
  delglb();
  const int top = wgini("FORM");
  swgwin(10, 10, 200, 20);
  const int blocks = wgpbar(top, 0.0, 100.0, 10.0);
  swgopt("SMOO", "PBAR");
  swgwin(10, 50, 200, 20);
  const int smooth = wgpbar(top, 0.0, 100.0, 10.0);
  swgopt("NOSM", "PBAR");
  swgtyp("VERT", "PBAR");
  swgopt("LABE", "PBAR");
  swgwin(10, 90, 20, 100);
  const int upright = wgpbar(top, 0.0, 100.0, 25.0);
  swgtyp("HORI", "PBAR");
  swgwin(10, 260, 200, 20);
  const int labelled = wgpbar(top, 0.0, 100.0, 10.0);
  swgopt("NOLA", "PBAR");
  swgwin(10, 220, 200, 20);
  const int tiny = wgpbar(top, 0.0, 1.0, 1e-30f);  // far more blocks than pixels
  reawgt();
  for (int i = 0; i < 40 && size_of(window_of(tiny)).width < 199; ++i) {
    doevnt();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  swgval(blocks, 50.0);
  swgval(smooth, 50.0);
  swgval(upright, 50.0);
  swgval(tiny, 0.5);
  swgval(labelled, 50.0);
  doevnt();
  XSync(static_cast<Display*>(layer()->display), False);
  const Rgb green{0, 255, 0}, white{255, 255, 255};
  // The drawing areas as xwd takes them, their one-pixel border cut off.
  auto picture = [](int id) {
    plk::test::RgbImage img, inner;
    std::string why;
    EXPECT_TRUE(plk::test::window_picture(static_cast<int>(window_of(id)), &img, &why)) << why;
    inner.width = img.width - 2;
    inner.height = img.height - 2;
    for (int y = 0; y < inner.height; ++y)
      for (int x = 0; x < inner.width; ++x)
        for (int k = 0; k < 3; ++k) inner.pixels.push_back(img.pixels[3 * ((y + 1) * img.width + x + 1) + k]);
    return inner;
  };
  const plk::test::RgbImage b = picture(blocks);
  ASSERT_GE(b.width, 199);
  struct Probe {
    int x;
    Rgb colour;
  } probes[] = {{0, white}, {1, green}, {19, green}, {20, white}, {21, green}, {59, green}, {60, white},
                {81, green}, {99, green}, {100, white}, {101, white}, {150, white}, {198, white}};
  for (const Probe& p : probes) {
    EXPECT_TRUE(plk::test::near(b.at(p.x, 10), p.colour)) << "blocks x " << p.x << ": " << b.at(p.x, 10).r << "," << b.at(p.x, 10).g << "," << b.at(p.x, 10).b;
    EXPECT_TRUE(plk::test::near(b.at(p.x, 0), white)) << "margin x " << p.x << ": " << b.at(p.x, 0).r << "," << b.at(p.x, 0).g << "," << b.at(p.x, 0).b;
  }
  const plk::test::RgbImage s = picture(smooth);
  for (const Probe& p : {Probe{0, green}, Probe{99, green}, Probe{100, white}, Probe{198, white}})
    EXPECT_TRUE(plk::test::near(s.at(p.x, 0), p.colour)) << "smooth x " << p.x << ": " << s.at(p.x, 0).r << "," << s.at(p.x, 0).g << "," << s.at(p.x, 0).b;
  const plk::test::RgbImage u = picture(upright);
  // Blocks of ceiling(98 / 4) = 25 rows from the bottom, half full: rows 75 .. 98 and 50 .. 73.
  for (const auto& [y, colour] : std::vector<std::pair<int, Rgb>>{{98, green}, {75, green}, {74, white}, {73, green},
                                                                   {50, green}, {49, white}, {10, white}, {99, white}})
    EXPECT_TRUE(plk::test::near(u.at(10, y), colour)) << "vertical y " << y;
  // Blocks narrower than two pixels would all be gaps: one pixel of colour and one of gap each.
  const plk::test::RgbImage t = picture(tiny);
  for (const Probe& p : {Probe{1, green}, Probe{2, white}, Probe{51, green}, Probe{99, green}, Probe{101, white},
                         Probe{150, white}})
    EXPECT_TRUE(plk::test::near(t.at(p.x, 10), p.colour)) << "tiny blocks x " << p.x;
  // The percentage: beside a vertical bar in its label, on a horizontal bar in the middle.
  XmString shown = nullptr;
  XtVaGetValues(widget_of(upright - 1), XmNlabelString, &shown, nullptr);
  char* text = shown ? static_cast<char*>(XmStringUnparse(shown, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0,
                                                          XmOUTPUT_ALL)) : nullptr;
  EXPECT_STREQ(text, "50 %");
  XtFree(text);
  XmStringFree(shown);
  const plk::test::RgbImage l = picture(labelled);
  int dark_left = 0, dark_right = 0;
  for (int y = 0; y < l.height; ++y)
    for (int x = 70; x < 130; ++x)
      if (plk::test::near(l.at(x, y), Rgb{0, 0, 0}, 60)) ++(x < 100 ? dark_left : dark_right);
  EXPECT_GT(dark_left, 5);   // the text spans the middle
  EXPECT_GT(dark_right, 5);
  EXPECT_EQ(printed([&] { swgval(blocks, 50.0); }), "");  // unchanged: nothing drawn
  sendok();
  wgfin();
}

}  // namespace
