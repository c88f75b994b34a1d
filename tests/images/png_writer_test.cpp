// The PNG writer: every raster layout to every file format, checked by pngcheck and decoded by
// ImageMagick pixel for pixel; the row filters, decoded by ImageMagick and PIL; the chunk layout;
// the PNG in memory.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "images/raster_files.hpp"

namespace {

using plk::PixelFormat;
using plk::test::Rgb;
using plk::test::TestRaster;

class PngWriter : public plk::test::RasterFileTest {
 protected:
  // The chunks of a PNG file as (type, data length), after checking the signature and that the
  // chunks end exactly at the end of the file.
  static std::vector<std::pair<std::string, std::uint32_t>> chunks(const std::string& png) {
    std::vector<std::pair<std::string, std::uint32_t>> out;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
      const std::uint32_t n = be32(png, at);
      out.emplace_back(png.substr(at + 4, 4), n);
      at += 12 + n;
    }
    EXPECT_EQ(at, png.size());
    return out;
  }
  // The zlib stream of the IDAT chunks inflated: the filter byte and the filtered bytes of each row.
  static std::string image_data(const std::string& png, std::size_t size) {
    std::string z;
    for (std::size_t at = 8; at + 12 <= png.size();) {
      const std::uint32_t n = be32(png, at);
      if (png.compare(at + 4, 4, "IDAT") == 0) z += png.substr(at + 8, n);
      at += 12 + n;
    }
    std::string raw(size + 1, '\0');
    uLongf got = static_cast<uLongf>(raw.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &got, reinterpret_cast<const Bytef*>(z.data()),
                         static_cast<uLong>(z.size())),
              Z_OK);
    raw.resize(got);
    return raw;
  }
  // The file's pixels as PIL decodes them, as RGB triples.
  static std::string pil_rgb(const std::string& name) {
    const Run r = run("/usr/bin/python3 -c 'import sys; from PIL import Image; "
                      "sys.stdout.buffer.write(Image.open(sys.argv[1]).convert(\"RGB\").tobytes())' '" +
                      name + "' > '" + name + ".pil'");
    EXPECT_EQ(r.status, 0) << r.output;
    return read_file(name + ".pil");
  }
  static void pngcheck_ok(const std::string& name, const std::string& type) {
    const Run r = run("pngcheck -v '" + name + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("No errors detected"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(type), std::string::npos) << r.output;
  }
};

TEST_F(PngWriter, EveryRasterToEveryFormatDecodesToItsPixels) {
  const TestRaster palette = TestRaster::index(7, 5, plk::test::sample_index, plk::test::sample_colour);
  const TestRaster truecolour =
      TestRaster::rgba(7, 5, [](int x, int y) { return plk::test::sample_colour(plk::test::sample_index(x, y)); });
  struct Case {
    const TestRaster* raster;
    int format;  // 0 index, 1 RGB, 2 bilevel (a palette PNG too)
    int transparency;
  };
  std::vector<Case> cases;
  for (const TestRaster* t : {&palette, &truecolour})
    for (int format = 0; format < 3; ++format)
      for (int tr = 0; tr < 2; ++tr) cases.push_back({t, format, tr});
  for (const Case& c : cases) {
    const bool rgbfile = c.format == 1;
    const std::string name = std::string(c.raster == &palette ? "pal" : "rgba") + "-f" + std::to_string(c.format) +
                             "-t" + std::to_string(c.transparency) + ".png";
    SCOPED_TRACE(name);
    ASSERT_EQ(write(4, *c.raster, c.raster->options(c.format, c.transparency), name), 0);
    pngcheck_ok(name, rgbfile ? "24-bit RGB" : "8-bit palette");
    EXPECT_EQ(geometry(name), "7 5");
    expect_pixels(name, 7, 5, [&](int x, int y) { return c.raster->at(x, y); });

    std::vector<std::pair<std::string, std::uint32_t>> want = {{"IHDR", 13}};
    if (!rgbfile) want.push_back({"PLTE", 768});  // always 256 entries
    if (c.transparency) want.push_back({"tRNS", rgbfile ? 6u : 1u});
    std::vector<std::pair<std::string, std::uint32_t>> got = chunks(read_file(name));
    ASSERT_EQ(got.size(), want.size() + 2);
    EXPECT_EQ(got[want.size()].first, "IDAT");
    EXPECT_EQ(got.back(), (std::pair<std::string, std::uint32_t>{"IEND", 0}));
    got.resize(want.size());
    EXPECT_EQ(got, want);

    if (c.transparency) {
      // White is the transparent colour of an RGB file; palette entry 0 (black here, also
      // after quantising: black sorts first) of a palette file.
      const std::vector<unsigned char> rgba = decode(name, "rgba");
      ASSERT_EQ(rgba.size(), 7u * 5 * 4);
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
          const Rgb p = c.raster->at(x, y);
          const bool clear = rgbfile ? p == Rgb{255, 255, 255} : p == Rgb{0, 0, 0};
          EXPECT_EQ(rgba[(y * 7 + x) * 4 + 3], clear ? 0 : 255) << x << " " << y;
        }
    }
  }
}

