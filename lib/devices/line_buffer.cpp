// The output line buffer of the text-based writers: lines of at most 80 characters (GKSPAK,
// HPGL, PostScript) or 80-byte records (CGM), written to the plot-file stream.
#include "devices/line_buffer.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "plot/plot_files.hpp"

namespace plk {

// Gathers text output in two stages before it reaches the plot file: `cbuff` holds the unfinished
// line, `nbuff` characters long, and the block `nubbuf` holds `nubfil` bytes of finished lines.
// Code that writes to the stream directly has to call flush_lines first, or its bytes would land
// ahead of lines still held. A failed write only sets `nuberr`; close_plot_file turns it into one
// warning at the end.
void open_line_block(G_PLAKOR* g) {
  std::free(g->nubbuf);
  g->nubbuf = std::malloc(kLineBlock);
  g->nubfil = 0;
}

void flush_lines(G_PLAKOR* g) {
  const std::size_t n = g->nubbuf && g->nubfil > 0 ? std::min(static_cast<std::size_t>(g->nubfil), kLineBlock) : 0;
  // Reset before the write, so bytes that fail to go out are not sent again by a later flush.
  g->nubfil = 0;
  if (n > 0 && g->nub && std::fwrite(g->nubbuf, 1, n, g->nub) != n) g->nuberr = 1;
}

void release_line_block(G_PLAKOR* g) {
  std::free(g->nubbuf);
  g->nubbuf = nullptr;
  g->nubfil = 0;
}

void LineOut::end_line() {
  if (!ok_) return;
  buf_[used_] = '\n';
  const auto n = static_cast<std::size_t>(used_) + 1;
  used_ = 0;
  auto* block = static_cast<char*>(g_->nubbuf);
  // Without a block each line goes straight to the stream, so the output is the same, only with
  // more writes.
  if (!block) {
    if (std::fwrite(buf_, 1, n, g_->nub) != n) g_->nuberr = 1;
    return;
  }
  std::size_t held = g_->nubfil > 0 ? static_cast<std::size_t>(g_->nubfil) : 0;
  if (held > kLineBlock - n) {
    flush_lines(g_);
    held = 0;
  }
  std::memcpy(block + held, buf_, n);
  g_->nubfil = static_cast<int>(held + n);
}

// Moves the open line to the end of the block, so fields can be formatted in place; `nubfil` still
// counts finished lines only. The destructor copies the unfinished line back to `cbuff`.
FieldRun::FieldRun(G_PLAKOR* g, int width) : g_(g), block_(static_cast<char*>(g->nubbuf)), width_(width) {
  const HeldLine held = held_line(g);
  limit_ = held.limit;
  ok_ = g->cbuff && g->nub && block_ && width >= 1 && width <= limit_;
  if (!ok_) return;
  const int used = held.used;
  if (g->nubfil < 0 || static_cast<std::size_t>(g->nubfil) > kLineBlock - kLineBuffer) flush_lines(g);
  line_ = block_ + g->nubfil;
  std::memcpy(line_, g->cbuff, static_cast<std::size_t>(used));
  at_ = line_ + used;
}

FieldRun::~FieldRun() {
  if (!ok_) return;
  const auto used = static_cast<int>(at_ - line_);
  std::memcpy(g_->cbuff, line_, static_cast<std::size_t>(used));
  g_->cbuff[used] = '\0';
  g_->nbuff = used;
  g_->nubfil = static_cast<int>(line_ - block_);
}

char* FieldRun::new_line(char* at) {
  *at++ = '\n';
  g_->nubfil = static_cast<int>(at - block_);
  // Keeps room for one whole line buffer after `at`, so the next line needs no check per field.
  if (static_cast<std::size_t>(g_->nubfil) > kLineBlock - kLineBuffer) {
    flush_lines(g_);
    at = block_;
  }
  line_ = at;
  return at;
}

void LineOut::refuse(const char* text) {
  // The message may open the error file and write through other code: the line goes back first.
  g_->nbuff = used_;
  buf_[used_] = '\0';
  qqerror(g_, 176, text);
}

void qqsbuf(G_PLAKOR* g, const char* bytes, int n) {
  if (!g->cbuff || !g->nub || !bytes || n <= 0) return;
  if (!device_can(g, Ability::kBlockRecords)) {
    LineOut(g).field(bytes, n);
    return;
  }
  // CGM: binary records of exactly `limit` bytes; elements may span records.
  flush_lines(g);
  const HeldLine held = held_line(g);
  const int limit = held.limit;
  int used = held.used;
  // With limit 80, 70 bytes used and 100 new ones, 10 complete the first record, 80 fill a second
  // and 10 stay in `cbuff`. A record that is exactly full waits for the next call or the close.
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
  // Tested before `text`, which may therefore be null here.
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
    // "a  b" gives the words "a " and "b": the second blank is dropped.
    if (j < n) ++j;  // the word keeps its first following blank
    out.word(text + i, j - i);
    i = j;
  }
}

void close_plot_file(G_PLAKOR* g) {
  if (!g->nub) {
    g->nuberr = 0;
    return;
  }
  flush_lines(g);
  // Read after the flush, which can itself set `nuberr`.
  bool ok = g->nuberr == 0;
  const DeviceRow& device = device_row(g->ndev);
  if (g->cbuff && !device.can(Ability::kWriterOwnsFile)) {
    const auto [limit, n] = held_line(g);
    if (n > 0) {
      std::size_t len = static_cast<std::size_t>(n);
      if (device.can(Ability::kBlockRecords)) {  // the last record is padded with blanks
        std::memset(g->cbuff + n, ' ', static_cast<std::size_t>(limit - n));
        len = static_cast<std::size_t>(limit);
      } else {
        g->cbuff[n] = '\n';
        ++len;
      }
      if (std::fwrite(g->cbuff, 1, len, g->nub) != len) ok = false;
    }
    g->nbuff = 0;
  }
  // The stream buffers too, so a full disk may show up only at the flush or the close.
  if (std::fflush(g->nub) != 0 || std::ferror(g->nub)) ok = false;
  if (std::fclose(g->nub) != 0) ok = false;
  g->nub = nullptr;
  release_line_block(g);
  g->nuberr = 0;
  if (!ok) warnin(g, 36);
}

// Unlike close_plot_file, drops the held lines unwritten, frees `cbuff` as well and gives no
// warning.
void abandon_plot_file(G_PLAKOR* g) {
  if (g->nub) {
    discard_new_file(g->nub, g->cfil);
    g->nub = nullptr;
  }
  release_line_block(g);
  std::free(g->cbuff);
  g->cbuff = nullptr;
  g->nbuff = 0;
  g->nuberr = 0;
}

}  // namespace plk
