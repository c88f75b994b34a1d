// Pulldown panes, cascade buttons and menu entries of a level's menu bar, and the file
// selection box of a file widget, on Motif. The buttons are named by their labels and get no
// font or colour of the widget layer: they show the toolkit's own.
#include <Xm/CascadeB.h>
#include <Xm/DialogS.h>
#include <Xm/FileSB.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <cstring>
#include <string>

#include "widgets/motif_support.hpp"
#include "widgets/widget_toolkit.hpp"

namespace plk {

namespace {

// Builds the menu parts of a level and runs its file selection dialog, passing the user's choices
// on to the neutral code. The WidgetLayer is the client data of the callbacks, which get it back
// through layer_of. A pane is made first, then given to the cascade button that opens it, and
// filled with entries. The dialog shell is kept in w->fileDialog from tk_open_file_box on; the OK
// and Cancel callbacks only report, and tk_close_file_box destroys it.
void activate_cb(Widget h, XtPointer client, XtPointer) { on_activate(layer_of(client), h); }
void file_entry_cb(Widget h, XtPointer client, XtPointer) { on_file_entry(layer_of(client), h); }
void file_cancel_cb(Widget, XtPointer client, XtPointer) { on_file_cancel(layer_of(client)); }

// Copies the text out and frees Motif's buffer. A null string or a failed conversion gives an
// empty result, and XtFree accepts the null pointer left then.
std::string plain_text(XmString s) {
  char* text = nullptr;
  std::string out;
  if (s && XmStringGetLtoR(s, const_cast<char*>(XmFONTLIST_DEFAULT_TAG), &text) && text) out = text;
  XtFree(text);
  return out;
}

// The texts are local copies, so on_file_chosen may use the two pointers only until it returns.
void file_ok_cb(Widget, XtPointer client, XtPointer call) {
  auto* c = static_cast<XmFileSelectionBoxCallbackStruct*>(call);
  const std::string file = plain_text(c->value), mask = plain_text(c->mask);
  on_file_chosen(layer_of(client), file.c_str(), mask.c_str());
}

// Another kind of call gets no callback at all, as suits a cascade button that merely opens its
// pane.
void add_call(WidgetLayer* w, Widget h, TkMenuCall call) {
  if (call == TkMenuCall::kActivate) XtAddCallback(h, XmNactivateCallback, activate_cb, w);
  if (call == TkMenuCall::kFile) XtAddCallback(h, XmNactivateCallback, file_entry_cb, w);
}

}  // namespace

// The pane is left unmanaged: Motif shows it when the cascade button that names it as its submenu
// is pressed.
ToolkitHandle tk_make_pane(WidgetLayer*, ToolkitHandle parent) {
  if (!parent) return nullptr;
  return XmCreatePulldownMenu(as_widget(parent), const_cast<char*>("menu_pane"), nullptr, 0);
}

// Without a pane the cascade button acts as a plain button in the bar, and its activate callback
// is what the user reaches.
ToolkitHandle tk_make_cascade(WidgetLayer* w, ToolkitHandle parent, const char* name, ToolkitHandle pane, int mnemonic,
                              TkMenuCall call) {
  if (!parent) return nullptr;
  Args a;
  if (pane) a.set(XmNsubMenuId, reinterpret_cast<XtArgVal>(pane));
  if (mnemonic) a.set(XmNmnemonic, static_cast<XtArgVal>(mnemonic));
  Widget h = XtCreateManagedWidget(name, xmCascadeButtonWidgetClass, as_widget(parent), a.a, a.n);
  add_call(w, h, call);
  return h;
}

ToolkitHandle tk_make_menu_entry(WidgetLayer* w, ToolkitHandle pane, const char* name, int mnemonic, TkMenuCall call) {
  if (!pane) return nullptr;
  Args a;
  if (mnemonic) a.set(XmNmnemonic, static_cast<XtArgVal>(mnemonic));
  Widget h = XtCreateManagedWidget(name, xmPushButtonWidgetClass, as_widget(pane), a.a, a.n);
  add_call(w, h, call);
  return h;
}

void tk_label_pixmap(ToolkitHandle h, unsigned long pixmap) {
  if (h && pixmap) XtVaSetValues(as_widget(h), XmNlabelType, XmPIXMAP, XmNlabelPixmap, pixmap, nullptr);
}

// Does nothing for a level out of range or without a shell, as the dialog needs that shell as its
// parent.
void tk_open_file_box(WidgetLayer* w, int level, const char* title, const char* mask, const char* file, bool render) {
  if (level < 0 || level >= kMaxLevels || !w->levelShell[level]) return;
  Args s;
  s.set(XtNx, 300);
  s.set(XtNy, 300);
  Widget shell = XmCreateDialogShell(as_widget(w->levelShell[level]), const_cast<char*>(title), s.a, s.n);
  w->fileDialog = shell;
  XmString dirMask = compound(w, mask, render);
  Args a;
  a.set(XmNdirMask, reinterpret_cast<XtArgVal>(dirMask));
  a.set(XmNdefaultPosition, False);
  a.set(XtNborderWidth, 1);
  a.set(XtNwidth, 400);
  a.set(XtNheight, 400);
  a.set(XmNdialogStyle, XmDIALOG_FULL_APPLICATION_MODAL);
  Widget box = XmCreateFileSelectionBox(shell, const_cast<char*>("FileSelect"), a.a, a.n);
  // The box holds its own copy of the mask by now.
  XmStringFree(dirMask);
  if (file && file[0]) {
    XmString spec = compound(w, file, render);
    XtVaSetValues(box, XmNdirSpec, spec, nullptr);
    XmStringFree(spec);
  }
  XtAddCallback(box, XmNokCallback, file_ok_cb, w);
  // Cancel is taken at the button itself, while OK is taken from the box, whose call data carries
  // the file and the mask.
  XtAddCallback(XmFileSelectionBoxGetChild(box, XmDIALOG_CANCEL_BUTTON), XmNactivateCallback, file_cancel_cb, w);
  // Managing the child of a dialog shell is what pops the shell up.
  XtManageChild(box);
}

// The box goes with its shell. Clearing the field makes a second call harmless.
void tk_close_file_box(WidgetLayer* w) {
  if (w->fileDialog) XtDestroyWidget(as_widget(w->fileDialog));
  w->fileDialog = nullptr;
}

void tk_insertion_to_end(ToolkitHandle h) {
  char* text = XmTextFieldGetString(as_widget(h));
  XmTextFieldSetInsertionPosition(as_widget(h), text ? static_cast<XmTextPosition>(std::strlen(text)) : 0);
  XtFree(text);
}

}  // namespace plk
