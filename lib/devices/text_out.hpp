// The text buffer of the XML writers (SVG, IPE): element text is formatted into a local buffer with
// the locale-free digit writers of number_out.hpp and written to the plot file in pieces when the
// buffer fills and at the end of the element. A failed write marks `nuberr`, which the end of the
// plot reports as a file error.
#pragma once
#include <cstdio>
#include <cstring>

#include "core/gate.hpp"
#include "core/number_out.hpp"

namespace plk {

// A writer derives its own `Out` from TextOut<Out> to add its point format; every call returns the
// derived writer, so calls chain across both.
template <class Out>
class TextOut {
 public:
  explicit TextOut(G_PLAKOR* g) : g_(g) {}
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;
  ~TextOut() { flush(); }

  // Room for `need` more characters (at most kSize); write at the pointer, then end().
  char* room(int need) {
    if (n_ + need > kSize) flush();
    return buf_ + n_;
  }
  void end(char* p) { n_ = static_cast<int>(p - buf_); }

  Out& text(const char* s) {
    for (std::size_t len = std::strlen(s); len > 0;) {  // in pieces that fit the buffer
      const int take = len < static_cast<std::size_t>(kSize) ? static_cast<int>(len) : kSize;
      std::memcpy(room(take), s, static_cast<std::size_t>(take));
      n_ += take;
      s += take;
      len -= static_cast<std::size_t>(take);
    }
    return self();
  }
  Out& fixed(double v, int ndec) {
    end(numout::fixed(room(numout::kMaxChars), v, ndec));
    return self();
  }
  Out& integer(long long v) {
    end(numout::integer(room(numout::kMaxChars), v));
    return self();
  }
  // "#rrggbb" of three bytes.
  Out& colour(const unsigned char* rgb) {
    char* p = room(8);
    *p++ = '#';
    for (int i = 0; i < 3; ++i) p = numout::hex2(p, rgb[i]);
    end(p);
    return self();
  }

  // The text in double quotes, as an attribute value.
  Out& quoted(const char* s) { return text("\"").text(s).text("\""); }

  void flush() {
    if (n_ == 0) return;
    if (!g_->nub || std::fwrite(buf_, 1, static_cast<std::size_t>(n_), g_->nub) != static_cast<std::size_t>(n_))
      g_->nuberr = 1;
    n_ = 0;
  }

 private:
  Out& self() { return static_cast<Out&>(*this); }
  static constexpr int kSize = 4096;
  G_PLAKOR* g_;
  char buf_[kSize];
  int n_ = 0;
};

}  // namespace plk
