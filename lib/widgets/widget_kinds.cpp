// The kind table: one row per widget type code (the codes 13 and 22 to 24 are no widget's).
#include "widgets/widget_kinds.hpp"

#include <cstdlib>

namespace plk {

namespace {

constexpr std::uint8_t kUser = 1 | 2;  // swgcb and swgcbk
constexpr std::uint8_t kPair = 4;      // swgcb2
constexpr std::uint8_t kWheel = 8;     // swgcb3

constexpr const char* kParentRefusal = "Callbacks cannot be defined for Parent widgets";
constexpr const char* kLabelRefusal = "Callbacks cannot be defined for Label widgets";

// The block a record's member owns.
template <class Data, std::uint16_t* Data::*Block>
void free_block(WidgetEntry& e) {
  auto& d = std::get<Data>(e.data);
  std::free(d.*Block);
  d.*Block = nullptr;
}
constexpr auto free_text = free_block<TextData, &TextData::text>;
constexpr auto free_command = free_block<CommandData, &CommandData::command>;
constexpr auto free_file = free_block<FileData, &FileData::text>;
void free_grid(WidgetEntry& e) {
  auto& d = std::get<TableData>(e.data);
  free_table(d.table);
  d.table = nullptr;
}

using R = TextRole;

// The fields in the order of WidgetKind.
constexpr WidgetKind kNoWidget{};
constexpr WidgetKind kKinds[] = {
    /* 0 main widget */
    {.window = true, .parent = true, .callbacks = kPair, .refusal = kParentRefusal},
    /* 1 container */ {.parent = true, .inner = true, .refusal = kParentRefusal},
    /* 2 label */ {.sized = true, .refusal = kLabelRefusal, .text = R::kLabel},
    /* 3 toggle button */ {.focus = true, .sized = true, .callbacks = kUser, .text = R::kLabel},
    /* 4 push button */ {.focus = true, .sized = true, .callbacks = kUser, .text = R::kButton},
    /* 5 command button */ {.sized = true, .callbacks = kUser, .release = free_command},
    /* 6 list */ {.focus = true, .sized = true, .callbacks = kUser},
    /* 7 dropping list */ {.sized = true, .callbacks = kUser},
    /* 8 radio box (and each of its toggles) */ {.sized = true, .callbacks = kUser},
    /* 9 text field */
    {.focus = true, .sized = true, .callbacks = kUser, .text = R::kField, .readBack = read_back_text,
     .release = free_text},
    /* 10 labelled text field: its label is the entry before */
    {.focus = true, .sized = true, .companion = true, .callbacks = kUser, .text = R::kField,
     .readBack = read_back_text, .release = free_text},
    /* 11 scrolled text */ {.sized = true, .callbacks = kUser, .text = R::kLines},
    /* 12 file widget: its menu entry is the entry before */
    {.focus = true, .sized = true, .companion = true, .callbacks = kUser, .readBack = read_back_file,
     .release = free_file},
    /* 13 */ kNoWidget,
    /* 14 scale */ {.sized = true, .callbacks = kUser},
    /* 15 OK button */ {.focus = true, .sized = true, .callbacks = kUser, .text = R::kButton},
    /* 16 Quit button */ {.focus = true, .sized = true, .callbacks = kUser, .text = R::kButton},
    /* 17 pulldown menu */ {.callbacks = kUser},
    /* 18 menu entry */ {.callbacks = kUser},
    /* 19 draw widget */ {.sized = true, .plotWindow = true, .callbacks = kUser | kWheel},
    /* 20 progress bar */ {.sized = true, .callbacks = kUser},
    /* 21 table */ {.sized = true, .callbacks = kUser | kPair, .readBack = read_back_table, .release = free_grid},
    /* 22 */ kNoWidget,
    /* 23 */ kNoWidget,
    /* 24 */ kNoWidget,
    /* 25 separator */ {.sized = true, .callbacks = kUser},
    /* 26 separator of a menu */ {.sized = true, .callbacks = kUser},
};
static_assert(sizeof kKinds / sizeof kKinds[0] == kMenuSeparator + 1, "a row per type code");

}  // namespace

const WidgetKind& widget_kind(int type) {
  return type >= 0 && type <= kMenuSeparator ? kKinds[type] : kNoWidget;
}

}  // namespace plk
