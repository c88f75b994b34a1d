// The output line buffer of the text-based writers: lines of at most 80 characters (GKSPAK,
// HPGL, PostScript) or 80-byte records (CGM), written to the plot-file stream.
#include <cstring>

#include "core/messages.hpp"
#include "devices/device_numbers.hpp"
#include "devices/plot_files.hpp"

namespace plk {

namespace {

constexpr int kLine = 80;  // characters of a line; cbuff holds one more for "\n" and a terminator

// The line length in force; a damaged nbmax can never reach past the 82-byte buffer.
int line_limit(const G_PLAKOR* g) { return g->nbmax >= 1 && g->nbmax <= kLine ? g->nbmax : kLine; }

int held(const G_PLAKOR* g, int limit) {
  return g->nbuff < 0 ? 0 : g->nbuff > limit ? limit : g->nbuff;
}

void put(G_PLAKOR* g, const char* bytes, std::size_t n) {
  if (std::fwrite(bytes, 1, n, g->nub) != n) g->nuberr = 1;
}

// The held characters and "\n" go to the file; the buffer is empty afterwards.
void end_line(G_PLAKOR* g, int used) {
  g->cbuff[used] = '\n';
  put(g, g->cbuff, static_cast<std::size_t>(used) + 1);
  g->cbuff[0] = '\0';
  g->nbuff = 0;
}

void add(G_PLAKOR* g, int used, const char* bytes, int n) {
  std::memcpy(g->cbuff + used, bytes, static_cast<std::size_t>(n));
  g->nbuff = used + n;
  g->cbuff[g->nbuff] = '\0';
}

// One PostScript word: into the current line if it fits, else it starts the next line.
void add_word(G_PLAKOR* g, int limit, const char* word, int n) {
  if (n > limit) {
    qqerror(g, 176, "Internal overflow in qpsbuf");
    return;
  }
  int used = held(g, limit);
  if (n > limit - used) {
    end_line(g, used);
    used = 0;
  }
  add(g, used, word, n);
}

}  // namespace

void qqsbuf(G_PLAKOR* g, const char* bytes, int n) {
  if (!g->cbuff || !g->nub || !bytes || n <= 0) return;
  const int limit = line_limit(g);
  int used = held(g, limit);
  if (g->ndev == kCgm) {  // binary records of exactly `limit` bytes; elements may span records
    while (n > limit - used) {
      const int take = limit - used;
      std::memcpy(g->cbuff + used, bytes, static_cast<std::size_t>(take));
      put(g, g->cbuff, static_cast<std::size_t>(limit));
      bytes += take;
      n -= take;
      used = 0;
    }
    std::memcpy(g->cbuff + used, bytes, static_cast<std::size_t>(n));
    g->nbuff = used + n;
    return;
  }
  if (n > limit) {  // a piece is never split across lines
    qqerror(g, 176, "Internal overflow in qqsbuf");
    return;
  }
  if (n > limit - used) {
    end_line(g, used);
    used = 0;
  }
  add(g, used, bytes, n);
}

void qpsbuf(G_PLAKOR* g, const char* text, int n) {
  if (!g->cbuff || !g->nub) return;
  const int limit = line_limit(g);
  if (n == -1) {  // ends the line, even an empty one
    end_line(g, held(g, limit));
    return;
  }
  if (!text || n <= 0) return;
  int i = 0;
  while (i < n) {
    if (text[i] == ' ') {  // blanks before a word are dropped, except a blank that ends the text
      if (i == n - 1) add_word(g, limit, text + i, 1);
      ++i;
      continue;
    }
    int j = i;
    while (j < n && text[j] != ' ') ++j;
    if (j < n) ++j;  // the word keeps its first following blank
    add_word(g, limit, text + i, j - i);
    i = j;
  }
}

}  // namespace plk
