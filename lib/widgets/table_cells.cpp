// The program's access to a table's cells: texts, integers and reals written into one cell, a
// row, a column or every cell, the cells' editing, justification, verification and colours, and
// the cells read back as texts, integers or reals (from the fields while the table's dialog runs,
// else from the stored texts).
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/number_text.hpp"
#include "generated/bodies/table_widgets.hpp"
#include "widgets/table_widgets.hpp"
#include "widgets/widget_toolkit.hpp"
#include "widgets/widget_toolkit_dialogs.hpp"

namespace plk {

namespace {

constexpr int kCellText = 80;  // characters a caller's cell buffer takes

// The table of id under the routine's name after the setters' or the readers' checks; null after
// the error line.
TableRecord* checked_table(G_PLAKOR* g, int id, const char* routine, bool setter, WidgetLayer** out) {
  WidgetLayer* w = qqInitWidgets(g, routine);
  *out = w;
  const int i = index_of(id);
  if (!w || (setter ? qqCheckLevel(w) : qqCheckInit(w))) return nullptr;
  const TableData* d = checked_data<TableData>(w, i);
  return d ? d->table : nullptr;
}

bool setter_range(const TableRecord& t, int r, int c, const char* routine) {
  if (r >= -1 && r <= t.rows && c >= -1 && c <= t.columns) return true;
  qqShowError("Parameter out of range", routine);
  return false;
}

bool selected(const TableCell& c, int r, int col, bool dataOnly) {
  if (dataOnly && (c.row == 0 || c.column == 0)) return false;
  return (r == -1 || c.row == r) && (col == -1 || c.column == col);
}

// A text stored in a cell (a copy of any length) and shown; false when it fails the cell's kind.
bool store_cell(WidgetLayer* w, TableRecord& t, int k, const std::uint16_t* units, int render, int coding) {
  TableCell& c = t.cells[k];
  if (qqVerifyText(units, c.verify)) return false;
  const std::size_t n = static_cast<std::size_t>(qqGetItemLength(units));
  auto* copy = static_cast<std::uint16_t*>(std::malloc((n + 1) * sizeof(std::uint16_t)));
  if (!copy) return true;  // the cell keeps its text
  std::memcpy(copy, units, (n + 1) * sizeof(std::uint16_t));
  std::free(c.text);
  c.text = copy;
  qqSetTableText(w, t, k, copy, render, coding);
  return true;
}

// A number's text into the cells chosen by `pick` (k = cell index), each verified; the message
// once at the end of the routine.
template <class Pick>
void store_number(WidgetLayer* w, TableRecord& t, const char* text, const char* routine, Pick pick) {
  std::uint16_t* units = qqGetUnicode(w, text, kAnsi);
  if (!units) return;
  bool failed = false;
  for (int k = 0; k < t.cellCount; ++k)
    if (pick(k) && !store_cell(w, t, k, units, 0, kAnsi)) failed = true;
  std::free(units);
  tk_sync(w);
  if (failed) qqShowError("Value does not match verify mask", routine);
}

void format_real(real x, int ndig, char out[kCellText + 1]) {
  qqfcha(x, ndig == -2 ? qqGetDigits(x) : ndig, out, kCellText + 1, 0);
}

// The cell's text in the caller's coding, from its field while its dialog runs.
char* cell_text(WidgetLayer* w, int index, const TableCell& c, int coding) {
  const WidgetEntry& e = w->widgetTable[index];
  if (tree_open(w) && e.level == w->nestLevel && c.textField) {
    std::uint16_t* units = cell_shown_text(w, e, c, false);
    char* s = units ? qqGetString(w, units, coding) : nullptr;
    std::free(units);
    return s;
  }
  static const std::uint16_t kEmpty[1] = {0};
  return qqGetString(w, c.text ? c.text : kEmpty, coding);
}

// The data cell (r, c) of a reader, or -1 after "Parameter is out of range".
int reader_cell(const TableRecord& t, int r, int c, const char* routine) {
  if (r >= 1 && r <= t.rows && c >= 1 && c <= t.columns) return qqGetCellIndex(t, r, c);
  qqShowError("Parameter is out of range", routine);
  return -1;
}

real cell_real(WidgetLayer* w, int index, const TableCell& c) {
  char* s = cell_text(w, index, c, kAnsi);
  if (!s) return 0;
  qqFixExponent(s);
  // The number at the start, after blanks and a sign, read with a point whatever the locale.
  const char* p = s;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  double v = 0;
  if (*p != '+' && *p != '-') std::from_chars(p, s + std::strlen(s), v, std::chars_format::general);
  std::free(s);
  return static_cast<real>(negative ? -v : v);
}

// The cells of a row, a column or the table for mode 1..4 and their count; false after "Index
// does not match". "Number of elements does not match" lets the routine go on.
struct Run {
  int mode, index, count, n;
  bool start(const TableRecord& t, int m, int idx, int given, const char* routine) {
    mode = m;
    index = idx;
    count = m == 1 ? t.columns : m == 2 ? t.rows : t.rows * t.columns;
    n = given < count ? given : count;
    if (given < 1 || given != count) qqShowError("Number of elements does not match", routine);
    if ((m == 1 && (idx < 1 || idx > t.rows)) || (m == 2 && (idx < 1 || idx > t.columns))) {
      qqShowError("Index does not match", routine);
      return false;
    }
    return true;
  }
  int cell(const TableRecord& t, int i) const {
    switch (mode) {
      case 1: return qqGetCellIndex(t, index, i + 1);
      case 2: return qqGetCellIndex(t, i + 1, index);
      case 3: return qqGetCellIndex(t, i / t.columns + 1, i % t.columns + 1);
      default: return qqGetCellIndex(t, i % t.rows + 1, i / t.rows + 1);
    }
  }
};

constexpr const char* kRunModes = "ROW +COLU+RTAB+CTAB";

}  // namespace

void swgtbs(G_PLAKOR* g, int id, const char* cstr, int nrow, int ncol, const char* copt) {
  const int option = jwgind("VALU+EDIT+ALIG+VERI", 4, copt, "swgtbs");
  if (option == 0) return;
  int value = 0;
  if (option == 2) value = jwgind("OFF +ON  ", 2, cstr, "swgtbs");
  if (option == 3) value = jwgind("LEFT+CENT+RIGH", 3, cstr, "swgtbs");
  if (option == 4)
    value = jwgind("NONE+INTE+FLOA+DFLO+EFLO+DIGI+ALPH+NALP+EMAI+TIME+DATE+PHON+HEXA+OCTA", 14, cstr, "swgtbs");
  if (option > 1 && value == 0) return;
  WidgetLayer* w = nullptr;
  TableRecord* t = checked_table(g, id, "swgtbs", true, &w);
  if (!t || !setter_range(*t, nrow, ncol, "swgtbs")) return;
  const int i = index_of(id);
  const WidgetEntry& e = w->widgetTable[i];
  if (e.status == 1) return;
  std::uint16_t* units = qqGetUnicode(w, cstr, e.entryCoding);
  if (!units) return;
  int failure = 0;
  const bool dataOnly = option == 2 || option == 4;
  for (int k = 0; k < t->cellCount; ++k) {
    TableCell& c = t->cells[k];
    if (!selected(c, nrow, ncol, dataOnly)) continue;
    if (option == 1) {
      if (!store_cell(w, *t, k, units, e.entryRender, e.entryCoding)) failure = 1;
    } else if (option == 2) {
      c.editable = static_cast<std::uint8_t>(value == 2);
      if (!c.ownBackground && c.textField)
        tk_set_widget_colour(w, c.textField, c.editable ? tk_white(w) : std::get<TableData>(e.data).background, true);
      if (c.textField) tk_cell_editable(c.textField, c.editable != 0);
    } else if (option == 3) {
      if (value - 1 != c.just) {
        std::uint16_t* shown = cell_shown_text(w, e, c, true);
        const bool empty = !shown || !shown[0];
        c.just = static_cast<std::uint8_t>(value - 1);
        if (!empty) qqSetTableText(w, *t, k, shown, e.entryRender, e.entryCoding);
        std::free(shown);
      }
      c.just = static_cast<std::uint8_t>(value - 1);
    } else {
      std::uint16_t* shown = cell_shown_text(w, e, c, true);
      if (!shown || !qqVerifyText(shown, value - 1)) c.verify = static_cast<std::uint8_t>(value - 1);
      else failure = 2;
      std::free(shown);
    }
  }
  std::free(units);
  tk_sync(w);
  if (failure == 1) qqShowError("String does not match verify mask", "swgtbs");
  if (failure == 2) qqShowError("Verify mask does not match current cell value", "swgtbs");
}

void swgtbf(G_PLAKOR* g, int id, real xval, int ndig, int nrow, int ncol, const char* copt) {
  if (jwgind("VALU", 1, copt, "swgtbf") == 0) return;
  WidgetLayer* w = nullptr;
  TableRecord* t = checked_table(g, id, "swgtbf", true, &w);
  if (!t || !setter_range(*t, nrow, ncol, "swgtbf")) return;
  if (ndig < -2) {
    qqShowError("Bad number of digits", "swgtbf");
    return;
  }
  if (w->widgetTable[index_of(id)].status == 1) return;
  char text[kCellText + 1];
  format_real(xval, ndig, text);
  store_number(w, *t, text, "swgtbf", [&](int k) { return selected(t->cells[k], nrow, ncol, false); });
}

void swgtbi(G_PLAKOR* g, int id, int ival, int nrow, int ncol, const char* copt) {
  const int option = jwgind("VALU+BACK+FORE+SYST", 4, copt, "swgtbi");
  if (option == 0) return;
  WidgetLayer* w = nullptr;
  TableRecord* t = checked_table(g, id, "swgtbi", true, &w);
  if (!t || !setter_range(*t, nrow, ncol, "swgtbi")) return;
  const WidgetEntry& e = w->widgetTable[index_of(id)];
  if (e.status == 1) return;
  auto pick = [&](int k) { return selected(t->cells[k], nrow, ncol, false); };
  if (option == 1) {
    char text[kCellText + 1];
    qqicha(ival, text, sizeof text, 0, 0);
    store_number(w, *t, text, "swgtbi", pick);
    return;
  }
  WidgetColour colour{};
  const bool allocated =
      option != 4 && tk_alloc_colour(w, ival & 255, (ival >> 8) & 255, (ival >> 16) & 255, &colour);
  for (int k = 0; k < t->cellCount; ++k) {
    const TableCell& c = t->cells[k];
    if (!pick(k) || !c.textField) continue;
    if (option == 4) {
      tk_set_widget_colour(w, c.textField, tk_black(w), false);
      tk_set_widget_colour(w, c.textField, c.editable ? tk_white(w) : std::get<TableData>(e.data).background, true);
    } else if (allocated) {
      tk_set_widget_colour(w, c.textField, colour.pixel, option == 2);
    }
  }
  tk_sync(w);
}

void swgtbl(G_PLAKOR* g, int id, const real* xray, int n, int ndig, int idx, const char* copt) {
  const int mode = jwgind(kRunModes, 4, copt, "swgtbl");
  if (mode == 0) return;
  WidgetLayer* w = nullptr;
  TableRecord* t = checked_table(g, id, "swgtbl", true, &w);
  Run run{};
  if (!t || !run.start(*t, mode, idx, n, "swgtbl")) return;
  if (ndig < -2) {
    qqShowError("Bad number of digits", "swgtbl");
    return;
  }
  if (w->widgetTable[index_of(id)].status == 1 || !xray) return;
  bool failed = false;
  for (int i = 0; i < run.n; ++i) {
    char text[kCellText + 1];
    format_real(xray[i], ndig, text);
    std::uint16_t* units = qqGetUnicode(w, text, kAnsi);
    if (units && !store_cell(w, *t, run.cell(*t, i), units, 0, kAnsi)) failed = true;
    std::free(units);
  }
  tk_sync(w);
  if (failed) qqShowError("Value does not match verify mask", "swgtbl");
}

void gwgtbs(G_PLAKOR* g, int id, int nrow, int ncol, char* cstr) {
  WidgetLayer* w = nullptr;
  TableRecord* t = checked_table(g, id, "gwgtbs", false, &w);
  if (!t) return;
  const int k = reader_cell(*t, nrow, ncol, "gwgtbs");
  if (k < 0) return;
  const int coding = w->widgetTable[index_of(id)].entryCoding;
  char* s = cell_text(w, index_of(id), t->cells[k], coding);
  // At most 80 bytes into the caller's 81, never half a UTF-8 character.
  if (cstr) copy_text_bytes(cstr, s ? s : "", kCellText, coding == kUtf8);
  std::free(s);
}

int gwgtbi(G_PLAKOR* g, int id, int nrow, int ncol) {
  WidgetLayer* w = nullptr;
  TableRecord* t = checked_table(g, id, "gwgtbi", false, &w);
  if (!t) return 0;
  const int k = reader_cell(*t, nrow, ncol, "gwgtbi");
  if (k < 0) return 0;
  char* s = cell_text(w, index_of(id), t->cells[k], kAnsi);
  if (!s) return 0;
  const long v = std::strtol(s, nullptr, 10);  // digits only: no locale enters
  std::free(s);
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

real gwgtbf(G_PLAKOR* g, int id, int nrow, int ncol) {
  WidgetLayer* w = nullptr;
  TableRecord* t = checked_table(g, id, "gwgtbf", false, &w);
  if (!t) return 0;
  const int k = reader_cell(*t, nrow, ncol, "gwgtbf");
  return k < 0 ? 0 : cell_real(w, index_of(id), t->cells[k]);
}

void gwgtbl(G_PLAKOR* g, int id, real* xray, int n, int idx, const char* copt) {
  const int mode = jwgind(kRunModes, 4, copt, "gwgtbl");
  if (mode == 0) return;
  WidgetLayer* w = nullptr;
  TableRecord* t = checked_table(g, id, "gwgtbl", false, &w);
  Run run{};
  if (!t || !run.start(*t, mode, idx, n, "gwgtbl") || !xray) return;
  for (int i = 0; i < run.n; ++i) xray[i] = cell_real(w, index_of(id), t->cells[run.cell(*t, i)]);
}

}  // namespace plk
