// The widget-layer record of one plotting context (hung from G_PLAKOR::pwidly), the widget table,
// its checks and error lines, the 16-bit texts and the layout. Everything here is free of the
// toolkit: the toolkit's side is widgets/widget_toolkit.hpp.
#pragma once
#include <cstdint>
#include <variant>

#include "core/gate.hpp"
#include "core/owned_buffer.hpp"

namespace plk {

using ToolkitHandle = void*;  // a toolkit widget (Motif: Widget)

enum WidgetType : std::uint8_t {
  kMainWidget = 0, kContainer = 1, kLabel = 2, kToggle = 3, kPushButton = 4, kCommand = 5,
  kList = 6, kDropList = 7, kRadioBox = 8, kTextField = 9, kLabelledText = 10, kScrolledText = 11,
  kFileField = 12, kScale = 14, kOkButton = 15, kQuitButton = 16, kPulldown = 17, kMenuEntry = 18,
  kDrawWidget = 19, kProgressBar = 20, kTable = 21, kSeparator = 25, kMenuSeparator = 26,
};

enum WidgetLayout : std::uint8_t { kRow = 0, kColumn = 1, kForm = 2 };

// The cursor of a main widget or container, in pixels of the level's form.
struct LayoutRecord {
  std::int32_t originX, originY, areaWidth, areaHeight, nextX, nextY;
};

constexpr int kTextUnits = 256;          // characters of a text buffer (and 1 unit for the end)
constexpr int kMaxLevels = 8;            // nesting levels of dialogs
constexpr int kTableStep = 100;          // growth of the widget table

// The range and value of a progress bar.
struct ProgressRecord {
  float minimum, maximum, step, value;
};

// The scroll bars of a draw widget that has them: horizontal value, minimum, maximum, then the
// vertical three (0, 0, 100 each at creation; the limits never change).
struct ScrollRecord {
  std::int32_t hValue, hMin, hMax, vValue, vMin, vMax;
};
struct TableRecord;  // a table widget's grid and cells (widgets/table_widgets.hpp)

// ---- what each kind of widget keeps in its entry ---------------------------------------------
// A main widget or container: the cursor of its children, its layout, whether its area keeps
// the size it was given.
struct AreaData {
  LayoutRecord cursor;
  std::uint8_t layout;  // WidgetLayout
  std::uint8_t fixed;
};
struct LabelData {       // a label; picture: it shows a pixmap (wgicon, wgimg)
  std::uint8_t picture;
};
struct ToggleData {
  std::int32_t state;    // 0 or 1
};
struct PushData {        // a push button: 1 once pressed; picture as a label's
  std::int32_t pressed;
  std::uint8_t picture;
};
struct CommandData {     // a command button's fixed command line (owned)
  std::uint16_t* command;
};
struct ListData {        // a list or dropping list: the 1-based selection (0 none) and the items
  std::int32_t selected, count;
  std::uint8_t scrolled;  // shown in a scrolled window
  std::uint8_t dropping;
};
struct RadioBoxData {
  std::int32_t selected, count;
};
struct RadioToggleData {  // one toggle of a radio box: its item and the box's index
  std::int32_t item, box;
};
struct TextData {         // a text field (labelled or not): its text (owned, 257 units)
  std::uint16_t* text;
  std::int32_t verify;    // the verify class of the field's input
  std::uint8_t mode;      // 0 editable, 1 read-only, 2 password
};
struct ScrolledTextData {  // the lines shown and the most that are kept
  std::int32_t lines, capacity;
};
struct FileData {          // the file name (257 units) and the filter (133) in one owned block
  std::uint16_t* text;
};
struct ScaleData {         // the real value, the step and the scale's call mode (10 x scroll mode + 1)
  float value, step;
  std::uint8_t mode;
};
struct ProgressData {      // the range and value, the flag bits and the bar's colour
  ProgressRecord bar;
  std::int32_t flags;
  unsigned long pixel;
};
struct TableData {         // the grid (owned) and the drawing area's background
  TableRecord* table;
  unsigned long background;
};
struct DrawData {          // a draw widget, with scroll bars or not
  std::uint8_t scrolled;
  ScrollRecord bars;
};
struct MenuEntryData {     // field: a file widget's entry whose widget shows its text field
  std::uint8_t field;
  std::uint8_t picture;
};
struct PulldownData {      // button: made as a button of the menu bar, it holds no entries
  std::uint8_t picture;
  std::uint8_t button;
};
// OK and Quit buttons and separators keep nothing.
using WidgetData = std::variant<std::monostate, AreaData, LabelData, ToggleData, PushData, CommandData, ListData,
                                RadioBoxData, RadioToggleData, TextData, ScrolledTextData, FileData, ScaleData,
                                ProgressData, TableData, DrawData, MenuEntryData, PulldownData>;

// ---- user routines ---------------------------------------------------------------------------
// Each is kept with the arguments it takes: by value (C and C++) or by address (Fortran); one
// of the two is set.
struct IdRoutine {         // swgcbk: routine(id)
  void (*byValue)(int);
  void (*byAddress)(int*);
};
struct IdDataRoutine {     // swgcb: routine(id, data)
  void (*byValue)(int, void*);
  void (*byAddress)(int*, void*);
  void* data;
};
struct PairRoutine {       // swgcb2: routine(id, a, b), a main widget's size or a table's cell
  void (*byValue)(int, int, int);
  void (*byAddress)(int*, int*, int*);
};
struct WheelRoutine {      // swgcb3: routine(id, direction) of a draw widget's mouse wheel
  void (*byValue)(int, int);
  void (*byAddress)(int*, int*);
};
using WidgetCallback = std::variant<std::monostate, IdDataRoutine, IdRoutine, PairRoutine>;

struct WidgetEntry {
  std::uint8_t type;     // WidgetType: the row of the kind table (widgets/widget_kinds.hpp)
  std::int8_t level;
  std::int32_t parent, pixelWidth, pixelHeight;
  WidgetData data;
  unsigned long pixmap;  // a picture shown in or behind the widget
  WidgetCallback callback;
  WheelRoutine wheel;
  std::uint8_t status, entryCoding, entryRender, ownsPixmap;
};

struct WidgetColour {
  unsigned long pixel;
  unsigned short red, green, blue;
  char flags;
};

// A user font loaded once per record: the X font structure and its whole name.
struct FontRow {
  void* font;
  char* name;
};

struct WidgetLayer {
  OwnedBuffer<WidgetEntry> widgetTable;      // id = index + 1
  ToolkitHandle dialogShell;
  ToolkitHandle menuBar[kMaxLevels], fileMenu[kMaxLevels], levelShell[kMaxLevels];
  ToolkitHandle fileDialog;
  OwnedBuffer<ToolkitHandle> widgetHandles;  // parallel to the table
  void* display;      // the toolkit's X display
  void* appContext;
  void* currentFont;  // X font structures and lists, owned by the toolkit side
  void* standardFont;
  void* fontList;
  void* renderTable;
  WidgetColour widgetColours[5];
  std::uint16_t* helpText;
  std::uint16_t* levelHelp[kMaxLevels];
  std::uint16_t* levelTitle[kMaxLevels];
  std::int32_t widgetCount;
  std::int32_t levelMain[kMaxLevels], levelEnd[kMaxLevels];
  std::int32_t focusIndex, widgetCapacity;
  std::int32_t levelWidth[kMaxLevels], levelHeight[kMaxLevels];
  std::int32_t widgetMargins[4];
  std::int32_t itemSeparator, nestLevel, widgetWidth;
  std::int32_t nextPosX, nextPosY, nextSizeW, nextSizeH;
  std::int32_t lineHeight, charWidth, extentW, extentH;
  std::int32_t listRows, tableRows, ownsLayoutRecords;
  std::int32_t screenWidth, screenHeight;
  std::int32_t userFontSet, fontSize;
  std::int32_t vMargin, hMargin;
  float xSpacing, ySpacing, scaleStep, drawRatio;
  std::int16_t vGap, hGap, topPad, sidePad;
  std::uint16_t mainTitle[133];
  char fontName[132];
  char fontTag[100];
  char routineName[9];
  char backImageFile[257];
  std::uint8_t started, finished, menuOk, menuQuit, menuHelp, titleSet, byAddress;
  std::uint8_t posSet, sizeSet, centreOption, centreLevel, marginSet, realised;
  std::uint8_t labelJust, buttonJust, callMode, closeMode, toolkitPending;
  std::uint8_t verifyMode, sepType, sepStyle, textType, mainFixed, mainScroll;
  std::uint8_t colourSet[5];
  std::uint8_t levelDone[kMaxLevels];
  std::uint8_t coding, renderFont, backImageSet;
  std::uint8_t wmMenu, wmMaximize, wmMinimize, wmClose;
  std::uint8_t listType, boxType, scaleType, drawType, pbarType, tableType, fileType, popType;
  std::uint8_t fileField, scrollMode, pbarSmooth, pbarBack, pbarLabel, pbarFrame, tableEdit;
  std::uint8_t tableHeader, tableJust, tableBorder, frameOption, sliderValue;
  std::int32_t dropWidth;
  std::uint8_t settingText;  // 1 while the library itself sets a field's text
  // Fonts and colours: the user fonts loaded so far, and the toolkit's hidden base shell.
  OwnedBuffer<FontRow> fontTable;
  std::int32_t fontCount, fontCapacity;
  ToolkitHandle baseShell;
  // The stand-alone dialogs: the answer of the one being shown and the end flags of the loops.
  char* dialogResult;
  std::int32_t dialogStatus, buttonDialogResult;
  std::uint8_t dialogError, dialogDone, msgboxDone;
  std::uint8_t listUpdating;  // 1 while the library itself changes a list's selection
  // Cursor input in a draw widget: the caller's arrays and their capacity (in position input the
  // sub-mode), the points or code so far, the overflow and end flags, the kind of input (0 none),
  // the widget's window, the polygon's band (start x, end x, start y, end y) and its phase.
  std::int32_t* csrX;
  std::int32_t* csrY;
  std::int32_t csrMax, csrCount, csrFull, csrMode, csrWindow;
  std::int32_t csrRect[4];
  std::uint8_t csrDone, csrPressed;
  // File widgets and tables: the file widget whose selection box is open, and the column widths
  // of the tables made next.
  std::int32_t fileWidgetIndex;
  OwnedBuffer<float> tableSizes;
  std::int32_t tableSizeCount;
};

// The table index of a widget id (ids are index + 1); -1 for any id below 1.
inline int index_of(int id) { return id > 0 ? id - 1 : -1; }

// ---- the record and the table ----------------------------------------------------------------
// The context's record, made on first use; the routine's name is kept for the error lines. Null
// when memory runs out or the build has no widget toolkit (each after its line).
WidgetLayer* qqInitWidgets(G_PLAKOR* g, const char* routine);
void qqFreeWidgets(WidgetLayer* w, int first);            // the storage the entries first.. own
void qqSetWidget(WidgetLayer* w, int parentIndex, int type);  // the entry at widgetCount, uncounted
// The entry of a widget's toolkit handle (the index the toolkit keeps with it), or -1.
int qqGetWidgetIndex(const WidgetLayer* w, ToolkitHandle handle);
// Stores the toolkit widget of entry i, and the entry's index with the widget.
void set_handle(WidgetLayer* w, int i, ToolkitHandle h);
// The checks: 0 passed, 1 after the error line.
int qqCheckInit(WidgetLayer* w);
int qqCheckLevel(WidgetLayer* w);
int qqCheckParent(WidgetLayer* w, int index);
int qqCheckID(WidgetLayer* w, int index);
int qqCheckSpace(WidgetLayer* w, int n);
// ">>>> message! (routine)" on standard output, the message cut to 132 characters.
void qqShowError(const char* message, const char* routine);
// The keyword's 1-based place in a "+"-joined list of four-character entries, or 0 after
// "Not allowed parameter KEYWORD" under the routine's name.
int jwgind(const char* list, int n, const char* key, const char* routine);
// Counts a new entry of the type under the parent with its kind's data; its index (its id is
// index + 1).
int count_widget(WidgetLayer* w, int parentIndex, int type, const WidgetData& data = {});

// The data of entry i when the entry is of that kind, else null.
template <class D>
D* data_of(WidgetLayer* w, int i) {
  return std::get_if<D>(&w->widgetTable[i].data);
}
template <class D>
const D* data_of(const WidgetLayer* w, int i) {
  return std::get_if<D>(&w->widgetTable[i].data);
}
// The same for an index that must name an entry of that kind: null after "Not allowed widget
// ID" or the message (under the stored routine name).
template <class D>
D* checked_data(WidgetLayer* w, int i, const char* message = "Not allowed widget type") {
  if (qqCheckID(w, i)) return nullptr;
  D* d = data_of<D>(w, i);
  if (!d) qqShowError(message, w->routineName);
  return d;
}
// The cursor and layout of a main widget or container (every parent is one).
inline AreaData& area_of(WidgetLayer* w, int i) { return std::get<AreaData>(w->widgetTable[i].data); }
inline const AreaData& area_of(const WidgetLayer* w, int i) { return std::get<AreaData>(w->widgetTable[i].data); }
bool tree_open(const WidgetLayer* w);  // between the first wgini and the end of the outermost wgfin

// ---- 16-bit texts ----------------------------------------------------------------------------
enum Coding : std::uint8_t { kAnsi = 0, kUtf8 = 1, kRussian = 2, kGreek = 3 };
std::uint16_t* qqGetUnicode(WidgetLayer* w, const char* text, int coding);  // new; null on error
char* qqGetString(WidgetLayer* w, const std::uint16_t* text, int coding);   // new; null on error
// The text for the toolkit: UTF-8 when the widget was made with a render-table font.
char* qqGetStringUnicode(WidgetLayer* w, const std::uint16_t* text, int render, int coding);
int qqCopyUnicode(std::uint16_t* dst, const std::uint16_t* src, int n);
int qqGetItemLength(const std::uint16_t* text);
int qqCompareUnicode(const std::uint16_t* a, const std::uint16_t* b);
void qqSetNewline(std::uint16_t* text, int ch);
int qqVerifyText(const std::uint16_t* text, int mode);  // 1 when a character is refused
int qqGetDigits(double value);
void qqFixExponent(char* text);
int qqIsEmpty(const char* text);
// The coding of the bytes in a toolkit text field made with the render flag and coding: under a
// render-table font UTF-8 where the toolkit's fields hold UTF-8, else 8-bit text (Latin-1, which
// such a field shows as those characters of the ISO 10646 font); without one the coding itself.
// A field is read back in that coding under a render table, as ANSI without one.
int field_coding(int render, int coding);
inline int field_read_coding(int render) { return field_coding(render, kAnsi); }
// The longest text the toolkit is given to show (X draws a text in one request of limited
// length): a longer one is cut to kMaxShownBytes bytes, never inside a UTF-8 character; true
// when it was cut. show_text does that with the message "Too long text" under the routine's name.
constexpr std::size_t kMaxShownBytes = 1024;
bool cut_shown_text(char* text, bool utf8);
void show_text(WidgetLayer* w, char* text, bool utf8);
// At most n bytes of UTF-8 or 8-bit text into out[n + 1], never cutting a UTF-8 sequence.
void copy_text_bytes(char* out, const char* text, int n, bool utf8);

// ---- layout ----------------------------------------------------------------------------------
int width_rule(const WidgetLayer* w);
void qqSetGaps(WidgetLayer* w);
// The frame of the widget being made (its entry counted): position and default width.
void qqGetWidgetFrame(WidgetLayer* w, int parentIndex, int* x, int* y, int* width);
// Geometry of a new widget: x, y, width and (in a form parent with a size set) height, -1 none.
struct WidgetGeometry {
  int x, y, width, height;
};
WidgetGeometry widget_geometry(WidgetLayer* w, int parentIndex, int index);
// After the toolkit widget exists: its height recorded, the cursors and the extent moved on.
void qqSetWidgetPosition(WidgetLayer* w, int parentIndex, int height, int index);
bool in_form(const WidgetLayer* w, int parentIndex);

// ---- dispatch and the tree ------------------------------------------------------------------
void qqCallback(WidgetLayer* w, int index);  // the user routine of entry index, if any
// The routine of swgcb2 of entry index with two values, and the wheel routine with a direction;
// nothing for an entry without one.
void call_pair(WidgetLayer* w, int index, int a, int b);
void call_wheel(WidgetLayer* w, int index, int direction);
void qqSetFocus(WidgetLayer* w);             // the newest entry takes the first focus
void read_back(WidgetLayer* w);              // OK: the fields' texts into their entries
void qqOkayCB(WidgetLayer* w);
void qqQuitCB(WidgetLayer* w);
void qqResizeCB(WidgetLayer* w, int width, int height);
// The window of level (0-based) was destroyed by another client: its loop ends (as a close of
// the QUIT mode does: nothing is read back) and so does a cursor input waiting in it.
void on_level_gone(WidgetLayer* w, int level);
// The toolkit's callbacks of the widget families, after it found the entry of the widget.
void on_toggle(WidgetLayer* w, ToolkitHandle h, bool set);
void on_push(WidgetLayer* w, ToolkitHandle h);
void on_command(WidgetLayer* w, ToolkitHandle h);
void on_activate(WidgetLayer* w, ToolkitHandle h);
// A text field's change: reason 0 activate, 1 value changed; modify-verify gets its own call,
// which may refuse the change or, in a password field, mask the new characters in place.
void on_text(WidgetLayer* w, ToolkitHandle h, int reason);
bool on_modify(WidgetLayer* w, ToolkitHandle h, int start, int end, char* text, int length);
// Lists (the new 1-based position), radio toggles, scales (reason 0 drag, 1 value changed, with
// the slider's integer value) and the expose of a progress bar.
void on_list(WidgetLayer* w, ToolkitHandle h, int position);
void on_box(WidgetLayer* w, ToolkitHandle h, bool set);
void on_scale(WidgetLayer* w, ToolkitHandle h, int reason, int value);
void on_bar_expose(WidgetLayer* w, ToolkitHandle h);

// The item-list attributes of swgatt on the list of entry index i: "LIST" new items (a list or a
// dropping list), "WGST" (reset true) no items and no selection (a list). Other widgets are left.
void qqListAttribute(WidgetLayer* w, int i, const char* items, bool reset);

// File widgets, menus and tables: the picks of menu entries and the selection box, the expose of
// a table and the events of its cells (reason kCellModify may refuse the change: false).
void on_file_entry(WidgetLayer* w, ToolkitHandle h);
void on_file_chosen(WidgetLayer* w, const char* file, const char* mask);
void on_file_cancel(WidgetLayer* w);
void on_table_expose(WidgetLayer* w, ToolkitHandle area);
enum CellEvent { kCellFocus, kCellUnfocus, kCellModify, kCellPress, kCellChanged, kCellReturn };
bool on_cell(WidgetLayer* w, ToolkitHandle field, CellEvent event, const char* inserted);
// OK: what the user left in entry index (a text field, a file widget's field, a table's cells)
// taken from the toolkit into the entry (the rows of widgets/widget_kinds.cpp).
void read_back_text(WidgetLayer* w, int index);
void read_back_file(WidgetLayer* w, int index);
void read_back_table(WidgetLayer* w, int index);
void free_table(TableRecord* t);

// A menu label's mnemonic (the character after its first ampersand, 0 for none) and the label
// without ampersands (a new text, null when memory runs out).
int qqGetAlternateKey(const char* label);
char* qqRemoveAlternateKey(const char* label);

// ---- item strings ----------------------------------------------------------------------------
int qqGetItemCounts(const std::uint16_t* items, int separator);
std::uint16_t* qqGetItem(const std::uint16_t* items, int n, int separator);  // new; null on error
// The progress bar of entry index drawn, or every bar of the table for index -1.
void qqPlotPBars(WidgetLayer* w, int index);

}  // namespace plk
