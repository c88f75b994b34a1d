// Texts across the Fortran calling convention: blank-padded, with hidden lengths, no terminator.
#pragma once
#include <cstring>
#include <string>

#include "core/gate.hpp"

namespace plk {

// Significant length of a blank-padded text.
inline std::size_t fortran_trim(const char* s, std::size_t len) {
  while (len > 0 && s[len - 1] == ' ') --len;
  return len;
}

// A Fortran text argument as a terminated C text (its significant part).
class FortranText {
 public:
  FortranText(const char* s, std::size_t len) : text_(s ? s : "", s ? fortran_trim(s, len) : 0) {}
  const char* c_str() const { return text_.c_str(); }

 private:
  std::string text_;
};

// A text result: the body writes a terminated text of at most `max` characters; on destruction it
// is copied into the caller's buffer and padded with blanks to the buffer's length.
class FortranOutText {
 public:
  FortranOutText(char* dest, std::size_t len, std::size_t max) : dest_(dest), len_(len), buf_(max + 1, '\0') {}
  ~FortranOutText() {
    const std::size_t n = std::strlen(buf_.data());
    for (std::size_t i = 0; i < len_; ++i) dest_[i] = i < n ? buf_[i] : ' ';
  }
  char* buffer() { return buf_.data(); }

 private:
  char* dest_;
  std::size_t len_;
  std::string buf_;
};

// A Fortran program's routine kept in the type the core stores for it: the record's front end
// makes the core call it again through its by-address type. The cast passes through void (*)(),
// the one function type that converts to and from every other without a warning.
template <class To, class From>
To fortran_routine(From routine) {
  return reinterpret_cast<To>(reinterpret_cast<void (*)()>(routine));
}

}  // namespace plk
