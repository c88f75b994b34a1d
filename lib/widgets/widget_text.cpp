// Text fields, labelled text fields and the scrolled text: each field keeps its text as 16-bit
// units in its entry, so that the readers work after the dialog; the password field keeps the
// typed characters while the toolkit shows asterisks.
#include <charconv>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "axes/label_text.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/widgets.hpp"
#include "widgets/widget_creation.hpp"
#include "widgets/widget_kinds.hpp"
#include "widgets/widget_toolkit_dialogs.hpp"

namespace plk {

namespace {

constexpr int kPassword = 2;

int text_height(const WidgetLayer* w) {
  return static_cast<int>(std::trunc(w->lineHeight * 2.25)) + (w->vMargin != -1 ? 2 * w->vMargin - 10 : 0);
}

// The field's starting text as 16-bit units in a new buffer of 257 units; null after a message.
std::uint16_t* field_buffer(WidgetLayer* w, const char* text) {
  auto* buffer = static_cast<std::uint16_t*>(std::calloc(kTextUnits + 1, sizeof(std::uint16_t)));
  if (!buffer) {
    qqShowError("Not enough memory", w->routineName);
    return nullptr;
  }
  std::uint16_t* units = qqGetUnicode(w, text, w->coding);
  if (!units) {
    std::free(buffer);
    return nullptr;
  }
  if (qqVerifyText(units, w->verifyMode)) qqShowError("String does not match verify mask", w->routineName);
  else qqCopyUnicode(buffer, units, kTextUnits);
  std::free(units);
  return buffer;
}

// What the toolkit shows of a buffer: its text, or one asterisk per character of a password.
char* shown_text(WidgetLayer* w, const TextData& e) {
  if (e.mode == kPassword) {
    const int n = qqGetItemLength(e.text);
    char* stars = static_cast<char*>(std::malloc(static_cast<std::size_t>(n) + 1));
    if (stars) {
      std::memset(stars, '*', static_cast<std::size_t>(n));
      stars[n] = '\0';
    }
    return stars;
  }
  return qqGetString(w, e.text, field_coding(w->renderFont, w->coding));
}

void show_buffer(WidgetLayer* w, int i) {
  char* shown = shown_text(w, *data_of<TextData>(w, i));
  if (shown && w->widgetHandles[i]) {
    w->settingText = 1;
    tk_set_text(w, w->widgetHandles[i], shown);
    w->settingText = 0;
  }
  std::free(shown);
}

// The field's own toolkit arguments, its shown text, and the widget made and placed.
void finish_field(WidgetLayer* w, int pi, int i, WidgetSpec* s) {
  s->maxLength = kTextUnits;
  s->readOnly = data_of<TextData>(w, i)->mode == 1;
  s->marginHeight = w->vMargin;
  s->marginWidth = w->hMargin;
  s->textCallbacks = (w->callMode != 1 ? 1 : 0) | (w->callMode != 0 ? 2 : 0);
  s->callback = TkCallback::kText;
  char* shown = shown_text(w, *data_of<TextData>(w, i));
  s->text = shown;
  finish_widget(w, pi, i, *s, true);
  std::free(shown);
}

// The data of a field whose text is the buffer, in the kind of field the options choose.
TextData field_data(const WidgetLayer* w, std::uint16_t* buffer) { return TextData{buffer, w->verifyMode, w->textType}; }

// The text the field shows now into its buffer (not a password's, which keeps its own).
void take_live_text(WidgetLayer* w, int i) {
  const WidgetEntry& e = w->widgetTable[i];
  const TextData* t = data_of<TextData>(w, i);
  if (!t || !t->text || t->mode == kPassword || !w->widgetHandles[i]) return;
  char* live = tk_get_text(w->widgetHandles[i]);
  std::uint16_t* units = qqGetUnicode(w, live, field_read_coding(e.entryRender));
  tk_free(live);
  if (units) qqCopyUnicode(t->text, units, kTextUnits);
  std::free(units);
}

// The live text of a field of the current level into its buffer.
void refresh(WidgetLayer* w, int i) {
  if (tree_open(w) && w->widgetTable[i].level == w->nestLevel) take_live_text(w, i);
}

// The entry of a readable field, refreshed; -1 after the error line.
int readable_field(G_PLAKOR* g, int id, const char* routine, WidgetLayer** out) {
  WidgetLayer* w = qqInitWidgets(g, routine);
  *out = w;
  if (!w || qqCheckInit(w) || qqCheckID(w, index_of(id))) return -1;
  if (!data_of<TextData>(w, index_of(id))) {
    qqShowError("Not allowed widget type", routine);
    return -1;
  }
  refresh(w, index_of(id));
  return index_of(id);
}

// The buffer as Latin-1 text, the form in which numbers are read.
void ansi_text(WidgetLayer* w, int i, char out[kTextUnits + 1]) {
  char* s = qqGetString(w, data_of<TextData>(w, i)->text, kAnsi);
  copy_text_bytes(out, s, kTextUnits, false);
  std::free(s);
}

}  // namespace

int wgtxt(G_PLAKOR* g, int ip, const char* cstr) {
  WidgetLayer* w = qqInitWidgets(g, "wgtxt");
  if (!w || qqCheckParent(w, index_of(ip)) || qqCheckSpace(w, 1)) return -1;
  std::uint16_t* buffer = field_buffer(w, cstr);
  if (!buffer) return -1;
  const int pi = index_of(ip);
  const int i = count_widget(w, pi, kTextField, field_data(w, buffer));
  WidgetSpec s = widget_spec(w, pi, i, TkClass::kTextField, "TextField", text_height(w));
  s.fitText = !in_form(w, pi);  // a small font's text is not cut
  finish_field(w, pi, i, &s);
  return i + 1;
}

int wgltxt(G_PLAKOR* g, int ip, const char* clab, const char* cstr, int nwth) {
  WidgetLayer* w = qqInitWidgets(g, "wgltxt");
  if (!w || qqCheckParent(w, index_of(ip)) || qqCheckSpace(w, 2)) return -1;
  std::uint16_t* buffer = field_buffer(w, cstr);
  if (!buffer) return -1;
  const int pi = index_of(ip);
  const int percent = nwth < 0 ? 0 : nwth > 100 ? 100 : nwth;  // the field's share of the slot
  const int li = count_widget(w, pi, kLabel, LabelData{});
  const int i = count_widget(w, pi, kLabelledText, field_data(w, buffer));
  int x, y, width;
  qqGetWidgetFrame(w, pi, &x, &y, &width);
  const bool form = in_form(w, pi);
  if (form && w->sizeSet) width = w->nextSizeW;
  w->widgetTable[i].pixelWidth = width;
  const int fieldWidth = static_cast<int>(static_cast<std::int64_t>(width) * percent / 100);
  WidgetSpec label{};
  label.cls = TkClass::kLabel;
  label.name = "Label";
  label.parent = w->widgetHandles[pi];
  label.x = x;
  label.y = y;
  label.width = static_cast<int>(static_cast<std::int64_t>(width) * (100 - percent) / 100);
  label.height = form ? -1 : static_cast<int>(std::trunc(w->lineHeight * 1.25));
  label.alignment = 0;
  label.marginHeight = label.marginWidth = -1;
  label.render = w->renderFont == 1;
  char* text = toolkit_label(w, clab);
  label.text = text;
  set_handle(w, li, tk_create(w, label));
  std::free(text);
  WidgetSpec s = label;
  s.cls = TkClass::kTextField;
  s.name = "TextField";
  s.x = x + width - fieldWidth;
  s.width = fieldWidth;
  s.alignment = -1;
  s.height = form && w->sizeSet ? w->nextSizeH : text_height(w);
  s.fitText = !form;
  if (form) w->widgetTable[i].pixelHeight = s.height;
  if (form && !w->sizeSet) s.height = -1;
  finish_field(w, pi, i, &s);
  // The field of a labelled text field takes the colour of its class (else the background's).
  if (w->colourSet[3] && w->widgetHandles[i]) tk_set_widget_colour(w, w->widgetHandles[i], w->widgetColours[3].pixel, true);
  return i + 1;
}

int wgstxt(G_PLAKOR* g, int ip, int nsiz, int nmax) {
  WidgetLayer* w = nullptr;
  const int i = begin_widget(g, ip, kScrolledText, ScrolledTextData{0, nmax < 1 ? 1 : nmax}, 1, "wgstxt", &w);
  if (i < 0) return -1;
  const int pi = index_of(ip);
  const LayoutRecord& p = area_of(w, pi).cursor;
  WidgetSpec s{};
  s.cls = TkClass::kScrolledList;
  s.name = "List";
  s.parent = w->widgetHandles[pi];
  s.alignment = s.marginHeight = s.marginWidth = -1;
  const int h = w->lineHeight;
  if (in_form(w, pi)) {
    s.x = w->nextPosX;
    s.y = w->nextPosY;
    s.width = w->nextSizeW;
    s.height = w->nextSizeH;
  } else {
    const int lines = nsiz < 1 ? 1 : nsiz > 1000 ? 1000 : nsiz;
    s.x = p.nextX + w->charWidth / 3;
    s.y = p.nextY;
    s.width = p.areaWidth - (3 * w->charWidth) / 4;
    s.height = (lines + 3) * h - h / 3;
  }
  s.visibleItems = nmax < 1 ? 1 : nmax;
  w->widgetTable[i].pixelWidth = s.width;
  set_handle(w, i, tk_create(w, s));
  qqSetWidgetPosition(w, pi, s.height, i);
  AreaData& a = area_of(w, pi);
  if (w->extentH < a.cursor.nextY + w->vGap) w->extentH = a.cursor.nextY + w->vGap;
  if (a.layout == kColumn) a.cursor.nextY += w->vGap;
  return i + 1;
}

void gwgtxt(G_PLAKOR* g, int id, char* cstr) {
  if (cstr) cstr[0] = '\0';
  WidgetLayer* w = nullptr;
  const int i = readable_field(g, id, "gwgtxt", &w);
  if (i < 0 || !cstr) return;
  const WidgetEntry& e = w->widgetTable[i];
  char* s = qqGetString(w, data_of<TextData>(w, i)->text, e.entryCoding);
  copy_text_bytes(cstr, s, kTextUnits, e.entryCoding == kUtf8);
  std::free(s);
}

int gwgint(G_PLAKOR* g, int id) {
  WidgetLayer* w = nullptr;
  const int i = readable_field(g, id, "gwgint", &w);
  if (i < 0) return 0;
  char text[kTextUnits + 1];
  ansi_text(w, i, text);
  errno = 0;
  const long v = std::strtol(text, nullptr, 10);  // digits only: no locale enters
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

real gwgflt(G_PLAKOR* g, int id) {
  WidgetLayer* w = nullptr;
  const int i = readable_field(g, id, "gwgflt", &w);
  if (i < 0) return 0;
  char text[kTextUnits + 1];
  ansi_text(w, i, text);
  qqFixExponent(text);
  // The number at the start, after blanks and a sign, read with a point whatever the locale.
  const char* s = text;
  while (*s == ' ' || *s == '\t' || *s == '\n') ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  double v = 0;
  if (*s != '+' && *s != '-') std::from_chars(s, text + std::strlen(text), v, std::chars_format::general);
  return static_cast<real>(negative ? -v : v);
}

void swgtxt(G_PLAKOR* g, int id, const char* cstr) {
  WidgetLayer* w = qqInitWidgets(g, "swgtxt");
  if (!w || qqCheckLevel(w) || qqCheckID(w, index_of(id))) return;
  const int i = index_of(id);
  WidgetEntry& e = w->widgetTable[i];
  const TextRole role = kind_of(e).text;
  if (role == TextRole::kNone) {
    qqShowError("Not allowed ID", "swgtxt");
    return;
  }
  if (e.status == 1) return;
  ToolkitHandle h = w->widgetHandles[i];
  if (role == TextRole::kLabel || role == TextRole::kButton) {
    char* label = toolkit_label(w, cstr);
    if (label && h) tk_set_label(w, h, label, e.entryRender == 1, role == TextRole::kButton);
    std::free(label);
  } else if (role == TextRole::kLines) {
    ScrolledTextData& d = std::get<ScrolledTextData>(e.data);
    if (d.lines >= d.capacity && d.lines > 0) {
      if (h) tk_list_delete_first(h);
      --d.lines;
    }
    char* line = toolkit_label(w, cstr);
    if (line && h) tk_list_append(w, h, line, e.entryRender == 1, d.lines + 1);
    std::free(line);
    ++d.lines;
  } else {
    TextData& d = std::get<TextData>(e.data);
    std::uint16_t* units = qqGetUnicode(w, cstr, e.entryCoding);
    if (!units) return;
    if (qqVerifyText(units, d.verify)) {
      qqShowError("String does not match verify mask", "swgtxt");
      std::free(units);
      return;
    }
    qqCopyUnicode(d.text, units, kTextUnits);
    std::free(units);
    show_buffer(w, i);
  }
  tk_sync(w);
}

void swgint(G_PLAKOR* g, int id, int ival) {
  char text[81];
  qqicha(ival, text, sizeof text, 0, 0);
  swgtxt(g, id, text);
}

void swgflt(G_PLAKOR* g, int id, real x, int ndig) {
  if (ndig < -2) {
    std::printf(">>>> Bad number of digits (swgflt)\n");
    std::fflush(stdout);
    return;
  }
  char text[81];
  qqfcha(x, ndig == -2 ? jqqdig(x) : ndig, text, sizeof text, 0);
  swgtxt(g, id, text);
}

void on_text(WidgetLayer* w, ToolkitHandle h, int) {
  const int i = qqGetWidgetIndex(w, h);
  if (i >= 0) qqCallback(w, i);
}

// A change about to be made to a field: refused when it fails the verify mask; in a password
// field the buffer follows the replaced range [start, end) and the new characters show as
// asterisks. The buffer keeps at most 256 characters: a longer paste is cut.
bool on_modify(WidgetLayer* w, ToolkitHandle h, int start, int end, char* text, int length) {
  const int i = qqGetWidgetIndex(w, h);
  if (i < 0 || w->settingText) return true;
  const WidgetEntry& entry = w->widgetTable[i];
  TextData* e = data_of<TextData>(w, i);
  if (!e || !e->text) return true;
  char* piece = static_cast<char*>(std::malloc(static_cast<std::size_t>(length < 0 ? 0 : length) + 1));
  if (!piece) return true;
  if (length > 0) std::memcpy(piece, text, static_cast<std::size_t>(length));
  piece[length < 0 ? 0 : length] = '\0';
  std::uint16_t* units = qqGetUnicode(w, piece, field_read_coding(entry.entryRender));
  std::free(piece);
  if (!units) return true;
  bool allowed = true;
  if (e->mode == kPassword) {
    const int n = qqGetItemLength(e->text);
    const int k = qqGetItemLength(units);
    const int from = start < 0 ? 0 : start > n ? n : start;
    const int to = end < from ? from : end > n ? n : end;
    std::uint16_t next[kTextUnits + 1];
    int m = 0;
    for (int j = 0; j < from && m < kTextUnits; ++j) next[m++] = e->text[j];
    for (int j = 0; j < k && m < kTextUnits; ++j) next[m++] = units[j];
    for (int j = to; j < n && m < kTextUnits; ++j) next[m++] = e->text[j];
    next[m] = 0;
    qqCopyUnicode(e->text, next, kTextUnits);
    for (int j = 0; j < length; ++j) text[j] = '*';
  } else if (qqVerifyText(units, e->verify)) {
    allowed = false;
  }
  std::free(units);
  return allowed;
}

void read_back_text(WidgetLayer* w, int index) { take_live_text(w, index); }

}  // namespace plk
