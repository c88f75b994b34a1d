// Table widgets on Motif: the drawing area (in a scrolled window when the grid does not fit),
// one borderless text field per cell, the grid lines and the measuring of cell texts. The cells'
// callbacks hand only the user's own input (events) to the neutral code.
#include <Xm/DrawingA.h>
#include <Xm/ScrolledW.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <cstring>

#include "widgets/motif_support.hpp"
#include "widgets/widget_toolkit.hpp"

namespace plk {

namespace {

// Builds a table as a drawing area of fixed size with text fields as its children, and reports
// what the user does in a cell through on_cell with a code for the kind of action. The area must
// exist before its cells, and it must be realized before tk_draw_grid, which draws into its
// window; exposures are therefore passed on only from a realized area. The callbacks carry the
// WidgetLayer as client data. The text and cursor functions act on single cells, and
// tk_text_widths measures texts without any widget.
void table_expose_cb(Widget h, XtPointer client, XtPointer call) {
  auto* c = static_cast<XmDrawingAreaCallbackStruct*>(call);
  if (XtIsRealized(h) && c->event && c->event->type == Expose) on_table_expose(layer_of(client), h);
}

void cell_focus_cb(Widget h, XtPointer client, XtPointer) { on_cell(layer_of(client), h, kCellFocus, nullptr); }
void cell_unfocus_cb(Widget h, XtPointer client, XtPointer) { on_cell(layer_of(client), h, kCellUnfocus, nullptr); }
void cell_return_cb(Widget h, XtPointer client, XtPointer) { on_cell(layer_of(client), h, kCellReturn, nullptr); }
// Motif runs this callback for texts set by the program too, but then with no event; the test
// keeps the neutral code from taking its own writes for typing.
void cell_changed_cb(Widget h, XtPointer client, XtPointer call) {
  if (static_cast<XmAnyCallbackStruct*>(call)->event) on_cell(layer_of(client), h, kCellChanged, nullptr);
}
// A press of button 1 in a cell, seen as an event (the insertion cursor of an empty or
// read-only field need not move, so its motion callback would miss the click).
void cell_press_handler(Widget h, XtPointer client, XEvent* e, Boolean*) {
  if (e->type == ButtonPress && e->xbutton.button == 1) on_cell(layer_of(client), h, kCellPress, nullptr);
}
// Asks the neutral code about text the user puts in; deletions and the program's own changes pass
// without a question. The inserted piece comes with a length and need not end in a zero byte, so
// it is copied with one added: 3 characters take 4 bytes. An answer of false clears doit, and
// Motif then leaves the field as it was.
void cell_modify_cb(Widget h, XtPointer client, XtPointer call) {
  auto* v = static_cast<XmTextVerifyCallbackStruct*>(call);
  if (!v->event || !v->text || !v->text->ptr || v->text->length <= 0) return;
  char* piece = static_cast<char*>(std::malloc(static_cast<std::size_t>(v->text->length) + 1));
  if (!piece) return;
  std::memcpy(piece, v->text->ptr, static_cast<std::size_t>(v->text->length));
  piece[v->text->length] = '\0';
  if (!on_cell(layer_of(client), h, kCellModify, piece)) v->doit = False;
  std::free(piece);
}

}  // namespace

// Returns the area that the cells go into, while *window gets the widget that stands in the
// parent, the scrolled window if there is one. Without a parent the result and *window are null
// and *background is 0.
ToolkitHandle tk_make_table_area(WidgetLayer* w, const TableAreaSpec& s, ToolkitHandle* window,
                                 unsigned long* background) {
  *window = nullptr;
  *background = 0;
  Widget parent = as_widget(s.parent);
  if (!parent) return nullptr;
  Widget scrolled = nullptr;
  // Kind 0 has no scrolled window, kind 3 shows the bars all the time, and other kinds show them
  // only when the area is larger than the view.
  if (s.scrollKind != 0) {
    Args sw;
    sw.set(XmNx, s.x);
    sw.set(XmNy, s.y);
    sw.set(XmNwidth, s.viewWidth > 0 ? s.viewWidth : 1);
    sw.set(XmNheight, s.viewHeight > 0 ? s.viewHeight : 1);
    sw.set(XmNscrollBarDisplayPolicy, s.scrollKind == 3 ? XtArgVal{XmSTATIC} : XtArgVal{XmAS_NEEDED});
    // Here Motif makes the bars and moves the area itself, so this file needs no scroll callbacks.
    sw.set(XmNscrollingPolicy, XmAUTOMATIC);
    sw.set(XmNborderWidth, s.frame ? 1 : 0);
    sw.set(XmNspacing, 0);
    sw.set(XmNshadowThickness, 0);
    font_args(w, sw, 1);
    scrolled = XtCreateManagedWidget("swindow", xmScrolledWindowWidgetClass, parent, sw.a, sw.n);
  }
  Args a;
  // Inside a scrolled window the position belongs to the outer widget, and the scrolling moves the
  // area.
  if (!scrolled) {
    a.set(XmNx, s.x);
    a.set(XmNy, s.y);
  }
  // The area has the full size of the grid, and the scrolled window shows a part of it of the
  // view's size.
  a.set(XmNwidth, s.fullWidth > 0 ? s.fullWidth : 1);
  a.set(XmNheight, s.fullHeight > 0 ? s.fullHeight : 1);
  a.set(XmNborderWidth, s.frame ? 1 : 0);
  a.set(XmNmarginWidth, 0);
  a.set(XmNmarginHeight, 0);
  // Keeps the area at the size given; otherwise it could grow or shrink to fit the cells as they
  // are added.
  a.set(XmNresizePolicy, XmRESIZE_NONE);
  font_args(w, a, 1);
  Widget area = XtCreateManagedWidget("DrawingArea", xmDrawingAreaWidgetClass, scrolled ? scrolled : parent, a.a, a.n);
  Pixel pixel = 0;
  // No background was asked for, so the colour Motif chose is read back for the caller.
  XtVaGetValues(area, XmNbackground, &pixel, nullptr);
  *background = pixel;
  XtAddCallback(area, XmNexposeCallback, table_expose_cb, w);
  *window = scrolled ? scrolled : area;
  return area;
}

ToolkitHandle tk_make_cell(WidgetLayer* w, ToolkitHandle area, const CellSpec& s) {
  Args a;
  a.set(XmNx, s.x);
  a.set(XmNy, s.y);
  a.set(XmNwidth, s.width);
  a.set(XmNheight, s.height);
  a.set(XmNborderWidth, 0);
  a.set(XmNshadowThickness, 0);
  // The margins follow the measured font by whole-number division: a line height of 13 and a
  // character width of 6 give 2 and 3.
  a.set(XmNmarginHeight, w->lineHeight / 6);
  a.set(XmNmarginWidth, w->charWidth / 2);
  if (!s.editable) a.set(XmNeditable, False);
  // The cursor stays hidden until tk_cursor_visible turns it on.
  a.set(XmNcursorPositionVisible, False);
  a.set(XmNhighlightThickness, 0);
  a.set(XmNmaxLength, 256);
  if (s.foregroundSet) a.set(XmNforeground, static_cast<XtArgVal>(s.foreground));
  a.set(XmNbackground, static_cast<XtArgVal>(s.background));
  font_args(w, a, 1);
  Widget h = XtCreateManagedWidget("TextField", xmTextFieldWidgetClass, as_widget(area), a.a, a.n);
  // The callbacks are added to the finished field, so nothing done during its creation is reported
  // as input.
  XtAddCallback(h, XmNactivateCallback, cell_return_cb, w);
  XtAddEventHandler(h, ButtonPressMask, False, cell_press_handler, w);
  XtAddCallback(h, XmNmodifyVerifyCallback, cell_modify_cb, w);
  XtAddCallback(h, XmNvalueChangedCallback, cell_changed_cb, w);
  XtAddCallback(h, XmNfocusCallback, cell_focus_cb, w);
  XtAddCallback(h, XmNlosingFocusCallback, cell_unfocus_cb, w);
  return h;
}

void tk_cell_editable(ToolkitHandle h, bool editable) { XmTextFieldSetEditable(as_widget(h), editable ? True : False); }

void tk_cursor_visible(WidgetLayer*, ToolkitHandle h, bool visible) {
  XtVaSetValues(as_widget(h), XmNcursorPositionVisible, visible ? True : False, nullptr);
}

int tk_insertion(ToolkitHandle h) { return static_cast<int>(XmTextFieldGetInsertionPosition(as_widget(h))); }

// A negative position is taken as the start of the text.
void tk_set_insertion(ToolkitHandle h, int position) {
  XmTextFieldSetInsertionPosition(as_widget(h), position < 0 ? 0 : position);
}

// Gives the width of the text and of one blank in pixels. Both stay 0 when no font can be had.
void tk_text_widths(WidgetLayer* w, const char* text, bool render, int* textWidth, int* blankWidth) {
  *textWidth = *blankWidth = 0;
  // The render table is used only when the text asks for it and the table is the font in use;
  // other texts go the way of the X font below.
  if (render && w->renderFont && w->renderTable) {
    auto table = static_cast<XmRenderTable>(w->renderTable);
    XmString s = compound(w, text, true), blank = compound(w, " ", true);
    *textWidth = XmStringWidth(table, s);
    *blankWidth = XmStringWidth(table, blank);
    XmStringFree(s);
    XmStringFree(blank);
    return;
  }
  Display* d = display_of(w);
  auto* font = static_cast<XFontStruct*>(w->currentFont);
  XFontStruct* queried = nullptr;
  // currentFont is null while a render table is in use or when no standard font could be loaded;
  // the font of the screen's default GC stands in then.
  if (!font) font = queried = XQueryFont(d, XGContextFromGC(DefaultGC(d, DefaultScreen(d))));
  if (!font) return;
  *textWidth = XTextWidth(font, text, static_cast<int>(std::strlen(text)));
  *blankWidth = XTextWidth(font, " ", 1);
  if (queried) XFreeFontInfo(nullptr, queried, 0);
}

unsigned long tk_white(WidgetLayer* w) { return WhitePixel(display_of(w), DefaultScreen(display_of(w))); }
unsigned long tk_black(WidgetLayer* w) { return BlackPixel(display_of(w), DefaultScreen(display_of(w))); }

// The area must have its window by now. A new GC draws with pixel value 0, which need not be
// black, so the foreground is set first.
void tk_draw_grid(WidgetLayer* w, ToolkitHandle area, const GridLine* lines, int n) {
  Display* d = display_of(w);
  const Window win = XtWindow(as_widget(area));
  GC gc = XCreateGC(d, win, 0, nullptr);
  XSetForeground(d, gc, tk_black(w));
  for (int i = 0; i < n; ++i) XDrawLine(d, win, gc, lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2);
  XFreeGC(d, gc);
}

ToolkitHandle tk_parent(ToolkitHandle h) { return h ? XtParent(as_widget(h)) : nullptr; }

}  // namespace plk
