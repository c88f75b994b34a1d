// The image file writers by image file code, onto an open stream, and the sizes each can hold.
#include "images/image_writers.hpp"

#include "images/raw_bitmap.hpp"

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

bool image_file_fits(int code, std::int64_t w, std::int64_t h, bool rgba, const ImageFileOptions& opt) {
  switch (code) {
    case 1: return tiff_fits(w, h, opt);
    case 2: return raw_bitmap_fits(w, h, rgba);
    case 4: return png_fits(w, h, opt);
    case 6: return bmp_fits(w, h, opt);
    case 7: return gif_fits(w, h);
    default: return w >= 1 && h >= 1;  // PPM: no field limits the size
  }
}

}  // namespace plk
