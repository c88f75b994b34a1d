// Index rows and palette of the palette files (PNG colour type 3, 8-bit BMP, palette TIFF, GIF).
#include "images/palette_rows.hpp"

#include <cstring>
#include <new>

namespace plk {

// Fills the palette in open() and, for true colour, keeps the quantiser through which row() later
// maps pixels; only a pointer to the raster is stored, so the raster must outlive the row() calls.
int PaletteRows::open(const RasterImage& img, const std::int32_t* colour_table) {
  img_ = &img;
  std::memset(red, 0, sizeof red);
  std::memset(green, 0, sizeof green);
  std::memset(blue, 0, sizeof blue);
  if (img.format == PixelFormat::index8) {
    for (int i = 0; i < 256; ++i) {
      const std::int32_t e = colour_table ? colour_table[i] : 0;
      red[i] = static_cast<unsigned char>(table_red(e));
      green[i] = static_cast<unsigned char>(table_green(e));
      blue[i] = static_cast<unsigned char>(table_blue(e));
    }
    return 0;
  }
  quant_.reset(new (std::nothrow) OctreeQuantiser);
  if (!quant_ || !quant_->ready()) {
    quant_.reset();
    return -2;
  }
  // All rows go in before palette() numbers the leaves, as a later pixel could still merge some of
  // them.
  for (int y = 0; y < img.height; ++y) quant_->add(raster_row(img, y), img.width, 4);
  quant_->palette(red, green, blue);
  return 0;
}

// r and b are the offsets of red and blue within an entry: quads() passes 2 and 0, so red 10,
// green 20, blue 30 becomes 30, 20, 10, 0.
void PaletteRows::pack(unsigned char* out, int step, int r, int b) const {
  for (int i = 0; i < 256; ++i, out += step) {
    out[r] = red[i];
    out[1] = green[i];
    out[b] = blue[i];
    if (step == 4) out[3] = 0;
  }
}

void PaletteRows::row(int y, unsigned char* indices) const {
  const unsigned char* p = raster_row(*img_, y);
  if (quant_)
    quant_->map(p, img_->width, 4, indices);
  else
    std::memcpy(indices, p, static_cast<std::size_t>(img_->width));
}

}  // namespace plk
