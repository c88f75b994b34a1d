// The widget layer's toolkit on Motif and Xt: the display, each level's shell with its main
// window, menu bar, frame and form, the widgets of the neutral descriptions, and the event loop.
// Every toolkit callback finds the record in its client data and hands over to the neutral code.
#include <X11/Shell.h>
#include <Xm/CascadeB.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/MainW.h>
#include <Xm/MessageB.h>
#include <Xm/MwmUtil.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrolledW.h>
#include <Xm/Separator.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <langinfo.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "widgets/motif_support.hpp"
#include "widgets/widget_toolkit.hpp"
#include "windows/x11_layer.hpp"

namespace plk {

namespace {

// Runs the widget layer on Motif: it opens the display, builds a shell for each level, makes
// widgets from neutral descriptions and turns their callbacks into calls of the neutral code.
// tk_start comes first, as it sets the display, the application context and the base shell that
// the rest relies on; tk_load_font follows, because compound strings and font arguments use what
// it leaves in the record. A level is then made, filled by tk_create, realized, served by
// tk_wait_event and destroyed by tk_unrealise. The record's levelShell and menuBar arrays tie
// widgets to levels, and the callbacks find their level by comparing against them.
constexpr const char* kStandardFonts[] = {"*-Helvetica-Bold-R-Normal--14*1", "-schumacher-clean-bold-r-normal--16*",
                                          "*-fixed-bold-r-normal--16-*1"};

void ok_cb(Widget, XtPointer client, XtPointer) { qqOkayCB(layer_of(client)); }
void quit_cb(Widget, XtPointer client, XtPointer) { qqQuitCB(layer_of(client)); }
// The window manager's close of a level in the QUIT mode: the level's loop ends without reading
// the fields back (the window is gone, so waiting on would never end).
void close_cb(Widget, XtPointer client, XtPointer) {
  WidgetLayer* w = layer_of(client);
  // nestLevel counts from 1 and levelDone from 0, so at nesting depth 2 it is levelDone[1] that is
  // set. At depth 0 there is no loop to end.
  if (w->nestLevel >= 1) w->levelDone[w->nestLevel - 1] = 1;
}
// One callback serves the Help buttons of all levels: the button's parent is its menu bar, and the
// slot of menuBar that holds it gives the level. A missing or empty title becomes a blank, and a
// missing help text stays null, so the box gets no message.
void help_cb(Widget button, XtPointer client, XtPointer) {
  WidgetLayer* w = layer_of(client);
  Widget bar = XtParent(button);
  for (int i = 0; i < kMaxLevels; ++i) {
    if (w->menuBar[i] != bar) continue;
    char* title = w->levelTitle[i] && w->levelTitle[i][0] ? qqGetStringUnicode(w, w->levelTitle[i], w->renderFont, w->coding)
                                                          : nullptr;
    char* message = w->levelHelp[i] ? qqGetStringUnicode(w, w->levelHelp[i], w->renderFont, w->coding) : nullptr;
    cut_shown_text(title, true);  // swgtit and swghlp have told of a text too long
    cut_shown_text(message, true);
    tk_help_box(w, button, title ? title : " ", message);
    // tk_help_box has made compound strings of both texts, so the converted copies can go; free
    // accepts null for one that was not made.
    std::free(title);
    std::free(message);
    return;
  }
}
// The structure events of a level's shell: its size, and its window destroyed by another client.
void resize_handler(Widget shell, XtPointer client, XEvent* e, Boolean*) {
  WidgetLayer* w = layer_of(client);
  if (e->type == ConfigureNotify) qqResizeCB(w, e->xconfigure.width, e->xconfigure.height);
  // Only the destruction of the shell's own window counts. A level whose slot tk_unrealise has
  // already cleared is not found in the loop and so not reported.
  if (e->type != DestroyNotify || e->xdestroywindow.window != XtWindow(shell)) return;
  for (int level = 0; level < kMaxLevels; ++level)
    if (w->levelShell[level] == shell) on_level_gone(w, level);
}
void toggle_cb(Widget h, XtPointer client, XtPointer call) {
  on_toggle(layer_of(client), h, static_cast<XmToggleButtonCallbackStruct*>(call)->set != 0);
}
void push_cb(Widget h, XtPointer client, XtPointer) { on_push(layer_of(client), h); }
void command_cb(Widget h, XtPointer client, XtPointer) { on_command(layer_of(client), h); }
// The last argument tells on_text what happened: 0 for an activation, 1 for a changed value.
void activate_text_cb(Widget h, XtPointer client, XtPointer) { on_text(layer_of(client), h, 0); }
void changed_text_cb(Widget h, XtPointer client, XtPointer) { on_text(layer_of(client), h, 1); }
// Asks the neutral code about a change before it is made. The positions bound the text to be
// replaced: typing one letter at 3 gives 3, 3 and length 1, and deleting it again gives 3, 4 and
// length 0. Unlike the table cells, the event is not tested, so changes made by the program are
// asked about too.
void modify_cb(Widget h, XtPointer client, XtPointer call) {
  auto* v = static_cast<XmTextVerifyCallbackStruct*>(call);
  if (v->reason != XmCR_MODIFYING_TEXT_VALUE || !v->text) return;
  if (!on_modify(layer_of(client), h, static_cast<int>(v->startPos), static_cast<int>(v->endPos), v->text->ptr,
                 v->text->ptr ? v->text->length : 0))
    v->doit = False;
}

}  // namespace

// A widget that is asked to be lower than its text in its font needs is made as high as that.
void fit_text_height(Widget h, int height) {
  // Asks the widget for the size it would like and only ever raises the height: a field asked to
  // be 10 high that wants 27 becomes 27, and one of 30 stays as it is. Without CWHeight in the
  // answer the widget has stated no height, and the field is not to be relied on.
  XtWidgetGeometry wanted{};
  XtQueryGeometry(h, nullptr, &wanted);
  if ((wanted.request_mode & CWHeight) && wanted.height > height) XtVaSetValues(h, XmNheight, wanted.height, nullptr);
}

namespace {

Widget push_entry(WidgetLayer* w, Widget pane, const char* name, XtCallbackProc cb) {
  Widget b = XmCreatePushButton(pane, const_cast<char*>(name), nullptr, 0);
  XtAddCallback(b, XmNactivateCallback, cb, w);
  XtManageChild(b);
  return b;
}

}  // namespace

bool tk_present() { return true; }

// Ends the program when no display can be opened, so code that runs after it can count on
// w->display.
void tk_start(WidgetLayer* w) {
  XtToolkitInitialize();
  XtAppContext app = XtCreateApplicationContext();
  int argc = 0;
  // Opened as the windows' display is: errors of requests that name a window another client
  // destroyed meanwhile are not the program's, and must not end it.
  Display* d = x11::x11_open_display();
  if (!d) {
    qqShowError("Can't open X Window display", " ");
    std::exit(0);
  }
  // The display was opened outside Xt, so it has to be joined to the application context here
  // before widgets can be made on it. No command line is passed on, hence the count of 0.
  XtDisplayInitialize(app, d, "plakor", "plakor", nullptr, 0, &argc, nullptr);
  w->appContext = app;
  w->display = d;
  // Motif keeps its per-display data in a shell: one that is never shown lets fonts and
  // compound strings be made before the first level's shell exists.
  w->baseShell = XtAppCreateShell("plakor", "plakor", applicationShellWidgetClass, d, nullptr, 0);
}

// May be called again: the old font list is replaced, but a standard font already loaded is kept
// and no name is tried a second time.
void tk_load_font(WidgetLayer* w) {
  // The standard font (a user's font comes with the font options).
  std::strcpy(w->fontTag, "StdFont");
  w->renderFont = 0;
  if (w->fontList) XmFontListFree(static_cast<XmFontList>(w->fontList));
  w->fontList = nullptr;
  // The names are tried in order and the first one the server can load is kept.
  for (const char* name : kStandardFonts) {
    if (w->standardFont) break;
    w->standardFont = XLoadQueryFont(display_of(w), name);
  }
  if (!w->standardFont) {
    // With no font at all the font list stays null, so font_args adds nothing and the widgets show
    // Motif's own font. The line height of 13 and character width of 6 stand in for the
    // measurement.
    std::strcpy(w->fontTag, XmFONTLIST_DEFAULT_TAG);
    w->lineHeight = 13;
    w->charWidth = 6;
    w->currentFont = nullptr;
    return;
  }
  w->currentFont = w->standardFont;
  XmFontList list = XmFontListCreate(static_cast<XFontStruct*>(w->standardFont), const_cast<char*>("StdFont"));
  w->fontList = list;
  // Sets the line height and character width from the new list; ten letters that are 90 pixels
  // wide give a width of 9.
  measure(w, list);
}

void tk_screen_size(WidgetLayer* w, int* width, int* height) {
  Screen* s = DefaultScreenOfDisplay(display_of(w));
  *width = WidthOfScreen(s);
  *height = HeightOfScreen(s);
}

// Builds the shell, in it the main window, in that the menu bar and a frame, and in the frame the
// form, which is returned as the parent for the level's widgets. Nothing is on the screen until
// tk_realise. The level is used as an index without a check, so it must lie from 0 to below
// kMaxLevels.
ToolkitHandle tk_make_level(WidgetLayer* w, const LevelSpec& spec) {
  Display* d = display_of(w);
  Args a;
  a.set(XmNx, spec.x);
  a.set(XmNy, spec.y);
  // Without both sizes the shell takes its size from its contents.
  if (spec.width > 0 && spec.height > 0) {
    a.set(XmNwidth, spec.width);
    a.set(XmNheight, spec.height);
    // Equal minimum and maximum sizes tell the window manager that the window cannot be resized.
    if (spec.fixed) {
      a.set(XmNminWidth, spec.width);
      a.set(XmNmaxWidth, spec.width);
      a.set(XmNminHeight, spec.height);
      a.set(XmNmaxHeight, spec.height);
    }
  }
  // The close of the window manager is handled here in both modes, never by destroying the shell.
  a.set(XmNdeleteResponse, XmDO_NOTHING);
  Widget shell = XtAppCreateShell(spec.title, "plakor", applicationShellWidgetClass, d, a.a, a.n);
  w->levelShell[spec.level] = shell;
  // The shell's own size changes and the loss of its window come to resize_handler by this mask.
  XtAddEventHandler(shell, StructureNotifyMask, False, resize_handler, w);
  Atom close = XmInternAtom(d, const_cast<char*>("WM_DELETE_WINDOW"), False);
  // The same close request either accepts the level like its OK entry or merely ends its loop
  // through close_cb.
  XmAddWMProtocolCallback(shell, close, spec.closeIsOk ? ok_cb : close_cb, w);

  Args m;
  if (spec.scroll) {
    m.set(XmNscrollingPolicy, XmAUTOMATIC);
    m.set(XmNscrollBarDisplayPolicy, XmSTATIC);
    m.set(XmNwidth, spec.scrollWidth);
    m.set(XmNheight, spec.scrollHeight);
  }
  Widget main = XmCreateMainWindow(shell, const_cast<char*>("main"), m.a, m.n);
  Widget bar = XmCreateMenuBar(main, const_cast<char*>("menu_bar"), nullptr, 0);
  // help_cb looks its level up by this entry.
  w->menuBar[spec.level] = bar;
  Widget pane = XmCreatePulldownMenu(bar, const_cast<char*>("menu_pane"), nullptr, 0);
  if (w->menuOk) push_entry(w, pane, "OK", ok_cb);
  if (w->menuQuit) push_entry(w, pane, "Quit", quit_cb);
  // The pane is made in any case, but without an entry it gets no button and is never shown.
  if (w->menuOk || w->menuQuit) {
    Widget exit = XmCreateCascadeButton(bar, const_cast<char*>("Exit"), nullptr, 0);
    XtVaSetValues(exit, XmNsubMenuId, pane, nullptr);
    XtManageChild(exit);
  }
  // Help has no pane, so pressing it in the bar calls help_cb directly.
  if (w->menuHelp) {
    Widget help = XmCreateCascadeButton(bar, const_cast<char*>("Help"), nullptr, 0);
    XtAddCallback(help, XmNactivateCallback, help_cb, w);
    XtManageChild(help);
    // Naming the button as the help widget makes Motif set it apart at the far end of the bar.
    XtVaSetValues(bar, XmNmenuHelpWidget, help, nullptr);
  }
  XtManageChild(bar);
  Args f;
  f.set(XmNmarginWidth, 2);
  f.set(XmNmarginHeight, 2);
  f.set(XmNshadowThickness, spec.scroll ? 0 : 1);
  f.set(XmNshadowType, XmSHADOW_OUT);
  Widget frame = XmCreateFrame(main, const_cast<char*>("Frame"), f.a, f.n);
  Args o;
  if (w->colourSet[0]) o.set(XmNbackground, static_cast<XtArgVal>(w->widgetColours[0].pixel));
  if (spec.picture) o.set(XmNbackgroundPixmap, static_cast<XtArgVal>(spec.picture));
  Widget form = XmCreateForm(frame, const_cast<char*>("Form"), o.a, o.n);
  // The children are managed before their parents, and the main window last, so that the sizes are
  // worked out with the contents in place.
  XtManageChild(form);
  XtManageChild(frame);
  // Tells the main window which child is the menu bar and which the work area; this level uses no
  // command area and no separate bars.
  XmMainWindowSetAreas(main, bar, nullptr, nullptr, nullptr, frame);
  XtManageChild(main);
  return form;
}

// The position is always set, the size only when both values are above 0.
void tk_place_form(WidgetLayer*, ToolkitHandle form, int x, int y, int width, int height) {
  if (!form) return;
  Args a;
  a.set(XmNx, x);
  a.set(XmNy, y);
  if (width > 0 && height > 0) {
    a.set(XmNwidth, width);
    a.set(XmNheight, height);
  }
  XtSetValues(as_widget(form), a.a, a.n);
}

// Creates the windows of the shell and all its managed descendants and puts the shell on the
// screen, so tk_window gives a usable id only after this.
void tk_realise(WidgetLayer* w, int level) {
  if (w->levelShell[level]) XtRealizeWidget(as_widget(w->levelShell[level]));
}

// The level's shell goes with its widgets once its loop is over.
void tk_unrealise(WidgetLayer* w, int level) {
  if (!w->levelShell[level]) return;
  // Xt may put the actual destruction off until the event in hand is done. The slots are cleared
  // at once, so that no later call picks up a widget that is on its way out.
  XtDestroyWidget(as_widget(w->levelShell[level]));
  w->levelShell[level] = nullptr;
  w->menuBar[level] = nullptr;
}

void tk_fix_shell_size(WidgetLayer* w, int level) {
  Widget shell = as_widget(w->levelShell[level]);
  if (!shell) return;
  Dimension width = 0, height = 0;
  // Takes the size the shell has now as both its minimum and maximum, which suits a level whose
  // size came from its contents.
  XtVaGetValues(shell, XmNwidth, &width, XmNheight, &height, nullptr);
  if (width > 0 && height > 0)
    XtVaSetValues(shell, XmNminWidth, width, XmNmaxWidth, width, XmNminHeight, height, XmNmaxHeight, height, nullptr);
}

void tk_focus(WidgetLayer*, ToolkitHandle h) {
  if (h) XmProcessTraversal(as_widget(h), XmTRAVERSE_CURRENT);
}

// Waits until an X event arrives; Xt serves timers and other input sources while it waits. One
// event is handled for each call, so the caller can test its own end condition in between.
void tk_wait_event(WidgetLayer* w) {
  XEvent e;
  XtAppNextEvent(app_of(w), &e);
  XtDispatchEvent(&e);
}

// Handles what is waiting, timers and other inputs included, and returns without waiting once
// nothing is left.
void tk_dispatch_pending(WidgetLayer* w) {
  while (XtAppPending(app_of(w))) XtAppProcessEvent(app_of(w), XtIMAll);
}

void tk_sync(WidgetLayer* w) {
  // Waits until the server has carried out the requests sent so far; False leaves the events in
  // the queue.
  if (w->display) XSync(display_of(w), False);
}

void tk_wm_functions(WidgetLayer* w, int level) {
  if (level < 0 || level >= kMaxLevels || !w->levelShell[level]) return;
  long functions = 0;
  // Without the window menu the value stays 0 and no function is offered. With it, and with only
  // minimising switched off, the value is MWM_FUNC_ALL and MWM_FUNC_MINIMIZE, which offers all but
  // that one. Resizing goes only when maximising and minimising are both off.
  if (w->wmMenu) {
    functions = MWM_FUNC_ALL;
    if (!w->wmMaximize) functions |= MWM_FUNC_MAXIMIZE;
    if (!w->wmMinimize) functions |= MWM_FUNC_MINIMIZE;
    if (!w->wmMaximize && !w->wmMinimize) functions |= MWM_FUNC_RESIZE;
    if (!w->wmClose) functions |= MWM_FUNC_CLOSE;
  }
  // With MWM_FUNC_ALL set, the other bits name the functions taken away.
  XtVaSetValues(as_widget(w->levelShell[level]), XmNmwmFunctions, functions, nullptr);
}

// A null message leaves the message string out. The button is the parent of the dialog, so the box
// goes when its level is destroyed.
void tk_help_box(WidgetLayer* w, ToolkitHandle button, const char* title, const char* message) {
  // The box shows the help in the widgets' font.
  Args a;
  const bool render = w->renderFont == 1;
  font_args(w, a, 1);
  XmString t = compound(w, title, render);
  XmString close = compound(w, "Close", render);
  XmString text = message ? compound(w, message, render) : nullptr;
  a.set(XmNdialogTitle, reinterpret_cast<XtArgVal>(t));
  a.set(XmNokLabelString, reinterpret_cast<XtArgVal>(close));
  if (text) a.set(XmNmessageString, reinterpret_cast<XtArgVal>(text));
  Widget box = XmCreateMessageDialog(as_widget(button), const_cast<char*>("helpbox"), a.a, a.n);
  // Only the OK button remains, labelled Close. It has no callback here, since by default Motif
  // takes a message box down when one of its buttons is pressed.
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
  XtManageChild(box);
  // The box copied the strings when it was made, so ours are released.
  XmStringFree(t);
  XmStringFree(close);
  if (text) XmStringFree(text);
}

// Makes one managed widget from a description and returns it, or null without a parent. The
// resources common to most classes are gathered first, then each class adds its own before the
// widget is created and its callbacks after.
ToolkitHandle tk_create(WidgetLayer* w, const WidgetSpec& s) {
  Widget parent = as_widget(s.parent);
  if (!parent) return nullptr;
  Args a;
  if (s.x >= 0) a.set(XmNx, s.x);
  if (s.y >= 0) a.set(XmNy, s.y);
  if (s.width > 0) a.set(XmNwidth, s.width);
  if (s.height > 0) a.set(XmNheight, s.height);
  if (s.noBorder) a.set(XmNborderWidth, 0);
  if (s.alignment >= 0)
    a.set(XmNalignment, s.alignment == 0 ? XmALIGNMENT_BEGINNING : s.alignment == 1 ? XmALIGNMENT_CENTER : XmALIGNMENT_END);
  font_args(w, a, 1);
  // Slot 0 of the record's colours is the background and slot 1 the foreground; a colour not set
  // leaves the toolkit's.
  if (w->colourSet[0]) a.set(XmNbackground, static_cast<XtArgVal>(w->widgetColours[0].pixel));
  if (w->colourSet[1]) a.set(XmNforeground, static_cast<XtArgVal>(w->widgetColours[1].pixel));
  // A margin of -1 means not given, so that 0 can ask for no margin at all.
  if (s.marginHeight != -1) a.set(XmNmarginHeight, s.marginHeight);
  if (s.marginWidth != -1) a.set(XmNmarginWidth, s.marginWidth);
  if (s.tabGroup) a.set(XmNnavigationType, XmTAB_GROUP);
  XmString label = nullptr;
  if (s.cls == TkClass::kLabel || s.cls == TkClass::kToggle || s.cls == TkClass::kPushButton) {
    // The string must live until the widget is created below, and is freed after the switch.
    label = compound(w, s.text, s.render);
    a.set(XmNlabelString, reinterpret_cast<XtArgVal>(label));
  }
  Widget h = nullptr;
  switch (s.cls) {
    case TkClass::kLabel:
      h = XtCreateManagedWidget(s.name, xmLabelWidgetClass, parent, a.a, a.n);
      break;
    case TkClass::kToggle:
      a.set(XmNset, s.set ? XmSET : XmUNSET);
      h = XtCreateManagedWidget(s.name, xmToggleButtonWidgetClass, parent, a.a, a.n);
      XtAddCallback(h, XmNvalueChangedCallback, toggle_cb, w);
      break;
    case TkClass::kPushButton: {
      h = XtCreateManagedWidget(s.name, xmPushButtonWidgetClass, parent, a.a, a.n);
      // Makes the Return key press the button that has the focus, as a click would.
      if (s.returnActivates)
        XtOverrideTranslations(h, XtParseTranslationTable("<Key>Return:ArmAndActivate()"));
      // A callback kind other than OK, Quit and Command ends in push_cb.
      XtCallbackProc cb = s.callback == TkCallback::kOk ? ok_cb
                          : s.callback == TkCallback::kQuit ? quit_cb
                          : s.callback == TkCallback::kCommand ? command_cb
                                                               : push_cb;
      XtAddCallback(h, XmNactivateCallback, cb, w);
      break;
    }
    case TkClass::kTextField:
      if (s.maxLength > 0) a.set(XmNmaxLength, s.maxLength);
      if (s.readOnly) a.set(XmNeditable, False);
      a.set(XmNvalue, reinterpret_cast<XtArgVal>(s.text ? s.text : ""));
      h = XtCreateManagedWidget(s.name, xmTextFieldWidgetClass, parent, a.a, a.n);
      if (s.fitText) fit_text_height(h, s.height);
      // The flags are bits: 1 reports an activation, 2 a changed value, and 3 both.
      if (s.textCallbacks & 1) XtAddCallback(h, XmNactivateCallback, activate_text_cb, w);
      if (s.textCallbacks & 2) XtAddCallback(h, XmNvalueChangedCallback, changed_text_cb, w);
      // Added after the field has its first value, so that on_modify is not asked about the
      // initial text.
      XtAddCallback(h, XmNmodifyVerifyCallback, modify_cb, w);
      break;
    case TkClass::kSeparator:
      // An orientation of 0 leaves Motif's default; 1 is vertical and other values horizontal.
      if (s.orientation) a.set(XmNorientation, s.orientation == 1 ? XmVERTICAL : XmHORIZONTAL);
      if (s.separatorType) a.set(XmNseparatorType, s.separatorType);
      h = XtCreateManagedWidget(s.name, xmSeparatorWidgetClass, parent, a.a, a.n);
      break;
    // The list sits in a scrolled window of its own, which takes the position. The handle returned
    // is the list, as the list functions need, and the window is its parent.
    case TkClass::kScrolledList: {
      Args sw;
      sw.set(XmNx, s.x);
      sw.set(XmNy, s.y);
      if (s.width > 0) sw.set(XmNwidth, s.width);
      if (s.height > 0) sw.set(XmNheight, s.height);
      sw.set(XmNscrollBarDisplayPolicy, XmSTATIC);
      sw.set(XmNscrollingPolicy, XmAUTOMATIC);
      sw.set(XtNborderWidth, 1);
      Widget window = XmCreateScrolledWindow(parent, const_cast<char*>("swindow"), sw.a, sw.n);
      XtManageChild(window);
      Args l;
      if (s.width > 0) l.set(XmNwidth, s.width);
      l.set(XmNvisibleItemCount, s.visibleItems > 0 ? s.visibleItems : 1);
      font_args(w, l, 1);
      h = XtCreateManagedWidget(s.name, xmListWidgetClass, window, l.a, l.n);
      break;
    }
  }
  if (label) XmStringFree(label);
  return h;
}

// The index is kept in the widget's user data, one more than it (no data is 0).
void tk_bind(ToolkitHandle h, int index) {
  XtVaSetValues(as_widget(h), XmNuserData, reinterpret_cast<XtPointer>(static_cast<std::intptr_t>(index) + 1), nullptr);
}

int tk_bound(ToolkitHandle h) {
  XtPointer data = nullptr;
  XtVaGetValues(as_widget(h), XmNuserData, &data, nullptr);
  const std::intptr_t v = reinterpret_cast<std::intptr_t>(data);
  // A widget never bound reads as 0 and gives -1, while index 4 was stored as 5 and comes back as
  // 4. The upper bound keeps user data that does not fit an int from being cut to a false index.
  return v >= 1 && v <= INT32_MAX ? static_cast<int>(v - 1) : -1;
}

int tk_height(ToolkitHandle h) {
  Dimension height = 0;
  XtVaGetValues(as_widget(h), XmNheight, &height, nullptr);
  return height;
}

void tk_set_label(WidgetLayer* w, ToolkitHandle h, const char* text, bool render, bool keepSize) {
  XmString s = compound(w, text, render);
  // Has to come before the new text, or the widget would resize itself to fit it.
  if (keepSize) XtVaSetValues(as_widget(h), XmNrecomputeSize, False, nullptr);
  XtVaSetValues(as_widget(h), XmNlabelString, s, nullptr);
  XmStringFree(s);
}

void tk_set_toggle(WidgetLayer*, ToolkitHandle h, int set) {
  XtVaSetValues(as_widget(h), XmNset, set ? XmSET : XmUNSET, nullptr);
}

// Motif's text fields take their bytes as the locale's multibyte text.
bool tk_fields_utf8() {
  // The answer follows the locale in effect, so it holds only once the program has set its locale.
  const char* set = nl_langinfo(CODESET);
  return MB_CUR_MAX > 1 && set && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
}

// The caller owns the returned copy and gives it back with tk_free.
char* tk_get_text(ToolkitHandle h) { return XmTextFieldGetString(as_widget(h)); }
// Motif runs the field's modify and change callbacks for this as well, so on_modify and on_text
// may be entered before it returns.
void tk_set_text(WidgetLayer*, ToolkitHandle h, const char* text) {
  XmTextFieldSetString(as_widget(h), const_cast<char*>(text));
}
void tk_free(void* p) {
  if (p) XtFree(static_cast<char*>(p));
}

// List positions count from 1.
void tk_list_delete_first(ToolkitHandle h) { XmListDeletePos(as_widget(h), 1); }

// Position 0 means the end of the list, both for adding and for selecting. The False keeps the
// selection from running the list's callbacks.
void tk_list_append(WidgetLayer* w, ToolkitHandle h, const char* text, bool render, int position) {
  XmString s = compound(w, text, render);
  XmListAddItem(as_widget(h), s, position);
  XmListSelectPos(as_widget(h), position, False);
  XmStringFree(s);
}

// Status 0 is active, 2 hidden, and other values greyed out. A hidden widget is only unmapped and
// stays managed, so it keeps its place in the layout; its sensitivity is left alone until it is
// shown again.
void tk_set_status(ToolkitHandle h, int status) {
  if (!h) return;
  Widget widget = as_widget(h);
  if (status == 2) {
    XtSetMappedWhenManaged(widget, False);
    return;
  }
  XtSetMappedWhenManaged(widget, True);
  XtSetSensitive(widget, status == 0);
}

// The list goes before the X font it was made from. Clearing the three fields makes a second call
// do nothing and lets tk_load_font load the standard font anew.
void tk_release(WidgetLayer* w) {
  if (w->fontList) XmFontListFree(static_cast<XmFontList>(w->fontList));
  if (w->standardFont && w->display) XFreeFont(display_of(w), static_cast<XFontStruct*>(w->standardFont));
  w->fontList = w->standardFont = w->currentFont = nullptr;
}

}  // namespace plk
