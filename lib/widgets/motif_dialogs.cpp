// The stand-alone dialogs on Motif: an application shell of their own with a dialog shell and a
// message, file selection or selection box, modal for the whole application, and their own
// loop until OK or Cancel. The window manager's close counts as Cancel. Also the message box
// of a running tree.
#include <X11/Shell.h>
#include <Xm/DialogS.h>
#include <Xm/FileSB.h>
#include <Xm/MessageB.h>
#include <Xm/Protocols.h>
#include <Xm/SelectioB.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <cstdlib>

#include "widgets/motif_support.hpp"
#include "widgets/widget_toolkit.hpp"
#include "widgets/widget_toolkit_dialogs.hpp"

namespace plk {

namespace {

// The box's value into dialogResult: at most 256 bytes, never half a UTF-8 character.
void keep_value(WidgetLayer* w, XmString value, bool render) {
  if (!w->dialogResult) return;
  char* text = value ? static_cast<char*>(XmStringUnparse(value, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0,
                                                          XmOUTPUT_ALL))
                     : nullptr;
  copy_text_bytes(w->dialogResult, text, kTextUnits, render || w->coding == kUtf8);
  XtFree(text);
}

void end_with(WidgetLayer* w, int error) {
  w->dialogDone = 1;
  w->dialogError = static_cast<std::uint8_t>(error);
}

void message_cb(Widget, XtPointer client, XtPointer) { end_with(layer_of(client), 1); }
void yes_cb(Widget, XtPointer client, XtPointer) {
  layer_of(client)->buttonDialogResult = 1;
  layer_of(client)->dialogDone = 1;
}
void no_cb(Widget, XtPointer client, XtPointer) {
  layer_of(client)->buttonDialogResult = 0;
  layer_of(client)->dialogDone = 1;
}
void file_cb(Widget, XtPointer client, XtPointer call) {
  WidgetLayer* w = layer_of(client);
  keep_value(w, static_cast<XmFileSelectionBoxCallbackStruct*>(call)->value, w->renderFont == 1);
  end_with(w, 0);
}
void list_cb(Widget, XtPointer client, XtPointer call) {
  WidgetLayer* w = layer_of(client);
  keep_value(w, static_cast<XmSelectionBoxCallbackStruct*>(call)->value, w->renderFont == 1);
  w->dialogStatus = 1;
  end_with(w, 0);
}
void message_box_cb(Widget, XtPointer client, XtPointer) { layer_of(client)->msgboxDone = 1; }

// The shell's window destroyed by another client ends the dialog as its Cancel would (the
// Cancel of a question is its No, of the message box its Close).
void gone_cancel(Widget shell, XtPointer client, XEvent* e, Boolean*) {
  if (e->type == DestroyNotify && e->xdestroywindow.window == XtWindow(shell)) end_with(layer_of(client), 1);
}
void gone_no(Widget shell, XtPointer client, XEvent* e, Boolean*) {
  if (e->type == DestroyNotify && e->xdestroywindow.window == XtWindow(shell)) no_cb(shell, client, nullptr);
}
void gone_close(Widget shell, XtPointer client, XEvent* e, Boolean*) {
  if (e->type == DestroyNotify && e->xdestroywindow.window == XtWindow(shell)) layer_of(client)->msgboxDone = 1;
}

// The window manager's close of a shell ends its dialog as its Cancel would, and so does its
// window destroyed.
void on_close(WidgetLayer* w, Widget shell, XtCallbackProc cancel, XtEventHandler gone) {
  XtVaSetValues(shell, XmNdeleteResponse, XmDO_NOTHING, nullptr);
  Atom close = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(shell, close, cancel, w);
  XtAddEventHandler(shell, StructureNotifyMask, False, gone, w);
}

struct Strings {
  XmString s[5] = {};
  int n = 0;
  XmString add(XmString x) { return s[n++] = x; }
  ~Strings() {
    for (int i = 0; i < n; ++i)
      if (s[i]) XmStringFree(s[i]);
  }
};

}  // namespace

void tk_run_dialog(WidgetLayer* w, const DialogSpec& d) {
  Display* display = display_of(w);
  const bool list_like = d.kind == DialogKind::kFile || d.kind == DialogKind::kList;
  Widget app = XtAppCreateShell(d.title, "plakor", applicationShellWidgetClass, display, nullptr, 0);
  w->dialogShell = app;
  Args s;
  s.set(XtNx, list_like ? 300 : 400);
  s.set(XtNy, list_like ? 300 : 450);
  s.set(XmNtitle, reinterpret_cast<XtArgVal>(d.title));
  Widget shell = XmCreateDialogShell(app, const_cast<char*>(d.title), s.a, s.n);
  if (d.kind == DialogKind::kFile) w->fileDialog = shell;

  Strings str;
  Args a;
  a.set(XmNdefaultPosition, False);
  a.set(XmNdialogStyle, XmDIALOG_FULL_APPLICATION_MODAL);
  // The fonts of the box's buttons and labels, and of its text fields but in the message boxes.
  font_args(w, a, d.kind == DialogKind::kMessage || d.kind == DialogKind::kQuestion ? 1100 : 1110);
  Widget box = nullptr;
  XtCallbackProc cancel = message_cb;
  switch (d.kind) {
    case DialogKind::kMessage:
    case DialogKind::kQuestion:
      a.set(XmNmessageString, reinterpret_cast<XtArgVal>(str.add(compound(w, d.message, d.render))));
      if (d.kind == DialogKind::kQuestion) {
        a.set(XmNokLabelString, reinterpret_cast<XtArgVal>(str.add(compound(w, "Yes", d.render))));
        a.set(XmNcancelLabelString, reinterpret_cast<XtArgVal>(str.add(compound(w, "No", d.render))));
      }
      box = XmCreateMessageBox(shell, const_cast<char*>("Message"), a.a, a.n);
      if (d.kind == DialogKind::kQuestion) {
        cancel = no_cb;
        XtAddCallback(XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON), XmNactivateCallback, yes_cb, w);
        XtAddCallback(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON), XmNactivateCallback, no_cb, w);
      } else {
        XtAddCallback(XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON), XmNactivateCallback, message_cb, w);
        XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
      }
      XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
      break;
    case DialogKind::kFile:
      a.set(XtNborderWidth, 1);
      a.set(XtNwidth, 400);
      a.set(XtNheight, 400);
      a.set(XmNdirMask, reinterpret_cast<XtArgVal>(str.add(compound(w, d.mask, false))));
      a.set(XmNselectionLabelString, reinterpret_cast<XtArgVal>(str.add(compound(w, d.message, d.render))));
      if (d.text && d.text[0]) a.set(XmNdirSpec, reinterpret_cast<XtArgVal>(str.add(compound(w, d.text, false))));
      box = XmCreateFileSelectionBox(shell, const_cast<char*>("FileSelect"), a.a, a.n);
      if (d.save) {
        XmString save = compound(w, "Save", d.render);
        XtVaSetValues(XmFileSelectionBoxGetChild(box, XmDIALOG_OK_BUTTON), XmNlabelString, save, nullptr);
        XmStringFree(save);
      }
      XtAddCallback(box, XmNokCallback, file_cb, w);
      XtAddCallback(XmFileSelectionBoxGetChild(box, XmDIALOG_CANCEL_BUTTON), XmNactivateCallback, message_cb, w);
      break;
    case DialogKind::kList:
    case DialogKind::kPrompt: {
      XmString* items = nullptr;
      if (d.kind == DialogKind::kList) {
        items = static_cast<XmString*>(std::calloc(static_cast<std::size_t>(d.itemCount), sizeof(XmString)));
        if (!items) {
          qqShowError("Not enough memory", "dwglis");
          XtDestroyWidget(app);
          w->dialogShell = nullptr;
          return;
        }
        for (int k = 0; k < d.itemCount; ++k) items[k] = compound(w, d.items[k], d.render);
        a.set(XmNlistItems, reinterpret_cast<XtArgVal>(items));
        a.set(XmNlistItemCount, d.itemCount);
      } else {
        a.set(XmNdialogType, XmDIALOG_PROMPT);
      }
      // The list's entry in its field is one of the list's strings (so that the list selects it);
      // a prompt's text is the bytes of its field.
      a.set(XmNtextString, reinterpret_cast<XtArgVal>(str.add(compound(w, d.text, d.kind == DialogKind::kList && d.render))));
      a.set(XmNselectionLabelString, reinterpret_cast<XtArgVal>(str.add(compound(w, d.message, d.render))));
      box = XmCreateSelectionBox(shell, const_cast<char*>("List"), a.a, a.n);
      for (int k = 0; items && k < d.itemCount; ++k) XmStringFree(items[k]);
      std::free(items);
      if (d.kind == DialogKind::kList) {
        XtVaSetValues(XmSelectionBoxGetChild(box, XmDIALOG_TEXT), XmNeditable, False, nullptr);
        XtUnmanageChild(XmSelectionBoxGetChild(box, XmDIALOG_APPLY_BUTTON));
      }
      XtUnmanageChild(XmSelectionBoxGetChild(box, XmDIALOG_HELP_BUTTON));
      XtAddCallback(box, XmNokCallback, list_cb, w);
      XtAddCallback(box, XmNcancelCallback, message_cb, w);
      break;
    }
  }
  on_close(w, shell, cancel, cancel == no_cb ? gone_no : gone_cancel);
  XtManageChild(box);
  while (!w->dialogDone) XtAppProcessEvent(app_of(w), XtIMAll);

  if (d.kind == DialogKind::kFile) {
    XtDestroyWidget(shell);
    w->fileDialog = nullptr;
  }
  XtUnrealizeWidget(app);
  XtDestroyWidget(app);
  w->dialogShell = nullptr;
  if (d.kind == DialogKind::kFile) tk_dispatch_pending(w);
  XSync(display, False);
}

void tk_message_box(WidgetLayer* w, ToolkitHandle parent, const char* title, const char* message, bool render) {
  Strings str;
  Args a;
  font_args(w, a, 1);
  a.set(XmNdialogTitle, reinterpret_cast<XtArgVal>(str.add(compound(w, title, render))));
  a.set(XmNokLabelString, reinterpret_cast<XtArgVal>(str.add(compound(w, "Close", render))));
  a.set(XmNmessageString, reinterpret_cast<XtArgVal>(str.add(compound(w, message, render))));
  Widget box = XmCreateMessageDialog(as_widget(parent), const_cast<char*>("helpbox"), a.a, a.n);
  XtAddCallback(box, XmNokCallback, message_box_cb, w);
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
  on_close(w, XtParent(box), message_box_cb, gone_close);
  XtManageChild(box);
  XSync(display_of(w), False);
  w->msgboxDone = 0;
  while (!w->msgboxDone) tk_wait_event(w);
  // A close by the window manager leaves the box up: take it down as "Close" would.
  XtUnmanageChild(box);
}

}  // namespace plk
