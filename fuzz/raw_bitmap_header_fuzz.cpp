// The raw bitmap header reader and the row conversions on arbitrary bytes: the first 80 bytes
// are the header, the rest are rows converted by the pixel format code the header gives.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "images/raw_bitmap.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int fields[9];
  if (plk::qqReadImageHeader(data, size, fields) != 0) return 0;
  const std::size_t rest = size - plk::kRawBitmapHeader;
  const int n = static_cast<int>(rest / 4);
  if (n == 0) return 0;
  std::vector<unsigned char> px(data + plk::kRawBitmapHeader, data + plk::kRawBitmapHeader + 4 * static_cast<std::size_t>(n));
  std::vector<unsigned char> rgb(3 * static_cast<std::size_t>(n));
  const int code = fields[plk::kRawCode];
  plk::qqGetRowRGB(px.data(), rgb.data(), n, code);
  plk::qqChangeToRGBA(px.data(), n, code);
  unsigned sum = 0;
  for (int i = 0; i < n; ++i) sum += plk::raw_bitmap_index(px[static_cast<std::size_t>(i)], static_cast<unsigned>(fields[plk::kRawBase]), code);
  return sum == 0xFFFFFFFFu;  // keeps the loop
}
