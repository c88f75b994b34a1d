// The decompressors of the TIFF readers. LZW codes are read most significant bit first with the
// code width growing one code early; every string is a run of bytes already written, so a table
// entry is its place and length in the output and decoding a code is one copy.
#include <cstring>

#include "images/tiff_format.hpp"

namespace plk::tiff {

namespace {

constexpr int kClear = 256, kEnd = 257, kTable = 4096;

// The next code of width bits at bit position *bit, or -1 when the data hold no further code.
inline int next_code(const unsigned char* src, std::size_t n, std::uint64_t* bit, int width) {
  if (*bit + static_cast<std::uint64_t>(width) > static_cast<std::uint64_t>(n) * 8) return -1;
  const std::size_t byte = static_cast<std::size_t>(*bit >> 3);
  std::uint32_t v = static_cast<std::uint32_t>(src[byte]) << 16;
  if (byte + 1 < n) v |= static_cast<std::uint32_t>(src[byte + 1]) << 8;
  if (byte + 2 < n) v |= src[byte + 2];
  const int shift = 24 - static_cast<int>(*bit & 7) - width;
  *bit += static_cast<std::uint64_t>(width);
  return static_cast<int>((v >> shift) & ((1u << width) - 1));
}

}  // namespace

int lzw_decode(const unsigned char* src, std::size_t n, unsigned char* dst, std::size_t cap, std::size_t* made) {
  std::size_t at[kTable];
  std::uint16_t len[kTable];
  std::uint64_t bit = 0;
  std::size_t pos = 0;
  int width = 9, next = 258;
  bool have_prev = false;
  std::size_t prev_at = 0, prev_len = 0;
  int error = 0;
  *made = 0;
  for (;;) {
    const int code = next_code(src, n, &bit, width);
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
    std::size_t start = pos, count;
    if (code < kClear) {
      count = 1;
      if (pos >= cap) {
        error = -12;
        break;
      }
      dst[pos] = static_cast<unsigned char>(code);
    } else if (!have_prev || code > next || (code == next && next >= kTable)) {
      error = -12;  // a code that is not in the table
      break;
    } else if (code < next) {
      count = len[code];
      if (count > cap - pos) {
        error = -12;
        break;
      }
      std::memcpy(dst + pos, dst + at[code], count);
    } else {  // the next free code: the previous string and its own first byte
      count = prev_len + 1;
      if (count > cap - pos) {
        error = -12;
        break;
      }
      std::memcpy(dst + pos, dst + prev_at, prev_len);
      dst[pos + prev_len] = dst[prev_at];
    }
    pos += count;
    if (have_prev) {
      if (next < kTable) {
        // The previous string followed by this one's first byte lies where the previous string
        // began.
        at[next] = prev_at;
        len[next] = static_cast<std::uint16_t>(prev_len + 1);
        ++next;
        if (next == 511 || next == 1023 || next == 2047) ++width;
      } else {
        error = -12;  // a full table with no clear code
      }
    }
    have_prev = true;
    prev_at = start;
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
