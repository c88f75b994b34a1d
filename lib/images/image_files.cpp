// The image file writers by image file code, onto an open stream, and the raster rectangle of the
// window image or the memory image that the plot core's image file routine writes.
#include "images/image_writers.hpp"

#include <algorithm>

#include "raster/memory_image.hpp"
#include "images/page_image_writers.hpp"
#include "windows/window_layer.hpp"

namespace plk {

int write_image_file(int code, const RasterImage& img, const ImageFileOptions& opt, std::FILE* stream) {
  ImageSink out(stream);
  switch (code) {
    case 1: return qqptif(img, opt, out);
    case 4: return qqppng(img, opt, out);
    case 5: return qqpppm(img, opt, out);
    case 6: return qqpbmp(img, opt, out);
    case 7: return qqpgif(img, opt, out);
    default: return -1;
  }
}

int qqpimg(G_PLAKOR* g, int code, std::FILE* stream, int window, int x, int y, int w, int h) {
  RasterImage whole;
  if (window) {
    if (!window_raster(g, &whole)) return -2;
  } else {
    WindowLayer* wl = window_layer(g);
    if (!wl || !wl->pixmem) return -2;
    qqFlushBuffer(wl, 0);
    whole = memory_raster(wl);
  }
  // The rectangle as far as it lies inside the raster; nothing of it there is a file error.
  const long long x1 = std::max(x, 0), y1 = std::max(y, 0);
  const long long x2 = std::min<long long>(static_cast<long long>(x) + w, whole.width);
  const long long y2 = std::min<long long>(static_cast<long long>(y) + h, whole.height);
  RasterImage part;
  if (x2 <= x1 || y2 <= y1 ||
      !raster_rect(whole, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1), static_cast<int>(y2 - y1), &part))
    return -1;
  if (code == 8) {
    ImageSink out(stream);
    return qqpps(part, image_page(g), out);
  }
  if (code == 9) return qqppdf(part, image_page(g), g->ipdfmd, stream);
  return write_image_file(code, part, image_file_options(g, code), stream);
}

}  // namespace plk
