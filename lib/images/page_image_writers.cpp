// The PostScript and PDF image files: one raster rectangle on one printable page, scaled to fill
// the page as far as its aspect ratio allows and turned by 90 degrees when it is wider than high.
// The PDF is built with the PDF writer's objects on a writer state of its own, so that it works
// whatever the current device is.
#include "images/page_image_writers.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/number_out.hpp"
#include "devices/pdf_state.hpp"
#include "generated/bodies/threads.hpp"

namespace plk {

namespace {

constexpr double kPoints = 0.1417322835;  // 72 / 508: half plot units (0.05 mm) to points

// The image's placement: its size in points (before the turn) and whether it is turned.
struct Placement {
  bool landscape;
  double width, height;  // points
};

Placement place(const RasterImage& img, const ImagePage& page) {
  const double w = img.width, h = img.height;
  Placement p;
  p.landscape = img.height < img.width;
  const double g = p.landscape ? std::min(page.height / w, page.width / h) : std::min(page.width / w, page.height / h);
  p.width = w * g * kPoints;
  p.height = h * g * kPoints;
  return p;
}

// One line of PostScript text, numbers after a blank as the library writes them.
class Line {
 public:
  Line& text(const char* s) {
    while (*s && n_ < kMax) buf_[n_++] = *s++;
    return *this;
  }
  Line& number(double v, int ndec) {
    if (n_ > kMax) return *this;
    buf_[n_++] = ' ';
    n_ = static_cast<int>(numout::fixed(buf_ + n_, v, ndec) - buf_);
    return *this;
  }
  Line& integer(std::int64_t v, bool blank = true) {
    if (n_ > kMax) return *this;
    if (blank) buf_[n_++] = ' ';
    n_ = static_cast<int>(numout::integer(buf_ + n_, v) - buf_);
    return *this;
  }
  void put(ImageSink& out) {
    buf_[n_++] = '\n';
    out.put(buf_, static_cast<std::size_t>(n_));
    n_ = 0;
  }

