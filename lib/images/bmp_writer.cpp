// BMP writer: a Windows bitmap with the 40-byte information header, uncompressed, 24 bits (blue,
// green, red) or 8 bits with a palette of 256 entries; rows bottom first, each padded with zero
// bytes to a multiple of 4. Every field is little-endian.
#include <cstdlib>
#include <cstring>

#include "images/image_writers.hpp"
#include "images/palette_rows.hpp"

namespace plk {

namespace {

// Bytes of a row (padded to a multiple of 4) and of the headers with the palette.
std::int64_t row_bytes(std::int64_t w, bool rgb) { return (w * (rgb ? 3 : 1) + 3) / 4 * 4; }
std::int64_t data_offset(bool rgb) { return 54 + (rgb ? 0 : 4 * 256); }

}  // namespace

bool bmp_fits(std::int64_t w, std::int64_t h, const ImageFileOptions& opt) {
  const bool rgb = opt.format == 1;
  // The file size is a 32-bit field.
  return w >= 1 && h >= 1 && w <= UINT32_MAX && row_bytes(w, rgb) <= (static_cast<std::int64_t>(UINT32_MAX) - data_offset(rgb)) / h;
}

int qqpbmp(const RasterImage& img, const ImageFileOptions& opt, ImageSink& out) {
  if (!raster_valid(img) || !bmp_fits(img.width, img.height, opt)) return -2;
  const bool rgb = opt.format == 1;
  const std::uint32_t entries = rgb ? 0 : 256;
  const std::int64_t pixelbytes = static_cast<std::int64_t>(img.width) * (rgb ? 3 : 1);
  const std::int64_t rowbytes = row_bytes(img.width, rgb);
  const std::int64_t offset = data_offset(rgb);
  const std::int64_t datasize = rowbytes * img.height;

  out.put("BM", 2);
  out.le32(static_cast<std::uint32_t>(offset + datasize));
  out.le16(0);
  out.le16(0);
  out.le32(static_cast<std::uint32_t>(offset));
  out.le32(40);
  out.le32(static_cast<std::uint32_t>(img.width));
  out.le32(static_cast<std::uint32_t>(img.height));  // positive: bottom row first
  out.le16(1);
  out.le16(rgb ? 24 : 8);
  out.le32(0);
  out.le32(static_cast<std::uint32_t>(datasize));
  out.le32(static_cast<std::uint32_t>(opt.resolution));
  out.le32(static_cast<std::uint32_t>(opt.resolution));
  out.le32(entries);
  out.le32(entries);

  auto* row = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(rowbytes), 1));
  if (!row) return -2;
  PaletteRows pal;
  if (!rgb) {
    if (pal.open(img, opt.colour_table) != 0) {
      std::free(row);
      return -2;
    }
    unsigned char quad[4 * 256];
    pal.quads(quad);
    out.put(quad, sizeof quad);
  }
  for (int y = img.height - 1; y >= 0 && out.good(); --y) {
    if (rgb) {
      raster_rgb_row(img, y, row);
      for (unsigned char* p = row; p < row + pixelbytes; p += 3) {
        const unsigned char r = p[0];
        p[0] = p[2];
        p[2] = r;
      }
    } else {
      pal.row(y, row);
    }
    out.put(row, static_cast<std::size_t>(rowbytes));
  }
  std::free(row);
  return out.finish();
}

}  // namespace plk
