// The BMP reader of the dialogs' background pictures on arbitrary bytes; the picture, when one
// comes back, is read whole so that any size it claims is checked against what was allocated.
#include <cstddef>
#include <cstdint>

#include "widgets/widget_bmp.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plk::BmpPicture p;
  if (plk::decode_bmp(plk::ByteReader(data, size), &p) != plk::kBmpOk) return 0;
  volatile unsigned sum = 0;
  const std::uint64_t n = static_cast<std::uint64_t>(p.width) * p.height * 3;
  for (std::uint64_t i = 0; i < n; ++i) sum = sum + p.rgb.data()[i];
  return 0;
}
