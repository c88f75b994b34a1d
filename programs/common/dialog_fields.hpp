// What the programs' dialogs share: their frame and the reading of their text fields.
#pragma once
#include "common/utl_options.hpp"
#include "plakor.h"

namespace utl {

// The field's text without blanks into out, at most capacity characters.
inline void FieldText(int id, char* out, int capacity) {
  char text[kPathLen + 1];
  gwgtxt(id, text);
  DeleteBlanks(text);
  StringCopy(out, text, capacity);
}

// The name in file widget id without blanks into out, at most capacity characters.
inline void FileName(int id, char* out, int capacity) {
  char name[kPathLen + 1];
  gwgfil(id, name);
  DeleteBlanks(name);
  StringCopy(out, name, capacity);
}

// The frame the programs' dialogs share: their title and help, no OK entry in the menu bar, a
// main widget of two columns 30 characters wide; the main widget's id.
inline int TwoColumnDialog(const char* title, const char* help, int* left, int* right) {
  swgtit(title);
  swghlp(help);
  swgpop("nook");
  const int main_id = wgini("hori");
  swgwth(30);
  *left = wgbas(main_id, "vert");
  *right = wgbas(main_id, "vert");
  return main_id;
}

}  // namespace utl
