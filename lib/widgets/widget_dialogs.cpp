// The stand-alone dialogs: a message, a yes-or-no question, a file name, one entry of a list and
// a line of text, each in a window of its own with its own event loop, shown before, without or
// inside a tree; dwgerr tells whether the last one ended with OK or Cancel. msgbox shows a
// message inside a running tree.
#include <cstdlib>
#include <cstring>

#include "generated/bodies/widget_dialogs.hpp"
#include "widgets/widget_layer.hpp"
#include "widgets/widget_toolkit.hpp"
#include "widgets/widget_toolkit_dialogs.hpp"

namespace plk {

namespace {

constexpr int kAnswerBytes = kTextUnits + 1;

bool answer_is_utf8(const WidgetLayer* w) { return w->renderFont == 1 || w->coding == kUtf8; }

char* new_copy(const char* text) {
  const char* t = text ? text : "";
  char* copy = static_cast<char*>(std::malloc(std::strlen(t) + 1));
  if (copy) std::strcpy(copy, t);
  return copy;
}

// A text for the toolkit in the record's coding; with lines, every item separator becomes a
// line break. Null after the conversion's line.
char* toolkit_text(WidgetLayer* w, const char* text, bool lines) {
  std::uint16_t* units = qqGetUnicode(w, text, w->coding);
  if (!units) return nullptr;
  if (lines) qqSetNewline(units, w->itemSeparator);
  char* out = qqGetStringUnicode(w, units, w->renderFont, w->coding);
  std::free(units);
  show_text(w, out, w->renderFont == 1 || w->coding == kUtf8);
  return out;
}

// The dialog's title: the one set by swgtit, empty without it; a window title goes to the
// toolkit as its text fields' texts do.
char* dialog_title(WidgetLayer* w) {
  if (!w->titleSet) w->mainTitle[0] = 0;
  return qqGetString(w, w->mainTitle, field_coding(w->renderFont, w->coding));
}

// The record of a dialog's routine with the toolkit started and the chosen font applied, so
// that the texts are made for the font they are shown in; null after the message.
WidgetLayer* begin_dialog(G_PLAKOR* g, const char* routine) {
  WidgetLayer* w = qqInitWidgets(g, routine);
  if (!w) return nullptr;
  start_toolkit(w);
  apply_widget_font(w);
  return w;
}

// A caller's text (in the record's coding) as its dialog's text field takes it, and the field's
// text back in the caller's coding; under a render-table font the field's coding may differ.
char* to_field(WidgetLayer* w, const char* text) {
  char* out = nullptr;
  if (w->renderFont != 1) {
    out = new_copy(text);
  } else {
    std::uint16_t* units = qqGetUnicode(w, text, w->coding);
    out = units ? qqGetString(w, units, field_coding(1, w->coding)) : nullptr;
    std::free(units);
  }
  show_text(w, out, field_coding(w->renderFont, w->coding) == kUtf8);
  return out;
}
void from_field(WidgetLayer* w, const char* field, char* out) {
  std::uint16_t* units = w->renderFont == 1 ? qqGetUnicode(w, field, field_read_coding(1)) : nullptr;
  char* text = units ? qqGetString(w, units, w->coding) : nullptr;
  copy_text_bytes(out, text ? text : field, kTextUnits, answer_is_utf8(w));
  std::free(units);
  std::free(text);
}

// Runs the dialog with the record's title and font; the answer is left in the record.
void show(WidgetLayer* w, DialogSpec spec) {
  char* title = dialog_title(w);
  spec.title = title ? title : "";
  spec.render = w->renderFont == 1;
  w->dialogDone = 0;
  tk_run_dialog(w, spec);
  std::free(title);
}

// dialogResult for the time of a dialog; false after the line under the routine's name.
bool take_answer_buffer(WidgetLayer* w, const char* routine) {
  std::free(w->dialogResult);
  w->dialogResult = static_cast<char*>(std::calloc(kAnswerBytes, 1));
  if (!w->dialogResult) qqShowError("Not enough memory", routine);
  return w->dialogResult != nullptr;
}

void drop_answer_buffer(WidgetLayer* w) {
  std::free(w->dialogResult);
  w->dialogResult = nullptr;
}

// A new 257-byte string holding at most 256 bytes of text, or null after the line.
char* new_answer(const char* text, const char* routine, bool utf8) {
  char* out = static_cast<char*>(std::malloc(kAnswerBytes));
  if (!out) {
    qqShowError("Not enough memory", routine);
    return nullptr;
  }
  copy_text_bytes(out, text, kTextUnits, utf8);
  return out;
}

// The entries of a 16-bit item string, each a new 16-bit text; the count, or -1 without memory.
int split_items(WidgetLayer* w, const std::uint16_t* text, std::uint16_t*** out) {
  const int n = qqGetItemLength(text);
  int count = 1;
  for (int i = 0; i < n; ++i) count += text[i] == w->itemSeparator;
  auto** items = static_cast<std::uint16_t**>(std::calloc(static_cast<std::size_t>(count), sizeof(std::uint16_t*)));
  if (!items) return -1;
  for (int k = 0, start = 0; k < count; ++k) {
    int end = start;
    while (end < n && text[end] != w->itemSeparator) ++end;
    items[k] = static_cast<std::uint16_t*>(std::calloc(static_cast<std::size_t>(end - start) + 1, sizeof(std::uint16_t)));
    if (!items[k]) {
      for (int j = 0; j < k; ++j) std::free(items[j]);
      std::free(items);
      return -1;
    }
    std::memcpy(items[k], text + start, static_cast<std::size_t>(end - start) * sizeof(std::uint16_t));
    start = end + 1;
  }
  *out = items;
  return count;
}

}  // namespace

void dwgmsg(G_PLAKOR* g, const char* cstr) {
  WidgetLayer* w = begin_dialog(g, "dwgmsg");
  if (!w) return;
  char* message = toolkit_text(w, cstr, true);
  if (!message) return;
  DialogSpec spec{DialogKind::kMessage, nullptr, message, nullptr, nullptr, nullptr, 0, false, false};
  show(w, spec);
  std::free(message);
}

int dwgbut(G_PLAKOR* g, const char* cstr, int ival) {
  WidgetLayer* w = begin_dialog(g, "dwgbut");
  if (!w) return -1;
  char* question = toolkit_text(w, cstr, true);
  if (!question) return ival;
  DialogSpec spec{DialogKind::kQuestion, nullptr, question, nullptr, nullptr, nullptr, 0, false, false};
  show(w, spec);
  std::free(question);
  return w->buttonDialogResult;
}

char* dwgfil(G_PLAKOR* g, const char* clab, const char* cstr, const char* cmask) {
  WidgetLayer* w = begin_dialog(g, "dwgfil");
  if (!w) return nullptr;
  char* name = new_answer(cstr, "dwgfil", answer_is_utf8(w));
  if (!name) return nullptr;
  std::uint16_t* check = qqGetUnicode(w, name, w->coding);
  if (!check) return name;
  std::free(check);
  if (!take_answer_buffer(w, "dwgfil")) return name;
  char* label = toolkit_text(w, clab, false);
  char* file = to_field(w, name);
  char* mask = to_field(w, cmask);
  if (label && file && mask) {
    DialogSpec spec{DialogKind::kFile, nullptr, label, file, mask, nullptr, 0, false, w->fileType == 1};
    show(w, spec);
    if (w->dialogError == 0) from_field(w, w->dialogResult, name);
  }
  std::free(label);
  std::free(file);
  std::free(mask);
  drop_answer_buffer(w);
  return name;
}

int dwglis(G_PLAKOR* g, const char* clab, const char* clis, int isel) {
  WidgetLayer* w = begin_dialog(g, "dwglis");
  if (!w || !take_answer_buffer(w, "dwglis")) return -1;
  start_toolkit(w);
  std::uint16_t* units = qqGetUnicode(w, clis, w->coding);
  std::uint16_t** items = nullptr;
  const int count = units ? split_items(w, units, &items) : 0;
  std::free(units);
  if (!units || count < 0) {
    if (units) qqShowError("Not enough memory", "dwglis");
    drop_answer_buffer(w);
    return -1;
  }
  if (isel < 1 || isel > count) {
    qqShowError("Selected list element out of range", "dwglis");
    isel = 1;
  }
  int result = isel;
  auto** texts = static_cast<char**>(std::calloc(static_cast<std::size_t>(count), sizeof(char*)));
  bool made = texts != nullptr;
  bool cut = false;
  for (int k = 0; made && k < count; ++k) {
    made = (texts[k] = qqGetStringUnicode(w, items[k], w->renderFont, w->coding)) != nullptr;
    cut |= made && cut_shown_text(texts[k], answer_is_utf8(w));
  }
  if (cut) qqShowError("Too long text", "dwglis");
  char* label = made ? toolkit_text(w, clab, false) : nullptr;
  if (!made || !label) {
    if (!texts) qqShowError("Not enough memory", "dwglis");
    result = -1;
  } else {
    DialogSpec spec{DialogKind::kList, nullptr, label, texts[isel - 1], nullptr, texts, count, false, false};
    w->dialogStatus = 0;
    show(w, spec);
    if (w->dialogStatus == 1) {
      std::uint16_t* chosen = qqGetUnicode(w, w->dialogResult, w->renderFont == 1 ? int{kUtf8} : int{w->coding});
      result = -1;
      for (int k = 0; chosen && k < count && result < 0; ++k)
        if (qqCompareUnicode(chosen, items[k]) == 0) result = k + 1;
      if (chosen && result < 0) qqShowError("Value doesn't match list elements", "dwglis");
      std::free(chosen);
    }
  }
  std::free(label);
  for (int k = 0; k < count; ++k) {
    std::free(items[k]);
    if (texts) std::free(texts[k]);
  }
  std::free(items);
  std::free(texts);
  drop_answer_buffer(w);
  return result;
}

char* dwgtxt(G_PLAKOR* g, const char* clab, const char* cstr) {
  WidgetLayer* w = begin_dialog(g, "dwgtxt");
  if (!w) return nullptr;
  char* text = new_answer(cstr, "dwgtxt", answer_is_utf8(w));
  if (!text || !take_answer_buffer(w, "dwgtxt")) return text;
  char* label = toolkit_text(w, clab, false);
  char* initial = label ? to_field(w, text) : nullptr;
  if (initial) {
    DialogSpec spec{DialogKind::kPrompt, nullptr, label, initial, nullptr, nullptr, 0, false, false};
    w->dialogStatus = 0;
    show(w, spec);
    if (w->dialogStatus == 1) from_field(w, w->dialogResult, text);
  }
  std::free(label);
  std::free(initial);
  drop_answer_buffer(w);
  return text;
}

int dwgerr(G_PLAKOR* g) {
  WidgetLayer* w = qqInitWidgets(g, "dwgerr");
  return w ? w->dialogError : -1;
}

void msgbox(G_PLAKOR* g, const char* cstr) {
  WidgetLayer* w = qqInitWidgets(g, "msgbox");
  if (!w || qqCheckParent(w, 0) || qqCheckSpace(w, 1)) return;
  char* message = toolkit_text(w, cstr, true);
  if (!message) return;
  char* title = w->titleSet ? qqGetStringUnicode(w, w->mainTitle, w->renderFont, w->coding) : nullptr;
  tk_message_box(w, w->widgetHandles[0], title ? title : " ", message, w->renderFont == 1);
  std::free(title);
  std::free(message);
}

}  // namespace plk
