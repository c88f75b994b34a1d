// Windows icon files: the header, the first directory entry and its device-independent bitmap of
// 1, 4, 8, 24 or 32 bits per pixel with its AND mask. Every offset and length is checked in 64
// bits against the file; pixels whose data lie outside it, or whose index lies outside the
// palette, stay black.
#include "images/ico_reader.hpp"

#include <cmath>
#include <cstring>

#include "images/dib_rows.hpp"
#include "images/image_readers.hpp"

namespace plk {

int decode_ico(ByteReader in, IconPicture* out) {
  out->rgb.clear();
  out->width = out->height = 0;
  in.u16le();  // reserved
  const unsigned type = in.u16le();
  const unsigned count = in.u16le();
  if (!in.ok() || type != 1) return kIconNotIco;
  if (count < 1) return kIconNoImages;
  const unsigned char* dir = in.take(16);
  if (!dir) return kIconNotIco;
  const int width = dir[0] ? dir[0] : 256, height = dir[1] ? dir[1] : 256;
  const std::uint64_t offset = static_cast<std::uint64_t>(dir[12]) | static_cast<std::uint64_t>(dir[13]) << 8 |
                               static_cast<std::uint64_t>(dir[14]) << 16 | static_cast<std::uint64_t>(dir[15]) << 24;
  ByteReader head = in.sub(offset, 40);
  if (!head.ok()) return kIconNotIco;
  head.u32le();  // header size: 40 is assumed
  const std::int64_t rowWidth = static_cast<std::int32_t>(head.u32le());
  const std::int64_t headHeight = static_cast<std::int32_t>(head.u32le());
  head.u16le();  // planes
  const int bits = head.u16le();
  head.skip(16);  // compression, image size, pixels per metre
  const std::uint64_t used = head.u32le();
  if (rowWidth < 1) return kIconNotIco;

  if (!out->rgb.allocate_zeroed(static_cast<std::uint64_t>(width) * height * 3)) return kIconNoMemory;
  out->width = width;
  out->height = height;
  unsigned char palette[256][3] = {};
  std::uint64_t entries = 0;
  std::uint64_t at = offset + 40;
  if (bits < 24) {
    entries = used ? used : std::uint64_t{1} << (bits < 16 ? bits : 16);
    ByteReader table = in.sub(at, entries * 4);
    if (!table.ok()) return kIconNotIco;
    for (std::uint64_t i = 0; i < entries && i < 256; ++i) {
      const unsigned char* e = table.take(4);
      palette[i][0] = e[2], palette[i][1] = e[1], palette[i][2] = e[0];
    }
    at += entries * 4;
  }
  const std::uint64_t stride = dib_stride(static_cast<std::uint64_t>(rowWidth), static_cast<std::uint64_t>(bits));
  const std::int64_t shown = width < rowWidth ? width : rowWidth;  // pixels of a row that exist
  const bool decoded = bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
  for (int k = 0; k < height && decoded; ++k) {
    const unsigned char* row = in.sub(at + stride * k, stride).take(stride);
    if (!row) return kIconNotIco;
    unsigned char* dst = out->rgb.data() + static_cast<std::size_t>(height - 1 - k) * width * 3;
    for (std::int64_t i = 0; i < shown; ++i, dst += 3) {
      if (bits >= 24) {
        const unsigned char* p = row + i * (bits / 8);
        dst[0] = p[2], dst[1] = p[1], dst[2] = p[0];
        if (bits == 32) {  // laid over white
          const double a = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) dst[c] = static_cast<unsigned char>(std::trunc(dst[c] * a + (1.0 - a) * 255.0 + 0.5));
        }
      } else {
        const unsigned idx = dib_index(row, bits, i);
        if (idx < entries && idx < 256) std::memcpy(dst, palette[idx], 3);
      }
    }
  }
  // The AND mask: where its bit is 1 the pixel is white.
  if (headHeight != height && bits < 32) {
    const std::uint64_t maskStride = dib_stride(static_cast<std::uint64_t>(rowWidth), 1);
    const std::uint64_t colourBytes = static_cast<std::uint64_t>(headHeight < 0 ? -headHeight : headHeight) * stride;
    const std::uint64_t maskAt = offset + 40 + 4 * entries + colourBytes / 2;
    for (int k = 0; k < height; ++k) {
      const unsigned char* row = in.sub(maskAt + maskStride * k, maskStride).take(maskStride);
      if (!row) return kIconNotIco;
      unsigned char* dst = out->rgb.data() + static_cast<std::size_t>(height - 1 - k) * width * 3;
      for (std::int64_t i = 0; i < shown; ++i)
        if (dib_index(row, 1, i)) std::memset(dst + 3 * i, 255, 3);
    }
  }
  return kIconOk;
}

int load_ico(const char* path, IconPicture* out) {
  OwnedBuffer<unsigned char> data;
  const int loaded = load_image_file(path, &data);
  if (loaded == kReadOpenFailed) return kIconOpenFailed;
  if (loaded != kReadOk) return kIconNoMemory;
  return decode_ico(ByteReader(data.data(), data.size()), out);
}

}  // namespace plk
