// The TIFF sample array reader on arbitrary bytes: the count of every arrangement, then the
// samples into an array of exactly that size when it is small.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "images/image_readers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const plk::ByteReader bytes(data, size);
  for (int mode = -1; mode <= 5; ++mode) {
    const int need = plk::decode_tiff_samples(bytes, nullptr, 0, mode);
    if (need <= 0 || need > (1 << 20)) continue;
    std::vector<std::int16_t> array(static_cast<std::size_t>(need));
    plk::decode_tiff_samples(bytes, array.data(), need, mode);
  }
  return 0;
}
