// Failures of the image file writers: a full device fails every format with the file error
// (-1, warning 36), an image too large for its format with -2 (warning 53) before any pixel is
// read, and a bad description is never read.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "images/raster_files.hpp"
#include "images/raw_bitmap.hpp"

namespace {

using plk::PixelFormat;
using plk::test::TestRaster;

TEST(ImageFileErrors, AFullDeviceIsAFileErrorInEveryFormat) {
  // Large enough that the stream's buffer must be written out before the end.
  const TestRaster palette = TestRaster::index(300, 200, plk::test::sample_index, plk::test::sample_colour);
  const TestRaster truecolour =
      TestRaster::rgba(300, 200, [](int x, int y) { return plk::test::Rgb{static_cast<unsigned char>(x), static_cast<unsigned char>(y), 9}; });
  for (const TestRaster* t : {&palette, &truecolour})
    for (int code : {1, 4, 5, 6, 7})
      for (int format = 0; format < 3; ++format) {
        SCOPED_TRACE("code " + std::to_string(code) + " format " + std::to_string(format));
        std::FILE* f = std::fopen("/dev/full", "wb");
        ASSERT_TRUE(f);
        EXPECT_EQ(plk::write_image_file(code, t->img, t->options(format), f), -1);
        std::fclose(f);
      }
  // A small file fails only when the stream is flushed at its end.
  const TestRaster tiny = TestRaster::index(1, 1, [](int, int) { return 1; }, plk::test::sample_colour);
  for (int code : {1, 4, 5, 6, 7}) {
    std::FILE* f = std::fopen("/dev/full", "wb");
    ASSERT_TRUE(f);
    EXPECT_EQ(plk::write_image_file(code, tiny.img, tiny.options(0), f), -1) << code;
    std::fclose(f);
  }
  for (const TestRaster* t : {&palette, &truecolour, &tiny}) {
    std::FILE* f = std::fopen("/dev/full", "wb");
    ASSERT_TRUE(f);
    plk::ImageSink out(f);
    EXPECT_EQ(plk::write_raw_bitmap(t->img, out), 1);
    std::fclose(f);
  }
}

TEST(ImageFileErrors, ImagesTooLargeForTheirFormatAreRefusedUnread) {
  // Descriptions of rasters that do not exist: the writers must refuse them from the sizes
  // alone. Their pixel pointer leads to one byte.
  static const unsigned char one[1] = {0};
  static const unsigned char pal[256] = {};
  auto raster = [](int w, int h, PixelFormat f) {
    plk::RasterImage img;
    img.pixels = one;
    img.width = w;
    img.height = h;
    img.format = f;
    img.rowbytes = static_cast<std::int64_t>(w) * plk::bytes_per_pixel(f);
    img.red = img.green = img.blue = pal;
    return img;
  };
  static const std::int32_t table[256] = {};
  plk::ImageFileOptions rgb;
  rgb.colour_table = table;
  rgb.format = 1;
  plk::ImageFileOptions index = rgb;
  index.format = 0;
  struct Case {
    int code;
    plk::RasterImage img;
    const plk::ImageFileOptions* opt;
  };
  const Case cases[] = {
      {4, raster(100000, 100000, PixelFormat::rgba32), &rgb},      // PNG: one IDAT below 2^31 bytes
      {4, raster(INT_MAX, 2, PixelFormat::index8), &index},
      {6, raster(40000, 40000, PixelFormat::rgba32), &rgb},        // BMP: a 32-bit file size
      {6, raster(70000, 70000, PixelFormat::index8), &index},
      {1, raster(40000, 40000, PixelFormat::rgba32), &rgb},        // TIFF: 32-bit offsets
      {1, raster(1, 600000000, PixelFormat::index8), &index},
      {7, raster(65536, 1, PixelFormat::index8), &index},          // GIF: 16-bit sizes
      {7, raster(1, 65536, PixelFormat::rgba32), &index},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " " + std::to_string(c.img.width) + " x " +
                 std::to_string(c.img.height));
    std::vector<unsigned char> buf(16);
    plk::ImageSink out(buf.data(), 0);  // counts: nothing may be written either
    const int r = c.code == 4   ? plk::qqppng(c.img, *c.opt, out)
                  : c.code == 6 ? plk::qqpbmp(c.img, *c.opt, out)
                  : c.code == 1 ? plk::qqptif(c.img, *c.opt, out)
                                : plk::qqpgif(c.img, *c.opt, out);
    EXPECT_EQ(r, -2);
    EXPECT_EQ(out.bytes(), 0);
  }
  // Descriptions that cannot be read safely are refused by every writer.
  plk::RasterImage bad = raster(4, 4, PixelFormat::rgba32);
  bad.rowbytes = 15;  // shorter than a row
  plk::RasterImage nopal = raster(4, 4, PixelFormat::index8);
  nopal.red = nullptr;
  plk::RasterImage empty = raster(0, 4, PixelFormat::index8);
  for (const plk::RasterImage* img : {&bad, &nopal, &empty})
    for (int code : {1, 4, 5, 6, 7}) {
      std::FILE* f = std::tmpfile();
      ASSERT_TRUE(f);
      EXPECT_EQ(plk::write_image_file(code, *img, rgb, f), -2) << code;
      EXPECT_EQ(std::ftell(f), 0) << code;
      std::fclose(f);
    }
}

TEST(ImageFileErrors, RectanglesOutsideTheRasterAreRefused) {
  const TestRaster t = TestRaster::index(10, 8, plk::test::sample_index, plk::test::sample_colour);
  plk::RasterImage part;
  ASSERT_TRUE(plk::raster_rect(t.img, 2, 3, 8, 5, &part));
  EXPECT_EQ(part.pixels, t.img.pixels + 3 * 10 + 2);
  EXPECT_EQ(part.rowbytes, 10);
  EXPECT_EQ(part.width, 8);
  EXPECT_EQ(part.height, 5);
  for (const auto& r : std::vector<std::array<int, 4>>{{3, 3, 8, 5}, {2, 4, 8, 5}, {-1, 0, 2, 2}, {0, 0, 0, 1}, {0, 0, 10, INT_MAX}}) {
    plk::RasterImage untouched;
    EXPECT_FALSE(plk::raster_rect(t.img, r[0], r[1], r[2], r[3], &untouched));
    EXPECT_EQ(untouched.pixels, nullptr);
  }
}

TEST(ImageFileErrors, BoundedBufferAppendCountsOrRefuses) {
  unsigned char buf[4] = {};
  EXPECT_EQ(plk::qqpbuf(buf, 0, 10, "abc", 3), 13);  // counting mode
  EXPECT_EQ(plk::qqpbuf(buf, 4, 2, "abc", 3), 0);    // no room
  EXPECT_EQ(buf[2], 0);
  EXPECT_EQ(plk::qqpbuf(buf, 4, 1, "abc", 3), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf) + 1, 3), "abc");
}

}  // namespace
