// A rectangle of raster pixels as the memory image (or a captured window) holds them, handed to
// the image file writers without copying: a pointer to the top-left pixel, the distance between
// rows, the pixel layout and the palette that gives index pixels their colour.
#pragma once
#include <cstdint>

#include "core/gate.hpp"

namespace plk {

enum class PixelFormat : unsigned char {
  index8 = 0,  // one byte per pixel, a palette index (a palette raster, colour depth 8)
  rgba32 = 1,  // red, green, blue, alpha (a true-colour raster, colour depth 24)
};

struct RasterImage {
  const unsigned char* pixels = nullptr;  // first byte of the top row of the rectangle
  std::int64_t rowbytes = 0;              // bytes from one row to the next
  std::int32_t width = 0, height = 0;     // in pixels
  PixelFormat format = PixelFormat::index8;
  // The raster's palette (256 entries each): the colours of index pixels when a file wants RGB.
  const unsigned char* red = nullptr;
  const unsigned char* green = nullptr;
  const unsigned char* blue = nullptr;
};

inline int bytes_per_pixel(PixelFormat f) { return f == PixelFormat::rgba32 ? 4 : 1; }

// A description that can be read safely: positive sizes, rows at least as long as their pixels,
// a palette for index pixels, every byte addressable in 64 bits.
bool raster_valid(const RasterImage& img);

// The w x h rectangle whose top-left pixel is (x, y), inside the whole image; false (and *part
// untouched) when the rectangle is empty or does not lie inside.
bool raster_rect(const RasterImage& whole, int x, int y, int w, int h, RasterImage* part);

// Pointer to the first byte of row y (0 the top row).
inline const unsigned char* raster_row(const RasterImage& img, int y) {
  return img.pixels + static_cast<std::int64_t>(y) * img.rowbytes;
}

// Row y as width red, green, blue triples (index pixels through the raster's palette).
void raster_rgb_row(const RasterImage& img, int y, unsigned char* rgb);

// What the writers take from the state record besides the pixels.
struct ImageFileOptions {
  const std::int32_t* colour_table = nullptr;  // 256 entries 0xRRGGBB: palette of palette files
  int format = 0;           // 0 colour-index file, 1 RGB file, 2 bilevel file
  int transparency = 0;     // PNG and GIF: 1 marks the transparent colour
  int resolution = 0;       // BMP: pixels per metre; TIFF: pixels per resolution unit
  int resolution_unit = 2;  // TIFF: 2 inch, 3 centimetre
  int background = 0;       // TIFF bilevel: the page background mode (2: the page is not filled)
  int background_index = 0; // GIF: screen background and transparent colour index (low byte)
};

// The options of a file of image file code `code` (1 TIFF, 4 PNG, 5 PPM, 6 BMP, 7 GIF) from the
// settings of the record.
ImageFileOptions image_file_options(const G_PLAKOR* g, int code);

}  // namespace plk
