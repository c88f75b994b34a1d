// The raw bitmap file: its header byte for byte, the header reader on well-formed and hostile
// bytes, the row conversions, and the memory image written as a raw bitmap.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "images/raster_files.hpp"
#include "images/raw_bitmap.hpp"

namespace {

using plk::test::Rgb;
using plk::test::TestRaster;

std::string header(const std::array<int, 9>& f, int tag, int* result = nullptr) {
  std::vector<unsigned char> buf(100, 0xCC);
  plk::ImageSink out(buf.data(), static_cast<std::int64_t>(buf.size()));
  const int r = plk::qqWriteImageHeader(out, f.data(), tag);
  if (result) *result = r;
  return std::string(buf.begin(), buf.begin() + out.bytes());
}

std::array<int, 9> read_header(const std::string& head, int* result) {
  std::array<int, 9> f;
  f.fill(-77);
  *result = plk::qqReadImageHeader(reinterpret_cast<const unsigned char*>(head.data()), head.size(), f.data());
  return f;
}

TEST(RawBitmapHeader, IsEightyBytesOfSignatureTagAndFiveCharacterNumbers) {
  // The header of an OpenGL window of 640 x 480.
  int r = -1;
  const std::string h = header({640, 480, 24, 1920, 24, 32, 0, 5, 0}, plk::kRawTagGl, &r);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(h, "!Bitmap PLAKOR GL     640   480    24  1920    24    32     0     5     0       ");
  EXPECT_EQ(h.size(), 80u);
  EXPECT_EQ(header({1, 2, 8, -3, 8, 32, 0, 1, 0}, plk::kRawTagVirt).substr(15, 29), "VIRT     1     2     8    -3 ");
  EXPECT_EQ(header({1, 1, 1, 1, 1, 1, 1, 1, 1}, plk::kRawTagX11).substr(15, 5), "X11  ");
  // A number that needs a sixth character, or an unknown tag: nothing is written.
  EXPECT_EQ(header({100000, 1, 8, 1, 8, 32, 0, 1, 0}, 2, &r), "");
  EXPECT_EQ(r, 2);
  EXPECT_EQ(header({1, 1, 8, 1, 8, 32, 0, 1, -10000}, 2, &r), "");
  EXPECT_EQ(r, 2);
  EXPECT_EQ(header({1, 1, 8, 1, 8, 32, 0, 1, 0}, 5, &r), "");
  EXPECT_EQ(r, 2);
}

TEST(RawBitmapHeader, ReaderTakesWhatTheWriterWritesAndAnyTag) {
  const std::array<int, 9> f = {99999, 7, 24, 21, 24, 32, 0, 5, -9999};
  int r = -1;
  std::string h = header(f, plk::kRawTagOsx);
  EXPECT_EQ(read_header(h, &r), f);
  EXPECT_EQ(r, 0);
  h.replace(15, 5, "ZZZZZ");  // an unknown tag is still read
  EXPECT_EQ(read_header(h, &r), f);
  EXPECT_EQ(r, 0);
}

TEST(RawBitmapHeader, ReaderTreatsTheBytesAsHostile) {
  const std::string sig = "!Bitmap PLAKOR ?????";
  auto pad = [](std::string s) {
    s.resize(80, ' ');
    return s;
  };
  struct Case {
    std::string head;
    int result;
    std::array<int, 9> fields;
  };
  const int big = 2147483647;
  const Case cases[] = {
      // Words at blanks and tabs, signs, other characters inside a word skipped, missing words 0.
      {pad(sig + "\t12\t+34 -5 6x7 a8 -\t"), 0, {12, 34, -5, 67, 8, 0, 0, 0, 0}},
      // A newline ends the word and the numbers.
      {pad(sig + " 1 2\n3 4"), 0, {1, 2, 0, 0, 0, 0, 0, 0, 0}},
      // Sixty digits: held at the largest int, either sign.
      {pad(sig + std::string(30, '9') + " -" + std::string(29, '9')), 0, {big, -big, 0, 0, 0, 0, 0, 0, 0}},
      // A word that runs to the end of the 80 bytes; what follows them is not read.
      {pad(sig + std::string(59, ' ') + "7") + "8 9", 0, {7, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Bytes above 127 and zero bytes are characters inside words.
      {pad(sig + std::string("4\x80\xff\0" "5 6", 7)), 0, {45, 6, 0, 0, 0, 0, 0, 0, 0}},
      {pad("!Bitmap PLAKOX 1 2"), 1, {}},
      {pad("!Bitmap PLAKOR"), 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"!Bitmap PLAKOR 1 2 3", 1, {}},  // shorter than the header
      {"", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    int r = -1;
    const std::array<int, 9> f = read_header(c.head, &r);
    EXPECT_EQ(r, c.result);
    if (c.result == 0) {
      EXPECT_EQ(f, c.fields);
    }
  }
}

TEST(RawBitmapRows, ConversionsFollowThePixelFormatCode) {
  const unsigned char px[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int code : {0, 1, 2, 3, 4, 5, 6, 7}) {
    SCOPED_TRACE(code);
    unsigned char rgb[6] = {9, 9, 9, 9, 9, 9};
    plk::qqGetRowRGB(px, rgb, 2, code);
    const std::array<unsigned char, 6> got = {rgb[0], rgb[1], rgb[2], rgb[3], rgb[4], rgb[5]};
    const std::array<unsigned char, 6> want = code == 4 || code == 7   ? std::array<unsigned char, 6>{3, 2, 1, 7, 6, 5}
                                              : code == 5 || code == 6 ? std::array<unsigned char, 6>{1, 2, 3, 5, 6, 7}
                                                                       : std::array<unsigned char, 6>{9, 9, 9, 9, 9, 9};
    EXPECT_EQ(got, want);
    unsigned char inplace[8];
    std::copy(px, px + 8, inplace);
    plk::qqChangeToRGBA(inplace, 2, code);
    const bool swap = code == 4 || code == 7;
    EXPECT_EQ(inplace[0], swap ? 3 : 1);
    EXPECT_EQ(inplace[2], swap ? 1 : 3);
    EXPECT_EQ(inplace[6], swap ? 5 : 7);
    EXPECT_EQ(inplace[3], 4);
  }
  // Shared-palette cells above the colour-map base: cell 0 is index 0, cell c index 2c - 1
  // (4c - 1 for the 65-cell palette); on byte values.
  EXPECT_EQ(plk::raw_bitmap_index(16, 16, 0), 0);
  EXPECT_EQ(plk::raw_bitmap_index(17, 16, 0), 1);
  EXPECT_EQ(plk::raw_bitmap_index(18, 16, 0), 3);
  EXPECT_EQ(plk::raw_bitmap_index(17, 16, 3), 3);
  EXPECT_EQ(plk::raw_bitmap_index(15, 16, 0), (2 * 255 - 1) & 255);
  EXPECT_EQ(plk::raw_bitmap_index(40, 16, 1), 40);
  EXPECT_EQ(plk::raw_bitmap_index(40, 16, 2), 40);
}

class RawBitmapFile : public plk::test::RasterFileTest {};

TEST_F(RawBitmapFile, MemoryImageIsWrittenAsItsRows) {
  const TestRaster rgba = TestRaster::rgba(5, 3, [](int x, int y) { return Rgb{static_cast<unsigned char>(x), static_cast<unsigned char>(y), 200}; });
  const TestRaster index = TestRaster::index(5, 3, [](int x, int y) { return x + 10 * y; }, plk::test::sample_colour);
  for (const TestRaster* t : {&rgba, &index}) {
    SCOPED_TRACE(t == &rgba ? "rgba" : "index");
    std::FILE* f = std::fopen("image.raw", "wb");
    ASSERT_TRUE(f);
    plk::ImageSink out(f);
    EXPECT_EQ(plk::write_raw_bitmap(t->img, out), 0);
    std::fclose(f);
    const std::string file = read_file("image.raw");
    const bool rgb = t == &rgba;
    ASSERT_EQ(file.size(), 80u + 3 * 5 * (rgb ? 3 : 1));
    EXPECT_EQ(file.substr(0, 80), rgb ? header({5, 3, 24, 15, 24, 32, 0, 5, 0}, 2) : header({5, 3, 8, 5, 8, 32, 0, 1, 0}, 2));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        if (rgb) {
          const Rgb c = t->at(x, y);
          EXPECT_EQ(file.substr(80 + (y * 5 + x) * 3, 3), std::string(c.begin(), c.end()));
        } else {
          EXPECT_EQ(static_cast<unsigned char>(file[80 + y * 5 + x]), x + 10 * y);
        }
      }
  }
  // A row of more than 99999 bytes cannot be described by the header.
  TestRaster wide = rgba;
  wide.img.width = 33334;
  wide.img.height = 1;
  wide.img.rowbytes = 4 * 33334;
  std::vector<unsigned char> none;
  plk::ImageSink count(nullptr, 0);
  EXPECT_EQ(plk::write_raw_bitmap(wide.img, count), 2);
  EXPECT_EQ(count.bytes(), 0);
}

}  // namespace
