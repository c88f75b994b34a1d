// The image export routines during a plot: expimg in all eight formats (each file read by its own
// independent reader), the single-format routines, the PNG in memory of rbfpng, and their
// warnings; the PostScript and PDF image files rendered by Ghostscript and checked by qpdf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "images/page_image_writers.hpp"
#include "images/raster_files.hpp"

namespace {

using plk::test::Rgb;

class ImageExport : public plk::test::RasterFileTest {
 protected:
  // A PNG plot (RGB) with a red box in the upper-left quarter and a blue one in the lower right.
  void start(const char* device = "PNG") {
    G_PLAKOR* g = plk::jqqlev(0, 0, "test");
    g->imagfm = 1;
    metafl(device);
    setfil("plot.out");
    plkini();
    g->nunit = 1;
    shdpat(16);
    setclr(0x010000FF);
    const int ax[4] = {0, 1484, 1484, 0}, ay[4] = {0, 0, 1049, 1049};
    areaf(ax, ay, 4);
    setclr(0x01FF0000);
    const int bx[4] = {1485, 2968, 2968, 1485}, by[4] = {1050, 1050, 2098, 2098};
    areaf(bx, by, 4);
  }
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(ImageExport, ExpimgWritesAllEightFormats) {
  start();
  struct Case {
    const char* format;
    const char* file;
    std::string check;
    const char* expect;
  };
  const Case cases[] = {
      {"TIFF", "x.tif", "tiffinfo x.tif", "Image Width: 853 Image Length: 603"},
      {"IMAG", "x.img", "head -c 20 x.img", "!Bitmap PLAKOR VIRT "},
      {"PDF", "x.pdf", "qpdf --check x.pdf", "No syntax or stream encoding errors"},
      {"png", "x.png", "pngcheck x.png", "OK"},
      {"PPM", "x.ppm", "pamfile x.ppm", "853 by 603"},
      {"BMP", "x.bmp", "identify -format '%m %w %h' x.bmp", "BMP3 853 603"},
      {"GIF", "x.gif", "gifsicle --info x.gif", "logical screen 853x603"},
      {"ps", "x.ps", "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage x.ps && echo read", "read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    plk::test::CaptureStdout out;
    expimg(c.file, c.format);
    EXPECT_EQ(out.text(), "");
    const Run r = run(c.check);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(c.expect), std::string::npos) << r.output;
  }
  // The raster formats decode to the plot's pixels.
  for (const char* file : {"x.tif", "x.png", "x.ppm", "x.bmp", "x.gif"}) {
    const std::vector<unsigned char> px = decode(file);
    ASSERT_EQ(px.size(), 853u * 603 * 3) << file;
    EXPECT_EQ((Rgb{px[0], px[1], px[2]}), (Rgb{255, 0, 0})) << file;
    const std::size_t last = (600u * 853 + 850) * 3;  // the page ends at 2968 x 2098 units: pixel 851, 602
    EXPECT_EQ((Rgb{px[last], px[last + 1], px[last + 2]}), (Rgb{0, 0, 255})) << file;
  }
  // The single-format routines write the same files as expimg.
  rtiff("y.tif");
  rpng("y.png");
  rppm("y.ppm");
  rbmp("y.bmp");
  rgif("y.gif");
  for (const char* ext : {"tif", "png", "ppm", "bmp", "gif"})
    EXPECT_EQ(read_file(std::string("y.") + ext), read_file(std::string("x.") + ext)) << ext;
  plkfin();
}

TEST_F(ImageExport, UnsuitableDevicesFormatsAndFilesWarn) {
  start();
  {
    plk::test::CaptureStdout out;
    expimg("x.jpg", "JPEG");
    EXPECT_NE(out.text().find("Warning 2"), std::string::npos);
  }
  EXPECT_FALSE(exists("x.jpg"));
  {
    plk::test::CaptureStdout out;
    rpng("no-such-folder/x.png");
    EXPECT_EQ(count(out.text(), "Warning 36"), 1);
  }
  {
    plk::test::CaptureStdout out;
    rpng("/dev/full");  // the write fails: one warning for the file
    rtiff("/dev/full");
    EXPECT_EQ(count(out.text(), "Warning 36"), 2);
  }
  plkfin();

  G_PLAKOR* g = plk::jqqlev(0, 0, "test");
  metafl("POST");
  setfil("plot.ps");
  plkini();
  g->nunit = 1;
  plk::test::CaptureStdout out;
  rpng("x.png");
  EXPECT_NE(out.text().find("Warning 40"), std::string::npos);
  EXPECT_FALSE(exists("x.png"));
  unsigned char buf[16];
  EXPECT_EQ(rbfpng(buf, sizeof buf), 0);
  plkfin();
}

TEST_F(ImageExport, RbfpngCountsThenFillsTheBuffer) {
  start();
  const int n = rbfpng(nullptr, 0);  // counting: the size only
  ASSERT_GT(n, 100);
  std::vector<unsigned char> buf(static_cast<std::size_t>(n));
  EXPECT_EQ(rbfpng(buf.data(), n), n);
  write_file("mem.png", std::string(buf.begin(), buf.end()));
  const Run r = run("pngcheck mem.png");
  EXPECT_EQ(r.status, 0) << r.output;
  rpng("file.png");
  EXPECT_EQ(read_file("mem.png"), read_file("file.png"));
  {
    plk::test::CaptureStdout out;
    EXPECT_EQ(rbfpng(buf.data(), n - 1), 0);  // one byte too small
    EXPECT_NE(out.text().find("Warning 125"), std::string::npos);
  }
  plkfin();
}

// The PostScript and PDF image writers on rasters of known shape.
class PageImages : public plk::test::RasterFileTest {
 protected:
  static std::string ps(const plk::test::TestRaster& t) {
    std::FILE* f = std::fopen("img.ps", "w");
    plk::ImageSink out(f);
    EXPECT_EQ(plk::qqpps(t.img, page(), out), 0);
    std::fclose(f);
    return read_file("img.ps");
  }
  static std::string pdf(const plk::test::TestRaster& t, int mode) {
    std::FILE* f = std::fopen("img.pdf", "wb");
    EXPECT_EQ(plk::qqppdf(t.img, page(), mode, f), 0);
    std::fclose(f);
    return read_file("img.pdf");
  }
  static plk::ImagePage page() { return {3900, 5600, 150, 200}; }
  // Pixel (x, y) of a decoded picture w pixels wide.
  static Rgb pixel(const std::vector<unsigned char>& px, int w, int x, int y) {
    const unsigned char* q = &px[(static_cast<std::size_t>(y) * w + x) * 3];
    return Rgb{q[0], q[1], q[2]};
  }
  static plk::test::TestRaster halves(int w, int h) {
    return plk::test::TestRaster::rgba(w, h, [w](int x, int) { return x < w / 2 ? Rgb{255, 0, 0} : Rgb{0, 0, 255}; });
  }
};

TEST_F(PageImages, PostScriptPlacesAndTurnsTheImage) {
  const std::string wide = ps(halves(100, 50));
  EXPECT_NE(wide.find("%%BoundingBox:  21 28 575 823\n"), std::string::npos) << wide.substr(0, 200);
  EXPECT_NE(wide.find("\n90 rotate\n"), std::string::npos);
  EXPECT_NE(wide.find("/ImageMatrix [100 0 0 -50 0 50] \n"), std::string::npos);
  EXPECT_NE(wide.find("\n\n> grestore showpage\n"), std::string::npos);
  // Rendered: the image fills the paper's width, turned, red half above the blue one.
  const Run gs = ghostscript("png16m", "img.ps", "-r36 -g298x420 -o ps.png");
  ASSERT_EQ(gs.status, 0) << gs.output;
  const std::vector<unsigned char> px = decode("ps.png");
  ASSERT_EQ(px.size(), 298u * 420 * 3);
  // The image's left half (red) turned by 90 degrees lands at the bottom of the turned picture.
  EXPECT_EQ(pixel(px, 298, 150, 380), (Rgb{255, 0, 0}));
  EXPECT_EQ(pixel(px, 298, 150, 150), (Rgb{0, 0, 255}));

  const std::string tall = ps(halves(50, 100));
  EXPECT_EQ(tall.find("rotate"), std::string::npos);
  const std::string square = ps(halves(100, 100));
  EXPECT_NE(square.find(" 552.756 552.756 scale "), std::string::npos);
  // One pixel: one line of six digits.
  const plk::test::TestRaster one = plk::test::TestRaster::rgba(1, 1, [](int, int) { return Rgb{0xAB, 0x01, 0xFF}; });
  EXPECT_NE(ps(one).find(">> image\nAB01FF\n\n> grestore"), std::string::npos);
  // 41 pixels: 80 digits, then the rest on a shorter line.
  const std::string lines = ps(halves(41, 1));
  const std::size_t data = lines.find(">> image\n") + 9;
  EXPECT_EQ(lines.find('\n', data) - data, 80u);
}

TEST_F(PageImages, PdfPagesAreOneImageAndPassQpdf) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode ? "compressed" : "plain");
    const std::string wide = pdf(halves(100, 50), mode);
    if (mode == 0) {
      EXPECT_NE(wide.find("0 1 -1 0 0 0 cm\n"), std::string::npos);
    }
    EXPECT_NE(wide.find("/Rotate 90"), std::string::npos);
    EXPECT_NE(wide.find("/MediaBox [0 0 553 794]"), std::string::npos);
    EXPECT_EQ(wide.find("/FlateDecode") != std::string::npos, mode == 1);
    const Run check = run("qpdf --check img.pdf");
    EXPECT_EQ(check.status, 0) << check.output;
    const Run render = run("pdftoppm -r 36 -png -singlefile img.pdf pdf");
    ASSERT_EQ(render.status, 0) << render.output;
    EXPECT_EQ(geometry("pdf.png"), "397 277");  // the portrait page of 553 x 794 points, shown turned
    // Shown turned, the image stands as it was drawn: red on the left, blue on the right.
    const std::vector<unsigned char> px = decode("pdf.png");
    ASSERT_EQ(px.size(), 397u * 277 * 3);
    EXPECT_EQ(pixel(px, 397, 100, 138), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(px, 397, 300, 138), (Rgb{0, 0, 255}));
  }
  const std::string tall = pdf(halves(50, 100), 0);
  EXPECT_EQ(tall.find("/Rotate"), std::string::npos);
  EXPECT_EQ(tall.find("0 1 -1 0 0 0 cm"), std::string::npos);
}

}  // namespace
