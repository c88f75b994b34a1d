// Lines of a text file held in memory, read through the checked byte reader: at most n
// characters at a time, a longer line coming back in pieces, as a bounded fgets reads it.
#pragma once
#include <cstdint>

#include "core/byte_reader.hpp"

namespace utl {

class LineReader {
 public:
  explicit LineReader(plk::ByteReader bytes) : bytes_(bytes) {}
  // The next line (or piece) into out, without its newline and terminated; false at the end.
  bool next(char* out, int n) {
    if (bytes_.left() == 0) return false;
    int len = 0;
    while (len < n && bytes_.left() > 0) {
      const char c = static_cast<char>(bytes_.u8());
      if (c == '\n') {
        out[len] = '\0';
        return true;
      }
      out[len++] = c == '\0' ? ' ' : c;
    }
    // A piece of a long line: a newline right after it belongs to it.
    if (bytes_.left() > 0) {
      plk::ByteReader peek = bytes_.sub(bytes_.pos(), 1);
      if (peek.u8() == '\n') bytes_.skip(1);
    }
    out[len] = '\0';
    return true;
  }

 private:
  plk::ByteReader bytes_;
};

}  // namespace utl
