// The memory image itself: creation by page and format, erasing, the current colour and the
// nearest palette entry, cropping, pixel, row and block access with the transparent colour, and
// the raw bitmap file written and read back, also from broken files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "raster/memory_image_fixture.hpp"
#include "raster/palette.hpp"

namespace {

using Rgba = std::array<unsigned char, 4>;

class MemoryImage : public plk::test::MemoryImageTest {
 protected:
  int raw_file(const std::string& name) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) return 99;
    const int r = plk::qqWriteImage(wl, f);
    std::fclose(f);
    return r;
  }
};

TEST_F(MemoryImage, TheSizeFollowsThePageUnlessGiven) {
  g = plk::jqqlev(0, 3, "test");
  struct Case {
    int pw, ph, format, inoers;
    int w, h;
    bool rgba;
  };
  const Case cases[] = {
      {2969, 2099, 0, 0, 853, 603, false}, {2099, 2969, 1, 0, 603, 853, true}, {1000, 1000, 2, 0, 603, 853, false},
      {2969, 2099, 1, 2, 853, 603, true},  {2969, 2099, 0, 2, 853, 603, false},
  };
  for (const Case& c : cases) {
    int w = 1, h = 1, status = 9;
    plk::qqvini(g, c.pw, c.ph, &w, &h, 0, c.inoers, c.format, &status);
    ASSERT_EQ(status, 0);
    wl = plk::window_layer(g);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(wl->nrowbytes, static_cast<std::int64_t>(c.w) * (c.rgba ? 4 : 1));
    EXPECT_EQ(wl->irgba, c.rgba ? 1 : 0);
    EXPECT_EQ(wl->nclipx2, c.w - 1);
    EXPECT_EQ(wl->nclipy2, c.h - 1);
    // An unfilled page starts white and transparent in RGBA, as zeros in an index image.
    const unsigned char* p = plk::pixel_at(wl, c.w - 1, c.h - 1);
    if (c.rgba && c.inoers == 2)
      EXPECT_EQ((Rgba{p[0], p[1], p[2], p[3]}), (Rgba{255, 255, 255, 0}));
    else
      EXPECT_EQ(p[0], 0);
  }
  // A size given is taken as it is; one that does not fit in memory is refused.
  int w = 7, h = 5, status = 0;
  plk::qqvini(g, 2969, 2099, &w, &h, 2, 0, 0, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(plk::window_layer(g)->nwidth, 7);
  w = 2000000000;
  h = 2000000000;
  plk::qqvini(g, 2969, 2099, &w, &h, 2, 0, 1, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(plk::window_layer(g)->pixmem, nullptr);
}

TEST_F(MemoryImage, ColoursTakeTheNearestPaletteEntryInIndexImages) {
  make(4, 4);
  const auto e = entry(40);
  plk::qqvclr(g, plk::explicit_colour(e[0] + 1, e[1], e[2]));
  EXPECT_EQ(wl->iclrind, 40);
  EXPECT_EQ((Rgba{wl->ired, wl->igreen, wl->iblue, 0}), (Rgba{e[0], e[1], e[2], 0}));  // the entry's colour
  plk::qqvclr(g, 300);  // an index modulo 256
  EXPECT_EQ(wl->iclrind, 44);
  make(4, 4, 1);
  plk::qqvclr(g, 44);
  plk::qqvclr(g, plk::explicit_colour(1, 2, 3));
  EXPECT_EQ((Rgba{wl->ired, wl->igreen, wl->iblue, wl->iclrind}), (Rgba{1, 2, 3, 44}));  // RGBA keeps it

  // Ties: scanning upward when blue is above 0 (the lower index wins), else downward.
  make(2, 2);
  int table[256];
  for (int i = 0; i < 256; ++i) table[i] = 0x808080;
  table[0] = 0xFFFFFF;  // white at entry 0 is found first
  table[10] = 0x0A0000;
  table[20] = 0x000A00;
  plk::qqvvlt(g, 1, table);
  EXPECT_EQ(plk::qqGetIndex(wl, 255, 255, 255), 0);
  EXPECT_EQ(plk::qqGetIndex(wl, 5, 5, 0), 20);
  table[10] = 0x0A0000 | 1;
  table[20] = 0x000A00 | 1;
  plk::qqvvlt(g, 1, table);
  EXPECT_EQ(plk::qqGetIndex(wl, 5, 5, 1), 10);
  // The small table (id 0) searches 9 entries, VGA (7) 16.
  for (int i = 0; i < 256; ++i) table[i] = 0;
  table[8] = 0x00FF00;
  table[12] = 0x0000FF;
  plk::qqvvlt(g, 0, table);
  EXPECT_EQ(plk::qqGetIndex(wl, 0, 0, 250), 0);
  plk::qqvvlt(g, 7, table);
  EXPECT_EQ(plk::qqGetIndex(wl, 0, 0, 250), 12);
}

TEST_F(MemoryImage, EraseCropAndDrawnBox) {
  make(10, 8, 1, 2);
  int x1, y1, x2, y2;
  plk::qqvcrp(g, &x1, &y1, &x2, &y2);
  EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{10, 8, -1, -1}));
  plk::qqvwpx(g, 5, 7, 3);
  plk::qqvcrp(g, &x1, &y1, &x2, &y2);
  EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{5, 7, 5, 7}));
  plk::qqvwpx(g, 2, 3, 3);
  plk::qqvwpx(g, 8, 1, 3);
  plk::qqvcrp(g, &x1, &y1, &x2, &y2);
  EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{2, 1, 8, 7}));

  int status = 0;
  plk::qqvwin(g, 2, 1, 9, 3, &status);  // one pixel past the right edge
  EXPECT_EQ(status, -3);
  EXPECT_EQ(wl->nwidth, 10);
  plk::qqvwin(g, 2, 1, 7, 3, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(wl->nwidth, 7);
  EXPECT_EQ(wl->nheight, 3);
  EXPECT_EQ(wl->nrowbytes, 28);
  EXPECT_EQ(wl->nclipx2, 6);
  EXPECT_EQ(rgba_at(6, 0)[0], entry(3)[0]);  // the pixel (8, 1) is now (6, 0)
  EXPECT_EQ(rgba_at(0, 2)[0], entry(3)[0]);  // and (2, 3) is (0, 2)

  plk::qqvers(g);  // white and transparent again
  EXPECT_EQ(rgba_at(6, 0), (Rgba{255, 255, 255, 0}));
}

