// Lists, dropping lists, radio boxes, scales and the drawing areas of progress bars on Motif.
// The callbacks find the record in their client data and hand over to the neutral code.
#include <Xm/ComboBox.h>
#include <Xm/DrawingA.h>
#include <Xm/List.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/ScrollBar.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <cstring>

#include "widgets/motif_support.hpp"
#include "widgets/widget_toolkit.hpp"

namespace plk {

namespace {

// Both index colourSet and widgetColours, whose slots 0 and 1 hold the background and the
// foreground.
constexpr int kScroll = 2, kBar = 4;  // colour classes: trough of scales, bar of progress bars

// A negative position or a size of zero or less is left out of the arguments, so the parent or the
// widget decides it. Callers pass -1 on purpose where a row count is to fix the height.
void geometry(Args& a, int x, int y, int width, int height) {
  if (x >= 0) a.set(XmNx, x);
  if (y >= 0) a.set(XmNy, y);
  if (width > 0) a.set(XmNwidth, width);
  if (height > 0) a.set(XmNheight, height);
}

// The widget font and the common colours (background and foreground when set).
void font_and_colours(WidgetLayer* w, Args& a) {
  font_args(w, a, 1);
  if (w->colourSet[0]) a.set(XmNbackground, static_cast<XtArgVal>(w->widgetColours[0].pixel));
  if (w->colourSet[1]) a.set(XmNforeground, static_cast<XtArgVal>(w->widgetColours[1].pixel));
}

// A dropping list shows its selection in a text field. An item of a render-table font is UTF-8,
// which such a field holds only where the toolkit's fields take UTF-8: elsewhere the field gets
// the item's text as 8-bit text (its characters of the ISO 10646 font's first 256).
void show_drop_text(WidgetLayer* w, Widget combo) {
  if (tk_fields_utf8()) return;
  Widget list = nullptr, field = nullptr;
  XtVaGetValues(combo, XmNlist, &list, XmNtextField, &field, nullptr);
  int* positions = nullptr;
  int n = 0;
  // The position array is allocated by the toolkit only when the call succeeds, so this early
  // return has nothing to free.
  if (!list || !field || !XmListGetSelectedPos(list, &positions, &n)) return;
  XmString* items = nullptr;
  int count = 0;
  // The items array still belongs to the list widget and must not be freed here, unlike the
  // positions.
  XtVaGetValues(list, XmNitems, &items, XmNitemCount, &count, nullptr);
  // List positions count from 1: position 3 reads items[2]. With nothing selected the index is -1
  // and the field is left as it is.
  const int at = n > 0 ? positions[0] - 1 : -1;
  XtFree(reinterpret_cast<char*>(positions));
  if (at < 0 || at >= count || !items) return;
  char* utf8 = static_cast<char*>(
      XmStringUnparse(items[at], const_cast<char*>("UTF-8"), XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
  // An empty item gives no units and then no text, so the field keeps what it shows.
  std::uint16_t* units = utf8 && utf8[0] ? qqGetUnicode(w, utf8, kUtf8) : nullptr;
  char* text = units ? qqGetString(w, units, field_read_coding(1)) : nullptr;
  // The field takes its own copy, so the buffers can go at once. The two from the coding routines
  // are freed with std::free, the toolkit's own with XtFree.
  if (text) XmTextFieldSetString(field, text);
  std::free(text);
  std::free(units);
  XtFree(utf8);
}

void list_cb(Widget h, XtPointer client, XtPointer call) {
  on_list(layer_of(client), h, static_cast<XmListCallbackStruct*>(call)->item_position);
}
void drop_cb(Widget h, XtPointer client, XtPointer) {
  int position = 0;
  // The position is read from the widget, not from the call data. The box was created with
  // XmONE_BASED, so it counts from 1 as in list_cb.
  XtVaGetValues(h, XmNselectedPosition, &position, nullptr);
  // The field is corrected before on_list runs, so the neutral code meets the final text.
  show_drop_text(layer_of(client), h);
  on_list(layer_of(client), h, position);
}
// The popup of a dropping list gets its width each time it drops down.
void drop_width_cb(Widget shell, XtPointer width, XtPointer) {
  // The client data is the width itself cast to a pointer, not the address of one, so no storage
  // has to outlive the widget.
  XtVaSetValues(shell, XmNwidth, static_cast<Dimension>(reinterpret_cast<XtArgVal>(width)), nullptr);
}
void box_cb(Widget h, XtPointer client, XtPointer call) {
  // In a radio box the toggle that goes off reports as well as the one that goes on; the flag
  // tells on_box which it was.
  on_box(layer_of(client), h, static_cast<XmToggleButtonCallbackStruct*>(call)->set != 0);
}
void scale_cb(Widget h, XtPointer client, XtPointer call) {
  auto* c = static_cast<XmScaleCallbackStruct*>(call);
  // Serves both scale callbacks: 0 is passed while the slider is being dragged, 1 once the value
  // has settled.
  on_scale(layer_of(client), h, c->reason == XmCR_DRAG ? 0 : 1, c->value);
}
void expose_cb(Widget h, XtPointer client, XtPointer call) {
  auto* c = static_cast<XmDrawingAreaCallbackStruct*>(call);
  // Before the widget is realised there is no window to paint in.
  if (XtIsRealized(h) && c->event && c->event->type == Expose) on_bar_expose(layer_of(client), h);
}

}  // namespace

ToolkitHandle tk_make_list(WidgetLayer* w, const ListSpec& s) {
  Widget parent = as_widget(s.parent);
  if (!parent) return nullptr;
  // At least one slot is allocated, so an empty list still gets a valid array to pass on and free.
  XmString* strings = reinterpret_cast<XmString*>(XtMalloc(static_cast<Cardinal>(sizeof(XmString) * (s.count > 0 ? s.count : 1))));
  for (int i = 0; i < s.count; ++i) strings[i] = compound(w, s.items[i], s.render);
  XmString blank = nullptr;
  Args r;
  Widget h = nullptr;
  if (s.kind == TkList::kDropping) {
    geometry(r, s.x, s.y, s.width, -1);
    r.set(XmNpositionMode, XmONE_BASED);
    r.set(XmNvisibleItemCount, s.count);
    r.set(XmNselectedPosition, s.selected);
    // Without a selection the box shows a single blank. That string is not one of the items, so it
    // is kept apart and freed after creation.
    if (s.selected == 0) {
      blank = compound(w, " ", s.render);
      r.set(XmNselectedItem, reinterpret_cast<XtArgVal>(blank));
    }
    r.set(XmNitems, reinterpret_cast<XtArgVal>(strings));
    r.set(XmNitemCount, s.count);
    r.set(XmNcomboBoxType, XmDROP_DOWN_LIST);
    font_and_colours(w, r);
    h = XtCreateManagedWidget("DList", xmComboBoxWidgetClass, parent, r.a, r.n);
    // Added after creation, so the initial selection does not reach the program; the field text is
    // therefore set by a direct call next.
    XtAddCallback(h, XmNselectionCallback, drop_cb, w);
    show_drop_text(w, h);
    // The height asked for; with fitText never less than the box's own for its text in the font.
    if (s.height > 0 && (!s.fitText || s.height > tk_height(h))) tk_set_height(h, s.height);
    // The popup shell is a descendant of the box and is found by name. The width travels in the
    // client data to drop_width_cb.
    if (s.dropWidth > 0)
      if (Widget shell = XtNameToWidget(h, "*GrabShell"))
        XtAddCallback(shell, XtNpopupCallback, drop_width_cb, reinterpret_cast<XtPointer>(static_cast<XtArgVal>(s.dropWidth)));
  } else {
    geometry(r, s.x, s.y, s.width, s.kind == TkList::kPlain ? -1 : s.height);
    if (s.kind != TkList::kPlain) r.set(XmNscrollBarDisplayPolicy, XmSTATIC);
    // With XmCONSTANT the list keeps its width when an item is wider; a kScrolled list keeps the
    // toolkit's default policy.
    if (s.kind != TkList::kScrolled) r.set(XmNlistSizePolicy, XmCONSTANT);
    // A scrolled list shows its rows through its height; a plain one all of its items.
    if (s.kind == TkList::kPlain) r.set(XmNvisibleItemCount, s.count);
    // The selection counts from 1 and is passed as a one-element array inside strings: selected 3
    // points at strings[2]. Zero leaves the list without a selection.
    if (s.selected > 0) {
      r.set(XmNselectedItems, reinterpret_cast<XtArgVal>(strings + s.selected - 1));
      r.set(XmNselectedItemCount, 1);
    }
    r.set(XmNitems, reinterpret_cast<XtArgVal>(strings));
    r.set(XmNitemCount, s.count);
    font_and_colours(w, r);
    if (s.kind == TkList::kPlain) {
      h = XtCreateManagedWidget("List", xmListWidgetClass, parent, r.a, r.n);
    } else {
      // This returns the list, not the scrolled window around it, so the callback and later calls
      // on the handle work as for a plain list. It comes back unmanaged.
      h = XmCreateScrolledList(parent, const_cast<char*>("srolledlist"), r.a, r.n);
      XtManageChild(h);
    }
    XtAddCallback(h, XmNbrowseSelectionCallback, list_cb, w);
  }
  // The widgets copied the strings when they were created, so all of them are released here.
  if (blank) XmStringFree(blank);
  for (int i = 0; i < s.count; ++i) XmStringFree(strings[i]);
  XtFree(reinterpret_cast<char*>(strings));
  return h;
}

void tk_set_height(ToolkitHandle h, int height) {
  if (h && height > 0) XtVaSetValues(as_widget(h), XmNheight, static_cast<Dimension>(height), nullptr);
}

void tk_list_select(WidgetLayer* w, ToolkitHandle h, bool dropping, int selected) {
  if (!h) return;
  if (dropping) {
    XtVaSetValues(as_widget(h), XmNselectedPosition, selected, nullptr);
    // Changing the position also renews the box's field, so its text has to be converted again.
    show_drop_text(w, as_widget(h));
  } else if (selected == 0) {
    XmListDeselectAllItems(as_widget(h));
  } else {
    // True makes the list run its selection callback, so list_cb reports this choice as it does a
    // user's.
    XmListSelectPos(as_widget(h), selected, True);
  }
  tk_sync(w);
}

void tk_list_set_items(WidgetLayer* w, ToolkitHandle h, const char* const* items, int count, bool render) {
  if (!h) return;
  XmString* strings = reinterpret_cast<XmString*>(XtMalloc(static_cast<Cardinal>(sizeof(XmString) * (count > 0 ? count : 1))));
  for (int i = 0; i < count; ++i) strings[i] = compound(w, items[i], render);
  // A list and a dropping list (which hands them to its own list) take their items as a whole.
  XtVaSetValues(as_widget(h), XmNitems, strings, XmNitemCount, count, nullptr);
  for (int i = 0; i < count; ++i) XmStringFree(strings[i]);
  XtFree(reinterpret_cast<char*>(strings));
  tk_sync(w);
}

ToolkitHandle tk_make_radio_box(WidgetLayer* w, ToolkitHandle parent, int x, int y, int width, int height,
                                bool horizontal) {
  if (!parent) return nullptr;
  Args r;
  geometry(r, x, y, width, height);
  r.set(XmNentryClass, reinterpret_cast<XtArgVal>(xmToggleButtonWidgetClass));
  if (horizontal) r.set(XmNorientation, XmHORIZONTAL);
  r.set(XmNspacing, 0);
  r.set(XmNmarginHeight, 0);
  // Without packing the toggles stay at the x and y given to tk_make_radio_toggle instead of being
  // lined up by the box.
  r.set(XmNpacking, XmPACK_NONE);
  if (w->colourSet[0]) r.set(XmNbackground, static_cast<XtArgVal>(w->widgetColours[0].pixel));
  Widget box = XmCreateRadioBox(as_widget(parent), const_cast<char*>("RadioBox"), r.a, r.n);
  XtManageChild(box);
  return box;
}

ToolkitHandle tk_make_radio_toggle(WidgetLayer* w, ToolkitHandle box, const char* text, bool render, int x, int y,
                                   int width, int height, bool set) {
  if (!box) return nullptr;
  XmString label = compound(w, text, render);
  Args r;
  r.set(XmNlabelString, reinterpret_cast<XtArgVal>(label));
  geometry(r, x, y, width, height);
  r.set(XmNset, set ? XmSET : XmUNSET);
  font_and_colours(w, r);
  Widget h = XtCreateManagedWidget("Toggle", xmToggleButtonWidgetClass, as_widget(box), r.a, r.n);
  XtAddCallback(h, XmNvalueChangedCallback, box_cb, w);
  XmStringFree(label);
  return h;
}

ToolkitHandle tk_make_scale(WidgetLayer* w, const ScaleSpec& s) {
  if (!s.parent) return nullptr;
  XmString title = s.title ? compound(w, s.title, s.render) : nullptr;
  Args r;
  geometry(r, s.x, s.y, s.width, s.height);
  // The scale works in integers and only displays the point: with 2 decimals the value 150 is
  // shown as 1.50.
  r.set(XmNdecimalPoints, s.decimals);
  r.set(XmNmaximum, s.maximum);
  r.set(XmNminimum, s.minimum);
  r.set(XmNorientation, s.vertical ? XmVERTICAL : XmHORIZONTAL);
  r.set(XmNshowArrows, 1);
  r.set(XmNshowValue, s.showValue ? True : False);
  r.set(XmNvalue, s.value);
  if (title) r.set(XmNtitleString, reinterpret_cast<XtArgVal>(title));
  font_and_colours(w, r);
  Widget h = XtCreateManagedWidget("scale", xmScaleWidgetClass, as_widget(s.parent), r.a, r.n);
  if (title) XmStringFree(title);
  // The trough belongs to the scroll bar inside the scale, so its colour can only be set on that
  // child once the scale exists.
  if (w->colourSet[kScroll]) {
    WidgetList children = nullptr;
    Cardinal n = 0;
    XtVaGetValues(h, XmNchildren, &children, XmNnumChildren, &n, nullptr);
    for (Cardinal i = 0; i < n; ++i)
      if (XmIsScrollBar(children[i]))
        XtVaSetValues(children[i], XmNtroughColor, w->widgetColours[kScroll].pixel, nullptr);
  }
  XtAddCallback(h, XmNdragCallback, scale_cb, w);
  XtAddCallback(h, XmNvalueChangedCallback, scale_cb, w);
  return h;
}

void tk_scale_set(ToolkitHandle h, int value) {
  if (h) XmScaleSetValue(as_widget(h), value);
}

void tk_scale_range(ToolkitHandle h, int* decimals, int* minimum, int* maximum) {
  // The toolkit stores this resource as a short and writes just that size, so it is fetched into a
  // short and widened afterwards. A null handle yields three zeros.
  short d = 0;
  int lo = 0, hi = 0;
  if (h) XtVaGetValues(as_widget(h), XmNdecimalPoints, &d, XmNminimum, &lo, XmNmaximum, &hi, nullptr);
  *decimals = d;
  *minimum = lo;
  *maximum = hi;
}

ToolkitHandle tk_make_bar_area(WidgetLayer* w, ToolkitHandle parent, int x, int y, int width, int height,
                               bool frame, bool background, unsigned long* barPixel) {
  if (!parent) return nullptr;
  Display* d = display_of(w);
  const int screen = DefaultScreen(d);
  Args r;
  geometry(r, x, y, width, height);
  // X draws the border outside the given size, so a framed area takes up two pixels more in each
  // direction.
  r.set(XmNborderWidth, frame ? 1 : 0);
  if (background)
    r.set(XmNbackground, static_cast<XtArgVal>(w->colourSet[0] ? w->widgetColours[0].pixel : WhitePixel(d, screen)));
  if (w->colourSet[1]) r.set(XmNforeground, static_cast<XtArgVal>(w->widgetColours[1].pixel));
  Widget h = XtCreateManagedWidget("DrawingArea", xmDrawingAreaWidgetClass, as_widget(parent), r.a, r.n);
  if (w->colourSet[kBar]) {
    *barPixel = w->widgetColours[kBar].pixel;
  } else {
    // Full green on the 16-bit channel scale; if the colour map has no cell for it, the bar is
    // black.
    XColor green{};
    green.green = 65535;
    green.flags = DoRed | DoGreen | DoBlue;
    *barPixel = XAllocColor(d, DefaultColormap(d, screen), &green) ? green.pixel : BlackPixel(d, screen);
  }
  // Nothing is painted at creation; the first expose event starts the drawing.
  XtAddCallback(h, XmNexposeCallback, expose_cb, w);
  return h;
}

bool tk_window_size(WidgetLayer* w, ToolkitHandle h, int* width, int* height) {
  // The size comes from the server's window, which exists only after realising. On false, width
  // and height are left untouched.
  if (!h || !XtIsRealized(as_widget(h))) return false;
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_of(w), XtWindow(as_widget(h)), &a)) return false;
  *width = a.width;
  *height = a.height;
  return true;
}

// Needs a realised area. Background, rectangles and text are painted in that order, each over the
// one before.
void tk_paint_bar(WidgetLayer* w, ToolkitHandle h, bool background, unsigned long pixel, const BarRect* rects, int n,
                  const char* text) {
  Display* d = display_of(w);
  Widget area = as_widget(h);
  const Window win = XtWindow(area);
  GC gc = XCreateGC(d, win, 0, nullptr);  // the server's default font and a plain fill
  int width = 0, height = 0;
  tk_window_size(w, h, &width, &height);
  if (background) {
    Pixel back = 0;
    XtVaGetValues(area, XmNbackground, &back, nullptr);
    XSetForeground(d, gc, back);
    XFillRectangle(d, win, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
  }
  XSetForeground(d, gc, pixel);
  // Both corners belong to the rectangle, hence the + 1: x1 = 10 and x2 = 19 fill 10 pixels.
  for (int i = 0; i < n; ++i)
    XFillRectangle(d, win, gc, rects[i].x1, rects[i].y1, static_cast<unsigned>(rects[i].x2 - rects[i].x1 + 1),
                   static_cast<unsigned>(rects[i].y2 - rects[i].y1 + 1));
  if (text) {
    Pixel fore = 0;
    XtVaGetValues(area, XmNforeground, &fore, nullptr);
    XSetForeground(d, gc, fore);
    XFontStruct* font = static_cast<XFontStruct*>(w->currentFont);
    // Without a current font the text is drawn in the context's default font, which is queried
    // just for its measures.
    if (font) XSetFont(d, gc, font->fid);
    else font = XQueryFont(d, XGContextFromGC(gc));
    const int length = static_cast<int>(std::strlen(text));
    const int tw = font ? XTextWidth(font, text, length) : 0;
    const int ascent = font ? font->ascent : 0;
    // Centres the text on its baseline: in a 200 by 20 area, a text 60 wide with ascent 10 starts
    // at x = 70, y = 15.
    XDrawString(d, win, gc, (width - tw) / 2, height / 2 + ascent / 2, text, length);
    // Only the queried measures are freed; the layer's current font stays loaded for others.
    if (font && font != w->currentFont) XFreeFontInfo(nullptr, font, 1);
  }
  XFreeGC(d, gc);
  XFlush(d);
}

}  // namespace plk
