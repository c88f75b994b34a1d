// The BMP writer: 24-bit and 8-bit files of both raster layouts, their header fields and row
// padding, read by ImageMagick and netpbm.
#include <gtest/gtest.h>

#include <string>

#include "images/raster_files.hpp"

namespace {

using plk::test::Rgb;
using plk::test::TestRaster;

// Writes small rasters as BMP files and checks the bytes against sizes worked out from width,
// height and format, then has outside decoders read the same file. A palette raster and a
// truecolour one are built from the same sample functions, so both layouts must end in the same
// picture. The fixture adds nothing to its base class, which supplies the writing, reading and
// pixel comparison.
class BmpWriter : public plk::test::RasterFileTest {};

TEST_F(BmpWriter, EveryRasterToEveryFormatDecodesToItsPixels) {
  for (int w : {1, 5, 8}) {
    const int h = 3;
    const TestRaster palette = TestRaster::index(w, h, plk::test::sample_index, plk::test::sample_colour);
    const TestRaster truecolour =
        TestRaster::rgba(w, h, [](int x, int y) { return plk::test::sample_colour(plk::test::sample_index(x, y)); });
    for (const TestRaster* t : {&palette, &truecolour})
      for (int format = 0; format < 3; ++format) {
        const std::string name = std::string(t == &palette ? "pal" : "rgba") + "-w" + std::to_string(w) + "-f" +
                                 std::to_string(format) + ".bmp";
        SCOPED_TRACE(name);
        ASSERT_EQ(write(6, *t, t->options(format), name), 0);
        const std::string bmp = read_file(name);
        // Format 1 gives 24-bit pixels without a colour table; 0 and 2 both give 8-bit indices
        // with a full table of 256 entries.
        const bool rgb = format == 1;
        const unsigned entries = rgb ? 0 : 256;
        // Rows are rounded up to a multiple of four bytes: at width 5, 15 bytes of 24-bit pixels
        // become 16 and 5 indices become 8.
        const unsigned rowbytes = ((rgb ? 3 : 1) * w + 3) / 4 * 4;
        // 54 is the 14-byte file header plus the 40-byte info header. A wrong size stops the test
        // here, before the checks below index into the string.
        ASSERT_EQ(bmp.size(), 54 + 4 * entries + h * rowbytes);
        EXPECT_EQ(bmp.substr(0, 2), "BM");
        EXPECT_EQ(le32(bmp, 2), bmp.size());
        EXPECT_EQ(le32(bmp, 10), 54 + 4 * entries);
        EXPECT_EQ(le32(bmp, 14), 40u);
        EXPECT_EQ(le32(bmp, 18), static_cast<unsigned>(w));
        EXPECT_EQ(le32(bmp, 22), static_cast<unsigned>(h));
        EXPECT_EQ(le16(bmp, 26), 1u);
        EXPECT_EQ(le16(bmp, 28), rgb ? 24u : 8u);
        EXPECT_EQ(le32(bmp, 30), 0u);
        EXPECT_EQ(le32(bmp, 34), h * rowbytes);
        EXPECT_EQ(le32(bmp, 38), 2500u);
        EXPECT_EQ(le32(bmp, 42), 2500u);
        EXPECT_EQ(le32(bmp, 46), entries);
        EXPECT_EQ(le32(bmp, 50), entries);
        // The bytes after each row's pixels are zero; the first stored row is the bottom one.
        const std::size_t data = 54 + 4 * entries;
        for (int r = 0; r < h; ++r)
          for (unsigned k = (rgb ? 3 : 1) * w; k < rowbytes; ++k) EXPECT_EQ(bmp[data + r * rowbytes + k], 0);
        if (rgb) {
          const Rgb c = t->at(0, h - 1);
          EXPECT_EQ(static_cast<unsigned char>(bmp[data]), c[2]);  // blue first
          EXPECT_EQ(static_cast<unsigned char>(bmp[data + 2]), c[0]);
        }
        EXPECT_EQ(geometry(name), std::to_string(w) + " " + std::to_string(h));
        expect_pixels(name, w, h, [&](int x, int y) { return t->at(x, y); });
        const Run netpbm = run("bmptopnm '" + name + "' > /dev/null");
        EXPECT_EQ(netpbm.status, 0) << netpbm.output;
      }
  }
}

}  // namespace
