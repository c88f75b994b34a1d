// The GIF writer: files of both raster layouts read by gifsicle and decoded by ImageMagick; the
// LZW stream at its edges (one pixel, the code width step at the last code, table clears).
#include <gtest/gtest.h>

#include <string>

#include "images/raster_files.hpp"

namespace {

using plk::test::Rgb;
using plk::test::TestRaster;

class GifWriter : public plk::test::RasterFileTest {
 protected:
  static void gifsicle_reads(const std::string& name, int w, int h) {
    const Run info = run("gifsicle --info '" + name + "'");
    EXPECT_EQ(info.status, 0) << info.output;
    EXPECT_NE(info.output.find("logical screen " + std::to_string(w) + "x" + std::to_string(h)), std::string::npos)
        << info.output;
    EXPECT_NE(info.output.find("global color table [256]"), std::string::npos) << info.output;
    // gifsicle decodes the image to write it again, and complains about a broken LZW stream.
    const Run copy = run("gifsicle '" + name + "' -o copy.gif");
    EXPECT_EQ(copy.status, 0) << copy.output;
    EXPECT_EQ(copy.output, "");
  }
};

TEST_F(GifWriter, BothRasterLayoutsDecodeToTheirPixels) {
  const TestRaster palette = TestRaster::index(11, 6, plk::test::sample_index, plk::test::sample_colour);
  const TestRaster truecolour =
      TestRaster::rgba(11, 6, [](int x, int y) { return plk::test::sample_colour(plk::test::sample_index(x, y)); });
  for (const TestRaster* t : {&palette, &truecolour})
    for (int tr = 0; tr < 2; ++tr) {
      const std::string name = std::string(t == &palette ? "pal" : "rgba") + "-t" + std::to_string(tr) + ".gif";
      SCOPED_TRACE(name);
      plk::ImageFileOptions o = t->options(1, tr);  // the image format does not matter
      o.background_index = 0x103;                   // its low byte is written
      ASSERT_EQ(write(7, *t, o, name), 0);
      gifsicle_reads(name, 11, 6);
      expect_pixels(name, 11, 6, [&](int x, int y) { return t->at(x, y); });
      const std::string gif = read_file(name);
      EXPECT_EQ(gif.substr(0, 6), tr ? "GIF89a" : "GIF87a");
      EXPECT_EQ(gif.substr(10, 3), std::string("\xF7\x03\x00", 3));
      const std::size_t desc = 13 + 768 + (tr ? 8 : 0);
      if (tr) {
        EXPECT_EQ(gif.substr(13 + 768, 8), std::string("\x21\xF9\x04\x01\0\0\x03\0", 8));
      }
      EXPECT_EQ(gif.substr(desc, 10), std::string("\x2C\0\0\0\0\x0B\0\x06\0\0", 10));
      EXPECT_EQ(gif[desc + 10], 8);
      EXPECT_EQ(gif.substr(gif.size() - 2), std::string("\0\x3B", 2));
    }
}

TEST_F(GifWriter, OnePixelIsClearPixelEndInOneSubBlock) {
  const TestRaster t = TestRaster::index(1, 1, [](int, int) { return 5; }, plk::test::sample_colour);
  ASSERT_EQ(write(7, t, t.options(0), "one.gif"), 0);
  const std::string gif = read_file("one.gif");
  const std::size_t lzw = 13 + 768 + 10;
  // Codes 256, 5, 257 of 9 bits, least significant bit first: 27 bits in 4 bytes.
  const std::uint32_t bits = 256u | 5u << 9 | 257u << 18;
  const std::string want = {8, 4, static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                            static_cast<char>(bits >> 24), 0, 0x3B};
  EXPECT_EQ(gif.substr(lzw), want);
  gifsicle_reads("one.gif", 1, 1);
}

TEST_F(GifWriter, LzwStreamsAtTheirEdgesDecode) {
  struct Case {
    const char* name;
    int w, h;
    int (*index)(int, int);
  };
  const Case cases[] = {
      // 255 different pixels: the last code stored is 511, so the end code follows the width
      // step that a reader makes after the last pixel code.
      {"width-step.gif", 255, 1, [](int x, int) { return x; }},
      // Codes stored just up to 512: the width grows to 10 after the last stored code.
      {"code-512.gif", 256, 1, [](int x, int) { return x; }},
      // Pseudo-random pixels fill the string table many times: clear codes in 12 bits.
      {"clears.gif", 300, 200,
       [](int x, int y) { return static_cast<int>((static_cast<unsigned>(x * 7919 + y * 104729) * 2654435761u) >> 24); }},
      // One colour: long strings, codes up to 4094 and a clear, then again from width 9.
      {"one-colour.gif", 3000, 2700, [](int, int) { return 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TestRaster t = TestRaster::index(c.w, c.h, c.index, plk::test::sample_colour);
    ASSERT_EQ(write(7, t, t.options(0), c.name), 0);
    gifsicle_reads(c.name, c.w, c.h);
    expect_pixels(c.name, c.w, c.h, [&](int x, int y) { return t.at(x, y); });
  }
}

}  // namespace
