// Driving dialogs on the test display: the X windows of widgets, xwininfo's geometry, xdotool's
// actions from another thread once the dialog waits in its loop, and looks at the widgets from
// inside the loop (a timer of the dialog's own application context), where the toolkit may be
// asked safely.
#pragma once
#include "windows/x11_display.hpp"  // gtest before X11, whose None would clash

#include <X11/Intrinsic.h>
#include <Xm/Xm.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "widgets/widget_layer.hpp"
#include "widgets/widget_toolkit_dialogs.hpp"

namespace plk::test::widgets {

inline plk::WidgetLayer* layer() { return static_cast<plk::WidgetLayer*>(plk::qqgglb()->pwidly); }

// The X window of a realised widget.
inline Window window_of(int id) { return XtWindow(static_cast<Widget>(layer()->widgetHandles[id - 1])); }
inline Window shell_window(int level = 1) { return XtWindow(static_cast<Widget>(layer()->levelShell[level - 1])); }

inline std::string run(const std::string& cmd) {
  std::string out;
  if (std::FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Where xwininfo sees a window relative to its parent, and its size.
struct Box {
  int x = -1, y = -1, width = -1, height = -1;
};
inline Box geometry(Window win) {
  const std::string info = run("xwininfo -id " + std::to_string(win));
  Box b;
  auto field = [&](const char* name) {
    const std::size_t at = info.find(name);
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + std::strlen(name));
  };
  b.x = field("Relative upper-left X:");
  b.y = field("Relative upper-left Y:");
  b.width = field("Width:");
  b.height = field("Height:");
  return b;
}

// xdotool's actions, one call each (a "type" takes the rest of its line), once the dialog
// (thread tid) waits in its event loop.
inline std::thread act(std::vector<std::string> actions, pid_t tid = gettid()) {
  return std::thread([actions, tid] {
    for (const std::string& a : actions) {
      plk::test::await_blocked(tid);
      std::system(("xdotool " + a + " >/dev/null 2>&1").c_str());
    }
  });
}

inline std::string click(Window win) { return "mousemove --window " + std::to_string(win) + " 6 6 click 1"; }

// The widget layer's record with its toolkit started, as a dialog or a tree would start it.
inline plk::WidgetLayer* started_layer() {
  G_PLAKOR* g = plk::jqqlev(0, 3, "test");  // the context's record, made if there is none
  plk::WidgetLayer* w = g ? plk::qqInitWidgets(g, "test") : nullptr;
  if (w) plk::start_toolkit(w);
  return w;
}

// Calls `look` inside the event loop every 100 ms until it returns true (it then stops). The
// toolkit is started first, as the next dialog would start it.
inline void watch(std::function<bool()> look) {
  started_layer();
  auto* f = new std::function<bool()>(std::move(look));
  struct Tick {
    static void fire(XtPointer client, XtIntervalId*) {
      auto* g = static_cast<std::function<bool()>*>(client);
      if ((*g)()) {
        delete g;
        return;
      }
      XtAppAddTimeOut(static_cast<XtAppContext>(layer()->appContext), 100, fire, client);
    }
  };
  XtAppAddTimeOut(static_cast<XtAppContext>(layer()->appContext), 100, Tick::fire, f);
}

// The text of a compound-string resource of a widget, its separators as line breaks.
inline std::string compound_text(Widget h, const char* resource) {
  XmString s = nullptr;
  XtVaGetValues(h, resource, &s, nullptr);
  if (!s) return "";
  std::string out;
  XmStringContext context;
  if (XmStringInitContext(&context, s)) {
    char* text = nullptr;
    XmStringCharSet tag = nullptr;
    XmStringDirection direction;
    Boolean separator = False;
    while (XmStringGetNextSegment(context, &text, &tag, &direction, &separator)) {
      out += text ? text : "";
      if (separator) out += '\n';
      XtFree(text);
      XtFree(tag);
    }
    XmStringFreeContext(context);
  }
  XmStringFree(s);
  return out;
}

// The title of a shell as the toolkit hands it to the window manager.
inline std::string shell_title(Widget shell) {
  char* t = nullptr;
  XtVaGetValues(shell, XmNtitle, &t, nullptr);
  return t ? t : "";
}

// The shown stand-alone dialog's box by its name ("Message", "FileSelect", "List"), once it is
// on the screen (null before).
inline Widget shown_box(const char* name) {
  plk::WidgetLayer* w = layer();
  if (!w || !w->dialogShell) return nullptr;
  Widget box = XtNameToWidget(static_cast<Widget>(w->dialogShell), (std::string("*") + name).c_str());
  return box && XtIsRealized(box) && XtIsManaged(box) ? box : nullptr;
}

}  // namespace plk::test::widgets