TEST_F(MemoryImage, PixelsRowsAndBlocksWithTheTransparentColour) {
  make(6, 4);
  option(32, 5);  // index 5 is transparent
  plk::qqvwpx(g, 1, 1, 5);
  plk::qqvwpx(g, 2, 1, 6);
  plk::qqvwpx(g, 99, 1, 6);  // outside: nothing
  EXPECT_EQ(index_at(1, 1), 0u);
  EXPECT_EQ(index_at(2, 1), 6u);
  const unsigned char row[4] = {7, 5, 8, 9};
  plk::qqvrow(g, row, 1, 2, 4, 0);
  EXPECT_EQ(index_at(1, 2), 7u);
  EXPECT_EQ(index_at(2, 2), 0u);  // skipped
  EXPECT_EQ(index_at(4, 2), 9u);
  const auto e5 = entry(5);
  option(32, plk::explicit_colour(e5[0], e5[1], e5[2]));  // the same colour as an explicit value
  EXPECT_EQ(wl->itrpclr, 5);
  const unsigned char rgb[6] = {e5[0], e5[1], e5[2], 0, 0, 255};
  plk::qqvrow(g, rgb, 0, 3, 2, 1);
  EXPECT_EQ(index_at(0, 3), 0u);
  EXPECT_EQ(index_at(1, 3), static_cast<unsigned>(plk::qqGetIndex(wl, 0, 0, 255)));

  int v = -1;
  plk::qqvrpx(g, 2, 1, &v, 0);
  EXPECT_EQ(v, 6);
  const auto e6 = entry(6);
  plk::qqvrpx(g, 2, 1, &v, 1);
  EXPECT_EQ(v, plk::explicit_colour(e6[0], e6[1], e6[2]));
  plk::qqvrpx(g, -1, 1, &v, 1);
  EXPECT_EQ(v, 0);

  // Blocks read downward or upward: nrows -3 reads rows y, y - 1, y - 2.
  unsigned char block[3 * 2] = {};
  plk::qqvrdr(g, block, 1, 3, 2, -3, 0);
  const std::vector<unsigned> want = {index_at(1, 3), index_at(2, 3), index_at(1, 2),
                                      index_at(2, 2), index_at(1, 1), index_at(2, 1)};
  EXPECT_EQ(std::vector<unsigned>(block, block + 6), want);
  unsigned char rgbblock[3] = {};
  plk::qqvrdr(g, rgbblock, 2, 1, 1, 1, 1);
  EXPECT_EQ(std::vector<unsigned char>(rgbblock, rgbblock + 3), (std::vector<unsigned char>{e6[0], e6[1], e6[2]}));
}

