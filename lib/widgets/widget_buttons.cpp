// Labels, toggle and push buttons, the OK and Quit buttons, separators and command buttons, with
// the button states and the toolkit callbacks of buttons.
#include <cmath>
#include <cstdlib>

#include "generated/bodies/widgets.hpp"
#include "widgets/widget_creation.hpp"
#include "widgets/widget_kinds.hpp"

namespace plk {

namespace {

// The product is cut to whole pixels, not rounded: a lineHeight of 15 and an n of 1.75 give 26.25,
// so 26.
int lines(const WidgetLayer* w, double n) { return static_cast<int>(std::trunc(w->lineHeight * n)); }

// A vMargin of -1 counts as not set and adds nothing. Otherwise it is added twice, less 4: with
// lineHeight 20 the base is 35, so a vMargin of 5 gives 41 and one of 0 gives 31.
int button_height(const WidgetLayer* w) {
  return lines(w, 1.75) + (w->vMargin != -1 ? 2 * w->vMargin - 4 : 0);
}

// A push-button family widget (push, OK, Quit, command) with the text for the toolkit.
int make_button(G_PLAKOR* g, int ip, int type, const WidgetData& data, const char* routine, const char* name,
                const char* text, TkCallback cb, bool align, bool tabGroup) {
  WidgetLayer* w = nullptr;
  const int i = begin_widget(g, ip, type, data, 1, routine, &w);
  if (i < 0) return -1;
  WidgetSpec s = widget_spec(w, index_of(ip), i, TkClass::kPushButton, name, button_height(w));
  char* label = toolkit_label(w, text);
  s.text = label;
  // -1 is what widget_spec itself enters for an alignment that is not set, so buttonJust takes
  // effect only for callers that pass align.
  s.alignment = align ? w->buttonJust : -1;
  s.marginHeight = w->vMargin;
  s.marginWidth = w->hMargin;
  s.tabGroup = tabGroup;
  s.returnActivates = true;
  s.callback = cb;
  finish_widget(w, index_of(ip), i, s, widget_kind(type).focus);
  // The spec points into label, so it may go only after finish_widget has used the spec.
  std::free(label);
  return i + 1;
}

}  // namespace

int wglab(G_PLAKOR* g, int ip, const char* cstr) {
  WidgetLayer* w = nullptr;
  const int i = begin_widget(g, ip, kLabel, LabelData{}, 1, "wglab", &w);
  if (i < 0) return -1;
  // With lineHeight 20 an empty label takes 15 pixels and a text 25.
  WidgetSpec s = widget_spec(w, index_of(ip), i, TkClass::kLabel, "Label", lines(w, qqIsEmpty(cstr) ? 0.75 : 1.25));
  char* label = toolkit_label(w, cstr);
  s.text = label;
  s.noBorder = true;
  s.alignment = w->labelJust;
  finish_widget(w, index_of(ip), i, s, false);
  std::free(label);
  return i + 1;
}

int wgbut(G_PLAKOR* g, int ip, const char* cstr, int ival) {
  WidgetLayer* w = nullptr;
  // Any nonzero ival is stored as 1, the same rule swgbut follows.
  const int i = begin_widget(g, ip, kToggle, ToggleData{ival != 0 ? 1 : 0}, 1, "wgbut", &w);
  if (i < 0) return -1;
  WidgetSpec s = widget_spec(w, index_of(ip), i, TkClass::kToggle, "Toggle", lines(w, 1.5));
  // A null or empty text becomes one blank, so the toolkit never gets an empty toggle label from
  // here.
  char* label = toolkit_label(w, cstr && *cstr ? cstr : " ");
  s.text = label;
  s.alignment = w->buttonJust;
  s.set = data_of<ToggleData>(w, i)->state;
  s.callback = TkCallback::kToggle;
  finish_widget(w, index_of(ip), i, s, true);
  std::free(label);
  return i + 1;
}

// The PushData given here holds the pressed value that on_push and swgbut write and gwgbut reads.
int wgpbut(G_PLAKOR* g, int ip, const char* cstr) {
  return make_button(g, ip, kPushButton, PushData{}, "wgpbut", "PBUTTON", cstr, TkCallback::kPush, true, true);
}

int wgok(G_PLAKOR* g, int ip) {
  return make_button(g, ip, kOkButton, {}, "wgok", "OK", "OK", TkCallback::kOk, false, true);
}

int wgquit(G_PLAKOR* g, int ip) {
  return make_button(g, ip, kQuitButton, {}, "wgquit", "QUIT", "Quit", TkCallback::kQuit, false, true);
}

int wgcmd(G_PLAKOR* g, int ip, const char* clab, const char* cmd) {
  WidgetLayer* w = qqInitWidgets(g, "wgcmd");
  if (!w) return -1;
  // Converted before the button is made, so a command that cannot be converted leaves no entry
  // behind.
  std::uint16_t* command = qqGetUnicode(w, cmd, w->coding);
  if (!command) return -1;
  // The command is the entry's, freed with the table.
  const int id = make_button(g, ip, kCommand, CommandData{command}, "wgcmd", "PBUTTON", clab, TkCallback::kCommand,
                             false, false);
  // make_button fails only when begin_widget gave no entry, so nothing else holds the command then
  // and it is freed here.
  if (id < 0) std::free(command);
  return id;
}

int wgsep(G_PLAKOR* g, int ip) {
  WidgetLayer* w = qqInitWidgets(g, "wgsep");
  if (!w) return -1;
  const int pi = index_of(ip);
  if (!tree_open(w)) {
    qqShowError("No call between wgini and wgfin", "wgsep");
    return -1;
  }
  // The parent's entry is read just below to see whether it is a menu, so its index must be in
  // range first.
  if (pi < 0 || pi >= w->widgetCount) {
    qqShowError("Not allowed parent ID", "wgsep");
    return -1;
  }
  if (data_of<PulldownData>(w, pi)) {  // a line between menu entries, not placed
    if (qqCheckSpace(w, 1)) return -1;
    const int i = count_widget(w, pi, kMenuSeparator);
    WidgetSpec s{};
    s.cls = TkClass::kSeparator;
    s.name = "Separator";
    s.parent = w->widgetHandles[pi];
    // All -1, as the line has no geometry of its own; qqSetWidgetPosition is not called on this
    // path either, so the parent's layout does not advance.
    s.x = s.y = s.width = s.height = -1;
    s.alignment = s.marginHeight = s.marginWidth = -1;
    set_handle(w, i, tk_create(w, s));
    return i + 1;
  }
  const int i = begin_widget(g, ip, kSeparator, {}, 1, "wgsep", &w);
  if (i < 0) return -1;
  const bool vertical = w->sepType == 1;
  // With lineHeight 20 a vertical separator is 110 pixels high and a horizontal one 10.
  WidgetSpec s = widget_spec(w, pi, i, TkClass::kSeparator, "Separator", lines(w, vertical ? 5.5 : 0.5));
  s.orientation = vertical ? 1 : 2;
  // Styles 1 to 4 pass unchanged; every other value, 0 or 7 for example, becomes 5.
  s.separatorType = w->sepStyle >= 1 && w->sepStyle <= 4 ? w->sepStyle : 5;
  finish_widget(w, pi, i, s, false);
  return i + 1;
}

// The answer is the value kept in the entry, not one asked from the toolkit. Reading does not
// clear it: a pressed push button still gives 1 on the next call. -1 means an error.
int gwgbut(G_PLAKOR* g, int id) {
  WidgetLayer* w = qqInitWidgets(g, "gwgbut");
  if (!w || qqCheckInit(w) || qqCheckID(w, index_of(id))) return -1;
  const int i = index_of(id);
  if (const auto* t = data_of<ToggleData>(w, i)) return t->state;
  if (const auto* p = data_of<PushData>(w, i)) return p->pressed;
  qqShowError("Not allowed widget type", "gwgbut");
  return -1;
}

// A toggle gets its new state without its routine being called from here. A push button runs its
// routine when ival is exactly 1 and then keeps ival as it is, so the routine still sees the old
// value through gwgbut.
void swgbut(G_PLAKOR* g, int id, int ival) {
  WidgetLayer* w = qqInitWidgets(g, "swgbut");
  if (!w || qqCheckLevel(w) || qqCheckID(w, index_of(id))) return;
  const int i = index_of(id);
  auto* toggle = data_of<ToggleData>(w, i);
  if (!toggle && !data_of<PushData>(w, i)) {
    qqShowError("Not allowed ID", "swgbut");
    return;
  }
  // Status 1 is the INAC of swgatt: an inactive button ignores the call without a message.
  if (w->widgetTable[i].status == 1) return;
  if (toggle) {
    toggle->state = ival != 0 ? 1 : 0;
    if (w->widgetHandles[i]) tk_set_toggle(w, w->widgetHandles[i], toggle->state);
    tk_sync(w);
    return;
  }
  if (ival == 1) qqCallback(w, i);
  // The routine may have ended the tree and a new one reused the entry.
  if (auto* push = data_of<PushData>(w, i)) push->pressed = ival;
}

// The state is stored before the routine runs, so gwgbut inside the routine already gives the new
// one.
void on_toggle(WidgetLayer* w, ToolkitHandle h, bool set) {
  const int i = qqGetWidgetIndex(w, h);
  auto* t = i < 0 ? nullptr : data_of<ToggleData>(w, i);
  if (!t) return;
  t->state = set ? 1 : 0;
  qqCallback(w, i);
}

// Unlike swgbut, this sets pressed before the routine runs. An entry without PushData still gets
// its routine called.
void on_push(WidgetLayer* w, ToolkitHandle h) {
  const int i = qqGetWidgetIndex(w, h);
  if (i < 0) return;
  if (auto* p = data_of<PushData>(w, i)) p->pressed = 1;
  qqCallback(w, i);
}

void on_activate(WidgetLayer* w, ToolkitHandle h) {
  const int i = qqGetWidgetIndex(w, h);
  if (i >= 0) qqCallback(w, i);
}

// The program's own fixed command line goes to the shell, Latin-1 only; the dialog waits.
void on_command(WidgetLayer* w, ToolkitHandle h) {
  const int i = qqGetWidgetIndex(w, h);
  const auto* c = i < 0 ? nullptr : data_of<CommandData>(w, i);
  if (!c) return;
  // Converted anew for each click; the entry keeps its 16-bit text, so the button can be used
  // again.
  char* command = qqGetString(w, c->command, kAnsi);
  if (!command) return;
  static_cast<void>(std::system(command));  // its status is not looked at
  std::free(command);
}

}  // namespace plk
