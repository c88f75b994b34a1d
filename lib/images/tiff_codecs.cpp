// The decompressors of the TIFF readers. LZW codes are read most significant bit first with the
// code width growing one code early; every string is a run of bytes already written, so a table
// entry is its place and length in the output and decoding a code is one copy.
#include <bit>
#include <cstring>

#include "images/tiff_format.hpp"

namespace plk::tiff {

namespace {

constexpr int kClear = 256, kEnd = 257, kTable = 4096;

// The codes of the data, most significant bit first, from a 64-bit window refilled a byte at a
// time; past the last byte no further code can be read.
struct CodeReader {
  const unsigned char* src;
  std::size_t n;
  std::size_t at = 0;
  std::uint64_t window = 0;
  int bits = 0;
  // The next code of width bits, or -1 when the data hold no further code.
  int next(int width) {
    if (bits < width) {
      if (n - at >= 8) {  // whole bytes of the next eight, as many as the window takes
        std::uint64_t v;
        std::memcpy(&v, src + at, 8);
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
        const int take = (63 - bits) >> 3;
        window = window << (8 * take) | v >> (64 - 8 * take);
        at += static_cast<std::size_t>(take);
        bits += 8 * take;
      } else {
        while (bits <= 56 && at < n) {
          window = window << 8 | src[at++];
          bits += 8;
        }
        if (bits < width) return -1;
      }
    }
    bits -= width;
    return static_cast<int>((window >> bits) & ((1u << width) - 1));
  }
};

}  // namespace

// The 256 one-byte strings, and room for the 8-byte moves of the shortest strings.
struct ByteStrings {
  unsigned char b[256 + 8];
};
constexpr ByteStrings make_byte_strings() {
  ByteStrings t{};
  for (int i = 0; i < 256; ++i) t.b[i] = static_cast<unsigned char>(i);
  return t;
}
constexpr ByteStrings kByteStrings = make_byte_strings();

int lzw_decode(const unsigned char* src, std::size_t n, unsigned char* dst, std::size_t cap, std::size_t* made) {
  // Every code's string: where it lies (the one-byte strings in kByteStrings, the others in the
  // output written so far) and its length, so that each code is one copy without a branch on
  // its kind.
  const unsigned char* from[kTable];
  std::uint16_t len[kTable];
  for (int i = 0; i < 256; ++i) {
    from[i] = kByteStrings.b + i;
    len[i] = 1;
  }
  CodeReader codes{src, n};
  std::size_t pos = 0;
  int width = 9, next = 258;
  bool have_prev = false;
  const unsigned char* prev = nullptr;
  std::size_t prev_len = 0;
  int error = 0;
  for (;;) {
    const int code = codes.next(width);
    if (code < 0) {  // the data end without an end code
      error = -12;
      break;
    }
    if (code == kEnd) break;
    if (code == kClear) {
      width = 9;
      next = 258;
      have_prev = false;
      continue;
    }
    unsigned char* out = dst + pos;
    std::size_t count;
    if (code < next && (code < kClear || have_prev)) {
      count = len[code];
      if (count > cap - pos) {
        error = -12;
        break;
      }
      // Short strings in one 8-byte move when the buffer has room for it: the bytes past the
      // string are written again by the strings that follow.
      if (count <= 8 && cap - pos >= 8) {
        std::uint64_t v;
        std::memcpy(&v, from[code], 8);
        std::memcpy(out, &v, 8);
      } else {
        std::memcpy(out, from[code], count);
      }
    } else if (code == next && have_prev && next < kTable) {
      // The next free code: the previous string and its own first byte.
      count = prev_len + 1;
      if (count > cap - pos) {
        error = -12;
        break;
      }
      std::memcpy(out, prev, prev_len);
      out[prev_len] = prev[0];
    } else {
      error = -12;  // a code that is not in the table
      break;
    }
    pos += count;
    if (have_prev) {
      if (next < kTable) {
        // The previous string followed by this one's first byte lies where the previous string
        // was written.
        from[next] = prev;
        len[next] = static_cast<std::uint16_t>(prev_len + 1);
        ++next;
        if (next == 511 || next == 1023 || next == 2047) ++width;
      } else {
        error = -12;  // a full table with no clear code
      }
    }
    have_prev = true;
    prev = out;
    prev_len = count;
  }
  *made = pos;
  return error;
}

int packbits_decode(const unsigned char* src, std::size_t n, unsigned char* dst, std::size_t want) {
  std::size_t i = 0, pos = 0;
  while (pos < want) {
    if (i >= n) return -12;
    const int h = static_cast<signed char>(src[i++]);
    if (h >= 0) {
      const std::size_t count = static_cast<std::size_t>(h) + 1;
      if (count > n - i || count > want - pos) return -12;
      std::memcpy(dst + pos, src + i, count);
      i += count;
      pos += count;
    } else if (h != -128) {
      const std::size_t count = static_cast<std::size_t>(1 - h);
      if (i >= n || count > want - pos) return -12;
      std::memset(dst + pos, src[i++], count);
      pos += count;
    }
  }
  return 0;
}

}  // namespace plk::tiff
