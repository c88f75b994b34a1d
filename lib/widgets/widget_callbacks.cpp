// User routines of widgets (registration and the common dispatch), the attributes of a widget
// (status, window-manager functions), the size and status queries and the keyboard focus.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/messages.hpp"
#include "generated/bodies/widgets.hpp"
#include "widgets/widget_layer.hpp"
#include "widgets/widget_toolkit.hpp"

namespace plk {

namespace {

// kind 0 swgcb, 1 swgcbk, 2 swgcb2, 3 swgcb3
void qqdacb(G_PLAKOR* g, int id, int kind, void* routine, void* data) {
  WidgetLayer* w = qqInitWidgets(g, "swgcb");
  if (!w || qqCheckInit(w)) return;
  const int i = index_of(id);
  if (qqCheckID(w, i)) return;
  WidgetEntry& e = w->widgetTable[i];
  const char* refused = nullptr;
  if ((e.type == kMainWidget && kind != 2) || e.type == kContainer)
    refused = "Callbacks cannot be defined for Parent widgets";
  else if (e.type == kLabel)
    refused = "Callbacks cannot be defined for Label widgets";
  else if (kind == 2 && e.type != kTable && e.type != kMainWidget)
    refused = "Widget is not a Table or Parent widget";
  else if (kind == 3 && e.type != kDrawWidget)
    refused = "Mouse wheel is not implemented for DRAW widgets";
  if (refused) {
    qqShowError(refused, "swgcb");
    return;
  }
  if (kind == 3) e.wheelCallback = routine;
  else e.callback = routine;
  // A main widget keeps its size-fixed flag: the resize routine is known by the entry's type.
  if (e.type != kMainWidget) e.flag = static_cast<std::uint8_t>(kind);
  e.userData = kind == 0 ? data : nullptr;
}

template <class F>
void* as_pointer(F f) {
  return reinterpret_cast<void*>(f);
}

constexpr std::uint8_t kCanFocus[] = {kToggle, kPushButton, kList, kTextField, kLabelledText, kFileField, kOkButton,
                                      kQuitButton};

}  // namespace

void qqCallback(WidgetLayer* w, int index) {
  const WidgetEntry& e = w->widgetTable[index];
  if (!e.callback) return;
  int id = index + 1;
  if (w->byAddress) {
    if (e.flag == 1) reinterpret_cast<void (*)(int*)>(e.callback)(&id);
    else reinterpret_cast<void (*)(int*, void*)>(e.callback)(&id, e.userData);
  } else {
    if (e.flag == 1) reinterpret_cast<void (*)(int)>(e.callback)(id);
    else reinterpret_cast<void (*)(int, void*)>(e.callback)(id, e.userData);
  }
}

void swgcb(G_PLAKOR* g, int id, void (*callbk)(int, void*), void* data) { qqdacb(g, id, 0, as_pointer(callbk), data); }
void swgcbk(G_PLAKOR* g, int id, void (*callbk)(int)) { qqdacb(g, id, 1, as_pointer(callbk), nullptr); }
void swgcb2(G_PLAKOR* g, int id, void (*callbk)(int, int, int)) { qqdacb(g, id, 2, as_pointer(callbk), nullptr); }
void swgcb3(G_PLAKOR* g, int id, void (*callbk)(int, int)) { qqdacb(g, id, 3, as_pointer(callbk), nullptr); }

void swgatt(G_PLAKOR* g, int id, const char* cval, const char* copt) {
  static const char* const kOptions[] = {"STAT", "LIST", "CLOS", "WGST", "MENU", "MAXI", "MINI", "ICON"};
  char key[5];
  qqkey4(copt ? copt : "", key);
  int option = -1;
  for (int k = 0; k < 8; ++k)
    if (std::equal(key, key + 4, kOptions[k])) option = k;
  if (option < 0) {
    char message[81];
    std::snprintf(message, sizeof message, "Not allowed parameter %s", copt ? copt : "");
    qqShowError(message, "swgatt");
    return;
  }
  int value = 0;
  if (option == 0) value = jwgind("ACTI+INAC+INVI", 3, cval, "swgatt");
  else if (option == 2) value = jwgind("ACTI+INAC", 2, cval, "swgatt");
  else if (option == 3) value = jwgind("RESE", 1, cval, "swgatt");
  else if (option >= 4 && option <= 6) value = jwgind("ON  +OFF ", 2, cval, "swgatt");
  else value = 1;
  if (value == 0) return;
  WidgetLayer* w = qqInitWidgets(g, "swgatt");
  if (!w || qqCheckLevel(w)) return;
  const int i = index_of(id);
  if (qqCheckID(w, i)) return;
  WidgetEntry& e = w->widgetTable[i];
  switch (option) {
    case 0: {
      tk_set_status(w->widgetHandles[i], value - 1);
      e.status = static_cast<std::uint8_t>(value - 1);
      // A labelled text field hides or dims its label too.
      if ((e.type == kLabelledText || e.type == kFileField) && i > 0) {
        tk_set_status(w->widgetHandles[i - 1], value - 1);
        w->widgetTable[i - 1].status = static_cast<std::uint8_t>(value - 1);
      }
      break;
    }
    case 2: case 4: case 5: case 6:
      if (e.type != kMainWidget) break;
      if (option == 2) w->wmClose = value == 1;
      if (option == 4) w->wmMenu = value == 1;
      if (option == 5) w->wmMaximize = value == 1;
      if (option == 6) w->wmMinimize = value == 1;
      tk_wm_functions(w, e.level - 1);
      break;
    case 1: case 3:
      qqListAttribute(w, i, cval ? cval : "", option == 3);
      break;
    default:  // ICON is accepted without effect
      break;
  }
}

static int qqgatt(G_PLAKOR* g, int id, int code, const char* routine) {
  WidgetLayer* w = qqInitWidgets(g, routine);
  if (!w || qqCheckLevel(w)) return code == 0 ? -1 : 0;
  const int i = index_of(id);
  if (qqCheckID(w, i)) return code == 0 ? -1 : 0;
  const WidgetEntry& e = w->widgetTable[i];
  if (code == 0) return e.status;
  if (e.type == kMainWidget || e.type == kContainer || e.type == kPulldown || e.type == kMenuEntry) {
    qqShowError("Not allowed widget ID", routine);
    return 0;
  }
  return code == 1 ? e.pixelWidth : e.pixelHeight;
}

int gwgatt(G_PLAKOR* g, int id, const char* copt) {
  if (jwgind("STAT", 1, copt, "gwgatt") == 0) return -1;
  return qqgatt(g, id, 0, "gwgatt");
}

void gwgsiz(G_PLAKOR* g, int id, int* nw, int* nh) {
  const int width = qqgatt(g, id, 1, "gwgsiz");
  const int height = qqgatt(g, id, 2, "gwgsiz");
  if (nw) *nw = width;
  if (nh) *nh = height;
}

int gwggui(G_PLAKOR*) { return tk_present() ? 1 : 0; }

void swgfoc(G_PLAKOR* g, int id) {
  WidgetLayer* w = qqInitWidgets(g, "swgfoc");
  if (!w || qqCheckLevel(w)) return;
  const int i = index_of(id);
  if (qqCheckID(w, i)) return;
  const WidgetEntry& e = w->widgetTable[i];
  if (std::find(std::begin(kCanFocus), std::end(kCanFocus), e.type) == std::end(kCanFocus)) {
    qqShowError("Not allowed ID", "swgfoc");
    return;
  }
  if (e.status != 0) return;
  w->focusIndex = i;
  if (w->realised) tk_focus(w, w->widgetHandles[i]);
}

}  // namespace plk