// The filter type of each row of an RGB file by the usual rule, counted plainly: the type
// (None, Sub, Up, Average, Paeth, the first of equal sums) whose filtered bytes have the smallest
// sum of magnitudes read as signed bytes.
std::vector<int> expected_filters(const std::vector<unsigned char>& rgb, int w, int h) {
  const int n = 3 * w;
  std::vector<int> types;
  const std::vector<unsigned char> zeros(n, 0);
  for (int y = 0; y < h; ++y) {
    const unsigned char* cur = &rgb[static_cast<std::size_t>(y) * n];
    const unsigned char* up = y > 0 ? cur - n : zeros.data();
    long sum[5] = {};
    for (int i = 0; i < n; ++i) {
      const int x = cur[i], a = i >= 3 ? cur[i - 3] : 0, b = up[i], c = i >= 3 ? up[i - 3] : 0;
      const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const int f[5] = {x, x - a, x - b, x - (a + b) / 2, x - paeth};
      for (int k = 0; k < 5; ++k) {
        const int v = f[k] & 255;
        sum[k] += v < 128 ? v : 256 - v;
      }
    }
    int best = 0;
    for (int k = 1; k < 5; ++k)
      if (sum[k] < sum[best]) best = k;
    types.push_back(best);
  }
  return types;
}