TEST_F(MemoryImage, RawBitmapFilesReadBack) {
  // RGBA: 24-bit rows without alpha; read back through the direct path with the current alpha.
  make(5, 3, 1);
  plk::qqvwpx(g, 4, 2, plk::explicit_colour(9, 8, 7));
  ASSERT_EQ(raw_file("rgba.img"), 0);
  const std::string file = read_file("rgba.img");
  ASSERT_EQ(file.size(), 80u + 3 * 15);
  EXPECT_EQ(file.substr(0, 20), "!Bitmap PLAKOR VIRT ");
  EXPECT_EQ(file.substr(20, 54), "    5     3    24    15    24    32     0     5     0 ");
  make(5, 3, 1);
  option(19, 77);
  EXPECT_EQ(plk::qqReadImage(wl, "rgba.img"), 0);
  EXPECT_EQ(rgba_at(4, 2), (Rgba{9, 8, 7, 77}));
  EXPECT_EQ(rgba_at(0, 0), (Rgba{0, 0, 0, 77}));

  // Index images byte for byte, and into a smaller image only its own rows and columns.
  make(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) plk::qqvwpx(g, x, y, 10 * y + x + 1);
  ASSERT_EQ(raw_file("index.img"), 0);
  make(6, 4);
  EXPECT_EQ(plk::qqReadImage(wl, "index.img"), 0);
  EXPECT_EQ(index_at(5, 3), 36u);
  make(3, 2);
  EXPECT_EQ(plk::qqReadImage(wl, "index.img"), 0);
  EXPECT_EQ(index_at(2, 1), 13u);
  // ... and into an RGBA image through the row writer, by the palette.
  make(3, 2, 1);
  EXPECT_EQ(plk::qqReadImage(wl, "index.img"), 0);
  EXPECT_EQ(rgba_at(2, 1)[0], entry(13)[0]);
}

TEST_F(MemoryImage, BrokenRawBitmapFilesAreRefusedWithoutReadingPastThem) {
  make(6, 4);
  auto header = [](int w, int h, int depth, int rowbytes, int bpp, int code) {
    char head[128];
    std::snprintf(head, sizeof head, "!Bitmap PLAKOR X11  %5d %5d %5d %5d %5d    32     0 %5d     0        ", w, h,
                  depth, rowbytes, bpp, code);
    return std::string(head, 80);
  };
  struct Case {
    const char* what;
    std::string bytes;
    int result;
  };
  const Case cases[] = {
      {"no signature", std::string(80, 'x') + std::string(24, 'a'), 3},
      {"short header", "!Bitmap PLAKOR", 3},
      {"16 bits per pixel", header(6, 4, 16, 12, 16, 0) + std::string(48, 1), 3},
      {"rows shorter than their pixels", header(6, 4, 24, 6, 24, 5) + std::string(24, 1), 3},
      {"zero width", header(0, 4, 8, 6, 8, 1) + std::string(24, 1), 3},
      {"a short file keeps its rows", header(6, 4, 8, 6, 8, 1) + std::string(13, 2), 3},
      {"a huge file that is not there", header(99999, 99999, 32, 99999, 32, 6), 3},
      {"32 bits of an unknown layout", header(2, 1, 32, 8, 32, 1) + std::string("\x10\x20\x30\x40\x50\x60\x70\x80", 8), 0},
      {"an unknown tag is read", header(6, 4, 8, 6, 8, 1).replace(15, 5, "ABCDE") + std::string(24, 3), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(6, 4);
    write_file("bad.img", c.bytes);
    EXPECT_EQ(plk::qqReadImage(wl, "bad.img"), c.result);
  }
  make(6, 4);
  write_file("short.img", header(6, 4, 8, 6, 8, 1) + std::string(13, 2));
  EXPECT_EQ(plk::qqReadImage(wl, "short.img"), 3);
  EXPECT_EQ(index_at(5, 1), 2u);  // the two rows read stay
  EXPECT_EQ(index_at(0, 2), 0u);
  EXPECT_EQ(plk::qqReadImage(wl, "missing.img"), 1);
}

}  // namespace
