// The PPM writer: header bytes, netpbm's reading of the file, and the pixels of both raster
// layouts as ImageMagick decodes them.
#include <gtest/gtest.h>

#include <string>

#include "images/raster_files.hpp"

namespace {

using plk::test::TestRaster;

class PpmWriter : public plk::test::RasterFileTest {};

TEST_F(PpmWriter, BothRasterLayoutsGiveTheirRgbPixels) {
  const TestRaster palette = TestRaster::index(13, 4, plk::test::sample_index, plk::test::sample_colour);
  const TestRaster truecolour =
      TestRaster::rgba(13, 4, [](int x, int y) { return plk::test::Rgb{static_cast<unsigned char>(x * 19), static_cast<unsigned char>(y * 60), 77}; });
  for (const TestRaster* t : {&palette, &truecolour}) {
    const std::string name = t == &palette ? "pal.ppm" : "rgba.ppm";
    SCOPED_TRACE(name);
    // The image format does not matter: a PPM file is always RGB.
    ASSERT_EQ(write(5, *t, t->options(0), name), 0);
    const std::string ppm = read_file(name);
    EXPECT_EQ(ppm.substr(0, 11), "P6\n13 4\n255");
    EXPECT_EQ(ppm.size(), 12u + 13 * 4 * 3);
    const Run info = run("pnmfile '" + name + "'");
    EXPECT_EQ(info.status, 0) << info.output;
    EXPECT_NE(info.output.find("PPM raw, 13 by 4  maxval 255"), std::string::npos) << info.output;
    const Run check = run("ppmtoppm < '" + name + "' > copy.ppm && cmp '" + name + "' copy.ppm");
    EXPECT_EQ(check.status, 0) << check.output;
    expect_pixels(name, 13, 4, [&](int x, int y) { return t->at(x, y); });
  }
}

}  // namespace
