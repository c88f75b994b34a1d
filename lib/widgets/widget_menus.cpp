// Pulldown menus of a dialog's menu bar, their cascading submenus and their entries, with a
// label or a picture. A label may name its keyboard mnemonic with an ampersand before it; no
// ampersand is shown.
#include <cstdlib>
#include <cstring>

#include "generated/bodies/widget_menus.hpp"
#include "widgets/widget_creation.hpp"
#include "widgets/widget_kinds.hpp"
#include "widgets/widget_toolkit.hpp"
#include "widgets/widget_toolkit_draw.hpp"

namespace plk {

namespace {

// A pulldown that can hold entries and submenus (not one made as a button of the menu bar).
bool is_pane(const WidgetLayer* w, int p) {
  const PulldownData* d = p >= 0 && p < w->widgetCount ? data_of<PulldownData>(w, p) : nullptr;
  return d && !d->button;
}

// A label's mnemonic and the text shown; false after "Not enough memory". `shown` is a new copy
// (freed by the destructor) only when the label had a mnemonic.
struct MenuLabel {
  int key = 0;
  const char* text = "";
  char* copy = nullptr;
  ~MenuLabel() { std::free(copy); }
  bool take(WidgetLayer* w, const char* label, const char* routine) {
    text = label ? label : "";
    key = qqGetAlternateKey(text);
    copy = key != 0 ? qqRemoveAlternateKey(text) : static_cast<char*>(std::malloc(std::strlen(text) + 1));
    if (!copy) {
      qqShowError("Not enough memory", routine);
      return false;
    }
    if (key == 0) std::strcpy(copy, text);
    show_text(w, copy, true);  // a name in any coding: a UTF-8 character is not cut
    text = copy;
    return true;
  }
};

}  // namespace

int qqGetAlternateKey(const char* label) {
  const char* amp = label ? std::strchr(label, '&') : nullptr;
  return amp ? static_cast<signed char>(amp[1]) : 0;
}

char* qqRemoveAlternateKey(const char* label) {
  const std::size_t n = std::strlen(label);
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (!copy) return nullptr;
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (label[i] != '&') copy[k++] = label[i];
  copy[k] = '\0';
  return copy;
}

namespace {

// A menu's picture: the pixmap of the caller's RGB array, owned by the entry (none for an array
// that cannot be one: the button then has no label).
void take_picture(WidgetLayer* w, int e, const void* rgb, int nw, int nh) {
  WidgetEntry& entry = w->widgetTable[e];
  entry.pixmap = usable_picture(rgb, nw, nh) ? tk_make_pixmap(w, static_cast<const unsigned char*>(rgb), nw, nh) : 0;
  entry.ownsPixmap = entry.pixmap != 0;
}

// The record, the label (or the one blank that names a picture's button) and the check that the
// widgets were started, which every menu routine does first; null after the message.
WidgetLayer* begin_menu(G_PLAKOR* g, const char* clab, bool picture, const char* routine, MenuLabel* label) {
  WidgetLayer* w = qqInitWidgets(g, routine);
  if (!w) return nullptr;
  if (picture)
    label->text = " ";
  else if (!label->take(w, clab, routine))
    return nullptr;
  return qqCheckInit(w) ? nullptr : w;
}

// The pulldown of wgpop (a label, whose mnemonic is its key) or of wgpopb (picture true: a
// button named by one blank that shows the picture).
int make_pulldown(G_PLAKOR* g, int ip, const char* clab, const void* rgb, int nw, int nh, bool picture,
                  const char* routine) {
  MenuLabel label;
  WidgetLayer* w = begin_menu(g, clab, picture, routine, &label);
  if (!w) return -1;
  const int p = index_of(ip);
  const bool underMain = p >= 0 && p < w->widgetCount && kind_of(w->widgetTable[p]).window;
  if (!underMain && !is_pane(w, p)) {
    qqShowError("Not allowed ID", routine);
    return -1;
  }
  if (qqCheckSpace(w, 1)) return -1;
  const bool button = underMain && w->popType == 1;  // a button of the menu bar that calls the user routine
  const int e = count_widget(w, p, kPulldown, PulldownData{picture, button});
  if (picture) take_picture(w, e, rgb, nw, nh);
  ToolkitHandle bar = w->nestLevel >= 1 ? w->menuBar[w->nestLevel - 1] : nullptr;
  if (button) {
    set_handle(w, e, tk_make_cascade(w, bar, label.text, nullptr, label.key, TkMenuCall::kActivate));
    tk_label_pixmap(w->widgetHandles[e], w->widgetTable[e].pixmap);
    return e + 1;
  }
  ToolkitHandle parent = underMain ? bar : w->widgetHandles[p];
  ToolkitHandle pane = tk_make_pane(w, parent);
  tk_label_pixmap(tk_make_cascade(w, parent, label.text, pane, label.key, TkMenuCall::kNone), w->widgetTable[e].pixmap);
  set_handle(w, e, pane);
  return e + 1;
}

// The entry of wgapp or wgappb, as the pulldowns.
int make_entry(G_PLAKOR* g, int ip, const char* clab, const void* rgb, int nw, int nh, bool picture,
               const char* routine) {
  MenuLabel label;
  WidgetLayer* w = begin_menu(g, clab, picture, routine, &label);
  if (!w) return -1;
  const int p = index_of(ip);
  if (!is_pane(w, p)) {
    qqShowError("Parent must be a Popup widget", routine);
    return -1;
  }
  if (qqCheckSpace(w, 1)) return -1;
  const int e = count_widget(w, p, kMenuEntry, MenuEntryData{0, picture});
  if (picture) take_picture(w, e, rgb, nw, nh);
  set_handle(w, e, tk_make_menu_entry(w, w->widgetHandles[p], label.text, label.key, TkMenuCall::kActivate));
  tk_label_pixmap(w->widgetHandles[e], w->widgetTable[e].pixmap);
  return e + 1;
}

}  // namespace

int wgpop(G_PLAKOR* g, int ip, const char* clab) { return make_pulldown(g, ip, clab, nullptr, 0, 0, false, "wgpop"); }
int wgpopb(G_PLAKOR* g, int ip, const void* iray, int nw, int nh) {
  return make_pulldown(g, ip, nullptr, iray, nw, nh, true, "wgpopb");
}
int wgapp(G_PLAKOR* g, int ip, const char* clab) { return make_entry(g, ip, clab, nullptr, 0, 0, false, "wgapp"); }
int wgappb(G_PLAKOR* g, int ip, const void* iray, int nw, int nh) {
  return make_entry(g, ip, nullptr, iray, nw, nh, true, "wgappb");
}

}  // namespace plk
