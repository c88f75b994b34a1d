// Synthetic rasters for the image file writers, and a fixture that writes them into a private
// folder and decodes the files with ImageMagick, so that pixels are compared as someone else's
// reader sees them.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "images/image_writers.hpp"
#include "support/plot_fixture.hpp"

namespace plk::test {

using Rgb = std::array<unsigned char, 3>;

inline std::int32_t table_entry(Rgb c) { return c[0] << 16 | c[1] << 8 | c[2]; }

// A raster held in the test, in either pixel format of the memory image, with a colour table
// that is also the raster's palette.
struct TestRaster {
  std::vector<unsigned char> pixels;
  std::array<unsigned char, 256> red{}, green{}, blue{};
  std::array<std::int32_t, 256> table{};
  RasterImage img;

  // A palette raster: index(x, y) per pixel, palette entry i = colour(i).
  static TestRaster index(int w, int h, const std::function<int(int, int)>& index,
                          const std::function<Rgb(int)>& colour) {
    TestRaster t;
    t.set_palette(colour);
    t.pixels.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t.pixels[static_cast<std::size_t>(y) * w + x] = static_cast<unsigned char>(index(x, y));
    t.describe(w, h, PixelFormat::index8);
    return t;
  }
  // A true-colour raster (alpha 255, as the memory image draws); the palette is still set, as
  // the memory image always has one.
  static TestRaster rgba(int w, int h, const std::function<Rgb(int, int)>& colour) {
    TestRaster t;
    t.set_palette([](int i) { return Rgb{static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i), 7}; });
    t.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Rgb c = colour(x, y);
        unsigned char* p = &t.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
        p[3] = 255;
      }
    t.describe(w, h, PixelFormat::rgba32);
    return t;
  }
  // The colour of pixel (x, y) as an RGB file shows it.
  Rgb at(int x, int y) const {
    if (img.format == PixelFormat::rgba32) {
      const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
      return {p[0], p[1], p[2]};
    }
    const unsigned k = pixels[static_cast<std::size_t>(y) * img.width + x];
    return {red[k], green[k], blue[k]};
  }
  ImageFileOptions options(int format, int transparency = 0) const {
    ImageFileOptions o;
    o.colour_table = table.data();
    o.format = format;
    o.transparency = transparency;
    o.resolution = 2500;
    return o;
  }

 private:
  void set_palette(const std::function<Rgb(int)>& colour) {
    for (int i = 0; i < 256; ++i) {
      const Rgb c = colour(i);
      red[i] = c[0];
      green[i] = c[1];
      blue[i] = c[2];
      table[i] = table_entry(c);
    }
  }
  void describe(int w, int h, PixelFormat f) {
    img.pixels = pixels.data();
    img.width = w;
    img.height = h;
    img.format = f;
    img.rowbytes = static_cast<std::int64_t>(w) * bytes_per_pixel(f);
    img.red = red.data();
    img.green = green.data();
    img.blue = blue.data();
  }
};

// Six colours that differ in every channel, and a raster pattern over them.
inline Rgb sample_colour(int i) {
  static const Rgb k[6] = {{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {10, 180, 90}, {20, 40, 250}, {128, 127, 3}};
  return i < 6 ? k[i] : Rgb{static_cast<unsigned char>(i), static_cast<unsigned char>(i / 2), static_cast<unsigned char>(255 - i)};
}
inline int sample_index(int x, int y) { return (x + 2 * y) % 6; }

class RasterFileTest : public PlotTest {
 protected:
  // Writes the raster as image file `code`; the writer's result.
  static int write(int code, const TestRaster& t, const ImageFileOptions& o, const std::string& name) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) return 99;
    const int r = write_image_file(code, t.img, o, f);
    return std::fclose(f) != 0 ? -1 : r;
  }
  // The file's pixels as ImageMagick decodes them: width x height RGB triples, top row first.
  static std::vector<unsigned char> decode(const std::string& name, const char* kind = "rgb") {
    const std::string out = name + "." + kind;
    const Run r = run("convert '" + name + "' -depth 8 " + kind + ":'" + out + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string bytes = read_file(out);
    return {bytes.begin(), bytes.end()};
  }
  // Every pixel of the decoded file is the expected colour.
  static void expect_pixels(const std::string& name, int w, int h, const std::function<Rgb(int, int)>& expected) {
    const std::vector<unsigned char> px = decode(name);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(w) * h * 3) << name;
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Rgb want = expected(x, y);
        const unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 3];
        if ((p[0] != want[0] || p[1] != want[1] || p[2] != want[2]) && wrong++ < 5)
          ADD_FAILURE() << name << " pixel (" << x << ", " << y << "): " << int(p[0]) << " " << int(p[1]) << " "
                        << int(p[2]) << ", expected " << int(want[0]) << " " << int(want[1]) << " " << int(want[2]);
      }
    EXPECT_EQ(wrong, 0) << name;
  }
  // ImageMagick's width and height of the file.
  static std::string geometry(const std::string& name) {
    const Run r = run("identify -format '%w %h' '" + name + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    return r.output;
  }
  static unsigned le16(const std::string& s, std::size_t at) {
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
  }
  static std::uint32_t le32(const std::string& s, std::size_t at) {
    return le16(s, at) | static_cast<std::uint32_t>(le16(s, at + 2)) << 16;
  }
  static std::uint32_t be32(const std::string& s, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 | static_cast<unsigned char>(s[at + 3]);
  }
};

}  // namespace plk::test
