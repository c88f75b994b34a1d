// The PostScript and PDF image files: one RGB image of a raster rectangle on one page. The page
// is measured in half plot units (0.05 mm): 3900 x 5600 (195 x 280 mm) with the origin at
// (150, 200), or twice the hardware page and origin when they are set. Results: 0; -1 a write
// failed; -2 no memory, or an image too large for the format.
#pragma once
#include <cstdio>

#include "core/gate.hpp"
#include "images/image_sink.hpp"
#include "images/raster_image.hpp"

namespace plk {

struct ImagePage {
  double width, height;  // the page
  double x0, y0;         // the origin (PostScript only)
};

// The page of the record's hardware page and origin settings.
ImagePage image_page(const G_PLAKOR* g);

// PostScript: the image as ASCII hexadecimal data of one "image" operator.
int qqpps(const RasterImage& img, const ImagePage& page, ImageSink& out);
// A one-page PDF with one RGB image object, deflated when bit 0 of pdfmode is set; the stream is
// written and flushed, never closed.
int qqppdf(const RasterImage& img, const ImagePage& page, int pdfmode, std::FILE* stream);

}  // namespace plk
