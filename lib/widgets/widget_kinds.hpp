// What the widget layer does with each kind of widget: one row per type code, asked wherever the
// behaviour depends on the kind (parents, focus, sizes, callbacks, texts, read-back, storage).
// A new kind is a row here and a record in widgets/widget_layer.hpp (see HACKING.md).
#pragma once
#include "widgets/widget_layer.hpp"

namespace plk {

// What swgtxt changes in a widget of the kind.
enum class TextRole : std::uint8_t {
  kNone,    // refused: "Not allowed ID"
  kLabel,   // the label, the widget taking the size of its new text (labels, toggle buttons)
  kButton,  // the label, the button keeping its size (push, OK and Quit buttons)
  kLines,   // a line appended (the scrolled text)
  kField,   // the text of a field, verified
};

// A row of the kind table; what a row leaves out is false, 0 or null.
struct WidgetKind {
  bool window = false;      // the dialog's window: menu bar, window-manager functions (main widget)
  bool parent = false;      // holds children: a main widget or container
  bool inner = false;       // a container: its children are placed from its origin in the form
  bool focus = false;       // may take the keyboard focus (swgfoc)
  bool sized = false;       // gwgsiz answers with its size
  bool companion = false;   // the entry before it is a part of it (swgatt "STAT" changes both)
  bool plotWindow = false;  // its window is a plot's while its level lasts (draw widgets)
  std::uint8_t callbacks = 0;      // bit k: a routine of kind k may be attached (0 swgcb, 1 swgcbk,
                                   // 2 swgcb2, 3 swgcb3)
  const char* refusal = nullptr;   // the message for every kind it refuses (else by the kind)
  TextRole text = TextRole::kNone;
  void (*readBack)(WidgetLayer* w, int index) = nullptr;  // OK: the user's value into the entry
  void (*release)(WidgetEntry& e) = nullptr;              // the storage the entry owns
};

const WidgetKind& widget_kind(int type);
inline const WidgetKind& kind_of(const WidgetEntry& e) { return widget_kind(e.type); }

}  // namespace plk
