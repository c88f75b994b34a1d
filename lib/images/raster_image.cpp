// Checks and row access of the raster descriptions the image file writers read.
#include "images/raster_image.hpp"

#include <climits>

namespace plk {

bool raster_valid(const RasterImage& img) {
  if (!img.pixels || img.width < 1 || img.height < 1 || img.rowbytes < 1) return false;
  if (img.format != PixelFormat::index8 && img.format != PixelFormat::rgba32) return false;
  if (img.format == PixelFormat::index8 && (!img.red || !img.green || !img.blue)) return false;
  const std::int64_t used = static_cast<std::int64_t>(img.width) * bytes_per_pixel(img.format);
  // Rows may be longer than their pixels: a 10-pixel rgba32 row uses 40 bytes, and a rowbytes of
  // 100 leaves 60 that are skipped.
  if (img.rowbytes < used) return false;
  // The last byte of the last row must be addressable.
  std::int64_t span = 0;
  // With height 3 and rowbytes 100 the last row starts at 200; its used bytes are compared by
  // subtraction below, as adding them could itself overflow.
  if (__builtin_mul_overflow(static_cast<std::int64_t>(img.height - 1), img.rowbytes, &span)) return false;
  return span <= INT64_MAX - used;
}

bool raster_rect(const RasterImage& whole, int x, int y, int w, int h, RasterImage* part) {
  if (!raster_valid(whole) || x < 0 || y < 0 || w < 1 || h < 1) return false;
  // Summed in 64 bits, because x + w can pass INT_MAX.
  if (static_cast<std::int64_t>(x) + w > whole.width || static_cast<std::int64_t>(y) + h > whole.height) return false;
  *part = whole;
  // The part shares the pixels of the whole and keeps its rowbytes and palette, so raster_row
  // still steps by full rows.
  part->pixels = raster_row(whole, y) + static_cast<std::int64_t>(x) * bytes_per_pixel(whole.format);
  part->width = w;
  part->height = h;
  return true;
}

// Nothing is checked here: img must have passed raster_valid, y must lie in 0 to height - 1, and
// rgb needs 3 * width bytes.
void raster_rgb_row(const RasterImage& img, int y, unsigned char* rgb) {
  const unsigned char* p = raster_row(img, y);
  const int n = img.width;
  if (img.format == PixelFormat::rgba32) {
    for (int i = 0; i < n; ++i, p += 4, rgb += 3) {
      rgb[0] = p[0];
      rgb[1] = p[1];
      rgb[2] = p[2];
    }
    return;
  }
  const unsigned char* r = img.red;
  const unsigned char* g = img.green;
  const unsigned char* b = img.blue;
  for (int i = 0; i < n; ++i, rgb += 3) {
    const unsigned k = p[i];
    rgb[0] = r[k];
    rgb[1] = g[k];
    rgb[2] = b[k];
  }
}

ImageFileOptions image_file_options(const G_PLAKOR* g, int code) {
  ImageFileOptions o;
  // Only the pointer is kept, so the table must outlive the options.
  o.colour_table = g->ivlt;
  o.format = g->imagfm;
  o.transparency = code == 4 ? g->ipngtr : code == 7 ? g->igiftr : 0;
  o.resolution = code == 6 ? g->ibmprs : code == 1 ? g->itifrs : 0;
  o.resolution_unit = g->itifmd;
  o.background = g->inoers;
  o.background_index = g->nbgclr;
  return o;
}

}  // namespace plk
