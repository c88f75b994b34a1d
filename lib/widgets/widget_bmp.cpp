// BMP files for the background of main windows: the file header, an information header of 40
// bytes or more, the palette of 1, 4 and 8 bits and the rows, stored or run-length coded. Every
// offset and length is checked in 64 bits against the file; a pixel whose palette index lies
// outside the palette, or that a run-length code puts outside the picture, is left black. Bit
// counts and compressions that are not decoded leave the whole picture black.
#include "widgets/widget_bmp.hpp"

#include <sys/stat.h>

#include <cstring>

#include "images/dib_rows.hpp"
#include "images/image_readers.hpp"
#include "widgets/widget_layer.hpp"

namespace plk {

namespace {

struct Palette {
  unsigned char rgb[256][3] = {};
  unsigned entries = 0;
};

// The picture being filled: pixels outside it and indexes outside the palette are skipped.
struct Canvas {
  BmpPicture* out;
  const Palette* palette;
  void put(std::int64_t x, std::int64_t y, unsigned index) const {
    if (x < 0 || y < 0 || x >= out->width || y >= out->height || index >= palette->entries) return;
    std::memcpy(out->rgb.data() + (static_cast<std::size_t>(y) * out->width + x) * 3, palette->rgb[index], 3);
  }
};

int decode_rows(ByteReader& in, std::uint64_t at, int bits, bool topDown, const Canvas& c) {
  const int width = c.out->width, height = c.out->height;
  const std::uint64_t stride = dib_stride(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(bits));
  for (int k = 0; k < height; ++k) {
    const unsigned char* row = in.sub(at + stride * static_cast<std::uint64_t>(k), stride).take(stride);
    const int y = topDown ? k : height - 1 - k;  // rows are stored bottom row first
    unsigned char* dst = c.out->rgb.data() + static_cast<std::size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x, dst += 3) {
      if (bits == 24) {
        const unsigned char* p = row + 3 * x;
        dst[0] = p[2], dst[1] = p[1], dst[2] = p[0];
      } else {
        c.put(x, y, dib_index(row, bits, x));
      }
    }
  }
  return kBmpOk;
}

// Run-length codes of 8 (or 4) bits per pixel, lines counted from the bottom of the picture,
// until the end-of-picture code; the end of the file before it is a short file.
int decode_runs(ByteReader in, int bits, const Canvas& c) {
  const std::int64_t height = c.out->height;
  std::int64_t x = 0, line = 0;
  auto put = [&](unsigned index) { c.put(x++, height - 1 - line, index); };
  for (;;) {
    const unsigned n = in.u8(), v = in.u8();
    if (!in.ok()) return kBmpShort;
    if (n > 0) {  // n pixels of one index, or of the two halves of v in turn
      for (unsigned k = 0; k < n; ++k) put(bits == 8 ? v : (k % 2 == 0 ? v >> 4 : v & 0x0F));
    } else if (v == 0) {
      x = 0, ++line;
    } else if (v == 1) {
      return kBmpOk;
    } else if (v == 2) {
      const unsigned dx = in.u8(), dy = in.u8();
      if (!in.ok()) return kBmpShort;
      x += dx, line += dy;
    } else {  // v pixels given one by one, padded to an even number of bytes
      const unsigned bytes = bits == 8 ? v : (v + 1) / 2;
      const unsigned char* p = in.take(bytes + bytes % 2);
      if (!p) return kBmpShort;
      for (unsigned k = 0; k < v; ++k) put(bits == 8 ? p[k] : (k % 2 == 0 ? p[k / 2] >> 4 : p[k / 2] & 0x0F));
    }
  }
}

}  // namespace

int decode_bmp(ByteReader in, BmpPicture* out) {
  out->rgb.clear();
  out->width = out->height = 0;
  const unsigned char* sig = in.take(2);
  if (!sig || sig[0] != 'B' || sig[1] != 'M') return kBmpNotBmp;
  in.skip(8);  // file size, reserved
  const std::uint64_t dataOffset = in.u32le();
  const std::uint64_t headerSize = in.u32le();
  const std::int64_t width = static_cast<std::int32_t>(in.u32le());
  const std::int64_t rawHeight = static_cast<std::int32_t>(in.u32le());
  in.u16le();  // planes
  const int bits = in.u16le();
  const std::uint32_t compression = in.u32le();
  in.skip(12);  // image size, pixels per metre
  const std::uint64_t used = in.u32le();
  in.u32le();  // colours important
  if (!in.ok()) return kBmpShort;
  const bool topDown = rawHeight < 0;  // rows stored top row first
  const std::int64_t height = topDown ? -rawHeight : rawHeight;
  if (headerSize < 40 || width < 1 || height < 1) return kBmpNotBmp;
  if (width > kMaxBmpSide || height > kMaxBmpSide || width * height > kMaxBmpPixels) return kBmpNoMemory;
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4)) return kBmpBadCompression;
  if (topDown && compression != 0) return kBmpNotBmp;  // run-length pictures are stored bottom up

  // The palette follows the information header (of whatever size); the pixels follow the
  // palette, or start at the data offset when that lies further on.
  Palette palette;
  std::uint64_t at = 14 + headerSize;
  if (bits <= 8) {
    const std::uint64_t entries = used ? used : std::uint64_t{1} << bits;
    ByteReader table = in.sub(at, entries * 4);
    if (!table.ok()) return kBmpShort;
    palette.entries = static_cast<unsigned>(entries < 256 ? entries : 256);
    for (unsigned i = 0; i < palette.entries; ++i) {
      const unsigned char* e = table.take(4);
      palette.rgb[i][0] = e[2], palette.rgb[i][1] = e[1], palette.rgb[i][2] = e[0];
    }
    at += entries * 4;
  }
  if (dataOffset > at && dataOffset <= in.size()) at = dataOffset;
  const bool decoded = (bits == 1 || bits == 4 || bits == 8 || bits == 24) && compression <= 2;
  // Stored rows must all be in the file before the picture is made.
  const std::uint64_t stride = dib_stride(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(bits));
  if (decoded && compression == 0 && !in.sub(at, stride * static_cast<std::uint64_t>(height)).ok()) return kBmpShort;
  if (!out->rgb.allocate_zeroed(static_cast<std::uint64_t>(width * height * 3))) return kBmpNoMemory;
  const Canvas canvas{out, &palette};
  if (!decoded) return kBmpOk;
  if (compression == 0) return decode_rows(in, at, bits, topDown, canvas);
  return decode_runs(in.sub(at, in.size() - at), bits, canvas);
}

int load_bmp(const char* path, BmpPicture* out) {
  out->rgb.clear();
  out->width = out->height = 0;
  // Only a file: a folder, a device or a pipe is no picture (and a pipe would wait).
  struct stat st {};
  if (!path || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return kBmpOpenFailed;
  OwnedBuffer<unsigned char> data;
  const int loaded = load_image_file(path, &data);
  if (loaded == kReadOpenFailed) return kBmpOpenFailed;
  if (loaded != kReadOk) return kBmpNoMemory;
  return decode_bmp(ByteReader(data.data(), data.size()), out);
}

bool qqLoadImage(const char* file, BmpPicture* out, const char* routine) {
  const int result = load_bmp(file, out);
  static const char* const kMessages[] = {nullptr, "File Error!", "Not enough memory", "File has not BMP format!",
                                          "Bad compression modus", "Unexpected end of BMP file"};
  if (result == kBmpOk) return true;
  out->rgb.clear();
  qqShowError(kMessages[result], routine);
  return false;
}

}  // namespace plk
