// The TIFF writer: RGB, palette and bilevel files of both raster layouts, read by libtiff's
// tiffinfo and tiffdump and decoded by ImageMagick; the fixed layout of the IFD and its values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "images/raster_files.hpp"

namespace {

using plk::test::Rgb;
using plk::test::TestRaster;

class TiffWriter : public plk::test::RasterFileTest {
 protected:
  static void libtiff_reads(const std::string& name) {
    const Run info = run("tiffinfo -D '" + name + "'");
    EXPECT_EQ(info.status, 0) << info.output;
    EXPECT_EQ(info.output.find("Warning"), std::string::npos) << info.output;
    EXPECT_EQ(info.output.find("rror"), std::string::npos) << info.output;
    const Run dump = run("tiffdump '" + name + "'");
    EXPECT_EQ(dump.status, 0) << dump.output;
    EXPECT_NE(dump.output.find("Magic: 0x4949 <little-endian> Version: 0x2a"), std::string::npos) << dump.output;
  }
  // A bilevel pixel: with the page not filled only white is white, otherwise only black is black.
  static Rgb bilevel(Rgb c, int background) {
    const bool white = background == 2 ? c == Rgb{255, 255, 255} : c != Rgb{0, 0, 0};
    return white ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
  }
};

TEST_F(TiffWriter, EveryRasterToEveryFormatDecodesToItsPixels) {
  for (int h : {1, 4}) {
    const int w = 9;
    const TestRaster palette = TestRaster::index(w, h, plk::test::sample_index, plk::test::sample_colour);
    const TestRaster truecolour =
        TestRaster::rgba(w, h, [](int x, int y) { return plk::test::sample_colour(plk::test::sample_index(x, y)); });
    for (const TestRaster* t : {&palette, &truecolour})
      for (int format = 0; format < 3; ++format)
        for (int background : {0, 2}) {
          if (format != 2 && background) continue;
          const std::string name = std::string(t == &palette ? "pal" : "rgba") + "-h" + std::to_string(h) + "-f" +
                                   std::to_string(format) + "-b" + std::to_string(background) + ".tif";
          SCOPED_TRACE(name);
          plk::ImageFileOptions o = t->options(format);
          o.resolution = 300;
          o.resolution_unit = 3;
          o.background = background;
          ASSERT_EQ(write(1, *t, o, name), 0);
          libtiff_reads(name);
          const std::string tif = read_file(name);
          const unsigned rowbytes = format == 1 ? 3 * w : format == 0 ? w : 2;  // 9 bits take 2 bytes
          const unsigned data = (format == 1 ? 192 : format == 0 ? 1734 : 186) + 8 * h;
          ASSERT_EQ(tif.size(), data + h * rowbytes);
          EXPECT_EQ(le16(tif, 8), format == 0 ? 14u : 13u);
          // StripOffsets: the data offset itself for a single strip, else the offset array.
          const std::size_t strips = 10 + 6 * 12;
          EXPECT_EQ(le16(tif, strips), 273u);
          EXPECT_EQ(le32(tif, strips + 8), h == 1 ? data : (format == 0 ? 182u : 170u));
          EXPECT_EQ(le32(tif, strips + 44), h == 1 ? rowbytes : (format == 0 ? 182u : 170u) + 4 * h);
          if (format == 0) {
            // The colour map holds each component x 257: white is 65535.
            unsigned top = 0;
            for (unsigned k = data - 1536; k < data; k += 2) {
              EXPECT_EQ(le16(tif, k) % 257, 0u);
              top = std::max(top, le16(tif, k));
            }
            EXPECT_EQ(top, 65535u);
          }
          if (format == 2) {
            for (int r = 0; r < h; ++r) EXPECT_EQ(tif[data + r * 2 + 1] & 0x7F, 0) << "unused bits";
          }
          const Run res = run("tiffdump '" + name + "' | grep -E 'XResolution|ResolutionUnit'");
          EXPECT_NE(res.output.find("300"), std::string::npos) << res.output;
          EXPECT_NE(res.output.find("ResolutionUnit (296) SHORT (3) 1<3>"), std::string::npos) << res.output;
          EXPECT_EQ(geometry(name), "9 " + std::to_string(h));
          expect_pixels(name, w, h, [&](int x, int y) {
            return format == 2 ? bilevel(t->at(x, y), background) : t->at(x, y);
          });
        }
  }
}

}  // namespace