 private:
  static constexpr int kMax = 200;
  char buf_[kMax + 40];
  int n_ = 0;
};

long long truncated(double v) { return static_cast<long long>(v); }

}  // namespace

ImagePage image_page(const G_PLAKOR* g) {
  ImagePage p;
  p.width = g->ihwpag == 1 ? 2.0 * g->nhwxpg : 3900;
  p.height = g->ihwpag == 1 ? 2.0 * g->nhwypg : 5600;
  p.x0 = g->ihwori == 1 ? 2.0 * g->nhwxor : 150;
  p.y0 = g->ihwori == 1 ? 2.0 * g->nhwyor : 200;
  return p;
}

int qqpps(const RasterImage& img, const ImagePage& page, ImageSink& out) {
  if (!raster_valid(img)) return -2;
  const Placement pl = place(img, page);
  const double k = kPoints;
  Line().text("%!PS-Adobe-2.0").put(out);
  Line()
      .text("%%BoundingBox: ")
      .integer(truncated(page.x0 * k))
      .integer(truncated(page.y0 * k))
      .integer(truncated((page.width + page.x0) * k + 1))
      .integer(truncated((page.height + page.y0) * k + 1))
      .put(out);
  char version[16];
  *numout::fixed(version, getver(), 1) = '\0';
  Line().text("%%Creator: PLAKOR ").text(" ").text(version).put(out);
  Line().number(page.x0 * k, 3).number(page.y0 * k, 3).text(" translate ").put(out);
  Line().text("/DeviceRGB setcolorspace").put(out);
  Line().text("gsave").number(pl.landscape ? page.width * k : 0, 3).number(0, 3).text(" translate ").put(out);
  if (pl.landscape) Line().text("90 rotate").put(out);
  Line().number(pl.width, 3).number(pl.height, 3).text(" scale ").put(out);
  Line().text("<<").put(out);
  Line().text("/ImageType 1").put(out);
  Line().text("/Width").integer(img.width).put(out);
  Line().text("/Height").integer(img.height).put(out);
  Line().text("/BitsPerComponent 8").put(out);
  Line().text("/Decode [0 1 0 1 0 1]").put(out);
  Line()
      .text("/ImageMatrix [")
      .integer(img.width, false)
      .text(" 0 0")
      .integer(-static_cast<std::int64_t>(img.height))
      .text(" 0")
      .integer(img.height)
      .text("] ")
      .put(out);
  Line().text("/DataSource currentfile /ASCIIHexDecode filter").put(out);
  Line().text(">> image").put(out);

  // The pixels as upper-case hexadecimal digits, 40 bytes (80 digits) a line across the rows.
  const std::size_t rowlen = static_cast<std::size_t>(img.width) * 3;
  auto* rgb = static_cast<unsigned char*>(std::malloc(rowlen));
  if (!rgb) return -2;
  static constexpr char kHex[] = "0123456789ABCDEF";
  char text[81 * 64];
  std::size_t used = 0;
  int col = 0;
  for (int y = 0; y < img.height && out.good(); ++y) {
    raster_rgb_row(img, y, rgb);
    for (std::size_t i = 0; i < rowlen; ++i) {
      text[used++] = kHex[rgb[i] >> 4];
      text[used++] = kHex[rgb[i] & 15];
      if (++col == 40) {
        text[used++] = '\n';
        col = 0;
        if (used > sizeof text - 82) {
          out.put(text, used);
          used = 0;
        }
      }
    }
  }
  std::free(rgb);
  if (col > 0) text[used++] = '\n';
  out.put(text, used);
  static const char kEnd[] = "\n> grestore showpage\n";
  out.put(kEnd, sizeof kEnd - 1);
  return out.finish();
}

int qqppdf(const RasterImage& img, const ImagePage& page, int pdfmode, std::FILE* stream) {
  if (!raster_valid(img)) return -2;
  if (static_cast<std::int64_t>(img.width) * img.height * 3 > kPdfMaxImageBytes) return -2;
  const Placement pl = place(img, page);
  auto* p = static_cast<PdfState*>(std::calloc(1, sizeof(PdfState)));
  if (!p) return -2;
  const double k = kPoints;
  const auto side = [](double v) { return static_cast<int>(v + 0.5); };
  // Output to the stream, compression by bit 0 of the mode, no mask, no bookmarks.
  if (pdf_begin_document(p, stream, side(page.width * k), side(page.height * k), pdfmode & 1, pl.landscape) != 0) {
    std::free(p);
    return -2;
  }
  qqpdfadd(p, 1, 2);
  p->nimgw = img.width;
  p->nimgh = img.height;
  qqpdfadd(p, 5, 1);
  const std::size_t rowlen = static_cast<std::size_t>(img.width) * 3;
  auto* rgb = static_cast<unsigned char*>(std::malloc(rowlen));
  int status = 0;
  if (!rgb) {
    status = -2;
  } else {
    for (int y = 0; y < img.height; ++y) {
      raster_rgb_row(img, y, rgb);
      qqpdfbuf(p, rgb, static_cast<std::int64_t>(rowlen));
    }
    std::free(rgb);
    qqpdfadd(p, 5, 2);
    qqpdfadd(p, 1, 1);
    pdf_put(p, "q\n");
    PdfText().text("1 0 0 1").number(pl.landscape ? page.width * k : 0, 2).number(0, 2).text(" cm\n").put(p);
    if (pl.landscape) pdf_put(p, "0 1 -1 0 0 0 cm\n");
    PdfText().number(pl.width, 2).text(" 0 0").number(pl.height, 2).text(" 0 0 cm\n").put(p);
    pdf_put(p, "/Image1 Do\n");
    pdf_put(p, "Q\n");
    qqpdfadd(p, 1, 2);
    qqpdfadd(p, 3, 0);
    qqpdfadd(p, 4, 0);
  }
  // The stream stays the caller's: the document lets go of it before it is released.
  pdf_flush_block(p);
  const bool written = std::fflush(stream) == 0 && !std::ferror(stream) && !p->lwerr;
  const bool memory = !p->lnomem;
  p->pfile = nullptr;
  pdf_release_document(p);
  std::free(p);
  if (status != 0) return status;
  if (!written) return -1;
  return memory ? 0 : -2;
}

}  // namespace plk
