// The widget-layer record and its widget table: creation on first use, growth, the release, the
// checks every widget routine runs and the widget layer's error lines.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "widgets/dialog_layer.hpp"
#include "widgets/widget_kinds.hpp"
#include "widgets/widget_layer.hpp"
#include "widgets/widget_toolkit.hpp"
#include "widgets/widget_toolkit_dialogs.hpp"
#include "widgets/widget_toolkit_draw.hpp"

namespace plk {

namespace {

// The kept name is what the later checks print in their error lines; a name too long for the field
// is cut.
void keep_name(WidgetLayer* w, const char* routine) {
  std::snprintf(w->routineName, sizeof w->routineName, "%s", routine ? routine : "");
}

// Sets only what must differ from the zeroes of a new record. widgetCapacity has to match the size
// just allocated for both tables.
void set_initial_values(WidgetLayer* w) {
  w->widgetCapacity = kTableStep;
  w->itemSeparator = 124;
  w->widgetWidth = 20;
  w->listRows = w->tableRows = 8;
  w->ownsLayoutRecords = 1;
  // -1 stands for a margin not given; text_height adds a margin only for other values.
  w->vMargin = w->hMargin = -1;
  w->xSpacing = 4.0f;
  w->ySpacing = 0.5f;
  w->scaleStep = -1.0f;
  w->drawRatio = 1.0f;
  w->menuOk = w->menuQuit = w->menuHelp = 1;
  w->byAddress = 1;
  w->buttonJust = 1;
  w->toolkitPending = 1;
  w->wmMenu = w->wmMaximize = w->wmMinimize = w->wmClose = 1;
  w->pbarBack = w->pbarFrame = 1;
  w->tableJust = w->tableBorder = w->frameOption = w->fileField = 1;
}

}  // namespace

// Every routine enters here: the first call creates the record, later calls only renew the routine
// name. Null means that an error line has been printed and the caller must stop.
WidgetLayer* qqInitWidgets(G_PLAKOR* g, const char* routine) {
  if (!tk_present()) {
    qqShowError("Widgets are not available in this build", routine);
    return nullptr;
  }
  if (auto* w = static_cast<WidgetLayer*>(g->pwidly)) {
    keep_name(w, routine);
    return w;
  }
  auto* w = new (std::nothrow) WidgetLayer{};
  if (!w || !w->widgetTable.allocate_zeroed(kTableStep) || !w->widgetHandles.allocate_zeroed(kTableStep)) {
    qqShowError("Not enough memory", "wgini");
    delete w;
    return nullptr;
  }
  set_initial_values(w);
  keep_name(w, routine);
  // The record is attached only once both tables exist, so a failed creation leaves g as it was
  // and the next call tries again.
  g->pwidly = w;
  return w;
}

// Releases what the entries from `first` on own, but leaves widgetCount alone; lowering it is up
// to the caller.
void qqFreeWidgets(WidgetLayer* w, int first) {
  for (int i = first < 0 ? 0 : first; i < w->widgetCount; ++i) {
    WidgetEntry& e = w->widgetTable[i];
    if (auto release = kind_of(e).release) release(e);
    if (e.ownsPixmap && e.pixmap) tk_free_pixmap(w, e.pixmap);  // a picture label's or button's
    // Clearing the mark and the pixmap keeps a second pass over the same entry from freeing it
    // again.
    e.ownsPixmap = 0;
    e.pixmap = 0;
  }
}

void qqdfree(G_PLAKOR* g) {
  if (!g) return;
  auto* w = static_cast<WidgetLayer*>(g->pwidly);
  // Nothing is released while a level is still open.
  if (!w || w->nestLevel != 0) return;
  qqFreeWidgets(w, 0);
  std::free(w->helpText);
  for (int i = 0; i < kMaxLevels; ++i) {
    std::free(w->levelHelp[i]);
    std::free(w->levelTitle[i]);
  }
  std::free(w->dialogResult);
  w->tableSizes.clear();
  // The toolkit's release still reads the record, so it comes before the delete. With pwidly null,
  // the next qqInitWidgets starts afresh.
  tk_release_fonts(w);
  tk_release(w);
  delete w;
  g->pwidly = nullptr;
}

// Prepares the entry at widgetCount without counting it; data and pixmap stay untouched, and
// count_widget sets them.
void qqSetWidget(WidgetLayer* w, int parentIndex, int type) {
  WidgetEntry& e = w->widgetTable[w->widgetCount];
  e.type = static_cast<std::uint8_t>(type);
  e.status = 0;
  e.parent = parentIndex;
  e.level = static_cast<std::int8_t>(w->nestLevel);
  e.pixelWidth = e.pixelHeight = 0;
  e.callback = WidgetCallback{};
  e.wheel = WheelRoutine{};
  // The coding and render setting of the moment stay with the entry, so swgtxt and gwgtxt treat
  // the widget the same way after the settings change.
  e.entryCoding = w->coding;
  e.entryRender = w->renderFont;
  e.ownsPixmap = 0;
  w->widgetHandles[w->widgetCount] = nullptr;
}

// Room must have been secured with qqCheckSpace before. The result is the 0-based index; the ID
// given to the user is one more.
int count_widget(WidgetLayer* w, int parentIndex, int type, const WidgetData& data) {
  qqSetWidget(w, parentIndex, type);
  WidgetEntry& e = w->widgetTable[w->widgetCount];
  e.data = data;
  e.pixmap = 0;
  return w->widgetCount++;
}

// The toolkit keeps each widget's index; an index is taken only while its entry still holds
// that widget (entries of an ended level are used again).
int qqGetWidgetIndex(const WidgetLayer* w, ToolkitHandle handle) {
  if (!handle) return -1;
  const int i = tk_bound(handle);
  // The range is tested before the table is read, as tk_bound gives -1 for a widget without an
  // index.
  return i >= 0 && i < w->widgetCount && w->widgetHandles[i] == handle ? i : -1;
}

// Both directions are set together, because qqGetWidgetIndex accepts an index only if the table
// holds the same handle.
void set_handle(WidgetLayer* w, int i, ToolkitHandle h) {
  w->widgetHandles[i] = h;
  if (h) tk_bind(h, i);
}

bool tree_open(const WidgetLayer* w) { return w->started == 1 && w->finished == 0; }

// Like the other checks, returns 1 after an error line and 0 when all is well, so callers chain
// them with ||. It still passes after the dialog has finished, which the readers of field texts
// rely on.
int qqCheckInit(WidgetLayer* w) {
  if (w->started) return 0;
  qqShowError("No call to wgini before", w->routineName);
  return 1;
}

int qqCheckLevel(WidgetLayer* w) {
  if (tree_open(w)) return 0;
  qqShowError("No call between wgini and wgfin", w->routineName);
  return 1;
}

// Takes a 0-based index. The range test must precede kind_of, which reads the entry.
int qqCheckParent(WidgetLayer* w, int index) {
  if (qqCheckLevel(w)) return 1;
  if (index >= 0 && index < w->widgetCount && kind_of(w->widgetTable[index]).parent) return 0;
  qqShowError("Not allowed parent ID", w->routineName);
  return 1;
}

int qqCheckID(WidgetLayer* w, int index) {
  if (index >= 0 && index < w->widgetCount) return 0;
  qqShowError("Not allowed widget ID", w->routineName);
  return 1;
}

// Grows both tables by steps of 100 until the request fits, or refuses it as a whole.
int qqCheckSpace(WidgetLayer* w, int n) {
  // Summed in 64 bits so that a huge n cannot overflow; a negative n asks for nothing.
  const std::int64_t need = static_cast<std::int64_t>(w->widgetCount) + (n < 0 ? 0 : n);
  if (need <= w->widgetCapacity) return 0;
  // Rounds up to whole steps: with capacity 100 and a need of 250, (150 + 99) / 100 = 2 steps give
  // 300.
  const std::int64_t steps = (need - w->widgetCapacity + kTableStep - 1) / kTableStep;
  const std::int64_t capacity = w->widgetCapacity + steps * kTableStep;
  if (capacity > (1 << 24) || !w->widgetTable.resize(static_cast<std::uint64_t>(capacity)) ||
      !w->widgetHandles.resize(static_cast<std::uint64_t>(capacity))) {
    // If the first table grew but the second could not, the first goes back, so both still match
    // widgetCapacity.
    if (w->widgetTable.size() > static_cast<std::size_t>(w->widgetCapacity))
      w->widgetTable.resize(static_cast<std::uint64_t>(w->widgetCapacity));
    qqShowError("Too many widgets", w->routineName);
    return 1;
  }
  w->widgetCapacity = static_cast<std::int32_t>(capacity);
  return 0;
}

void qqShowError(const char* message, const char* routine) {
  char line[133];
  // The text is cut to 131 characters, which leaves room for the '!' at index 131 and the
  // terminator at 132. Example: ">>>> Too many widgets! (wgtxt)".
  std::snprintf(line, sizeof line - 1, ">>>> %s", message ? message : "");
  const std::size_t n = std::strlen(line);
  line[n < 131 ? n : 131] = '!';
  line[(n < 131 ? n : 131) + 1] = '\0';
  std::printf("%s (%s)\n", line, routine ? routine : "");
  std::fflush(stdout);
}

// The list holds four-character keywords, one every five characters. The key is upper-cased and
// cut or padded with blanks to four, so only its first four characters count. Example: "all"
// becomes "ALL " and in "NONE ALL " matches at offset 5, giving 2. The result is 1-based, 0 after
// an error line.
int jwgind(const char* list, int n, const char* key, const char* routine) {
  char k[5] = {' ', ' ', ' ', ' ', '\0'};
  for (int i = 0; key && i < 4 && key[i]; ++i) k[i] = key[i] >= 'a' && key[i] <= 'z' ? static_cast<char>(key[i] - 32) : key[i];
  const std::size_t length = std::strlen(list);
  // The length test ends the search at the last whole keyword, even if n is larger than the list.
  for (int i = 0; i < n && static_cast<std::size_t>(5 * i + 4) <= length; ++i)
    if (std::memcmp(list + 5 * i, k, 4) == 0) return i + 1;
  char message[81];
  std::snprintf(message, sizeof message, "Not allowed parameter %s", key ? key : "");
  qqShowError(message, routine);
  return 0;
}

}  // namespace plk
