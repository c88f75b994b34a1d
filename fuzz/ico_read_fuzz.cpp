// The icon reader of the picture widgets on arbitrary bytes; the picture, when one comes back, is
// read whole so that any size it claims is checked against what was allocated.
#include <cstddef>
#include <cstdint>

#include "images/ico_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plk::IconPicture p;
  if (plk::decode_ico(plk::ByteReader(data, size), &p) != plk::kIconOk) return 0;
  volatile unsigned sum = 0;
  const std::uint64_t n = static_cast<std::uint64_t>(p.width) * p.height * 3;
  for (std::uint64_t i = 0; i < n; ++i) sum = sum + p.rgb.data()[i];
  return 0;
}
