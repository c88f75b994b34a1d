// The GIF reader: the first image of a GIF87a or GIF89a file, its variable-length LZW codes, the
// global or local colour table and the interlaced row order. Extension blocks are skipped whole
// (a byte 0x2C inside one is data, not an image separator); transparency is not applied.
#include <cstring>

#include "images/image_readers.hpp"
#include "images/reader_sinks.hpp"

namespace plk {

namespace {

constexpr int kCodes = 4096;

// Colour tables give at most 256 entries; the larger index range of wide code sizes reads black.
struct GifTable {
  unsigned char rgb[2048][3] = {};
};

void read_table(ByteReader& in, int flags, GifTable& t) {
  const int entries = 2 << (flags & 7);
  std::memset(t.rgb, 0, sizeof t.rgb);
  for (int i = 0; i < entries; ++i)
    for (int c = 0; c < 3; ++c) t.rgb[i][c] = in.u8();
}

// Skips the data sub-blocks up to and including the zero-length one.
bool skip_blocks(ByteReader& in) {
  for (;;) {
    const unsigned n = in.u8();
    if (!in.ok()) return false;
    if (n == 0) return true;
    if (!in.skip(n)) return false;
  }
}

// The image's rows in order: one after the other, or the four interlaced passes.
struct RowOrder {
  std::int64_t height;
  bool interlaced;
  int pass = 0;
  std::int64_t row = 0;
  void advance() {
    if (!interlaced) {
      ++row;
      return;
    }
    static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    row += kStep[pass];
    while (row >= height && pass < 3) row = kStart[++pass];
    if (row >= height) row = height;  // all passes done
  }
};

// The LZW data of the image: codes least significant bit first across the concatenated blocks.
struct GifCodes {
  const unsigned char* data;
  std::uint64_t size;
  std::uint64_t bit = 0;
  // The next code of `width` bits, or -1 past the end of the data.
  int next(int width) {
    if (bit + static_cast<std::uint64_t>(width) > size * 8) return -1;
    const std::uint64_t byte = bit >> 3;
    std::uint32_t v = data[byte];
    if (byte + 1 < size) v |= static_cast<std::uint32_t>(data[byte + 1]) << 8;
    if (byte + 2 < size) v |= static_cast<std::uint32_t>(data[byte + 2]) << 16;
    const int code = static_cast<int>((v >> (bit & 7)) & ((1u << width) - 1));
    bit += static_cast<std::uint64_t>(width);
    return code;
  }
};

template <class Sink>
struct PixelRows {
  Sink& sink;
  const GifTable& table;
  unsigned char* rgb;
  std::int64_t width;
  RowOrder order;
  std::int64_t fill = 0;
  bool done() const { return order.row >= order.height; }
  void put(unsigned index) {
    if (done()) return;  // more pixels than the image holds
    std::memcpy(rgb + 3 * fill, table.rgb[index], 3);
    if (++fill == width) {
      sink.row(rgb, nullptr, 0, static_cast<int>(order.row), static_cast<int>(width));
      fill = 0;
      order.advance();
    }
  }
};

// Decodes the LZW codes into pixels: 0 at the end code, kReadMalformed for a code that is not
// yet in the table (beyond the next free code) or data that ends without an end code.
template <class Rows>
int decode_lzw(GifCodes codes, int min_size, Rows& rows) {
  std::uint16_t prefix[kCodes];
  unsigned char suffix[kCodes], first_byte[kCodes];
  unsigned char stack[kCodes + 1];
  const int clear = 1 << min_size, end = clear + 1;
  for (int i = 0; i < clear; ++i) {
    suffix[i] = static_cast<unsigned char>(i);
    first_byte[i] = static_cast<unsigned char>(i);
    prefix[i] = 0;
  }
  int width = min_size + 1, next_free = clear + 2, limit = 2 * clear;
  int previous = -1;
  for (;;) {
    const int code = codes.next(width);
    if (code < 0) return kReadMalformed;
    if (code == end) return kReadOk;
    if (code == clear) {
      width = min_size + 1;
      next_free = clear + 2;
      limit = 2 * clear;
      previous = -1;
      continue;
    }
    if (previous < 0) {  // the first code after a clear code is a single pixel
      if (code > clear) return kReadMalformed;
      rows.put(static_cast<unsigned>(code));
      previous = code;
      continue;
    }
    if (code > next_free || (code == next_free && next_free >= kCodes)) return kReadMalformed;
    // The string of the code (or, for the next free code, the previous string and its first
    // byte) from its end back to its first byte.
    int n = 0, c = code;
    if (code == next_free) {
      stack[n++] = first_byte[previous];
      c = previous;
    }
    while (c > end) {
      stack[n++] = suffix[c];
      c = prefix[c];
    }
    stack[n++] = suffix[c];
    const unsigned char head = stack[n - 1];
    while (n > 0) rows.put(stack[--n]);
    if (next_free < kCodes) {
      prefix[next_free] = static_cast<std::uint16_t>(previous);
      suffix[next_free] = head;
      first_byte[next_free] = first_byte[previous];
      ++next_free;
      if (next_free == limit && width < 12) {
        ++width;
        limit *= 2;
      }
    }
    previous = code;
  }
}

template <class Sink>
int decode(Sink& sink, ByteReader in) {
  GifTable table;
  in.skip(6);
  const std::int64_t screen_w = in.u16le(), screen_h = in.u16le();
  const int flags = in.u8();
  in.skip(2);
  if (!in.ok()) return kReadMalformed;
  if (flags & 0x80) read_table(in, flags, table);
  // Up to the image separator: extensions are skipped with their blocks, other bytes one by one.
  for (;;) {
    const int b = in.u8();
    if (!in.ok() || b == 0x3B) return kReadMalformed;  // no image in the file
    if (b == 0x2C) break;
    if (b == 0x21) {
      in.skip(1);
      if (!skip_blocks(in)) return kReadMalformed;
    }
  }
  const int made = sink.begin(screen_w, screen_h, false, false);
  if (made != kReadOk) return made;
  in.skip(4);
  const std::int64_t w = in.u16le(), h = in.u16le();
  const int image_flags = in.u8();
  if (!in.ok()) return kReadMalformed;
  if (image_flags & 0x80) read_table(in, image_flags, table);
  const int min_size = in.u8();
  if (!in.ok() || min_size < 2 || min_size > 11) return kReadMalformed;
  if (w < 1 || h < 1) return kReadMalformed;
  // The image data, its sub-blocks joined (never more bytes than the file holds).
  const std::uint64_t start = in.pos();
  std::uint64_t total = 0;
  for (ByteReader scan = in;;) {
    const unsigned n = scan.u8();
    if (!scan.ok() || n == 0) break;
    if (!scan.skip(n)) break;  // a block cut by the end of the file is left out
    total += n;
  }
  OwnedBuffer<unsigned char> data, rgb;
  int result = kReadNoMemory;
  if (data.allocate(total) && rgb.allocate(static_cast<std::uint64_t>(w) * 3)) {
    std::uint64_t at = 0;
    in.seek(start);
    for (;;) {
      const unsigned n = in.u8();
      if (!in.ok() || n == 0) break;
      const unsigned char* p = in.take(n);
      if (!p) break;
      std::memcpy(data.data() + at, p, n);
      at += n;
    }
    PixelRows<Sink> rows{sink, table, rgb.data(), w, RowOrder{h, (image_flags & 0x40) != 0}};
    result = decode_lzw(GifCodes{data.data(), at}, min_size, rows);
  }
  return result;
}

}  // namespace

int decode_gif(G_PLAKOR* g, ByteReader file, const ReaderTarget& target) {
  return reader::run_decoder(g, file, target, [](auto& sink, ByteReader in) { return decode(sink, in); });
}

int qqpigif(G_PLAKOR* g, const char* path, const ReaderTarget& target) {
  return reader::run_file_decoder(g, path, target, decode_gif);
}

}  // namespace plk
