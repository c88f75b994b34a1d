// PNG writer (ISO/IEC 15948): 8-bit RGB (colour type 2) with adaptively filtered rows, or 8-bit
// palette (colour type 3, always 256 entries) with unfiltered rows; the whole zlib stream in one
// IDAT chunk.
#include <libdeflate.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/zlib_stream.hpp"
#include "images/image_writers.hpp"
#include "images/png_filters.hpp"
#include "images/palette_rows.hpp"

namespace plk {

namespace {

// The largest PNG this writer makes: one IDAT chunk must keep its length below 2^31, and the
// whole file's length must fit the int that the memory routine returns.
constexpr std::int64_t kMaxStream = INT_MAX - 4096;

void chunk(ImageSink& out, const char* type, const unsigned char* data, std::uint32_t n) {
  out.be32(n);
  out.put(type, 4);
  if (n) out.put(data, n);
  std::uint32_t crc = libdeflate_crc32(0, type, 4);
  if (n) crc = libdeflate_crc32(crc, data, n);
  out.be32(crc);
}

void put_be32(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

struct Buffers {
  unsigned char* raw = nullptr;
  unsigned char* zip = nullptr;
  unsigned char* work = nullptr;
  ~Buffers() {
    std::free(raw);
    std::free(zip);
    std::free(work);
  }
};

}  // namespace

std::uint32_t qqpcrc(const void* data, std::int64_t n) {
  if (n < 0 || !data) return 0;
  return libdeflate_crc32(0, data, static_cast<std::size_t>(n));
}

bool png_fits(std::int64_t w, std::int64_t h, const ImageFileOptions& opt) {
  const std::int64_t line = w * (opt.format == 1 ? 3 : 1) + 1;  // the filter byte, then the row
  if (w < 1 || h < 1 || w > kMaxStream || line > kMaxStream / h) return false;
  return zlib_stream_bound(static_cast<std::size_t>(line * h)) <= static_cast<std::size_t>(kMaxStream);
}

int qqppng(const RasterImage& img, const ImageFileOptions& opt, ImageSink& out) {
  if (!raster_valid(img) || !png_fits(img.width, img.height, opt)) return -2;
  const bool rgb = opt.format == 1;
  const std::int64_t rowbytes = static_cast<std::int64_t>(img.width) * (rgb ? 3 : 1);
  const std::int64_t line = rowbytes + 1;  // the filter byte, then the row
  const std::int64_t rawsize = line * img.height;
  const std::size_t room = zlib_stream_bound(static_cast<std::size_t>(rawsize));

  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  out.put(kSignature, 8);
  unsigned char ihdr[13];
  put_be32(ihdr, static_cast<std::uint32_t>(img.width));
  put_be32(ihdr + 4, static_cast<std::uint32_t>(img.height));
  ihdr[8] = 8;              // bit depth
  ihdr[9] = rgb ? 2 : 3;    // colour type
  ihdr[10] = ihdr[11] = ihdr[12] = 0;  // deflate, adaptive filtering, no interlace
  chunk(out, "IHDR", ihdr, 13);

  Buffers b;
  b.raw = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(rawsize)));
  if (rgb) b.work = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(5 * rowbytes)));
  if (!b.raw || (rgb && !b.work)) return -2;
  PaletteRows pal;
  if (!rgb) {
    if (pal.open(img, opt.colour_table) != 0) return -2;
    unsigned char plte[768];
    pal.triples(plte);
    chunk(out, "PLTE", plte, 768);
  }
  if (opt.transparency == 1) {
    // RGB: white (each sample 255 as a 16-bit value) is transparent; palette: entry 0 is.
    static const unsigned char kWhite[6] = {0, 255, 0, 255, 0, 255};
    static const unsigned char kEntry0[1] = {0};
    if (rgb)
      chunk(out, "tRNS", kWhite, 6);
    else
      chunk(out, "tRNS", kEntry0, 1);
  }

  unsigned char* p = b.raw;
  for (int y = 0; y < img.height; ++y, p += line) {
    p[0] = 0;  // filter type None
    if (rgb)
      raster_rgb_row(img, y, p + 1);
    else
      pal.row(y, p + 1);
  }
  // Palette indices are positions in the palette, not intensities: differences of them predict
  // nothing, and their rows stay unfiltered (None), as the PNG specification advises.
  if (rgb) png_filter_rows(b.raw, rowbytes, img.height, 3, b.work);
  b.zip = static_cast<unsigned char*>(std::malloc(room));
  if (!b.zip) return -2;
  std::size_t zlen = 0;
  const int z = zlib_stream_deflate(b.raw, static_cast<std::size_t>(rawsize), b.zip, room, &zlen, ZlibLevel::kDeep);
  if (z != 0) return z;
  chunk(out, "IDAT", b.zip, static_cast<std::uint32_t>(zlen));
  chunk(out, "IEND", nullptr, 0);
  return out.finish();
}

std::int64_t qqppng_buffer(const RasterImage& img, const ImageFileOptions& opt, unsigned char* buffer,
                           std::int64_t size) {
  ImageSink out(buffer, size);
  const int r = qqppng(img, opt, out);
  if (r != 0) return r;
  return out.full() ? 0 : out.bytes();
}

}  // namespace plk
