// Lists, dropping lists and radio boxes: one item string gives the entries, the entry keeps the
// 1-based selection (0 none), which the toolkit's callbacks bring up to date.
#include <cmath>
#include <cstdlib>

#include "generated/bodies/widget_lists.hpp"
#include "widgets/widget_creation.hpp"

namespace plk {

namespace {

// The items of a 16-bit item string as texts for the toolkit, split in one pass (an item
// string of any length costs its length) and released as a whole.
struct ToolkitItems {
  OwnedBuffer<char*> texts;
  int count = 0;
  int longest = 0;  // characters of the longest item
  ~ToolkitItems() {
    for (int i = 0; i < count; ++i) std::free(texts[i]);
  }
  // False after "Not enough memory" under the routine's name. The texts are made for the font
  // kind and coding of the widgets made now, or of the entry they go to (`render`, `coding`).
  bool make(WidgetLayer* w, const std::uint16_t* items, int n, const char* routine) {
    return make(w, items, n, routine, w->renderFont, w->coding);
  }
  bool make(WidgetLayer* w, const std::uint16_t* items, int n, const char* routine, int render, int coding) {
    const std::size_t total = static_cast<std::size_t>(qqGetItemLength(items));
    OwnedBuffer<std::uint16_t> item;
    if (!texts.allocate_zeroed(static_cast<std::uint64_t>(n)) || !item.allocate(total + 1)) {
      qqShowError("Not enough memory", routine);
      return false;
    }
    const auto sep = static_cast<std::uint16_t>(w->itemSeparator);
    bool cut = false;
    std::size_t at = 0;
    for (; count < n; ++count) {
      std::size_t length = 0;
      while (at < total && items[at] != sep) item[length++] = items[at++];
      ++at;  // past the separator
      item[length] = 0;
      if (static_cast<int>(length) > longest) longest = static_cast<int>(length);
      texts[count] = qqGetStringUnicode(w, item.data(), render, coding);
      if (!texts[count]) {
        qqShowError("Not enough memory", routine);
        return false;
      }
      cut |= cut_shown_text(texts[count], render == 1 || coding == kUtf8);
    }
    if (cut) qqShowError("Too long text", routine);
    return true;
  }
};

int lines(const WidgetLayer* w, double n) { return static_cast<int>(std::trunc(w->lineHeight * n)); }

// The extra gap below a list or dropping list.
void list_gap(WidgetLayer* w, int pi) {
  AreaData& a = area_of(w, pi);
  if (w->extentH < a.cursor.nextY + w->vGap) w->extentH = a.cursor.nextY + w->vGap;
  if (a.layout == kColumn) a.cursor.nextY += w->vGap;
}

// A list (dropping or not) of the item string; its id, or -1.
int make_list(G_PLAKOR* g, int ip, const char* items, int selected, bool dropping) {
  const char* routine = dropping ? "wgdlis" : "wglis";
  WidgetLayer* w = qqInitWidgets(g, routine);
  if (!w) return -1;
  const int pi = index_of(ip);
  if (qqCheckParent(w, pi) || qqCheckSpace(w, 1)) return -1;
  std::uint16_t* units = qqGetUnicode(w, items, w->coding);
  if (!units) return -1;
  const int n = qqGetItemCounts(units, w->itemSeparator);
  int s = selected;
  if (s < 0 || s > n) {
    qqShowError("Selected list element out of range", routine);
    s = 1;
  }
  const bool scrolled = !dropping && ((w->listType == 0 && n > w->listRows) || w->listType == 1 || w->listType == 3);
  const int i = count_widget(w, pi, dropping ? kDropList : kList,
                             ListData{s, n, static_cast<std::uint8_t>(scrolled), static_cast<std::uint8_t>(dropping)});
  WidgetEntry& e = w->widgetTable[i];
  ToolkitItems texts;
  const bool made = texts.make(w, units, n, routine);
  std::free(units);
  if (!made) return i + 1;  // the entry stays, without a toolkit widget

  const WidgetGeometry geo = widget_geometry(w, pi, i);
  ListSpec spec{};
  spec.parent = w->widgetHandles[pi];
  spec.items = texts.texts.data();
  spec.count = n;
  spec.selected = s;
  spec.render = w->renderFont == 1;
  spec.x = geo.x;
  spec.y = geo.y;
  spec.width = geo.width;
  spec.height = geo.height;
  const bool form = in_form(w, pi);
  if (dropping) {
    spec.kind = TkList::kDropping;
    spec.height = !form ? lines(w, 2.25) : w->sizeSet ? w->nextSizeH : -1;
    spec.fitText = !form;  // a small font's text is not cut
    spec.dropWidth = w->dropWidth > 0 ? w->dropWidth * w->charWidth : -w->dropWidth;
  } else if (scrolled) {
    spec.kind = w->listType == 1 ? TkList::kScrolledConstant : TkList::kScrolled;
    if (!form) {
      spec.x += w->charWidth / 3;
      spec.width -= (w->charWidth * 3) / 4;
      const int lh = w->lineHeight;
      spec.height = w->listType == 1 ? (w->listRows + 4) * lh - lh / 3 : (w->listRows + 2) * lh - lh / 3 + lh / 2;
    } else {
      spec.x = w->nextPosX;
      spec.y = w->nextPosY;
      spec.width = w->nextSizeW;
      spec.height = w->nextSizeH;
    }
    e.pixelWidth = spec.width;
    e.pixelHeight = spec.height;
  } else {
    spec.kind = TkList::kPlain;
  }
  ToolkitHandle h = tk_make_list(w, spec);
  set_handle(w, i, h);
  // A scrolled list is placed by the window around it, whose height is the one asked for.
  const int height = scrolled ? spec.height : h ? tk_height(h) : 0;
  qqSetWidgetPosition(w, pi, height, i);
  list_gap(w, pi);
  return i + 1;
}

}  // namespace

int wglis(G_PLAKOR* g, int ip, const char* clis, int isel) { return make_list(g, ip, clis, isel, false); }

int wgdlis(G_PLAKOR* g, int ip, const char* clis, int isel) { return make_list(g, ip, clis, isel, true); }

int wgbox(G_PLAKOR* g, int ip, const char* clis, int isel) {
  WidgetLayer* w = qqInitWidgets(g, "wgbox");
  if (!w) return -1;
  const int pi = index_of(ip);
  if (qqCheckParent(w, pi)) return -1;
  std::uint16_t* units = qqGetUnicode(w, clis, w->coding);
  if (!units) return -1;
  const int n = qqGetItemCounts(units, w->itemSeparator);
  int s = isel;
  if (s < 0 || s > n) {
    qqShowError("Selected element out of range", "wgbox");
    s = 1;
  }
  ToolkitItems texts;
  if (n >= 0x7fffffff || qqCheckSpace(w, n + 1) || !texts.make(w, units, n, "wgbox")) {
    std::free(units);
    return -1;
  }
  std::free(units);
  // The columns of a grid from the longest label; labels all empty count as one character.
  const int longest = texts.longest > 0 ? texts.longest : 1;

  const int b = count_widget(w, pi, kRadioBox, RadioBoxData{s, n});
  const WidgetGeometry geo = widget_geometry(w, pi, b);
  const int toggleHeight = static_cast<int>(std::trunc(1.25 * w->lineHeight + 0.5));
  const int extra = static_cast<int>(std::trunc(0.25 * w->lineHeight + 0.5));
  const int width = geo.width;
  const int rowStep = w->widgetMargins[3] + w->vGap + w->widgetMargins[1];
  long long columns = 1, rows = n;
  if (w->boxType == 1) {
    columns = n;
    rows = 1;
  } else if (w->boxType == 2) {
    columns = width / (static_cast<long long>(longest) * (w->charWidth + 5));
    if (columns < 1) columns = 1;
    rows = (n + columns - 1) / columns;
  }
  const long long boxHeight = rows * toggleHeight + extra + (rows - 1) * rowStep;
  const int toggleWidth = static_cast<int>(w->boxType == 0 ? width : width / columns);
  ToolkitHandle box = tk_make_radio_box(w, w->widgetHandles[pi], geo.x, geo.y, geo.width,
                                        static_cast<int>(boxHeight > 32767 ? 32767 : boxHeight), w->boxType == 1);
  long long x = 0, y = 0;
  for (int k = 0; k < n; ++k) {
    if (k > 0) {
      if (w->boxType == 0 || (w->boxType == 2 && k % columns == 0)) {
        y += rowStep + toggleHeight;
        x = 0;
      } else {
        x += toggleWidth;
      }
    }
    const int t = count_widget(w, pi, kRadioBox, RadioToggleData{k + 1, b});  // a toggle of the box b
    set_handle(w, t, tk_make_radio_toggle(w, box, texts.texts[k], w->renderFont == 1, static_cast<int>(x),
                                          static_cast<int>(y > 32767 ? 32767 : y), toggleWidth, toggleHeight,
                                          k + 1 == s));
  }
  set_handle(w, b, box);
  qqSetWidgetPosition(w, pi, static_cast<int>(boxHeight > 32767 ? 32767 : boxHeight), b);
  return b + 1;
}

int gwglis(G_PLAKOR* g, int id) {
  WidgetLayer* w = qqInitWidgets(g, "gwglis");
  if (!w || qqCheckInit(w)) return -1;
  const ListData* e = checked_data<ListData>(w, index_of(id));
  return e ? e->selected : -1;
}

int gwgbox(G_PLAKOR* g, int id) {
  WidgetLayer* w = qqInitWidgets(g, "gwgbox");
  if (!w || qqCheckInit(w)) return -1;
  const int i = index_of(id);
  // A bad id is "Not allowed widget type" too; a toggle's id gives its own item, the box's id
  // the selection.
  if (i >= 0 && i < w->widgetCount) {
    if (const auto* t = data_of<RadioToggleData>(w, i)) return t->item;
    if (const auto* b = data_of<RadioBoxData>(w, i)) return b->selected;
  }
  qqShowError("Not allowed widget type", "gwgbox");
  return -1;
}

void swglis(G_PLAKOR* g, int id, int isel) {
  WidgetLayer* w = qqInitWidgets(g, "swglis");
  if (!w || qqCheckLevel(w) || qqCheckID(w, index_of(id))) return;
  const int i = index_of(id);
  ListData* e = data_of<ListData>(w, i);
  if (!e) {
    qqShowError("Not allowed ID", "swglis");
    return;
  }
  if (w->widgetTable[i].status == 1) return;
  if (isel < 0 || isel > e->count) {
    qqShowError("Not allowed value", "swglis");
    return;
  }
  // The toolkit calls the list's callback at once; it must neither store nor call the user.
  w->listUpdating = 1;
  tk_list_select(w, w->widgetHandles[i], e->dropping, isel);
  w->listUpdating = 0;
  e->selected = isel;
}

void qqListAttribute(WidgetLayer* w, int i, const char* items, bool reset) {
  const WidgetEntry& entry = w->widgetTable[i];
  ListData* e = data_of<ListData>(w, i);
  if (!e || (reset && e->dropping)) return;
  ToolkitHandle h = w->widgetHandles[i];
  if (reset) {
    tk_list_set_items(w, h, nullptr, 0, false);
    e->selected = 0;
    e->count = 0;  // no item is left to select
    return;
  }
  std::uint16_t* units = qqGetUnicode(w, items, entry.entryCoding);
  if (!units) return;
  const int n = qqGetItemCounts(units, w->itemSeparator);
  ToolkitItems texts;
  const bool made = texts.make(w, units, n, "swgatt", entry.entryRender, entry.entryCoding);
  std::free(units);
  if (!made) return;
  // The list's callback stays silent while the library itself changes the items and selection.
  w->listUpdating = 1;
  tk_list_set_items(w, h, texts.texts.data(), n, entry.entryRender == 1);
  e->count = n;
  if (e->selected > n) e->selected = 1;
  tk_list_select(w, h, e->dropping, e->selected);
  w->listUpdating = 0;
}

void swgbox(G_PLAKOR* g, int id, int isel) {
  WidgetLayer* w = qqInitWidgets(g, "swgbox");
  if (!w || qqCheckLevel(w) || qqCheckID(w, index_of(id))) return;
  int b = index_of(id);
  // A toggle's id stands for its box, which comes before it.
  if (const auto* t = data_of<RadioToggleData>(w, b)) {
    if (t->box < 0 || t->box >= b) return;
    b = t->box;
  }
  RadioBoxData* e = checked_data<RadioBoxData>(w, b);
  if (!e) return;
  if (isel < 1 || isel > e->count) {
    qqShowError("Not allowed value", "swgbox");
    return;
  }
  if (w->widgetTable[b].status == 1) return;
  for (int k = 1; k <= e->count && b + k < w->widgetCount; ++k)
    if (w->widgetHandles[b + k]) tk_set_toggle(w, w->widgetHandles[b + k], k == isel);
  e->selected = isel;
  tk_sync(w);
}

void on_list(WidgetLayer* w, ToolkitHandle h, int position) {
  if (w->listUpdating) return;
  const int i = qqGetWidgetIndex(w, h);
  ListData* e = i < 0 ? nullptr : data_of<ListData>(w, i);
  if (!e) return;
  e->selected = position;
  qqCallback(w, i);
}

void on_box(WidgetLayer* w, ToolkitHandle h, bool set) {
  const int t = qqGetWidgetIndex(w, h);
  const RadioToggleData* toggle = t < 0 || !set ? nullptr : data_of<RadioToggleData>(w, t);
  if (!toggle || toggle->box < 0 || toggle->box >= t) return;
  RadioBoxData* box = data_of<RadioBoxData>(w, toggle->box);
  if (!box) return;
  box->selected = toggle->item;
  qqCallback(w, toggle->box);
}

}  // namespace plk