// Rows made for each filter: noise (None), a ramp (Sub), a copy of the row above (Up), the mean of
// the left and upper bytes (Average), the Paeth prediction (Paeth), at widths below one vector
// step of the filters, at and across their ends, and beyond one and several flushes of their
// 16-bit sums (700 and 3000 pixels of mostly noise).
// Each row carries the type of the rule, all five occur, and ImageMagick and PIL decode the
// pixels; a palette file of the same pixels keeps every row unfiltered.
TEST_F(PngWriter, RgbRowsTakeTheFilterOfTheSmallestSumAndDecodeToTheirPixels) {
  std::set<int> seen;
  for (const int w : {1, 2, 5, 6, 11, 40, 700, 3000}) {
    SCOPED_TRACE(w);
    const int h = 12, n = 3 * w;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(n) * h);
    unsigned seed = 12345u + static_cast<unsigned>(w);
    auto noise = [&] { return static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 23); };
    for (int y = 0; y < h; ++y) {
      unsigned char* cur = &rgb[static_cast<std::size_t>(y) * n];
      const unsigned char* up = y > 0 ? cur - n : nullptr;
      for (int i = 0; i < n; ++i) {
        const int a = i >= 3 ? cur[i - 3] : 0, b = up ? up[i] : 0, c = up && i >= 3 ? up[i - 3] : 0;
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        switch (y % 6) {  // Average and Paeth under noise, so that no other filter predicts them
          case 1: cur[i] = static_cast<unsigned char>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c); break;
          case 3: cur[i] = static_cast<unsigned char>((a + b) / 2); break;
          case 4: cur[i] = static_cast<unsigned char>(i < 3 ? noise() : a + 7 + i % 3); break;
          case 5: cur[i] = up[i]; break;
          default: cur[i] = noise(); break;
        }
      }
    }
    auto colour = [&](int x, int y) {
      const unsigned char* q = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      return Rgb{q[0], q[1], q[2]};
    };
    const TestRaster t = TestRaster::rgba(w, h, colour);
    const std::string name = "filters" + std::to_string(w) + ".png";
    ASSERT_EQ(write(4, t, t.options(1), name), 0);
    pngcheck_ok(name, "24-bit RGB");
    expect_pixels(name, w, h, colour);
    EXPECT_EQ(pil_rgb(name), std::string(rgb.begin(), rgb.end()));

    const std::string raw = image_data(read_file(name), static_cast<std::size_t>(n + 1) * h);
    ASSERT_EQ(raw.size(), static_cast<std::size_t>(n + 1) * h);
    const std::vector<int> want = expected_filters(rgb, w, h);
    for (int y = 0; y < h; ++y) {
      EXPECT_EQ(raw[static_cast<std::size_t>(y) * (n + 1)], want[y]) << "row " << y;
      seen.insert(raw[static_cast<std::size_t>(y) * (n + 1)]);
    }

    // The palette file of a palette raster of the same size: every row unfiltered.
    const TestRaster pal = TestRaster::index(w, h, [&](int x, int y) { return rgb[(y * w + x) * 3] % 6; },
                                             plk::test::sample_colour);
    ASSERT_EQ(write(4, pal, pal.options(0), "index.png"), 0);
    const std::string iraw = image_data(read_file("index.png"), static_cast<std::size_t>(w + 1) * h);
    ASSERT_EQ(iraw.size(), static_cast<std::size_t>(w + 1) * h);
    for (int y = 0; y < h; ++y) EXPECT_EQ(iraw[static_cast<std::size_t>(y) * (w + 1)], 0) << "row " << y;
    expect_pixels("index.png", w, h, [&](int x, int y) { return pal.at(x, y); });
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(PngWriter, OnePixelFileHasTheLayoutOfTheFormat) {
  const TestRaster t = TestRaster::rgba(1, 1, [](int, int) { return Rgb{1, 2, 3}; });
  for (int tr = 0; tr < 2; ++tr) {
    const std::string name = "one" + std::to_string(tr) + ".png";
    ASSERT_EQ(write(4, t, t.options(1, tr), name), 0);
    const std::string png = read_file(name);
    const auto got = chunks(png);
    const std::size_t idat = tr ? 3 : 2;
    ASSERT_EQ(got.size(), idat + 1);
    EXPECT_EQ(png.size(), 8 + 25 + (tr ? 18 : 0) + 12 + got[idat - 1].second + 12);
    // IHDR: 1 x 1, bit depth 8, colour type 2, deflate, no filter method other than 0, no interlace.
    EXPECT_EQ(png.substr(16, 13), std::string("\0\0\0\1\0\0\0\1\x08\x02\0\0\0", 13));
    if (tr) {
      EXPECT_EQ(png.substr(41, 6), std::string("\0\xff\0\xff\0\xff", 6));
    }
    // The zlib stream: deflate with a 32K window, default compression, and its check bits.
    const std::size_t z = 8 + 25 + (tr ? 18 : 0) + 8;
    EXPECT_EQ(static_cast<unsigned char>(png[z]), 0x78);
    EXPECT_EQ(((static_cast<unsigned char>(png[z]) << 8) | static_cast<unsigned char>(png[z + 1])) % 31, 0);
    EXPECT_EQ(png[z + 1] & 0xC0, 0x80);  // FLEVEL 2: the default level
    pngcheck_ok(name, "24-bit RGB");
  }
}

TEST_F(PngWriter, IntoMemoryCountsFillsOrRefusesAShortBuffer) {
  const TestRaster t = TestRaster::index(40, 30, [](int x, int y) { return (x * y) % 256; }, plk::test::sample_colour);
  const plk::ImageFileOptions o = t.options(0, 1);
  ASSERT_EQ(write(4, t, o, "file.png"), 0);
  pngcheck_ok("file.png", "8-bit palette");
  const std::string file = read_file("file.png");

  const std::int64_t need = plk::qqppng_buffer(t.img, o, nullptr, 0);
  ASSERT_EQ(need, static_cast<std::int64_t>(file.size()));
  std::vector<unsigned char> buf(static_cast<std::size_t>(need) + 8, 0xAB);
  EXPECT_EQ(plk::qqppng_buffer(t.img, o, buf.data(), need - 1), 0);
  EXPECT_EQ(plk::qqppng_buffer(t.img, o, buf.data(), need), need);
  EXPECT_EQ(std::string(buf.begin(), buf.begin() + need), file);
  EXPECT_EQ(buf[static_cast<std::size_t>(need)], 0xAB);  // nothing past the PNG
  EXPECT_EQ(plk::qqppng_buffer(t.img, o, buf.data(), need + 8), need);
}

TEST_F(PngWriter, ChecksumIsTheCrcOfThePngSpecification) {
  EXPECT_EQ(plk::qqpcrc("IEND", 4), 0xAE426082u);
  EXPECT_EQ(plk::qqpcrc("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(plk::qqpcrc("x", -1), 0u);
}

}  // namespace
