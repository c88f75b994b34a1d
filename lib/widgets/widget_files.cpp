// File widgets: a text field for the name and an entry of the level's "File" menu that opens a
// file selection box. The entry keeps the name and the box's filter as 16-bit texts in one block
// (the name first, the filter after it), so that the readers work after the dialog.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "generated/bodies/widget_files.hpp"
#include "widgets/widget_creation.hpp"

namespace plk {

namespace {

constexpr int kNameUnits = kTextUnits;  // characters of a name
constexpr int kMaskUnits = 132;         // characters of a filter

std::uint16_t* mask_of(const FileData& e) { return e.text + kNameUnits + 1; }

// A text converted and copied into a buffer of n characters; false when it is no valid text.
bool store_text(WidgetLayer* w, std::uint16_t* buffer, const char* text, int coding, int n) {
  std::uint16_t* units = qqGetUnicode(w, text, coding);
  if (!units) return false;
  qqCopyUnicode(buffer, units, n);
  std::free(units);
  return true;
}

// The stored name shown in the widget's field (when it has one), calling no user routine.
void show_name(WidgetLayer* w, int f) {
  const WidgetEntry& e = w->widgetTable[f];
  ToolkitHandle h = w->widgetHandles[f];
  if (!h) return;
  char* shown = qqGetString(w, std::get<FileData>(e.data).text, field_coding(e.entryRender, e.entryCoding));
  if (!shown) return;
  w->settingText = 1;
  tk_set_text(w, h, shown);
  w->settingText = 0;
  std::free(shown);
}

// The field's text into the stored name.
void take_field(WidgetLayer* w, int f) {
  const WidgetEntry& e = w->widgetTable[f];
  char* live = tk_get_text(w->widgetHandles[f]);
  if (!live) return;
  store_text(w, std::get<FileData>(e.data).text, live, field_read_coding(e.entryRender), kNameUnits);
  tk_free(live);
}

// True when the current level has a file widget before index f (its "File" menu exists then).
bool level_has_file_menu(const WidgetLayer* w, int f) {
  const int from = w->levelMain[w->nestLevel - 1] - 1;
  for (int i = from < 0 ? 0 : from; i < f; ++i)
    if (data_of<FileData>(w, i) && w->widgetTable[i].level == w->nestLevel) return true;
  return false;
}

int field_height(const WidgetLayer* w) { return (w->lineHeight / 4) * 9 + (w->vMargin != -1 ? 2 * w->vMargin - 10 : 0); }

}  // namespace

int wgfil(G_PLAKOR* g, int ip, const char* clab, const char* cfil, const char* cmask) {
  WidgetLayer* w = qqInitWidgets(g, "wgfil");
  if (!w) return -1;
  const int pi = index_of(ip);
  if (qqCheckParent(w, pi) || qqCheckSpace(w, 2)) return -1;
  auto* buffer = static_cast<std::uint16_t*>(std::calloc(kNameUnits + 1 + kMaskUnits + 1, sizeof(std::uint16_t)));
  if (!buffer) {
    qqShowError("Not enough memory", "wgfil");
    return -1;
  }
  if (!store_text(w, buffer, cfil, w->coding, kNameUnits) ||
      !store_text(w, buffer + kNameUnits + 1, cmask, w->coding, kMaskUnits)) {
    std::free(buffer);
    return -1;
  }
  const int m = count_widget(w, pi, kMenuEntry, MenuEntryData{w->fileField, 0});
  const int f = count_widget(w, pi, kFileField, FileData{buffer});

  // The entry in the level's "File" menu, whose cascade comes with the level's first file widget.
  const int L = w->nestLevel - 1;
  const bool made = level_has_file_menu(w, f);
  if (!made) w->fileMenu[L] = tk_make_pane(w, w->menuBar[L]);
  char* label = toolkit_label(w, clab);
  set_handle(w, m, tk_make_menu_entry(w, w->fileMenu[L], label ? label : "", 0, TkMenuCall::kFile));
  std::free(label);
  if (!made) tk_make_cascade(w, w->menuBar[L], "File", w->fileMenu[L], 0, TkMenuCall::kNone);

  if (w->fileField != 1) return f + 1;  // no field: only the menu entry shows the widget
  WidgetSpec s = widget_spec(w, pi, f, TkClass::kTextField, "TextField", field_height(w));
  s.fitText = !in_form(w, pi);  // a small font's text is not cut
  s.marginHeight = w->vMargin;
  s.marginWidth = w->hMargin;
  s.maxLength = kNameUnits;
  s.textCallbacks = (w->callMode != 1 ? 1 : 0) | (w->callMode != 0 ? 2 : 0);
  s.callback = TkCallback::kText;
  char* shown = qqGetString(w, buffer, field_coding(w->renderFont, w->coding));
  s.text = shown;
  s.render = w->renderFont == 1;
  finish_widget(w, pi, f, s, true);
  std::free(shown);
  return f + 1;
}

void gwgfil(G_PLAKOR* g, int id, char* cfil) {
  if (cfil) cfil[0] = '\0';
  WidgetLayer* w = qqInitWidgets(g, "gwgfil");
  const int f = index_of(id);
  if (!w || qqCheckInit(w)) return;
  const FileData* d = checked_data<FileData>(w, f);
  if (!d) return;
  const WidgetEntry& e = w->widgetTable[f];
  if (tree_open(w) && e.level == w->nestLevel && w->widgetHandles[f]) take_field(w, f);
  char* s = qqGetString(w, d->text, e.entryCoding);
  if (s && cfil) copy_text_bytes(cfil, s, kNameUnits, e.entryCoding == kUtf8);
  std::free(s);
}

void swgfil(G_PLAKOR* g, int id, const char* cfil) {
  WidgetLayer* w = qqInitWidgets(g, "swgfil");
  if (!w) return;
  if (id == 0) {  // the picture behind the next main widget
    std::snprintf(w->backImageFile, sizeof w->backImageFile, "%s", cfil ? cfil : "");
    w->backImageSet = 1;
    return;
  }
  const int f = index_of(id);
  if (qqCheckLevel(w)) return;
  const FileData* d = checked_data<FileData>(w, f);
  if (!d) return;
  const WidgetEntry& e = w->widgetTable[f];
  if (e.status == 1) return;
  if (!store_text(w, d->text, cfil, e.entryCoding, kNameUnits)) return;
  show_name(w, f);
  tk_sync(w);
}

// The menu entry of a file widget: its selection box, starting from the stored filter and name.
void on_file_entry(WidgetLayer* w, ToolkitHandle h) {
  const int m = qqGetWidgetIndex(w, h);
  if (m < 0 || m + 1 >= w->widgetCount || !data_of<FileData>(w, m + 1) || w->fileDialog) return;
  const int f = m + 1;
  w->fileWidgetIndex = f;
  const WidgetEntry& e = w->widgetTable[f];
  const FileData& d = std::get<FileData>(e.data);
  // The box's texts go into its text fields (and its window title): in their coding.
  const int coding = field_coding(e.entryRender, e.entryCoding);
  char* title = qqGetString(w, w->mainTitle, coding);
  char* mask = qqGetString(w, mask_of(d), coding);
  char* file = qqGetString(w, d.text, coding);
  if (title && mask && file) tk_open_file_box(w, w->nestLevel - 1, title[0] ? title : " ", mask, file, false);
  std::free(title);
  std::free(mask);
  std::free(file);
}

// OK in the box: the name and the filter left there are stored, the field shows the name, and
// the widget's user routine runs.
void on_file_chosen(WidgetLayer* w, const char* file, const char* mask) {
  const int f = w->fileWidgetIndex;
  tk_close_file_box(w);
  tk_sync(w);
  if (f < 1 || f >= w->widgetCount || !data_of<FileData>(w, f)) return;
  const WidgetEntry& e = w->widgetTable[f];
  const FileData& d = std::get<FileData>(e.data);
  const int coding = field_read_coding(e.entryRender);
  store_text(w, d.text, file, coding, kNameUnits);
  store_text(w, mask_of(d), mask, coding, kMaskUnits);
  const MenuEntryData* entry = data_of<MenuEntryData>(w, f - 1);
  if (entry && entry->field == 1 && w->widgetHandles[f]) {
    show_name(w, f);
    tk_insertion_to_end(w->widgetHandles[f]);
  }
  qqCallback(w, f);
}

void on_file_cancel(WidgetLayer* w) {
  tk_close_file_box(w);
  tk_sync(w);
}

// OK of the dialog: a file widget's field into its name.
void read_back_file(WidgetLayer* w, int index) { take_field(w, index); }

}  // namespace plk
