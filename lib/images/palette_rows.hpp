// The pixels of a palette file, row by row, and its palette of 256 entries: from a palette
// raster its own index bytes with the colour table as palette; from a true-colour raster the
// indices and palette of the octree quantiser (entries it does not fill are 0).
#pragma once
#include <cstdint>
#include <memory>

#include "images/octree_quantiser.hpp"
#include "images/raster_image.hpp"

namespace plk {

class PaletteRows {
 public:
  // 0, or -2 when the quantiser has no memory.
  int open(const RasterImage& img, const std::int32_t* colour_table);
  // Row y (0 the top row) as width palette indices.
  void row(int y, unsigned char* indices) const;
  // The palette as 256 red, green, blue triples (PNG, GIF) or blue, green, red, 0 quads (BMP).
  void triples(unsigned char out[768]) const { pack(out, 3, 0, 2); }
  void quads(unsigned char out[1024]) const { pack(out, 4, 2, 0); }

  unsigned char red[256] = {}, green[256] = {}, blue[256] = {};

 private:
  void pack(unsigned char* out, int step, int r, int b) const;
  const RasterImage* img_ = nullptr;
  std::unique_ptr<OctreeQuantiser> quant_;
};

// Red, green and blue of a colour-table entry 0xRRGGBB.
inline unsigned table_red(std::int32_t e) { return (static_cast<std::uint32_t>(e) >> 16) & 255u; }
inline unsigned table_green(std::int32_t e) { return (static_cast<std::uint32_t>(e) >> 8) & 255u; }
inline unsigned table_blue(std::int32_t e) { return static_cast<std::uint32_t>(e) & 255u; }

}  // namespace plk
