// Windows icon files made in memory for the tests: one image of the given bit count, its
// palette, colour rows (bottom row first, padded to 4 bytes) and an optional AND mask.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plk::test {

struct IcoSpec {
  int width = 4, height = 4;  // the directory's size (256 is stored as 0)
  int bits = 24;
  int type = 1, count = 1;
  std::vector<std::uint32_t> palette = {};  // 0xRRGGBB
  // Pixel (x, y), y from the top: an index for bits below 24, else 0xAARRGGBB.
  std::uint32_t (*pixel)(int x, int y) = nullptr;
  bool mask = false;
  bool (*masked)(int x, int y) = nullptr;
};

inline void put16(std::vector<unsigned char>& v, unsigned x) {
  v.push_back(static_cast<unsigned char>(x & 0xFF));
  v.push_back(static_cast<unsigned char>(x >> 8 & 0xFF));
}
inline void put32(std::vector<unsigned char>& v, std::uint32_t x) {
  put16(v, x & 0xFFFF);
  put16(v, x >> 16);
}

inline std::vector<unsigned char> make_ico(const IcoSpec& s) {
  std::vector<unsigned char> v;
  put16(v, 0);
  put16(v, static_cast<unsigned>(s.type));
  put16(v, static_cast<unsigned>(s.count));
  v.push_back(static_cast<unsigned char>(s.width & 0xFF));
  v.push_back(static_cast<unsigned char>(s.height & 0xFF));
  v.push_back(0);
  v.push_back(0);
  put16(v, 1);
  put16(v, static_cast<unsigned>(s.bits));
  put32(v, 0);   // bytes in image, not used
  put32(v, 22);  // the image follows the directory
  put32(v, 40);
  put32(v, static_cast<std::uint32_t>(s.width));
  put32(v, static_cast<std::uint32_t>(s.mask ? 2 * s.height : s.height));
  put16(v, 1);
  put16(v, static_cast<unsigned>(s.bits));
  for (int i = 0; i < 4; ++i) put32(v, 0);
  put32(v, static_cast<std::uint32_t>(s.palette.size()));
  put32(v, 0);
  for (std::uint32_t c : s.palette) put32(v, c);
  const int stride = (s.width * s.bits + 31) / 32 * 4;
  for (int k = 0; k < s.height; ++k) {
    const int y = s.height - 1 - k;
    std::vector<unsigned char> row(static_cast<std::size_t>(stride), 0);
    for (int x = 0; x < s.width; ++x) {
      const std::uint32_t p = s.pixel ? s.pixel(x, y) : 0;
      if (s.bits >= 24) {
        const int b = s.bits / 8;
        row[x * b] = p & 0xFF, row[x * b + 1] = p >> 8 & 0xFF, row[x * b + 2] = p >> 16 & 0xFF;
        if (b == 4) row[x * b + 3] = p >> 24 & 0xFF;
      } else if (s.bits == 8) {
        row[x] = static_cast<unsigned char>(p);
      } else if (s.bits == 4) {
        row[x / 2] |= static_cast<unsigned char>((p & 0xF) << (x % 2 ? 0 : 4));
      } else {
        row[x / 8] |= static_cast<unsigned char>((p & 1) << (7 - x % 8));
      }
    }
    v.insert(v.end(), row.begin(), row.end());
  }
  if (s.mask) {
    const int mstride = (s.width + 31) / 32 * 4;
    for (int k = 0; k < s.height; ++k) {
      std::vector<unsigned char> row(static_cast<std::size_t>(mstride), 0);
      for (int x = 0; x < s.width; ++x)
        if (s.masked && s.masked(x, s.height - 1 - k)) row[x / 8] |= static_cast<unsigned char>(1 << (7 - x % 8));
      v.insert(v.end(), row.begin(), row.end());
    }
  }
  return v;
}

}  // namespace plk::test
