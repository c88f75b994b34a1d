// The output line buffer of the text-based writers: lines of at most 80 characters (GKSPAK,
// HPGL, PostScript) or 80-byte records (CGM), written to the plot-file stream.
#include "devices/line_buffer.hpp"

#include <cstring>

#include "core/messages.hpp"
#include "devices/device_numbers.hpp"
#include "devices/plot_files.hpp"

namespace plk {

void LineOut::end_line() {
  if (!ok_) return;
  buf_[used_] = '\n';
  const auto n = static_cast<std::size_t>(used_) + 1;
  if (std::fwrite(buf_, 1, n, g_->nub) != n) g_->nuberr = 1;
  used_ = 0;
}

void LineOut::refuse(const char* text) {
  // The message may open the error file and write through other code: the line goes back first.
  g_->nbuff = used_;
  buf_[used_] = '\0';
  qqerror(g_, 176, text);
}

void qqsbuf(G_PLAKOR* g, const char* bytes, int n) {
  if (!g->cbuff || !g->nub || !bytes || n <= 0) return;
  if (g->ndev != kCgm) {
    LineOut(g).field(bytes, n);
    return;
  }
  // CGM: binary records of exactly `limit` bytes; elements may span records.
  const int limit = g->nbmax >= 1 && g->nbmax <= kLineChars ? g->nbmax : kLineChars;
  int used = g->nbuff < 0 ? 0 : g->nbuff > limit ? limit : g->nbuff;
  while (n > limit - used) {
    const int take = limit - used;
    std::memcpy(g->cbuff + used, bytes, static_cast<std::size_t>(take));
    if (std::fwrite(g->cbuff, 1, static_cast<std::size_t>(limit), g->nub) != static_cast<std::size_t>(limit))
      g->nuberr = 1;
    bytes += take;
    n -= take;
    used = 0;
  }
  std::memcpy(g->cbuff + used, bytes, static_cast<std::size_t>(n));
  g->nbuff = used + n;
}

void qpsbuf(G_PLAKOR* g, const char* text, int n) {
  LineOut out(g);
  if (!out.ok()) return;
  if (n == -1) {  // ends the line, even an empty one
    out.end_line();
    return;
  }
  if (!text || n <= 0) return;
  int i = 0;
  while (i < n) {
    if (text[i] == ' ') {  // blanks before a word are dropped, except a blank that ends the text
      if (i == n - 1) out.word(text + i, 1);
      ++i;
      continue;
    }
    int j = i;
    while (j < n && text[j] != ' ') ++j;
    if (j < n) ++j;  // the word keeps its first following blank
    out.word(text + i, j - i);
    i = j;
  }
}

}  // namespace plk
