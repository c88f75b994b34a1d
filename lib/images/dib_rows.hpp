// The rows of the device-independent bitmaps of icon and BMP files: a row's bytes, padded to 4,
// and the palette index of a pixel of 1, 4 or 8 bits (the high bits first).
#pragma once
#include <cstdint>

namespace plk {

inline std::uint64_t dib_stride(std::uint64_t width, std::uint64_t bits) { return (width * bits + 31) / 32 * 4; }

inline unsigned dib_index(const unsigned char* row, int bits, std::int64_t i) {
  if (bits == 8) return row[i];
  if (bits == 4) return (row[i >> 1] >> ((i & 1) ? 0 : 4)) & 0x0F;
  return (row[i >> 3] >> (7 - (i & 7))) & 1;
}

}  // namespace plk
