// Texts across the Fortran calling convention: blank-padded, with hidden lengths, no terminator.
#pragma once
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/gate.hpp"

namespace plk {

// Significant length of a blank-padded text.
inline std::size_t fortran_trim(const char* s, std::size_t len) {
  while (len > 0 && s[len - 1] == ' ') --len;
  return len;
}

// A Fortran text argument as a terminated C text (its significant part), in a buffer obtained for
// the call (a short text in the object itself). Without memory for it the text is empty and
// failed() says so: the entry then reports it instead of calling the routine.
class FortranText {
 public:
  FortranText(const char* s, std::size_t len) {
    const std::size_t n = s ? fortran_trim(s, len) : 0;
    char* p = n < sizeof local_ ? local_ : static_cast<char*>(std::malloc(n + 1));
    if (!p) {
      failed_ = true;
      return;
    }
    if (n) std::memcpy(p, s, n);
    p[n] = '\0';
    text_ = p;
  }
  ~FortranText() {
    if (text_ != local_) std::free(text_);
  }
  FortranText(const FortranText&) = delete;
  FortranText& operator=(const FortranText&) = delete;
  const char* c_str() const { return text_; }
  bool failed() const { return failed_; }

 private:
  char local_[64] = {};
  char* text_ = local_;
  bool failed_ = false;
};

// Whether a text of a call got no buffer: a routine of the dialog widgets then reports "Not
// enough memory" through the widget layer's error line (qwgerr) under its name, any other gives
// warning 53 under its name (fortran/fortran_messages.cpp); the entry then returns.
bool fortran_texts_failed(std::initializer_list<const FortranText*> texts, const char* name, bool widget);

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
