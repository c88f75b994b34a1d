// The stand-alone dialogs on the test display, answered by key presses from xdotool: what each
// returns after OK and after Cancel, what dwgerr tells afterwards, what the boxes show (read
// inside their loops), the window manager's close taken as Cancel, and the message box of a
// running tree.
#include "widgets/dialog_driver.hpp"  // gtest before X11

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/FileSB.h>
#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/SelectioB.h>
#include <Xm/TextF.h>

#include <unistd.h>

#include <memory>

namespace {

using plk::test::printed;
using namespace plk::test::widgets;

class DisplayStandAlone : public plk::test::DisplayTest {};

// A window that `look` chose for the actions ("%t"), such as the text field of a box.
std::atomic<unsigned long> chosen_window{0};

// Answers the next stand-alone dialog (its box named `box`) with xdotool's actions, "%w" standing
// for the dialog's window; `look` sees the box first, inside the dialog's loop.
std::thread answer(const char* box, std::vector<std::string> actions, std::function<void(Widget)> look = {}) {
  auto win = std::make_shared<std::atomic<unsigned long>>(0);
  const std::string name = box;
  watch([name, look, win] {
    Widget b = shown_box(name.c_str());
    if (!b) return false;
    if (look) look(b);
    *win = XtWindow(XtParent(b));
    return true;
  });
  return std::thread([actions, win, tid = gettid()] {
    for (int i = 0; i < 400 && *win == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (*win == 0) return;
    for (std::string a : actions) {
      for (std::size_t at; (at = a.find("%w")) != std::string::npos;) a.replace(at, 2, std::to_string(win->load()));
      for (std::size_t at; (at = a.find("%t")) != std::string::npos;) a.replace(at, 2, std::to_string(chosen_window.load()));
      plk::test::await_blocked(tid);
      std::system(("xdotool " + a + " >/dev/null 2>&1").c_str());
    }
  });
}

const std::string kFocus = "mousemove --window %w 30 10";

std::string text_of(char* p) {
  std::string s = p ? p : "(none)";
  std::free(p);
  return s;
}

// Yes and No whatever the second argument, dwgerr untouched by them; the message on two lines,
// after which dwgerr says 1; the window titles; the toolkit started without a tree.
TEST_F(DisplayStandAlone, QuestionAndMessageAnsweredByKeys) {
  delglb();
  EXPECT_EQ(dwgerr(), 0);
  struct Case {
    const char* key;
    int given, answer;
  } cases[] = {{"Return", 0, 1}, {"Escape", 1, 0}, {"Return", -5, 1}};
  for (const Case& c : cases) {
    std::string shown, yes, no;
    std::thread user = answer("Message", {kFocus, std::string("key ") + c.key}, [&](Widget b) {
      shown = compound_text(b, XmNmessageString);
      yes = compound_text(XmMessageBoxGetChild(b, XmDIALOG_OK_BUTTON), XmNlabelString);
      no = compound_text(XmMessageBoxGetChild(b, XmDIALOG_CANCEL_BUTTON), XmNlabelString);
    });
    EXPECT_EQ(dwgbut("Go on?|Really?", c.given), c.answer) << c.key;
    user.join();
    EXPECT_EQ(shown, "Go on?\nReally?");
    EXPECT_EQ(yes, "Yes");
    EXPECT_EQ(no, "No");
    EXPECT_EQ(dwgerr(), 0);
  }
  EXPECT_EQ(layer()->started, 0);  // no tree was opened

  std::string shown, title = "unread";
  bool cancel_shown = true;
  std::thread user = answer("Message", {kFocus, "key Return"}, [&](Widget b) {
    shown = compound_text(b, XmNmessageString);
    cancel_shown = XtIsManaged(XmMessageBoxGetChild(b, XmDIALOG_CANCEL_BUTTON));
    title = shell_title(XtParent(b));
  });
  dwgmsg("first phrase|second phrase");
  user.join();
  EXPECT_EQ(shown, "first phrase\nsecond phrase");
  EXPECT_FALSE(cancel_shown);
  EXPECT_EQ(title, "");
  EXPECT_EQ(dwgerr(), 1);

  // A title of swgtit, and a separator of swgmix that breaks the lines instead of the bar.
  swgtit("Plakor asks");
  swgmix(";", "SEP");
  user = answer("Message", {kFocus, "key Return"}, [&](Widget b) {
    shown = compound_text(b, XmNmessageString);
    title = shell_title(XtParent(b));
  });
  dwgmsg("one;two|three");
  user.join();
  EXPECT_EQ(shown, "one\ntwo|three");
  EXPECT_EQ(title, "Plakor asks");
}

// The list dialog: the entries shown with the chosen one in its field, OK and Cancel, a choice
// moved by a key, a selection out of range, another separator, and a text that is no entry.
TEST_F(DisplayStandAlone, ListDialogReturnsTheChosenEntry) {
  delglb();
  struct Case {
    const char* what;
    const char* items;
    int selection;
    std::vector<std::string> keys;
    int result, error;
    const char* shown;
    int count;
    const char* printed;
  } cases[] = {
      {"OK", "red|green|blue", 2, {"key Return"}, 2, 0, "green", 3, ""},
      {"Cancel", "red|green|blue", 2, {"key Escape"}, 2, 1, "green", 3, ""},
      {"moved down", "red|green|blue", 1, {"key Down", "key Return"}, 2, 0, "red", 3, ""},
      {"out of range", "red|green|blue", 5, {"key Return"}, 1, 0, "red", 3,
       ">>>> Selected list element out of range! (dwglis)\n"},
      {"out of range, Cancel", "red|green", 0, {"key Escape"}, 1, 1, "red", 2,
       ">>>> Selected list element out of range! (dwglis)\n"},
      {"one entry", "only", 1, {"key Return"}, 1, 0, "only", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string shown, label;
    int count = -1;
    bool editable = true;
    std::thread user = answer("List", [&] {
      std::vector<std::string> a{kFocus};
      for (const std::string& k : c.keys) a.push_back(k);
      return a;
    }(), [&](Widget b) {
      shown = compound_text(b, XmNtextString);
      label = compound_text(b, XmNselectionLabelString);
      XtVaGetValues(b, XmNlistItemCount, &count, nullptr);
      XtVaGetValues(XmSelectionBoxGetChild(b, XmDIALOG_TEXT), XmNeditable, &editable, nullptr);
      // The list takes the keys: it holds the focus as a user's click would give it.
      XmProcessTraversal(XmSelectionBoxGetChild(b, XmDIALOG_LIST), XmTRAVERSE_CURRENT);
    });
    int result = 0;
    EXPECT_EQ(printed([&] { result = dwglis("Colour:", c.items, c.selection); }), c.printed);
    user.join();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dwgerr(), c.error);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(label, "Colour:");
    EXPECT_EQ(count, c.count);
    EXPECT_FALSE(editable);
  }
  swgmix(";", "SEP");
  std::thread user = answer("List", {kFocus, "key Return"});
  EXPECT_EQ(dwglis("Word:", "alpha;beta|gamma", 2), 2);  // two entries, the second "beta|gamma"
  user.join();

  // A text equal to no entry (set by the program, the field is not editable for the user).
  user = answer("List", {kFocus, "key Return"}, [](Widget b) {
    XmTextFieldSetString(XmSelectionBoxGetChild(b, XmDIALOG_TEXT), const_cast<char*>("purple"));
  });
  int result = 0;
  EXPECT_EQ(printed([&] { result = dwglis("Word:", "alpha;beta", 1); }),
            ">>>> Value doesn't match list elements! (dwglis)\n");
  user.join();
  EXPECT_EQ(result, -1);
}

// The text dialog: the initial text after Cancel, the edited one after OK, a typed text longer
// than the answer cut at 256 bytes, a UTF-8 answer never cut inside a character.
TEST_F(DisplayStandAlone, TextDialogReturnsTheEditedText) {
  delglb();
  const std::string many(270, 'w');
  struct Case {
    const char* what;
    std::string initial;
    std::vector<std::string> keys;
    std::string result;
    int error;
  } cases[] = {
      {"OK after typing", "abc", {"key End", "type def", "key Return"}, "abcdef", 0},
      {"Cancel after typing", "abc", {"key End", "type def", "key Escape"}, "abc", 1},
      {"emptied", "abc", {"key End", "key BackSpace BackSpace BackSpace", "key Return"}, "", 0},
      {"long typing", "", {"type --delay 2 " + many, "key Return"}, std::string(256, 'w'), 0},
      {"long initial text", std::string(280, 'i'), {"key Return"}, std::string(256, 'i'), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string label;
    std::vector<std::string> a{kFocus};
    a.insert(a.end(), c.keys.begin(), c.keys.end());
    std::thread user = answer("List", a, [&](Widget b) { label = compound_text(b, XmNselectionLabelString); });
    const std::string result = text_of(dwgtxt("Name:", c.initial.c_str()));
    user.join();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dwgerr(), c.error);
    EXPECT_EQ(label, "Name:");
  }
  // A UTF-8 answer of 255 bytes and a two-byte character: the character does not fit.
  swgopt("UTF8", "CODI");
  std::thread user = answer("List", {kFocus, "key Return"});
  const std::string utf = std::string(255, 'u') + "\xc3\xa9";
  EXPECT_EQ(text_of(dwgtxt("Name:", utf.c_str())), std::string(255, 'u'));
  user.join();
}

// The file dialog filters by its mask; Cancel leaves the given name (dwgerr 1), OK returns the
// chosen path (dwgerr 0); with the kind SAVE the OK button reads "Save".
TEST_F(DisplayStandAlone, FileDialogFiltersAndReturnsThePath) {
  delglb();
  char dir[] = "/tmp/plakor-files-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  for (const char* f : {"a.dat", "b.txt", "c.dat"}) std::fclose(std::fopen((std::string(dir) + "/" + f).c_str(), "w"));
  const std::string mask = std::string(dir) + "/*.dat";
  std::vector<std::string> files;
  std::string ok_label, label;
  auto look = [&](Widget b) {
    files.clear();
    Widget list = XmFileSelectionBoxGetChild(b, XmDIALOG_LIST);
    XmStringTable items = nullptr;
    int n = 0;
    XtVaGetValues(list, XmNitems, &items, XmNitemCount, &n, nullptr);
    for (int i = 0; i < n; ++i) {
      char* t = static_cast<char*>(XmStringUnparse(items[i], nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
      files.emplace_back(t ? t : "");
      XtFree(t);
    }
    ok_label = compound_text(XmFileSelectionBoxGetChild(b, XmDIALOG_OK_BUTTON), XmNlabelString);
    label = compound_text(b, XmNselectionLabelString);
    chosen_window = XtWindow(XmFileSelectionBoxGetChild(b, XmDIALOG_TEXT));
  };
  std::thread user = answer("FileSelect", {kFocus, "key Escape"}, look);
  EXPECT_EQ(text_of(dwgfil("Data file:", "", mask.c_str())), "");
  user.join();
  EXPECT_EQ(dwgerr(), 1);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_NE(files[0].find("a.dat"), std::string::npos);
  EXPECT_NE(files[1].find("c.dat"), std::string::npos);
  EXPECT_EQ(ok_label, "OK");
  EXPECT_EQ(label, "Data file:");

  swgtyp("SAVE", "FILE");
  user = answer("FileSelect", {"mousemove --window %t 6 6 click 1", "key End", "key --repeat 90 --delay 5 BackSpace", "type " + std::string(dir) + "/new.dat", "key Return"}, look);
  EXPECT_EQ(text_of(dwgfil("Save as:", "", mask.c_str())), std::string(dir) + "/new.dat");
  user.join();
  EXPECT_EQ(dwgerr(), 0);
  EXPECT_EQ(ok_label, "Save");
  // The given name stays after Cancel.
  user = answer("FileSelect", {kFocus, "key Escape"});
  EXPECT_EQ(text_of(dwgfil("Save as:", "kept.dat", mask.c_str())), "kept.dat");
  user.join();
  std::system((std::string("rm -rf '") + dir + "'").c_str());
}

// The window manager's close of each dialog is its Cancel: the loop ends with the cancel result,
// never waiting on.
TEST_F(DisplayStandAlone, WindowCloseIsCancel) {
  delglb();
  auto close_it = [](const char* box) {
    auto win = std::make_shared<std::atomic<unsigned long>>(0);
    watch([box, win] {
      Widget b = shown_box(box);
      if (b) *win = XtWindow(XtParent(b));
      return b != nullptr;
    });
    return std::thread([win, tid = gettid()] {
      for (int i = 0; i < 400 && *win == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      plk::test::send_close(static_cast<int>(win->load()), "", tid);
    });
  };
  std::thread closer = close_it("Message");
  EXPECT_EQ(dwgbut("Go on?", 1), 0);
  closer.join();
  EXPECT_EQ(dwgerr(), 0);  // as "No"
  closer = close_it("List");
  EXPECT_EQ(dwglis("Pick:", "a|b|c", 3), 3);
  closer.join();
  EXPECT_EQ(dwgerr(), 1);
  closer = close_it("Message");
  std::thread user = answer("List", {kFocus, "key Return"});  // sets dwgerr to 0 first
  EXPECT_EQ(text_of(dwgtxt("Name:", "x")), "x");
  user.join();
  EXPECT_EQ(dwgerr(), 0);
  dwgmsg("closed by the window manager");
  closer.join();
  EXPECT_EQ(dwgerr(), 1);
  closer = close_it("List");
  EXPECT_EQ(text_of(dwgtxt("Name:", "initial")), "initial");
  closer.join();
  closer = close_it("FileSelect");
  EXPECT_EQ(text_of(dwgfil("File:", "given", "*.none")), "given");
  closer.join();
  EXPECT_EQ(dwgerr(), 1);
}

// msgbox needs a running tree; inside a callback it shows its message with "Close" and returns
// when that is pressed (or the box is closed), while the tree goes on.
TEST_F(DisplayStandAlone, MessageBoxInsideARunningTree) {
  delglb();
  EXPECT_EQ(printed([] { msgbox("no tree"); }), ">>>> No call between wgini and wgfin! (msgbox)\n");
  static int returned;
  static std::string shown, title, close_label;
  static std::atomic<unsigned long> box_window;
  returned = 0;
  const int top = wgini("VERT");
  const int say = wgpbut(top, "Say");
  const int ok = wgok(top);
  swgcbk(say, [](int) {
    watch([] {
      // Each call makes a new box: the newest child of that name is the one shown.
      Widget form = static_cast<Widget>(layer()->widgetHandles[0]);
      if (form->core.num_popups == 0) return false;
      Widget b = XtNameToWidget(form->core.popup_list[form->core.num_popups - 1], "helpbox");
      if (!b || !XtIsManaged(b)) return false;
      box_window = XtWindow(XtParent(b));
      shown = compound_text(b, XmNmessageString);
      close_label = compound_text(XmMessageBoxGetChild(b, XmDIALOG_OK_BUTTON), XmNlabelString);
      title = shell_title(XtParent(b));
      return true;
    });
    msgbox("Saved|twice");
    ++returned;
  });
  reawgt();
  const Window say_window = window_of(say), ok_window = window_of(ok);
  std::thread user([=, tid = gettid()] {
    for (int round = 0; round < 2; ++round) {
      plk::test::await_blocked(tid);
      std::system(("xdotool " + click(say_window) + " >/dev/null 2>&1").c_str());
      plk::test::await_blocked(tid);
      for (int i = 0; i < 200 && box_window == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      plk::test::await_blocked(tid);
      std::system(("xdotool mousemove --window " + std::to_string(box_window.exchange(0)) +
                   " 30 10 key Return >/dev/null 2>&1").c_str());
    }
    plk::test::await_blocked(tid);
    std::system(("xdotool " + click(ok_window) + " >/dev/null 2>&1").c_str());
  });
  wgfin();
  user.join();
  EXPECT_EQ(returned, 2);
  EXPECT_EQ(shown, "Saved\ntwice");
  EXPECT_EQ(close_label, "Close");
  EXPECT_EQ(title, " ");
}

}  // namespace
