// The BMP reader of the background pictures: the files of the image readers' corpus (written by
// PIL, ImageMagick and a writer of stored and run-length rows) must give PIL's pixels, the cases
// of the format built here their stated pixels, and short, cut and foreign files their messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "images/reader_corpus.hpp"
#include "support/capture.hpp"
#include "widgets/widget_bmp.hpp"

namespace {

using Bytes = std::vector<unsigned char>;

void put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A BMP file: the 14-byte file header, an information header of `header` bytes (40 or more),
// the palette (0xRRGGBB each) and the pixel data; the data offset points after the palette
// unless `offset` names another.
Bytes bmp(int w, int h, int bits, int compression, const std::vector<std::uint32_t>& palette, const Bytes& data,
          std::uint32_t header = 40, std::uint32_t offset = 0) {
  Bytes b{'B', 'M'};
  const std::uint32_t start = 14 + header + 4 * static_cast<std::uint32_t>(palette.size());
  put32(b, start + static_cast<std::uint32_t>(data.size()));
  put32(b, 0);
  put32(b, offset ? offset : start);
  put32(b, header);
  put32(b, static_cast<std::uint32_t>(w));
  put32(b, static_cast<std::uint32_t>(h));
  put16(b, 1);
  put16(b, static_cast<unsigned>(bits));
  put32(b, static_cast<std::uint32_t>(compression));
  put32(b, static_cast<std::uint32_t>(data.size()));
  put32(b, 2835);
  put32(b, 2835);
  put32(b, static_cast<std::uint32_t>(palette.size()));
  put32(b, 0);
  b.resize(14 + header, 0);
  for (std::uint32_t c : palette) put32(b, c);  // blue, green, red, reserved
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

int decode(const Bytes& file, plk::BmpPicture* p) { return plk::decode_bmp(plk::ByteReader(file.data(), file.size()), p); }

std::uint32_t pixel(const plk::BmpPicture& p, int x, int y) {
  const unsigned char* c = p.rgb.data() + (static_cast<std::size_t>(y) * p.width + x) * 3;
  return static_cast<std::uint32_t>(c[0]) << 16 | static_cast<std::uint32_t>(c[1]) << 8 | c[2];
}

// A file of this test program's own (both precisions' programs run at once).
std::string temp_path(const std::string& name) { return ::testing::TempDir() + std::to_string(getpid()) + "_" + name; }

std::string file_of(const std::string& name, const Bytes& data) {
  const std::string path = temp_path(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    if (!data.empty()) std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
  return path;
}

TEST(WidgetBmp, CorpusFilesGivePilsPixels) {
  ASSERT_FALSE(plk::test::ReaderCorpus::folder().empty()) << "the corpus generator failed";
  int files = 0;
  for (const plk::test::CorpusFile& f : plk::test::ReaderCorpus::files()) {
    // Pixels of 32 bits are none of this reader's: such a picture stays black.
    if (f.kind != "bmp" || f.name.find("rgba32") != std::string::npos) continue;
    SCOPED_TRACE(f.name + " (" + f.info + ")");
    plk::BmpPicture p;
    ASSERT_EQ(plk::load_bmp(plk::test::ReaderCorpus::path(f.name).c_str(), &p), plk::kBmpOk);
    ASSERT_EQ(p.width, f.width);
    ASSERT_EQ(p.height, f.height);
    const Bytes want = plk::test::file_bytes(plk::test::ReaderCorpus::path(f.name) + ".rgb");
    ASSERT_EQ(want.size(), static_cast<std::size_t>(p.width) * p.height * 3);
    EXPECT_EQ(std::memcmp(p.rgb.data(), want.data(), want.size()), 0);
    ++files;
  }
  EXPECT_GE(files, 8);
  // ImageMagick's headers of 108 and 124 bytes, the pixels found through the data offset.
  const std::string rgb24 = plk::test::ReaderCorpus::path("bmp_rgb24.bmp");
  for (const char* format : {"bmp4", "bmp5"}) {
    SCOPED_TRACE(format);
    const std::string out = temp_path(std::string("widget_bmp_") + format + ".bmp");
    ASSERT_EQ(std::system(("convert '" + rgb24 + "' -define bmp:format=" + format + " '" + out + "'").c_str()), 0);
    plk::BmpPicture p;
    ASSERT_EQ(plk::load_bmp(out.c_str(), &p), plk::kBmpOk);
    const Bytes want = plk::test::file_bytes(rgb24 + ".rgb");
    ASSERT_EQ(want.size(), static_cast<std::size_t>(p.width) * p.height * 3);
    EXPECT_EQ(std::memcmp(p.rgb.data(), want.data(), want.size()), 0);
  }
}

// The format's cases: row strides and order, palette indexes, run-length codes of both depths.
TEST(WidgetBmp, RowsAndRunsGiveTheirPixels) {
  const std::vector<std::uint32_t> pal{0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0x112233, 0x445566, 0x778899};
  struct Case {
    const char* what;
    Bytes file;
    int width, height;
    std::vector<std::pair<int, int>> at;  // pixels probed
    std::vector<std::uint32_t> colours;
  } cases[] = {
      // 3 x 2 pixels of 24 bits: rows of 9 bytes and 3 padding bytes, the first one the bottom row.
      {"24 bits", bmp(3, 2, 24, 0, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0}),
       3, 2, {{0, 1}, {2, 1}, {0, 0}, {2, 0}}, {0x030201, 0x090807, 0x0C0B0A, 0x121110}},
      // 20 pixels of 1 bit: rows of 4 bytes; 36 pixels: rows of 8.
      {"1 bit, 20 wide", bmp(20, 2, 1, 0, {0x000000, 0xFFFFFF}, {0x80, 0, 0x10, 0, 0x01, 0, 0, 0}), 20, 2,
       {{7, 0}, {0, 0}, {0, 1}, {19, 1}, {18, 1}}, {0xFFFFFF, 0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000}},
      {"1 bit, 36 wide", bmp(36, 2, 1, 0, {0x000000, 0xFFFFFF}, {0, 0, 0, 0, 0x10, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0}),
       36, 2, {{35, 1}, {35, 0}, {0, 0}}, {0xFFFFFF, 0x000000, 0xFFFFFF}},
      // 4 bits, the high half first; index 9 lies beyond the palette of 8: black.
      {"4 bits", bmp(3, 1, 4, 0, pal, {0x12, 0x90, 0, 0}), 3, 1, {{0, 0}, {1, 0}, {2, 0}},
       {0xFF0000, 0x00FF00, 0x000000}},
      // RLE8 03 05 02 07 00 00 00 01: three pixels of index 5 and two of index 7 in the bottom line.
      {"run-length 8 bits", bmp(6, 2, 8, 1, pal, {3, 5, 2, 7, 0, 0, 0, 1}), 6, 2,
       {{0, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {0, 0}}, {0x112233, 0x112233, 0x778899, 0x778899, 0, 0}},
      // Absolute runs of RLE4: 3 pixels in two bytes, 6 pixels in three bytes and a padding byte.
      {"run-length 4 bits, absolute", bmp(9, 1, 4, 2, pal, {0, 3, 0x12, 0x30, 0, 6, 0x45, 0x67, 0x12, 0, 0, 1}), 9, 1,
       {{0, 0}, {2, 0}, {3, 0}, {6, 0}, {8, 0}}, {0xFF0000, 0x0000FF, 0x808080, 0x778899, 0x00FF00}},
      // An RLE4 run alternates the halves of its byte; a delta moves up a line; pixels that a run
      // puts outside the picture are left out.
      {"run-length 4 bits, runs and delta", bmp(4, 3, 4, 2, pal, {3, 0x12, 0, 2, 0, 1, 1, 0x30, 9, 0x44, 0, 1}), 4, 3,
       {{0, 2}, {1, 2}, {2, 2}, {1, 1}, {2, 1}, {3, 1}, {3, 2}}, {0xFF0000, 0x00FF00, 0xFF0000, 0, 0, 0x0000FF, 0}},
      // Rows stored top row first (a negative height).
      {"top down", bmp(1, -2, 8, 0, pal, {1, 0, 0, 0, 2, 0, 0, 0}), 1, 2, {{0, 0}, {0, 1}}, {0xFF0000, 0x00FF00}},
      // A larger information header and a data offset past a gap.
      {"header of 124 bytes", bmp(1, 1, 8, 0, pal, {0, 0, 0, 0, 3, 0, 0, 0}, 124, 14 + 124 + 32 + 4), 1, 1, {{0, 0}},
       {0x0000FF}},
      // 16 bits are not decoded: the picture is there and black.
      {"16 bits", bmp(2, 1, 16, 0, {}, {0xFF, 0xFF, 0xFF, 0xFF}), 2, 1, {{0, 0}, {1, 0}}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plk::BmpPicture p;
    ASSERT_EQ(decode(c.file, &p), plk::kBmpOk);
    ASSERT_EQ(p.width, c.width);
    ASSERT_EQ(p.height, c.height);
    for (std::size_t k = 0; k < c.at.size(); ++k)
      EXPECT_EQ(pixel(p, c.at[k].first, c.at[k].second), c.colours[k]) << c.at[k].first << ", " << c.at[k].second;
  }
}

// What qqLoadImage prints for files it cannot use, under the routine it was given, with no
// picture; the size is known as soon as the header was read.
TEST(WidgetBmp, BadFilesGiveTheirMessages) {
  const std::vector<std::uint32_t> pal{0, 0xFFFFFF};
  const Bytes runs = bmp(4, 4, 8, 1, pal, {4, 1, 0, 0, 4, 1, 0, 0, 4, 1});
  Bytes longRow = bmp(4, 2, 24, 0, {}, Bytes(24, 7));
  longRow.resize(longRow.size() - 5);
  struct Case {
    const char* what;
    std::string path;
    const char* line;
    int width;
  } cases[] = {
      {"no such file", temp_path("no/such.bmp"), ">>>> File Error!! (wgini)\n", 0},
      {"a folder", ::testing::TempDir(), ">>>> File Error!! (wgini)\n", 0},
      {"a PNG file", file_of("widget_bmp_png.bmp", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13}),
       ">>>> File has not BMP format!! (wgini)\n", 0},
      {"an empty file", file_of("widget_bmp_empty.bmp", {}), ">>>> File has not BMP format!! (wgini)\n", 0},
      {"a header of no picture", file_of("widget_bmp_zero.bmp", bmp(0, 3, 24, 0, {}, {})),
       ">>>> File has not BMP format!! (wgini)\n", 0},
      {"run-length 8 with 4 bits", file_of("widget_bmp_mode.bmp", bmp(4, 4, 4, 1, pal, {4, 1, 0, 1})),
       ">>>> Bad compression modus! (wgini)\n", 4},
      {"run-length 4 with 8 bits", file_of("widget_bmp_mode4.bmp", bmp(4, 4, 8, 2, pal, {4, 1, 0, 1})),
       ">>>> Bad compression modus! (wgini)\n", 4},
      {"runs cut before the end code", file_of("widget_bmp_cut.bmp", runs), ">>>> Unexpected end of BMP file! (wgini)\n", 4},
      {"rows cut", file_of("widget_bmp_rows.bmp", longRow), ">>>> Unexpected end of BMP file! (wgini)\n", 4},
      {"the header cut", file_of("widget_bmp_head.bmp", Bytes{'B', 'M', 1, 2, 3}),
       ">>>> Unexpected end of BMP file! (wgini)\n", 0},
      {"a palette beyond the end", file_of("widget_bmp_pal.bmp", Bytes(runs.begin(), runs.begin() + 58)),
       ">>>> Unexpected end of BMP file! (wgini)\n", 4},
      {"too large a picture", file_of("widget_bmp_large.bmp", bmp(40000, 1, 24, 0, {}, {})),
       ">>>> Not enough memory! (wgini)\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plk::BmpPicture p;
    plk::test::CaptureStdout out;
    const bool loaded = plk::qqLoadImage(c.path.c_str(), &p, "wgini");
    EXPECT_EQ(out.text(), c.line);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(p.rgb.empty());
    EXPECT_EQ(p.width, c.width);
  }
}

}  // namespace
