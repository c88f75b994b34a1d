// The raw bitmap reader of the memory image on arbitrary bytes: the file read into an index image
// and into an RGBA image of the same small size, through every path (whole image, direct rows,
// the row writer with its conversions) that a header can choose.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "core/gate.hpp"
#include "raster/memory_image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static G_PLAKOR* g = plk::jqqlev(0, 3, "fuzz");
  for (int format : {0, 1}) {
    int w = 7, h = 5, status = 0;
    plk::qqvini(g, 100, 100, &w, &h, 1, format == 1 ? 2 : 0, format, &status);
    if (status != 0) return 0;
    std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!f) break;
    plk::read_raw_bitmap(plk::window_layer(g), f);
    std::fclose(f);
    plk::qqvfin(g);
  }
  return 0;
}
