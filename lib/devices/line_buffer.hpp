// The output line buffer of the text-based writers (GKSPAK, HPGL, PostScript) as a writer that
// puts many pieces in a row: a path of points becomes many fields or words, and LineOut holds
// the line's length and limit while it writes them, instead of reading them back from the record
// for every piece. qqsbuf and qpsbuf (plot_files.hpp) are the one-piece forms of the same rules.
#pragma once
#include <cstdint>
#include <cstring>

#include "core/gate.hpp"
#include "core/number_out.hpp"

namespace plk {

inline constexpr int kLineChars = 80;   // characters of a line
inline constexpr int kLineBuffer = 82;  // the size of cbuff: the line, its newline, a terminator

class LineOut {
 public:
  // Takes the line from the record; does nothing while the buffer or the file is missing.
  explicit LineOut(G_PLAKOR* g) : g_(g), buf_(g->cbuff), ok_(g->cbuff != nullptr && g->nub != nullptr) {
    // A damaged length can never reach past the 82-byte buffer.
    limit_ = g->nbmax >= 1 && g->nbmax <= kLineChars ? g->nbmax : kLineChars;
    used_ = g->nbuff < 0 ? 0 : g->nbuff > limit_ ? limit_ : g->nbuff;
  }
  // Hands the line back: its length, and the terminator after it.
  ~LineOut() {
    if (!ok_) return;
    g_->nbuff = used_;
    buf_[used_] = '\0';
  }
  LineOut(const LineOut&) = delete;
  LineOut& operator=(const LineOut&) = delete;

  bool ok() const { return ok_; }

  // A piece that is never split across lines (a GKSPAK field, an HPGL command): it goes into the
  // line if it fits, else the line is written and the piece starts the next one. A piece longer
  // than a line is refused with notice 176.
  void field(const char* s, int n) { put(s, n, "Internal overflow in qqsbuf"); }
  // The place of a field of n characters, which the caller writes there: the line is written
  // first when the field would not fit. Null (after notice 176 for a field longer than a line)
  // when there is no room.
  char* field(int n) {
    if (!ok_ || n <= 0) return nullptr;
    if (n > limit_ - used_) {
      if (n > limit_) {
        refuse("Internal overflow in qqsbuf");
        return nullptr;
      }
      end_line();
    }
    char* at = buf_ + used_;
    used_ += n;
    return at;
  }

  // A PostScript word as qpsbuf cuts it from a text (no blank but the one that ends it), by the
  // same rule.
  void word(const char* s, int n) { put(s, n, "Internal overflow in qpsbuf"); }

  // The word of an integer and its blank ("-12 "), written in place when the buffer behind the
  // line has room for the longest one.
  void integer_word(std::int64_t v) {
    constexpr int kLongest = 21;  // "-9223372036854775808 "
    if (ok_ && used_ <= kLineBuffer - kLongest) {
      char* at = buf_ + used_;
      char* end = numout::integer(at, v);
      *end++ = ' ';
      const int n = static_cast<int>(end - at);
      if (n <= limit_ - used_) {
        used_ += n;
        return;
      }
      char w[kLongest];  // it starts the next line
      std::memcpy(w, at, static_cast<std::size_t>(n));
      word(w, n);
      return;
    }
    char w[kLongest + 3];
    char* end = numout::integer(w, v);
    *end++ = ' ';
    word(w, static_cast<int>(end - w));
  }

  // A word of one character and its blank ("d ").
  void char_word(char c) {
    if (!ok_) return;
    if (2 > limit_ - used_) {
      if (2 > limit_) {
        refuse("Internal overflow in qpsbuf");
        return;
      }
      end_line();
    }
    buf_[used_] = c;
    buf_[used_ + 1] = ' ';
    used_ += 2;
  }

  // Writes the held characters and "\n" (an empty line too); the line is empty afterwards.
  void end_line();

 private:
  void put(const char* s, int n, const char* overflow) {
    if (!ok_ || n <= 0) return;
    if (n > limit_ - used_) {
      if (n > limit_) {
        refuse(overflow);
        return;
      }
      end_line();
    }
    std::memcpy(buf_ + used_, s, static_cast<std::size_t>(n));
    used_ += n;
  }
  void refuse(const char* text);

  G_PLAKOR* g_;
  char* buf_;
  bool ok_;
  int limit_;
  int used_;
};

}  // namespace plk
