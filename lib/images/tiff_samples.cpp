// The TIFF sample array reader: the 16-bit samples of an uncompressed five-band TIFF into the
// caller's array, as five planes, one band, or RGB bytes from bands 3, 2 and 1. Element counts
// come from the number of strips and the largest strip; a strip whose values are not whole
// pixels is refused, so that no pixel index passes the counted elements.
#include "images/image_readers.hpp"
#include "images/tiff_format.hpp"

namespace plk {

int decode_tiff_samples(ByteReader file, std::int16_t* array, std::int64_t size, int mode) {
  if (mode < -1 || mode > 5) return kReadMalformed;
  tiff::TiffInfo t;
  const int r = tiff::read_directory(file, t);
  if (r != 0) return r;
  const std::uint64_t strips = t.strip_offsets.n;
  std::uint64_t largest = 0;
  for (std::uint64_t k = 0; k < strips; ++k)
    if (t.strip_counts.v[k] > largest) largest = t.strip_counts.v[k];
  const std::uint64_t values = strips * largest / 2;  // at most 2^32 x 2^32: fits 64 bits
  const std::uint64_t planes = values / 5;
  const std::uint64_t need = mode == 0 ? values : mode > 0 ? strips * largest / 10 : (strips * largest * 3 / 10 + 1) / 2;
  if (need > 0x7FFFFFFF) return kReadNoMemory;
  if (size == 0) return static_cast<int>(need);
  if (size < 0 || static_cast<std::uint64_t>(size) < need || !array) return kReadTiffData;
  auto* bytes = reinterpret_cast<unsigned char*>(array);
  std::uint64_t pixel = 0;
  for (std::uint64_t k = 0; k < strips; ++k) {
    ByteReader strip = file.sub(t.strip_offsets.v[k], t.strip_counts.v[k] / 2 * 2);
    if (!strip.ok()) return kReadMalformed;
    const std::uint64_t n = strip.size() / 2;
    if (n % 5 != 0) return kReadMalformed;
    for (std::uint64_t i = 0; i < n / 5; ++i, ++pixel) {
      std::uint16_t band[5];
      for (int b = 0; b < 5; ++b) band[b] = t.little ? strip.u16le() : strip.u16();
      if (mode == 0) {
        for (int b = 0; b < 5; ++b) array[b * planes + pixel] = static_cast<std::int16_t>(band[b]);
      } else if (mode > 0) {
        array[pixel] = static_cast<std::int16_t>(band[mode - 1]);
      } else {
        bytes[3 * pixel] = static_cast<unsigned char>(band[2] >> 8);
        bytes[3 * pixel + 1] = static_cast<unsigned char>(band[1] >> 8);
        bytes[3 * pixel + 2] = static_cast<unsigned char>(band[0] >> 8);
      }
    }
  }
  return static_cast<int>(need);
}

int qqpltif(const char* path, std::int16_t* array, std::int64_t size, int mode) {
  OwnedBuffer<unsigned char> data;
  const int loaded = load_image_file(path, &data);
  if (loaded != kReadOk) return loaded;
  return decode_tiff_samples(ByteReader(data.data(), data.size()), array, size, mode);
}

}  // namespace plk
