// PPM writer: the binary portable pixmap "P6", maximum value 255, RGB rows top first.
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "images/image_writers.hpp"

namespace plk {

int qqpppm(const RasterImage& img, const ImageFileOptions&, ImageSink& out) {
  if (!raster_valid(img)) return -2;
  // "P6\n", the width, one blank, the height, "\n", "255\n"; digits need no locale.
  char w[16], h[16];
  const std::size_t nw = static_cast<std::size_t>(std::to_chars(w, w + sizeof w, img.width).ptr - w);
  const std::size_t nh = static_cast<std::size_t>(std::to_chars(h, h + sizeof h, img.height).ptr - h);
  char head[48];
  char* p = head;
  std::memcpy(p, "P6\n", 3);
  p += 3;
  std::memcpy(p, w, nw);
  p += nw;
  *p++ = ' ';
  std::memcpy(p, h, nh);
  p += nh;
  std::memcpy(p, "\n255\n", 5);
  p += 5;
  out.put(head, static_cast<std::size_t>(p - head));

  const std::size_t rowbytes = static_cast<std::size_t>(img.width) * 3;
  auto* row = static_cast<unsigned char*>(std::malloc(rowbytes));
  if (!row) return -2;  // the header stays in the file
  for (int y = 0; y < img.height && out.good(); ++y) {
    raster_rgb_row(img, y, row);
    out.put(row, rowbytes);
  }
  std::free(row);
  return out.finish();
}

}  // namespace plk
