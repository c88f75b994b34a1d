// File widgets and pulldown menus on the test display: xdotool opens the menus and picks their
// entries, the file selection box is answered with OK or Cancel, the names come back through
// gwgfil and the user routines are counted.
#include "windows/x11_display.hpp"  // gtest before X11, whose None would clash

#include <X11/Intrinsic.h>
#include <Xm/FileSB.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "widgets/dialog_driver.hpp"

namespace {

using plk::test::printed;
using namespace plk::test::widgets;

Widget handle_of(int id) { return static_cast<Widget>(layer()->widgetHandles[id - 1]); }

std::vector<int> picked;  // the ids the user routines got, in order
std::string live_name;    // what gwgfil read inside the routine
void count_pick(int id) { picked.push_back(id); }
void count_file(int id) {
  picked.push_back(id);
  char name[257];
  gwgfil(id, name);
  live_name = name;
}

std::string file_name(int id) {
  char name[257] = "unset";
  gwgfil(id, name);
  return name;
}

std::string compound_value(Widget h, const char* resource) {
  XmString s = nullptr;
  XtVaGetValues(h, resource, &s, nullptr);
  char* text = nullptr;
  std::string out;
  if (s && XmStringGetLtoR(s, const_cast<char*>(XmFONTLIST_DEFAULT_TAG), &text) && text) out = text;
  XtFree(text);
  if (s) XmStringFree(s);
  return out;
}

// One step of the user: an xdotool action once the dialog waits, or, for a file box, the name
// typed into the box (empty: Cancel) and its button pressed once the box is on the screen.
struct Step {
  std::string action;
  bool box = false;
  std::string name = "";
};
std::atomic<long> box_button{-1};  // the button's middle on the screen, x * 65536 + y
std::string box_mask, box_spec;  // what the box showed when it opened

// Inside the dialog's loop: each box that opens is answered with the next name (empty: Cancel)
// typed into its selection field, and the button to press is handed to the user's thread; the
// first box's starting mask and selection are noted.
void answer_boxes(std::vector<std::string> names) {
  auto last = std::make_shared<Widget>(nullptr);
  auto next = std::make_shared<std::size_t>(0);
  watch([names, last, next] {
    plk::WidgetLayer* w = layer();
    Widget box = w->fileDialog ? XtNameToWidget(static_cast<Widget>(w->fileDialog), "FileSelect") : nullptr;
    if (!box || !XtIsRealized(box) || box == *last) return false;
    *last = box;
    const std::string& name = names[(*next)++];
    if (*next == 1) {
      box_mask = compound_value(box, XmNdirMask);
      box_spec = compound_value(box, XmNdirSpec);
    }
    if (!name.empty()) XmTextFieldSetString(XmFileSelectionBoxGetChild(box, XmDIALOG_TEXT), const_cast<char*>(name.c_str()));
    // The box's buttons may be gadgets, without windows of their own: the click goes to a place.
    Widget button = XmFileSelectionBoxGetChild(box, name.empty() ? XmDIALOG_CANCEL_BUTTON : XmDIALOG_OK_BUTTON);
    Dimension width = 0, height = 0;
    XtVaGetValues(button, XmNwidth, &width, XmNheight, &height, nullptr);
    Position x = 0, y = 0;
    XtTranslateCoords(button, static_cast<Position>(width / 2), static_cast<Position>(height / 2), &x, &y);
    box_button = static_cast<long>(x) * 65536 + y;
    return *next == names.size();
  });
}

std::thread user(std::vector<Step> steps, pid_t tid = gettid()) {
  return std::thread([steps, tid] {
    for (const Step& s : steps) {
      plk::test::await_blocked(tid);
      if (s.box) {
        for (int i = 0; i < 200 && box_button < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        plk::test::await_blocked(tid);  // the box mapped and waiting
        const long at = box_button.exchange(-1);
        std::system(("xdotool mousemove " + std::to_string(at / 65536) + " " + std::to_string(at % 65536) +
                     " click 1 >/dev/null 2>&1").c_str());
        continue;
      }
      std::system(("xdotool " + s.action + " >/dev/null 2>&1").c_str());
    }
  });
}

Window cascade_window(const char* name, int level = 1) {
  Widget c = XtNameToWidget(static_cast<Widget>(layer()->menuBar[level - 1]), name);
  return c ? XtWindow(c) : 0;
}

class DisplayFiles : public plk::test::DisplayTest {};

TEST_F(DisplayFiles, BadCallsAndStoredNames) {
  delglb();
  EXPECT_EQ(printed([] { EXPECT_EQ(file_name(1), ""); }), ">>>> No call to wgini before! (gwgfil)\n");
  EXPECT_EQ(printed([] { EXPECT_EQ(wgfil(1, "f", "", ""), -1); }), ">>>> No call between wgini and wgfin! (wgfil)\n");
  EXPECT_EQ(printed([] { swgfil(0, "back.bmp"); }), "");  // the next main widget's picture, no check
  EXPECT_STREQ(plk::qqgglb()->pwidly ? layer()->backImageFile : "", "back.bmp");
  const int top = wgini("VERT");
  const int list = wglis(top, "a|b", 1);
  const int file = wgfil(top, "Open", "start.dat", "*.dat");
  swgopt("NOFI", "FILE");
  const int hidden = wgfil(top, "Hidden", "x.txt", "*.txt");
  swgopt("FIEL", "FILE");
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* line;
  } cases[] = {
      {"read of a list", [&] { EXPECT_EQ(file_name(list), ""); }, ">>>> Not allowed widget type! (gwgfil)\n"},
      {"set of a list", [&] { swgfil(list, "x"); }, ">>>> Not allowed widget type! (swgfil)\n"},
      {"read of id 0", [&] { EXPECT_EQ(file_name(0), ""); }, ">>>> Not allowed widget ID! (gwgfil)\n"},
      {"file of a list parent", [&] { EXPECT_EQ(wgfil(list, "f", "", ""), -1); },
       ">>>> Not allowed parent ID! (wgfil)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(c.call), c.line) << c.what;
  EXPECT_EQ(file_name(file), "start.dat");
  EXPECT_EQ(file_name(hidden), "x.txt");
  EXPECT_EQ(handle_of(hidden), nullptr);  // no field: the menu entry only
  // One "File" menu for the level, its entries in creation order, named by their labels.
  WidgetList children = nullptr;
  Cardinal n = 0;
  XtVaGetValues(static_cast<Widget>(layer()->fileMenu[0]), XmNchildren, &children, XmNnumChildren, &n, nullptr);
  ASSERT_EQ(n, 2u);
  EXPECT_STREQ(XtName(children[0]), "Open");
  EXPECT_STREQ(XtName(children[1]), "Hidden");
  XtVaGetValues(static_cast<Widget>(layer()->menuBar[0]), XmNchildren, &children, XmNnumChildren, &n, nullptr);
  int files = 0;
  for (Cardinal i = 0; i < n; ++i) files += std::string(XtName(children[i])) == "File";
  EXPECT_EQ(files, 1);
  // Names are cut to 256 characters, in the field and in the store.
  const std::string longName(300, 'n');
  swgfil(file, longName.c_str());
  EXPECT_EQ(file_name(file), longName.substr(0, 256));
  char* field = XmTextFieldGetString(handle_of(file));
  EXPECT_EQ(std::string(field), longName.substr(0, 256));
  XtFree(field);
  swgfil(file, "typed/over.dat");
  swgatt(file, "INAC", "STAT");
  swgfil(file, "inactive.dat");  // an inactive widget is left alone
  EXPECT_EQ(file_name(file), "typed/over.dat");
  sendok();
  wgfin();
  EXPECT_EQ(file_name(file), "typed/over.dat");
  EXPECT_EQ(printed([&] { swgfil(file, "x"); }), ">>>> No call between wgini and wgfin! (swgfil)\n");
}

// The box opened from the File menu starts from the stored filter and name; OK stores the name
// and the filter left in the box and calls the widget's routine (also without a field); Cancel
// changes nothing. A name typed into the field is live for gwgfil and stored at OK.
TEST_F(DisplayFiles, NamesChosenInTheBox) {
  delglb();
  picked.clear();
  const int top = wgini("VERT");
  const int first = wgfil(top, "First", "/tmp/start.dat", "/tmp/*.dat");
  swgopt("NOFI", "FILE");
  const int bare = wgfil(top, "Bare", "", "/tmp/*");
  swgopt("FIEL", "FILE");
  const int typed = wgfil(top, "Typed", "", "/tmp/*");
  const int ok = wgok(top);
  for (int id : {first, bare, typed}) swgcbk(id, count_file);
  reawgt();
  const Window file = cascade_window("File");
  ASSERT_NE(file, 0u);
  answer_boxes({"/tmp/chosen.dat", "", "/tmp/bare.txt"});
  // OK on the first; Cancel, then OK on the bare one; a name typed into the third's field.
  std::thread t = user({{click(file)}, {"key Return"}, {"", true, ""}, {click(file)}, {"key Down"}, {"key Return"},
                        {"", true, ""}, {click(file)}, {"key Down"}, {"key Return"}, {"", true, ""},
                        {click(window_of(typed))}, {"type /tmp/by/hand"}, {click(window_of(ok))}});
  wgfin();
  t.join();
  EXPECT_EQ(picked, (std::vector<int>{first, bare}));
  EXPECT_EQ(live_name, "/tmp/bare.txt");
  EXPECT_NE(box_mask.find("*.dat"), std::string::npos) << box_mask;
  EXPECT_NE(box_spec.find("start.dat"), std::string::npos) << box_spec;
  EXPECT_EQ(file_name(bare), "/tmp/bare.txt");
  EXPECT_EQ(file_name(typed), "/tmp/by/hand");
  EXPECT_EQ(file_name(first), "/tmp/chosen.dat");
}

class DisplayMenus : public plk::test::DisplayTest {};

TEST(MenuLabels, MnemonicsAndShownText) {
  struct Case {
    const char* label;
    int key;
    const char* shown;  // the label without ampersands (asked only with a mnemonic)
  } cases[] = {{"&File", 'F', "File"}, {"E&xit", 'x', "Exit"}, {"a&&b", '&', "ab"}, {"End&", 0, nullptr},
               {"plain", 0, nullptr}, {"", 0, nullptr}, {"&1 & 2", '1', "1  2"}};
  for (const Case& c : cases) {
    EXPECT_EQ(plk::qqGetAlternateKey(c.label), c.key) << c.label;
    if (!c.shown) continue;
    char* s = plk::qqRemoveAlternateKey(c.label);
    EXPECT_STREQ(s, c.shown) << c.label;
    std::free(s);
  }
}

TEST_F(DisplayMenus, BadParentsAreRefused) {
  delglb();
  EXPECT_EQ(printed([] { EXPECT_EQ(wgpop(1, "x"), -1); }), ">>>> No call to wgini before! (wgpop)\n");
  const int top = wgini("VERT");
  const int list = wglis(top, "a|b", 1);
  swgtyp("STRI", "POP");
  const int button = wgpop(top, "Go");
  swgtyp("MENU", "POP");
  const int pop = wgpop(top, "Menu");
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* line;
  } cases[] = {
      {"entry of the main widget", [&] { EXPECT_EQ(wgapp(top, "x"), -1); },
       ">>>> Parent must be a Popup widget! (wgapp)\n"},
      {"entry of a list", [&] { EXPECT_EQ(wgapp(list, "x"), -1); }, ">>>> Parent must be a Popup widget! (wgapp)\n"},
      {"entry of a menu-bar button", [&] { EXPECT_EQ(wgapp(button, "x"), -1); },
       ">>>> Parent must be a Popup widget! (wgapp)\n"},
      {"pulldown of a list", [&] { EXPECT_EQ(wgpop(list, "x"), -1); }, ">>>> Not allowed ID! (wgpop)\n"},
      {"pulldown of a menu-bar button", [&] { EXPECT_EQ(wgpop(button, "x"), -1); }, ">>>> Not allowed ID! (wgpop)\n"},
      {"pulldown of id 0", [&] { EXPECT_EQ(wgpop(0, "x"), -1); }, ">>>> Not allowed ID! (wgpop)\n"},
      {"entry of id past the table", [&] { EXPECT_EQ(wgapp(99, "x"), -1); },
       ">>>> Parent must be a Popup widget! (wgapp)\n"},
      {"entry of a pulldown", [&] { EXPECT_GT(wgapp(pop, "fine"), 0); }, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(c.call), c.line) << c.what;
  sendok();
  wgfin();
}

// Menus picked with the mouse and the keyboard: an entry, an entry of a submenu, an entry without
// a routine (nothing), and a pulldown made as a button of the menu bar.
TEST_F(DisplayMenus, PickedEntriesCallTheirRoutines) {
  delglb();
  picked.clear();
  const int top = wgini("VERT");
  const int tools = wgpop(top, "&Tools");
  const int run = wgapp(tools, "&Run");
  const int more = wgpop(tools, "More");
  const int deep = wgapp(more, "Deep");
  wgapp(tools, "Silent");
  swgtyp("STRI", "POP");
  const int go = wgpop(top, "Go");
  swgtyp("MENU", "POP");
  const int ok = wgok(top);
  for (int id : {run, deep, go}) swgcbk(id, count_pick);
  EXPECT_STREQ(XtName(handle_of(run)), "Run");
  KeySym key = 0;
  XtVaGetValues(handle_of(run), XmNmnemonic, &key, nullptr);
  EXPECT_EQ(key, static_cast<KeySym>('R'));
  reawgt();
  const Window menu = cascade_window("Tools");
  ASSERT_NE(menu, 0u);
  EXPECT_EQ(cascade_window("&Tools"), 0u);  // the ampersand is not shown
  std::thread t = act({click(menu), "key Return", click(menu), "key Down", "key Right", "key Return", click(menu),
                       "key Down", "key Down", "key Return", click(window_of(go)), click(window_of(ok))});
  wgfin();
  t.join();
  EXPECT_EQ(picked, (std::vector<int>{run, deep, go}));
  static_cast<void>(more);
}

// Picture menus: a picture pulldown with a picture entry, an entry whose array can be no pixmap
// (a button without a picture, still picked), a picture button of the menu bar; bad parents are
// refused under the picture routines' names.
TEST_F(DisplayMenus, PictureMenusShowTheirPicturesAndCallTheirRoutines) {
  delglb();
  picked.clear();
  std::vector<unsigned char> red(12 * 8 * 3), blue(12 * 8 * 3);
  for (std::size_t i = 0; i < red.size(); i += 3) {
    red[i] = 255;
    blue[i + 2] = 255;
  }
  const int top = wgini("VERT");
  const int list = wglis(top, "a|b", 1);
  const int tools = wgpopb(top, red.data(), 12, 8);
  const int run = wgappb(tools, blue.data(), 12, 8);
  const int bare = wgappb(tools, nullptr, 12, 8);
  swgtyp("STRI", "POP");
  const int go = wgpopb(top, blue.data(), 12, 8);
  swgtyp("MENU", "POP");
  EXPECT_EQ(printed([&] { EXPECT_EQ(wgappb(list, red.data(), 12, 8), -1); }),
            ">>>> Parent must be a Popup widget! (wgappb)\n");
  EXPECT_EQ(printed([&] { EXPECT_EQ(wgpopb(go, red.data(), 12, 8), -1); }), ">>>> Not allowed ID! (wgpopb)\n");
  const int ok = wgok(top);
  for (int id : {run, bare, go}) swgcbk(id, count_pick);
  auto shows_picture = [](Widget h) {
    unsigned char type = 0;
    Pixmap p = 0;
    XtVaGetValues(h, XmNlabelType, &type, XmNlabelPixmap, &p, nullptr);
    return type == XmPIXMAP && p != 0 && p != XmUNSPECIFIED_PIXMAP;
  };
  EXPECT_TRUE(shows_picture(handle_of(run)));
  EXPECT_FALSE(shows_picture(handle_of(bare)));
  EXPECT_TRUE(shows_picture(handle_of(go)));
  Widget cascade = XtNameToWidget(static_cast<Widget>(layer()->menuBar[0]), " ");
  ASSERT_NE(cascade, nullptr);
  EXPECT_TRUE(shows_picture(cascade));
  reawgt();
  const Window menu = XtWindow(cascade);
  std::thread t = act({click(menu), "key Return", click(menu), "key Down", "key Return", click(window_of(go)),
                       click(window_of(ok))});
  wgfin();
  t.join();
  EXPECT_EQ(picked, (std::vector<int>{run, bare, go}));
}

}  // namespace
