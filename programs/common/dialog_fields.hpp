// What the programs' dialogs read from their text fields.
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

}  // namespace utl
