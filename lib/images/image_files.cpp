// The image file writers by image file code, onto an open stream.
#include "images/image_writers.hpp"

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

}  // namespace plk
