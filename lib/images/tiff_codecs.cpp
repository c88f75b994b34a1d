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
  // The place of the next code in bits from the start of the data.
  std::size_t bit_position() const { return 8 * at - static_cast<std::size_t>(bits); }
  // Whether eight bytes can be read at the next code's byte (the direct reads of lzw_decode).
  bool whole_words() const { return n >= 8 && bit_position() <= 8 * (n - 8); }
  // Goes on from a bit position (at most 8 * n).
  void seek(std::size_t bit) {
    at = bit >> 3;
    bits = 0;
    window = 0;
    if (bit & 7) {
      window = src[at++];
      bits = 8 - static_cast<int>(bit & 7);
      window &= (1u << bits) - 1;
    }
  }
};

}  // namespace

// The 256 one-byte strings, and room for the 16-byte moves of the string copies.
struct ByteStrings {
  unsigned char b[256 + 16];
};
constexpr ByteStrings make_byte_strings() {
  ByteStrings t{};
  for (int i = 0; i < 256; ++i) t.b[i] = static_cast<unsigned char>(i);
  return t;
}
constexpr ByteStrings kByteStrings = make_byte_strings();

namespace {

// The string of count bytes at from into out, in 16-byte moves through a register: up to 15
// bytes past the string are written too (the strings that follow write them again), and read
// past it (bytes of the output or of kByteStrings). The string lies wholly before out, so every
// byte a move needs is read before this copy writes there.
inline void copy_string(unsigned char* out, const unsigned char* from, std::size_t count) {
  std::size_t k = 0;
  do {
    unsigned char move[16];
    std::memcpy(move, from + k, 16);
    std::memcpy(out + k, move, 16);
    k += 16;
  } while (k < count);
}

}  // namespace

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
  // While this much room is left, no string and none of its 16-byte moves can reach the end.
  constexpr std::size_t kRoomy = kTable + 16;
  CodeReader codes{src, n};
  std::size_t pos = 0;
  int width = 9, next = 258, wider = 511;  // the code width grows when next reaches wider
  bool have_prev = false;
  const unsigned char* prev = nullptr;
  std::size_t prev_len = 0;
  int error = 0;
  for (;;) {
    int code = codes.next(width);
    // The common case in a loop of its own: after a first code, a code of the table (a byte, or
    // a string made since the last clear code) while the table has room and the output room
    // for the moves of any string.
    if (have_prev && cap - pos >= kRoomy && codes.whole_words()) {
      // The codes straight from the data at a bit position (eight bytes readable there), the
      // output up to a limit that keeps room for the moves.
      const unsigned char* bytes = src;
      std::size_t bit = codes.bit_position();
      const std::size_t last_bit = 8 * (n - 8);
      unsigned char* out = dst + pos;
      unsigned char* const limit = dst + (cap - kRoomy);
      bool taken = false;  // whether the loop ends after taking the code it read last
      while (static_cast<unsigned>(code) < static_cast<unsigned>(next) && static_cast<unsigned>(code - kClear) > 1u &&
             next < kTable && out <= limit) {
        const std::size_t count = len[code];
        copy_string(out, from[code], count);
        from[next] = prev;
        len[next] = static_cast<std::uint16_t>(prev_len + 1);
        if (++next == wider && next < kTable - 1) {
          ++width;
          wider = 2 * wider + 1;
        }
        prev = out;
        prev_len = count;
        out += count;
        if (bit > last_bit) {  // the next code is read by the careful reader
          taken = true;
          break;
        }
        std::uint64_t v;
        std::memcpy(&v, bytes + (bit >> 3), 8);
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
        code = static_cast<int>((v << (bit & 7)) >> (64 - width));
        bit += static_cast<std::size_t>(width);
      }
      pos = static_cast<std::size_t>(out - dst);
      codes.seek(bit);
      if (taken) continue;
      // Else the code read last, which the loop does not take, is decoded below.
    }
    unsigned char* out = dst + pos;
    std::size_t count;
    if (code < 0) {  // the data end without an end code
      error = -12;
      break;
    }
    if (code == kEnd) break;
    if (code == kClear) {
      width = 9;
      next = 258;
      wider = 511;
      have_prev = false;
      continue;
    }
    if (code < next && (code < kClear || have_prev)) {
      count = len[code];
      if (count > cap - pos) {
        error = -12;
        break;
      }
      std::memcpy(out, from[code], count);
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
        if (++next == wider && next < kTable - 1) {
          ++width;
          wider = 2 * wider + 1;
        }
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
