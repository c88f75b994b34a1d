// Table widgets: a drawing area (scrolled when the grid does not fit) holding one text field per
// cell, grid lines drawn into the gaps between the fields at each expose, the justification of
// the shown texts and the user's typing and clicks in the cells.
#include "widgets/table_widgets.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "generated/bodies/table_widgets.hpp"
#include "widgets/widget_toolkit.hpp"
#include "widgets/widget_toolkit_dialogs.hpp"

namespace plk {

namespace {

// The cap applies after the halving for centred cells, so a centred text can also get the full
// number of blanks in front.
constexpr int kMaxPad = 128;
// Header cells count too: 100000 data rows of one column fit without a header row, but are refused
// with one.
constexpr std::int64_t kMaxCells = 100000;  // each cell is a toolkit widget
constexpr std::int64_t kMaxPixels = 32767;  // toolkit sizes are 16-bit

// The width of grid column i from the stored value v: characters, a percentage of the available
// width, or the default.
int column_width(const WidgetLayer* w, float v, int available, int fallback) {
  // A value within 0.001 of zero keeps the fallback. With charWidth 8, the value 10 gives 80
  // pixels; with 400 pixels available, -25 means 25 percent and gives 100.
  double width = fallback;
  if (v > 0.001f) width = std::trunc(v * w->charWidth + 0.5);
  else if (v < -0.001f) width = std::trunc(-v * static_cast<double>(available) / 100.0 + 0.5);
  // Both limits are applied while the width is still a double, because converting a value outside
  // the int range is undefined.
  if (width < 1) width = 1;
  return width > kMaxPixels ? static_cast<int>(kMaxPixels) : static_cast<int>(width);
}

// Every table has the same row height (the second size array of row factors is not offered).
void make_cells(WidgetLayer* w, TableRecord& t, int index, unsigned long areaBackground) {
  // hr and hc shift the numbering: with a header row, grid row 0 becomes row 0 and grid row 1
  // becomes row 1; without one, grid row 0 is already row 1. Columns work the same way.
  const int hr = t.headerRow() ? 1 : 0, hc = t.headerColumn() ? 1 : 0;
  const bool white = !w->colourSet[0];
  const unsigned long whitePixel = tk_white(w);
  ToolkitHandle area = w->widgetHandles[index];
  int y = 0;
  for (int gr = 0; gr < t.gridRows; ++gr) {
    const int H = t.rowHeight;
    const bool lastRow = gr == t.gridRows - 1;
    int x = 0;
    for (int gc = 0; gc < t.gridColumns; ++gc) {
      const int W = t.columnWidth(gc);
      TableCell& c = t.cells[static_cast<std::size_t>(gr) * t.gridColumns + gc];
      // The reset drops the text pointer without freeing it, so the cells must not hold texts yet.
      // wgtbl runs this once, on a freshly zeroed array.
      c = TableCell{};
      c.x = x;
      c.y = y;
      // The field gives up its bottom pixel where a row line or the frame needs it. With rowHeight
      // 25 the field is 24 high and the line lies at offset 24, the position on_table_expose
      // computes; the two must change together.
      c.fieldHeight = H - ((t.gridLines == 1 || t.gridLines == 2 || (lastRow && t.framed)) ? 1 : 0);
      c.fieldWidth = W - ((t.gridLines == 1 || t.gridLines == 3 || (gc == t.gridColumns - 1 && t.framed)) ? 1 : 0);
      if (c.fieldWidth < 1) c.fieldWidth = 1;
      if (c.fieldHeight < 1) c.fieldHeight = 1;
      c.row = gr + 1 - hr;
      c.column = gc + 1 - hc;
      const bool header = (hr && gr == 0) || (hc && gc == 0);
      c.editable = header ? 0 : w->tableEdit;
      c.verify = header ? 0 : w->verifyMode;
      c.just = w->tableJust;
      c.ownBackground = white ? 0 : 1;
      CellSpec spec{};
      spec.x = c.x;
      spec.y = c.y;
      spec.width = c.fieldWidth;
      spec.height = c.fieldHeight;
      spec.editable = c.editable != 0;
      // A colour set by the program wins for every cell. Otherwise editable cells are white and
      // the rest, header cells included, blend into the drawing area.
      spec.background = !white ? w->widgetColours[0].pixel : c.editable ? whitePixel : areaBackground;
      spec.foregroundSet = w->colourSet[1] != 0;
      spec.foreground = w->widgetColours[1].pixel;
      // Without an area the cell keeps its numbers but has a null field, which is why the routines
      // that show or read texts test textField first.
      c.textField = area ? tk_make_cell(w, area, spec) : nullptr;
      if (c.textField) tk_bind(c.textField, gr * t.gridColumns + gc);  // the cell's index
      x += W;
    }
    y += H;
  }
}

// The cell whose text field is h (the index the field keeps), or -1.
int cell_of(const TableRecord& t, ToolkitHandle h) {
  // The kept index is trusted only if it lies inside this table and that cell really owns the
  // field, so a handle from elsewhere yields -1.
  const int k = tk_bound(h);
  return k >= 0 && k < t.cellCount && t.cells[k].textField == h ? k : -1;
}

// The routine of swgcb2 with the cell's row and column (none for a header cell).
void user_call(WidgetLayer* w, int index, const TableCell& c) {
  if (c.row != 0 && c.column != 0) call_pair(w, index, c.row, c.column);
}

}  // namespace

void free_table(TableRecord* t) {
  if (!t) return;
  // Each text is a malloc-style block of its own and needs std::free; the width and cell arrays go
  // with the record.
  for (int k = 0; k < t->cellCount; ++k) std::free(t->cells[k].text);
  delete t;
}

// With 3 data columns, row 2 and column 1 give index 3 without headers, and 2 * 4 + 1 = 9 with
// both. Nothing is range checked, and row or column 0 is meaningful only where that header exists.
int qqGetCellIndex(const TableRecord& t, int r, int c) {
  switch (t.headers) {
    case 0: return (r - 1) * t.columns + (c - 1);
    case 1: return r * t.columns + (c - 1);
    case 2: return (r - 1) * (t.columns + 1) + c;
    default: return r * (t.columns + 1) + c;
  }
}

int cell_coding(const WidgetEntry& e) { return field_coding(e.entryRender, e.entryCoding); }

int cell_width(const TableRecord& t, int cell) { return t.columnWidth(cell % t.gridColumns); }

void swgray(G_PLAKOR* g, const real* xray, int n, const char* copt) {
  if (jwgind("TABL", 1, copt, "swgray") != 1) return;
  WidgetLayer* w = qqInitWidgets(g, "swgray");
  if (!w || qqCheckLevel(w)) return;
  if (n < 1) {
    qqShowError("Bad value", "swgray");
    return;
  }
  // The old sizes go first, so a failed allocation leaves no sizes and the next table uses default
  // widths. A bad n returned earlier and keeps the old ones. Existing tables hold their own pixel
  // widths and do not change.
  w->tableSizes.clear();
  w->tableSizeCount = 0;
  if (!xray || !w->tableSizes.allocate(static_cast<std::uint64_t>(n))) {
    qqShowError("Not enough memory", "swgray");
    return;
  }
  for (int i = 0; i < n; ++i) w->tableSizes[i] = static_cast<float>(xray[i]);
  w->tableSizeCount = n;
}

// Returns the new widget's number, or -1 after a refusal. Everything that can be refused, the
// record's memory included, comes before count_widget, so a failure leaves no half-made widget in
// the table.
int wgtbl(G_PLAKOR* g, int ip, int nrows, int ncols) {
  WidgetLayer* w = qqInitWidgets(g, "wgtbl");
  if (!w) return -1;
  const int pi = index_of(ip);
  if (qqCheckParent(w, pi) || qqCheckSpace(w, 1)) return -1;
  // A grid without data rows or columns has no cell to show (and no column width to share out).
  if (nrows < 1 || ncols < 1) {
    qqShowError("Bad number of rows or columns", "wgtbl");
    return -1;
  }
  const int hr = (w->tableHeader == 1 || w->tableHeader == 3) ? 1 : 0;
  const int hc = (w->tableHeader == 2 || w->tableHeader == 3) ? 1 : 0;
  // Widened before the header is added, so neither the sum nor the product with the other side can
  // overflow, even for the largest int arguments.
  const std::int64_t gridRows = static_cast<std::int64_t>(nrows) + hr, gridColumns = static_cast<std::int64_t>(ncols) + hc;
  auto* t = new (std::nothrow) TableRecord{};
  const bool fits = gridRows * gridColumns <= kMaxCells;
  const int widthCount = w->tableSizeCount;
  // The order matters: the record must exist and the cell limit must hold before any array is
  // allocated. Widths are allocated only when sizes were given.
  if (!t || !fits || !t->cells.allocate_zeroed(static_cast<std::uint64_t>(gridRows * gridColumns)) ||
      (widthCount > 0 && !t->widths.allocate(static_cast<std::uint64_t>(widthCount)))) {
    delete t;
    qqShowError("Not enough memory", "wgtbl");
    return -1;
  }
  const int i = count_widget(w, pi, kTable, TableData{t, 0});
  WidgetEntry& e = w->widgetTable[i];
  t->rows = nrows;
  t->columns = ncols;
  t->gridRows = static_cast<int>(gridRows);
  t->gridColumns = static_cast<int>(gridColumns);
  t->cellCount = static_cast<int>(gridRows * gridColumns);
  // One and a half text lines, rounded down: a lineHeight of 17 gives 25 pixels.
  t->rowHeight = 3 * w->lineHeight / 2;
  t->gridLines = w->tableBorder;
  t->headers = w->tableHeader;
  t->framed = w->frameOption;
  t->renderFont = w->renderFont;
  t->widthCount = widthCount;

  const bool form = in_form(w, pi);
  int x, y, available;
  qqGetWidgetFrame(w, pi, &x, &y, &available);
  if (form) available = w->nextSizeW;
  // k becomes 2 when only the row count exceeds tableRows, and 3 when tableType is 1 or the
  // columns are too wide. A tableType of 2 keeps all rows visible, yet too wide a grid still sets
  // 3.
  int k = w->tableType == 1 ? 3 : 0;
  int visibleRows = t->gridRows;
  if (t->gridRows > w->tableRows && w->tableType != 2) {
    visibleRows = w->tableRows < 1 ? 1 : w->tableRows;
    if (k == 0) k = 2;
  }
  // Must be set before the widths are worked out, since it is their fallback and also serves the
  // columns beyond widthCount. With 500 pixels and 5 columns it is 100; sizes 10 and 0 at
  // charWidth 8 then give 80 and 100, and the full width is 480.
  t->defaultWidth = available / t->gridColumns;
  for (int c = 0; c < widthCount; ++c) t->widths[c] = column_width(w, w->tableSizes[c], available, t->defaultWidth);
  std::int64_t fullWidth = 0;
  for (int c = 0; c < t->gridColumns; ++c) fullWidth += t->columnWidth(c);
  const std::int64_t fullHeight = gridRows * t->rowHeight;
  const std::int64_t visible = form ? w->nextSizeH : static_cast<std::int64_t>(visibleRows) * t->rowHeight;
  if (fullWidth > available) k = 3;
  auto clamp = [](std::int64_t v) { return static_cast<int>(v > kMaxPixels ? kMaxPixels : v); };
  t->x = x;
  t->y = y;
  t->viewWidth = available;
  t->viewHeight = clamp(visible);
  t->fullWidth = clamp(fullWidth);
  t->fullHeight = clamp(fullHeight);
  t->scrollKind = static_cast<std::uint8_t>(k);

  TableAreaSpec spec{};
  spec.parent = w->widgetHandles[pi];
  spec.x = x;
  spec.y = y;
  spec.viewWidth = t->viewWidth;
  spec.viewHeight = t->viewHeight;
  spec.fullWidth = t->fullWidth;
  spec.fullHeight = t->fullHeight;
  spec.scrollKind = k;
  spec.frame = t->framed == 1;
  unsigned long background = 0;
  ToolkitHandle area = tk_make_table_area(w, spec, &t->window, &background);
  set_handle(w, i, area);
  std::get<TableData>(e.data).background = background;
  qqSetWidgetPosition(w, pi, k != 0 ? t->viewHeight : t->fullHeight, i);
  e.pixelWidth = k != 0 ? t->viewWidth : t->fullWidth;
  e.pixelHeight = form ? w->nextSizeH : k != 0 ? t->viewHeight : t->fullHeight;
  AreaData& a = area_of(w, pi);
  // The gap below the table counts towards the extent in every layout, but moves the cursor on
  // only in a column.
  if (w->extentH < a.cursor.nextY + w->vGap) w->extentH = a.cursor.nextY + w->vGap;
  if (a.layout == kColumn) a.cursor.nextY += w->vGap;
  // Comes last because it reads the area's handle from the widget table and needs the background
  // the area reported.
  make_cells(w, *t, i, background);
  return i + 1;
}

// Changes only the field and padCount. The stored c.text stays as it is until read_back_table
// replaces it.
void qqSetTableText(WidgetLayer* w, TableRecord& t, int cell, const std::uint16_t* text, int render, int coding) {
  TableCell& c = t.cells[cell];
  static const std::uint16_t kEmpty[1] = {0};
  char* s = qqGetString(w, text ? text : kEmpty, field_coding(render, coding));
  if (!s || !c.textField) {
    std::free(s);
    return;
  }
  show_text(w, s, field_coding(render, coding) == kUtf8);
  if (c.just == 0) {
    tk_set_text(w, c.textField, s);
    c.padCount = 0;
    std::free(s);
    return;
  }
  // Measured in the cell's font: the render table measures the text as it shows it.
  int textWidth = 0, blank = 0;
  if (t.renderFont == 1) {
    char* utf8 = qqGetString(w, text ? text : kEmpty, kUtf8);
    if (utf8) tk_text_widths(w, utf8, true, &textWidth, &blank);
    std::free(utf8);
  } else {
    tk_text_widths(w, s, false, &textWidth, &blank);
  }
  // One character width is held back as a margin. A column of 200, a text of 60 and charWidth 8
  // leave 132; with blanks of 4 pixels that is 33 in front, or 16 when centred. A text that is too
  // wide gets none.
  const int room = cell_width(t, cell) - textWidth - w->charWidth;
  int n = room > 0 && blank > 0 ? room / blank : 0;
  if (c.just == 1) n /= 2;
  if (n > kMaxPad) n = kMaxPad;
  const std::size_t length = std::strlen(s);
  char* padded = static_cast<char*>(std::malloc(length + static_cast<std::size_t>(n) + 1));
  if (padded) {
    std::memset(padded, ' ', static_cast<std::size_t>(n));
    std::memcpy(padded + n, s, length + 1);
    // Read before the text is replaced, and taken as a position in the text without blanks;
    // on_cell subtracts the old blanks before calling.
    const int p = tk_insertion(c.textField);
    tk_set_text(w, c.textField, padded);
    tk_set_insertion(c.textField, p + n);
    c.padCount = n;
  }
  std::free(padded);
  std::free(s);
}

// The caller frees the result. With pad set, blanks the user typed survive: 18 leading blanks with
// a padCount of 16 leave 2.
std::uint16_t* cell_shown_text(WidgetLayer* w, const WidgetEntry& e, const TableCell& c, bool pad) {
  char* live = c.textField ? tk_get_text(c.textField) : nullptr;
  if (!live) return nullptr;
  std::uint16_t* units = qqGetUnicode(w, live, cell_coding(e));
  tk_free(live);
  if (!units || c.just == 0) return units;
  int k = 0;
  while (units[k] == ' ' && (!pad || k < c.padCount)) ++k;
  if (k > 0) std::memmove(units, units + k, (static_cast<std::size_t>(qqGetItemLength(units + k)) + 1) * sizeof *units);
  return units;
}

void read_back_table(WidgetLayer* w, int index) {
  const WidgetEntry& e = w->widgetTable[index];
  TableRecord* t = std::get<TableData>(e.data).table;
  if (!t) return;
  for (int k = 0; k < t->cellCount; ++k) {
    TableCell& c = t->cells[k];
    std::uint16_t* units = cell_shown_text(w, e, c, true);
    // A cell whose text cannot be had keeps the one stored before.
    if (!units) continue;
    std::free(c.text);
    c.text = units;
  }
}

void on_table_expose(WidgetLayer* w, ToolkitHandle area) {
  const int i = qqGetWidgetIndex(w, area);
  const TableData* d = i < 0 ? nullptr : data_of<TableData>(w, i);
  if (!d || !d->table) return;
  const TableRecord& t = *d->table;
  const bool rows = t.gridLines == 1 || t.gridLines == 2, columns = t.gridLines == 1 || t.gridLines == 3;
  OwnedBuffer<GridLine> lines;
  const int n = (rows ? t.gridRows - 1 : 0) + (columns ? t.gridColumns - 1 : 0);
  if (n <= 0 || !lines.allocate(static_cast<std::uint64_t>(n))) return;
  // One line across the grid per gap between rows and between columns, in the pixel the fields
  // leave free.
  int k = 0;
  if (rows)
    for (int r = 0; r < t.gridRows - 1; ++r) {
      const int y = (r + 1) * t.rowHeight - 1;
      lines[k++] = GridLine{0, y, t.fullWidth, y};
    }
  if (columns) {
    int x = 0;
    for (int c = 0; c < t.gridColumns - 1; ++c) {
      x += t.columnWidth(c);
      lines[k++] = GridLine{x - 1, 0, x - 1, t.fullHeight};
    }
  }
  tk_draw_grid(w, area, lines.data(), k);
}

// Only kCellModify can return false, which refuses the inserted text. Fields that belong to no
// known table cell are let through.
bool on_cell(WidgetLayer* w, ToolkitHandle field, CellEvent event, const char* inserted) {
  const int i = qqGetWidgetIndex(w, tk_parent(field));
  const TableData* d = i < 0 ? nullptr : data_of<TableData>(w, i);
  if (!d || !d->table) return true;
  const WidgetEntry& e = w->widgetTable[i];
  TableRecord& t = *d->table;
  const int k = cell_of(t, field);
  if (k < 0) return true;
  TableCell& c = t.cells[k];
  switch (event) {
    case kCellFocus:
    case kCellUnfocus:
      tk_cursor_visible(w, field, event == kCellFocus);
      tk_sync(w);
      return true;
    case kCellModify: {
      std::uint16_t* units = qqGetUnicode(w, inserted, cell_coding(e));
      // A text that cannot be converted is accepted unchecked.
      const bool ok = !units || !qqVerifyText(units, c.verify);
      std::free(units);
      return ok;
    }
    case kCellPress:
      // Editable cells report through kCellChanged instead, so a click or Return in them makes no
      // call.
      if (!c.editable) user_call(w, i, c);
      return true;
    case kCellChanged: {
      if (c.just != 0) {
        std::uint16_t* units = nullptr;
        char* live = tk_get_text(field);
        if (live && live[0]) units = qqGetUnicode(w, live, cell_coding(e));
        tk_free(live);
        if (units) {
          int blanks = 0;
          while (units[blanks] == ' ' && blanks < c.padCount) ++blanks;
          // The insertion point is first made relative to the bare text, and qqSetTableText then
          // adds the new blanks. With 10 old blanks, position 13 becomes 3; if the longer text now
          // gets 9, it ends at 12.
          tk_set_insertion(field, tk_insertion(field) - blanks);
          qqSetTableText(w, t, k, units + blanks, e.entryRender, e.entryCoding);
          std::free(units);
        }
      }
      user_call(w, i, c);
      return true;
    }
    case kCellReturn:
      if (!c.editable) user_call(w, i, c);
      return true;
  }
  return true;
}

}  // namespace plk
