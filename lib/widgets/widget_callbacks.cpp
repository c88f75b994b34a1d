// User routines of widgets (registration and the common dispatch), the attributes of a widget
// (status, window-manager functions), the size and status queries and the keyboard focus.
#include <algorithm>
#include <cstdio>

#include "core/messages.hpp"
#include "generated/bodies/widgets.hpp"
#include "widgets/widget_kinds.hpp"
#include "widgets/widget_layer.hpp"
#include "widgets/widget_toolkit.hpp"

namespace plk {

namespace {

// A routine handed over in the C type: from a Fortran entry it is really the routine of the same
// arguments by address, and it is kept as that.
template <class ByAddress, class ByValue>
ByAddress as_by_address(ByValue f) {
  return reinterpret_cast<ByAddress>(reinterpret_cast<void (*)()>(f));
}

// The refusal of a routine of callback kind k (0 swgcb, 1 swgcbk, 2 swgcb2, 3 swgcb3) on the
// entry, or null when the entry takes it.
const char* refusal(const WidgetEntry& e, int k) {
  const WidgetKind& kind = kind_of(e);
  if (kind.callbacks & (1u << k)) return nullptr;
  if (kind.refusal) return kind.refusal;
  return k == 2 ? "Widget is not a Table or Parent widget" : "Mouse wheel is not implemented for DRAW widgets";
}

// The checks every registration makes; the entry, or null after the message.
WidgetEntry* registered(G_PLAKOR* g, int id, int k, WidgetLayer** out) {
  WidgetLayer* w = qqInitWidgets(g, "swgcb");
  *out = w;
  if (!w || qqCheckInit(w)) return nullptr;
  const int i = index_of(id);
  if (qqCheckID(w, i)) return nullptr;
  WidgetEntry& e = w->widgetTable[i];
  if (const char* message = refusal(e, k)) {
    qqShowError(message, "swgcb");
    return nullptr;
  }
  return &e;
}

}  // namespace

void qqCallback(WidgetLayer* w, int index) {
  const WidgetEntry& e = w->widgetTable[index];
  int id = index + 1;
  if (const auto* r = std::get_if<IdRoutine>(&e.callback)) {
    if (r->byAddress) r->byAddress(&id);
    else if (r->byValue) r->byValue(id);
  } else if (const auto* r = std::get_if<IdDataRoutine>(&e.callback)) {
    if (r->byAddress) r->byAddress(&id, r->data);
    else if (r->byValue) r->byValue(id, r->data);
  }
}

void call_pair(WidgetLayer* w, int index, int a, int b) {
  const auto* r = std::get_if<PairRoutine>(&w->widgetTable[index].callback);
  if (!r) return;
  int id = index + 1;
  if (r->byAddress) r->byAddress(&id, &a, &b);
  else if (r->byValue) r->byValue(id, a, b);
}

void call_wheel(WidgetLayer* w, int index, int direction) {
  const WheelRoutine& r = w->widgetTable[index].wheel;
  int id = index + 1;
  if (r.byAddress) r.byAddress(&id, &direction);
  else if (r.byValue) r.byValue(id, direction);
}

// A later registration replaces an earlier one of kinds 0 to 2; the wheel routine is kept apart.
void swgcb(G_PLAKOR* g, int id, void (*callbk)(int, void*), void* data) {
  WidgetLayer* w = nullptr;
  WidgetEntry* e = registered(g, id, 0, &w);
  if (!e || !callbk) {
    if (e) e->callback = WidgetCallback{};
    return;
  }
  e->callback = w->byAddress ? IdDataRoutine{nullptr, as_by_address<void (*)(int*, void*)>(callbk), data}
                             : IdDataRoutine{callbk, nullptr, data};
}

void swgcbk(G_PLAKOR* g, int id, void (*callbk)(int)) {
  WidgetLayer* w = nullptr;
  WidgetEntry* e = registered(g, id, 1, &w);
  if (!e || !callbk) {
    if (e) e->callback = WidgetCallback{};
    return;
  }
  e->callback = w->byAddress ? IdRoutine{nullptr, as_by_address<void (*)(int*)>(callbk)} : IdRoutine{callbk, nullptr};
}

void swgcb2(G_PLAKOR* g, int id, void (*callbk)(int, int, int)) {
  WidgetLayer* w = nullptr;
  WidgetEntry* e = registered(g, id, 2, &w);
  if (!e || !callbk) {
    if (e) e->callback = WidgetCallback{};
    return;
  }
  e->callback = w->byAddress ? PairRoutine{nullptr, as_by_address<void (*)(int*, int*, int*)>(callbk)}
                             : PairRoutine{callbk, nullptr};
}

void swgcb3(G_PLAKOR* g, int id, void (*callbk)(int, int)) {
  WidgetLayer* w = nullptr;
  WidgetEntry* e = registered(g, id, 3, &w);
  if (!e) return;
  e->wheel = !callbk ? WheelRoutine{}
             : w->byAddress ? WheelRoutine{nullptr, as_by_address<void (*)(int*, int*)>(callbk)}
                            : WheelRoutine{callbk, nullptr};
}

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
      // A labelled text field hides or dims its label too, a file widget its menu entry.
      if (kind_of(e).companion && i > 0) {
        tk_set_status(w->widgetHandles[i - 1], value - 1);
        w->widgetTable[i - 1].status = static_cast<std::uint8_t>(value - 1);
      }
      break;
    }
    case 2: case 4: case 5: case 6:
      if (!kind_of(e).window) break;  // the window-manager functions of a dialog's window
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
  if (!kind_of(e).sized) {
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
  if (!kind_of(e).focus) {
    qqShowError("Not allowed ID", "swgfoc");
    return;
  }
  if (e.status != 0) return;
  w->focusIndex = i;
  if (w->realised) tk_focus(w, w->widgetHandles[i]);
}

}  // namespace plk
