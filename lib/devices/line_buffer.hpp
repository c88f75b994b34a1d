// The output line buffer of the text-based writers (GKSPAK, HPGL, PostScript) as a writer that
// puts many pieces in a row: a path of points becomes many fields or words, and LineOut holds
// the line's length and limit while it writes them, instead of reading them back from the record
// for every piece. qqsbuf and qpsbuf (plot_files.hpp) are the one-piece forms of the same rules.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/gate.hpp"
#include "core/number_out.hpp"

namespace plk {

inline constexpr int kLineChars = 80;   // characters of a line
inline constexpr int kLineBuffer = 82;  // the size of cbuff: the line, its newline, a terminator
inline constexpr std::size_t kLineBlock = std::size_t{1} << 21;  // the line block of the plot file

// The line block (nubbuf, nubfil): whole lines gathered for the plot file and handed to its
// stream 2 MiB at a time, rather than one short write per line (the system takes large writes
// into a file for much less per byte than writes of a few hundred KiB; a small plot touches only
// the block's first pages). Everything else written to the
// stream nub goes after flush_lines, so the file keeps its order.
void open_line_block(G_PLAKOR* g);     // at the plot file's opening; without memory, none
void flush_lines(G_PLAKOR* g);         // the gathered lines to the stream (a failure sets nuberr)
void release_line_block(G_PLAKOR* g);  // drops what it holds: flush first to keep it

// Writes the pending line, flushes and closes the plot file; a failed write or close (a full
// disk) is reported with warning 36.
void close_plot_file(G_PLAKOR* g);
// A failed start after the plot file was created, or a file that its writer could not complete:
// nothing of it stays behind.
void abandon_plot_file(G_PLAKOR* g);

// The line's limit and the characters it holds as the record keeps them (nbmax, nbuff), held to
// the buffer: a damaged value never reaches past its 82 bytes.
struct HeldLine {
  int limit, used;
};
inline HeldLine held_line(const G_PLAKOR* g) {
  const int limit = g->nbmax >= 1 && g->nbmax <= kLineChars ? g->nbmax : kLineChars;
  return {limit, g->nbuff < 0 ? 0 : g->nbuff > limit ? limit : g->nbuff};
}

class LineOut {
 public:
  // Takes the line from the record; does nothing while the buffer or the file is missing.
  explicit LineOut(G_PLAKOR* g) : g_(g), buf_(g->cbuff), ok_(g->cbuff != nullptr && g->nub != nullptr) {
    const HeldLine held = held_line(g);
    limit_ = held.limit;
    used_ = held.used;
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

  // The place of n characters that fit the line as it stands (the caller writes them there), or
  // null: the line is never ended here. For several fields at once, which fall back to field()
  // one by one when they do not fit together.
  char* room(int n) {
    if (!ok_ || n <= 0 || n > limit_ - used_) return nullptr;
    char* at = buf_ + used_;
    used_ += n;
    return at;
  }

  // The three words of a path point, "x y d ": as the two integers' words and the operator's
  // would go in one by one. Written in place when the line has room for any point of their size
  // (below 10^4 in magnitude, as on a page, or in the int range), else built aside and copied in
  // when all three fit the line.
  void point_words(std::int64_t x, std::int64_t y, char op) {
    const bool ints = x >= INT32_MIN && x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX;
    if (ok_ && ints && limit_ - used_ >= point_room(x, y)) [[likely]] {
      used_ = static_cast<int>(point_at(buf_ + used_, x, y, op) - buf_);
      return;
    }
    point_words_aside(x, y, op);
  }

  // The words of a path of n points of the int range, "x y u " for the first and "x y d " for
  // the others, as point_words would write them one by one. The line's place is held in locals
  // here, apart from the bytes written (which may be any object's as far as the compiler knows).
  void path_words(const int* x, const int* y, int n) {
    if (!ok_) return;
    char* const buf = buf_;
    const int limit = limit_;
    int used = used_;
    for (int i = 0; i < n; ++i) {
      const std::int64_t px = x[i], py = y[i];
      const char op = i == 0 ? 'u' : 'd';
      if (limit - used >= point_room(px, py)) [[likely]] {
        used = static_cast<int>(point_at(buf + used, px, py, op) - buf);
      } else {
        used_ = used;
        point_words_aside(px, py, op);
        used = used_;
      }
    }
    used_ = used;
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

  // Writes the held characters and "\n" (an empty line too) to the line block of the plot file,
  // or straight to the stream when there is none; the line is empty afterwards.
  void end_line();

 private:
  // The most "x y op " of a point of the int range takes: less for a page point (magnitudes
  // below 10^4, tested in unsigned arithmetic, which cannot overflow).
  static int point_room(std::int64_t x, std::int64_t y) {
    const bool page = static_cast<std::uint64_t>(x) + 9999 <= 19998 && static_cast<std::uint64_t>(y) + 9999 <= 19998;
    return page ? 2 * 5 + 4 : 2 * 11 + 4;
  }
  // "x y op " at p, unchecked; returns the end.
  static char* point_at(char* p, std::int64_t x, std::int64_t y, char op) {
    char* e = numout::integer(p, x);
    *e++ = ' ';
    e = numout::integer(e, y);
    e[0] = ' ';
    e[1] = op;
    e[2] = ' ';
    return e + 3;
  }
  // point_words near the end of the line: the words built aside, then copied in together when
  // they fit, else one by one, each after a line end where it needs one.
  [[gnu::noinline]] void point_words_aside(std::int64_t x, std::int64_t y, char op) {
    if (!ok_) return;
    char w[2 * numout::kMaxChars + 4];
    char* ex = numout::integer(w, x);
    *ex++ = ' ';
    char* ey = numout::integer(ex, y);
    *ey++ = ' ';
    ey[0] = op;
    ey[1] = ' ';
    const int n = static_cast<int>(ey + 2 - w);
    if (n <= limit_ - used_) {
      // A page point in one 16-byte move where the buffer has room for it: the bytes past the
      // words are the line's next, written again before they count.
      if (n <= 16 && used_ + 16 <= kLineBuffer)
        std::memcpy(buf_ + used_, w, 16);
      else
        std::memcpy(buf_ + used_, w, static_cast<std::size_t>(n));
      used_ += n;
      return;
    }
    word(w, static_cast<int>(ex - w));
    word(ex, static_cast<int>(ey - ex));
    char_word(op);
  }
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

// Fields of one width laid straight into the line block, line after line, for a writer that puts
// very many in a row (GKSPAK's points): the same lines as LineOut::field would make, without
// the copy of every line. The held line moves into the block first; what the last line holds
// goes back to the line buffer at the end. Not ok() without a line block (nothing is written:
// the caller goes through LineOut) or for fields wider than a line.
class FieldRun {
 public:
  FieldRun(G_PLAKOR* g, int width);
  ~FieldRun();
  FieldRun(const FieldRun&) = delete;
  FieldRun& operator=(const FieldRun&) = delete;

  bool ok() const { return ok_; }
  // The caller holds the place `at` (from position()) and the line's end (from line_end()) in
  // locals, which stay in registers while the fields are written, and hands the place back with
  // finish(at) before the run ends.
  char* position() const { return at_; }
  char* line_end() const { return line_ + limit_; }
  void finish(char* at) { at_ = at; }
  // The place of the next field, which the caller fills with `width` characters; a field that
  // does not fit ends the line first.
  char* next(char*& at, char*& end) {
    if (end - at < width_) {
      at = new_line(at);
      end = line_end();
    }
    char* field = at;
    at += width_;
    return field;
  }

 private:
  char* new_line(char* at);  // ends the line at `at`; the start of the next

  G_PLAKOR* g_;
  char* block_;
  int width_;
  int limit_ = kLineChars;
  bool ok_ = false;
  char* line_ = nullptr;  // the line being filled, in the block
  char* at_ = nullptr;
};

}  // namespace plk
