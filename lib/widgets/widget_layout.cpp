// Layout of a dialog level: containers with a cursor that moves down a column, along a row or
// not at all (a form, where each child is placed by swgpos and swgsiz), the geometry given to
// each new widget, and the extent from which wgfin sizes the window.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "generated/bodies/widgets.hpp"
#include "widgets/widget_kinds.hpp"
#include "widgets/widget_layer.hpp"

namespace plk {

namespace {

// The result is a reference, so the writes to nextX, nextY and the area sizes below change the
// container's stored state, not a copy.
LayoutRecord& cursor_of(WidgetLayer* w, int index) { return area_of(w, index).cursor; }

// The most recent earlier child of the parent that is itself a main widget or container, or -1.
int last_box_child(const WidgetLayer* w, int parentIndex, int before) {
  for (int i = before; i >= 1; --i) {
    const WidgetEntry& e = w->widgetTable[i];
    if (e.parent != parentIndex || i == parentIndex) continue;
    // The nearest earlier child of this parent decides alone. If it is a plain widget the answer
    // is -1 even when a box stands before it, so a box's area is added to the cursor for the child
    // right after it and not again for later ones.
    return kind_of(e).parent ? i : -1;
  }
  return -1;
}

// Pixels held to 16 bits, as the gaps are kept.
int pixels16(double v) { return v > 32767 ? 32767 : v < -32768 ? -32768 : static_cast<int>(std::trunc(v)); }

// A spacing from zero up counts in units, a negative one in percent of the screen: 0.5 with a unit
// of 20 gives 10 pixels, -2 on a 1920 pixel screen gives 38 (38.4 truncated). The small tolerance
// keeps a rounded zero in the first case.
int spacing_gap(float spacing, int unit, int screen) {
  return spacing >= -0.001f ? pixels16(static_cast<double>(unit) * spacing) : pixels16(-spacing * screen / 100.0);
}

}  // namespace

bool in_form(const WidgetLayer* w, int parentIndex) { return area_of(w, parentIndex).layout == kForm; }

// A positive widgetWidth counts characters, any other value is a percentage of the screen width:
// 30 with 8 pixel characters gives 240, -25 on a 1920 pixel screen gives 480.
int width_rule(const WidgetLayer* w) {
  const double width = w->widgetWidth > 0 ? static_cast<double>(w->widgetWidth) * w->charWidth
                                           : std::trunc(-w->widgetWidth * static_cast<double>(w->screenWidth) / 100.0);
  return width > 65535 ? 65535 : static_cast<int>(width);  // widths are 16-bit
}

// The gaps are derived from the spacings, charWidth, lineHeight and screenWidth, so a change to
// one of these takes effect only after this is called again.
void qqSetGaps(WidgetLayer* w) {
  w->hGap = static_cast<std::int16_t>(spacing_gap(w->xSpacing, w->charWidth, w->screenWidth));
  w->vGap = static_cast<std::int16_t>(spacing_gap(w->ySpacing, w->lineHeight, w->screenWidth));
}

// Gives the place of the new widget, margins included. Outside a form it also moves the parent's
// cursor past a box that came just before, so call it once per widget; a second call would add the
// box's area again.
void qqGetWidgetFrame(WidgetLayer* w, int parentIndex, int* x, int* y, int* width) {
  const AreaData& parent = area_of(w, parentIndex);
  const bool inner = kind_of(w->widgetTable[parentIndex]).inner;
  LayoutRecord& p = cursor_of(w, parentIndex);
  if (parent.layout == kForm) {
    *x = w->nextPosX + (inner ? p.originX : 0);
    *y = w->nextPosY + (inner ? p.originY : 0);
    *width = w->nextSizeW;
  } else {
    // The new widget is already counted and sits at widgetCount - 1, so the search starts one
    // entry before it.
    const int box = last_box_child(w, parentIndex, w->widgetCount - 2);
    if (box >= 0) {
      const LayoutRecord& b = cursor_of(w, box);
      if (parent.layout == kColumn) p.nextY += b.areaHeight;
      else p.nextX += b.areaWidth;
    }
    *x = p.nextX;
    *y = p.nextY;
    *width = parent.layout == kColumn ? p.areaWidth : width_rule(w);
  }
  *x += w->widgetMargins[0];
  *y += w->widgetMargins[1];
}

// The height stays -1 unless the parent is a form and swgsiz has given a size. The entry must be
// counted first, as qqGetWidgetFrame expects.
WidgetGeometry widget_geometry(WidgetLayer* w, int parentIndex, int index) {
  WidgetGeometry geo{0, 0, 0, -1};
  qqGetWidgetFrame(w, parentIndex, &geo.x, &geo.y, &geo.width);
  WidgetEntry& e = w->widgetTable[index];
  if (in_form(w, parentIndex) && w->sizeSet) {
    geo.width = w->nextSizeW;
    geo.height = w->nextSizeH;
    e.pixelHeight = geo.height;
  }
  e.pixelWidth = geo.width;
  return geo;
}

// Second half of placing a widget, after qqGetWidgetFrame: once the height is known it enlarges
// the window extent and moves the cursor on for the next child. Here x and y leave out the
// margins, which are added in the sums below.
void qqSetWidgetPosition(WidgetLayer* w, int parentIndex, int height, int index) {
  const AreaData& parent = area_of(w, parentIndex);
  const bool inner = kind_of(w->widgetTable[parentIndex]).inner;
  LayoutRecord& p = cursor_of(w, parentIndex);
  const int* m = w->widgetMargins;
  int x, y, wd, h;
  if (parent.layout == kForm) {
    wd = static_cast<std::uint16_t>(w->nextSizeW);
    h = static_cast<std::uint16_t>(w->nextSizeH);
    x = w->nextPosX + (inner ? p.originX : 0);
    y = w->nextPosY + (inner ? p.originY : 0);
  } else {
    x = p.nextX;
    y = p.nextY;
    h = static_cast<std::uint16_t>(height);
    w->widgetTable[index].pixelHeight = h;
    wd = static_cast<std::uint16_t>(parent.layout == kColumn ? p.areaWidth : width_rule(w));
    // A row inside a column: the column goes on below the row's tallest widget.
    if (parent.layout == kRow && inner) {
      const int outer = w->widgetTable[parentIndex].parent;
      if (area_of(w, outer).layout == kColumn) {
        LayoutRecord& o = cursor_of(w, outer);
        // With nextY 100, top and bottom margins of 5, height 30 and a gap of 10, below is 150. A
        // lower widget later in the row gives less and leaves the outer cursor alone. The row's
        // own areaHeight stays 0, so qqGetWidgetFrame does not add the height a second time.
        const int below = p.nextY + m[1] + h + w->vGap + m[3];
        if (o.nextY < below) o.nextY = below;
      }
    }
  }
  if (w->extentW < m[0] + x + wd + m[2]) w->extentW = m[0] + x + wd + m[2];
  if (w->extentH < m[1] + y + h + m[3]) w->extentH = m[1] + y + h + m[3];
  if (parent.layout == kColumn) {
    // Margins of 2 above and below, height 30 and a gap of 8 move the cursor by 42.
    p.nextY += m[1] + h + w->vGap + m[3];
    if (parent.fixed == 0) p.areaHeight += w->vGap + h;
  } else if (parent.layout == kRow) {
    p.nextX += m[0] + wd + w->hGap + m[2];
    if (parent.fixed == 0) p.areaWidth += w->hGap + wd;
  } else if (parent.fixed == 0) {
    // Children of a form may come in any order, so the area is the farthest edge reached, not a
    // sum: a child at 40 with height 30 and gap 5 gives 75, and a later one further up changes
    // nothing.
    if (p.areaHeight < w->nextPosY + w->nextSizeH + w->vGap) p.areaHeight = w->nextPosY + w->nextSizeH + w->vGap;
    if (p.areaWidth < w->nextPosX + w->nextSizeW + w->hGap) p.areaWidth = w->nextPosX + w->nextSizeW + w->hGap;
  }
}

int wgbas(G_PLAKOR* g, int ip, const char* copt) {
  const int layout = jwgind("VERT+HORI+FORM", 3, copt, "wgbas");
  if (layout == 0) return -1;
  WidgetLayer* w = qqInitWidgets(g, "wgbas");
  if (!w) return -1;
  const int pi = index_of(ip);
  if (qqCheckParent(w, pi) || qqCheckSpace(w, 1)) return -1;
  AreaData area{};
  area.layout = static_cast<std::uint8_t>(layout == 1 ? kColumn : layout == 2 ? kRow : kForm);
  const int i = count_widget(w, pi, kContainer, area);
  AreaData& e = area_of(w, i);
  LayoutRecord* rec = &e.cursor;
  w->widgetHandles[i] = w->widgetHandles[pi];  // no widget of its own: its children are the form's
  const AreaData& parent = area_of(w, pi);
  const bool inner = kind_of(w->widgetTable[pi]).inner;
  LayoutRecord& p = cursor_of(w, pi);
  // In a form the container takes its rectangle from swgpos and swgsiz, and fixed keeps its
  // children from enlarging it.
  if (parent.layout == kForm) {
    rec->originX = w->nextPosX + (inner ? p.originX : 0);
    rec->originY = w->nextPosY + (inner ? p.originY : 0);
    rec->areaWidth = w->nextSizeW;
    rec->areaHeight = w->nextSizeH;
    rec->nextX = rec->originX;
    rec->nextY = rec->originY;
    e.fixed = 1;
  } else {
    // Entry i is the container just counted, so the search begins before it.
    const int box = last_box_child(w, pi, i - 1);
    if (box >= 0) {
      const LayoutRecord& b = cursor_of(w, box);
      if (parent.layout == kColumn) p.nextY += w->vGap + b.areaHeight;
      else p.nextX += w->hGap + b.areaWidth;
    }
    // The container starts at the parent's cursor with no height; qqSetWidgetPosition enlarges its
    // area as children are placed.
    rec->originX = rec->nextX = p.nextX;
    rec->originY = rec->nextY = p.nextY;
    rec->areaWidth = width_rule(w);
    rec->areaHeight = 0;
    e.fixed = 0;
  }
  return i + 1;
}

void swgpos(G_PLAKOR* g, int nx, int ny) {
  WidgetLayer* w = qqInitWidgets(g, "swgpos");
  if (!w) return;
  w->nextPosX = nx;
  w->nextPosY = ny;
  w->posSet = 1;
  w->centreOption = 0;
}

void swgsiz(G_PLAKOR* g, int nw, int nh) {
  WidgetLayer* w = qqInitWidgets(g, "swgsiz");
  if (!w) return;
  w->nextSizeW = nw;
  w->nextSizeH = nh;
  w->sizeSet = 1;
}

void swgwin(G_PLAKOR* g, int nx, int ny, int nw, int nh) {
  swgpos(g, nx, ny);
  swgsiz(g, nw, nh);
}

void swgoff(G_PLAKOR* g, int nval, int index) {
  WidgetLayer* w = qqInitWidgets(g, "swgoff");
  if (!w || index < 0 || index > 3) return;  // a side outside 0-3 is refused, not written
  // X geometry is 16-bit: a larger margin can place nothing, and held to that range the
  // layout's sums of margins, positions and sizes stay within int.
  w->widgetMargins[index] = std::clamp(nval, -32767, 32767);
  w->marginSet = 1;
}

// jwgind counts the options from 1, so LEFT, TOP, RIGH and BOTT become the margin indices 0 to 3.
// With 0 for no match the margins stay as they are.
void swgmrg(G_PLAKOR* g, int nval, const char* copt) {
  const int side = jwgind("LEFT+TOP +RIGH+BOTT", 4, copt, "swgoff");
  if (side > 0) swgoff(g, nval, side - 1);
}

void swgwth(G_PLAKOR* g, int nwth) {
  WidgetLayer* w = qqInitWidgets(g, "swgwth");
  if (!w) return;
  // Zero would give no width, and below -100 the percentage would exceed the screen. A large
  // positive value passes here and is capped in width_rule.
  if (nwth == 0 || nwth < -100) {
    qqShowError("Bad value", "swgwth");
    return;
  }
  w->widgetWidth = nwth;
}

void swgspc(G_PLAKOR* g, real xspc, real yspc) {
  WidgetLayer* w = qqInitWidgets(g, "swgspc");
  if (!w) return;
  // The comparisons are negated so that a NaN, for which each comparison is false, is refused too;
  // isfinite then stops positive infinity.
  if (!(xspc >= -100.001) || !(yspc >= -100.001) || !std::isfinite(xspc) || !std::isfinite(yspc)) {
    qqShowError("Bad value", "swgspc");
    return;
  }
  w->xSpacing = static_cast<float>(xspc);
  w->ySpacing = static_cast<float>(yspc);
  qqSetGaps(w);
}

}  // namespace plk
