// Image mode on a raster page: rows and blocks written with the picture's edges cut (the page
// read back by PIL), pixels and rows read back, raw bitmap files saved and loaded, and the
// messages of calls out of order, outside the picture or on the wrong device.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/capture.hpp"
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"

namespace {

constexpr int kW = 40, kH = 30;

class ImageMode : public plk::test::PlotTest {
 protected:
  static void open(const char* device, const char* file) {
    ::metafl(device);
    ::setfil(file);
    ::scrmod("REVE");
    ::imgfmt("RGB");
    ::winsiz(kW, kH);
    ::plkini();
  }
  static bool exists(const char* file) {
    struct stat st;
    return ::stat(file, &st) == 0;
  }
};

// Data pixel k of a write is (red k, green tag, blue 7): the page shows which data pixel went
// where. Writes partly or wholly outside the picture keep only what lies inside it.
TEST_F(ImageMode, RowsAndBlocksAreCutToThePicture) {
  struct Write {
    const char* what;
    int tag;
    bool bottom_up;
    int x, y, w, h;  // h 0: a row (wpxrow) of w pixels
  };
  const Write writes[] = {
      {"row from x = -5", 10, false, -5, 3, 10, 0},
      {"row over the right edge", 20, false, 35, 5, 10, 0},
      {"row below the picture", 30, false, 0, kH, 5, 0},
      {"row wholly left", 40, false, -20, 7, 10, 0},
      {"block top-down over the bottom", 50, false, 10, 27, 3, 6},
      {"block bottom-up from beyond the last row", 60, true, 20, 32, 2, 6},
      {"block bottom-up over the top", 70, true, 30, 1, 2, 4},
      {"block left of the picture", 80, false, -3, 12, 5, 2},
  };
  // What the page should show: white, then each write's pixels inside the picture.
  std::vector<plk::test::Rgb> expect(kW * kH, plk::test::Rgb{255, 255, 255});
  open("PNG", "rows.png");
  ::imgini();
  for (const Write& w : writes) {
    const int rows = w.h == 0 ? 1 : w.h;
    std::vector<unsigned char> data;
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < w.w; ++k) {
        const int n = r * w.w + k;
        data.insert(data.end(), {static_cast<unsigned char>(n), static_cast<unsigned char>(w.tag), 7});
        const int x = w.x + k, y = w.bottom_up ? w.y - r : w.y + r;
        if (x >= 0 && x < kW && y >= 0 && y < kH) expect[y * kW + x] = {n, w.tag, 7};
      }
    ::imgmod("RGB");
    ::imgmod(w.bottom_up ? "BOT" : "TOP");
    if (w.h == 0)
      ::wpxrow(data.data(), w.x, w.y, w.w);
    else
      ::wpixls(data.data(), w.x, w.y, w.w, w.h);
  }
  ::wpixel(-1, 0, ::intrgb(0, 0, 0));  // outside: dropped
  ::wpixel(kW, 0, ::intrgb(0, 0, 0));
  ::wpixel(39, 29, ::intrgb(0, 1, 0));
  expect[29 * kW + 39] = {0, 255, 0};
  ::imgfin();
  ::plkfin();
  plk::test::RgbImage img;
  std::string why;
  ASSERT_TRUE(plk::test::read_png_with_pil("rows.png", kW, &img, &why)) << why;
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);
  int wrong = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const plk::test::Rgb a = img.at(x, y), e = expect[y * kW + x];
      if (!plk::test::near(a, e, 0) && wrong++ < 5)
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << a.r << " " << a.g << " " << a.b << " instead of " << e.r << " "
                      << e.g << " " << e.b;
    }
  EXPECT_EQ(wrong, 0);
}

// Reads give back what was drawn, as colour values, index bytes or triples, top-down and
// bottom-up; a raw bitmap saved by rimage loads into another plot by wimage.
TEST_F(ImageMode, ReadsAndRawBitmapFiles) {
  open("VIRT", "none");
  ::imgini();
  ::imgmod("RGB");
  const unsigned char row[9] = {10, 20, 30, 40, 50, 60, 70, 80, 90};
  ::wpxrow(row, 4, 6, 3);
  ::wpxrow(row, 4, 7, 3);
  int colour = 0;
  ::rpixel(5, 6, &colour);
  EXPECT_EQ(colour, 0x01000000 + 40 + 256 * 50 + 65536 * 60);
  unsigned char back[9] = {};
  ::rpxrow(back, 4, 6, 3);
  EXPECT_EQ(std::vector<unsigned char>(back, back + 9), std::vector<unsigned char>(row, row + 9));
  // Two rows of two pixels, bottom-up from row 7: row 7 first, then row 6.
  ::imgmod("BOT");
  unsigned char block[12] = {};
  ::rpixls(block, 5, 7, 2, 2);
  const unsigned char want[12] = {40, 50, 60, 70, 80, 90, 40, 50, 60, 70, 80, 90};
  EXPECT_EQ(std::vector<unsigned char>(block, block + 12), std::vector<unsigned char>(want, want + 12));
  ::imgmod("TOP");
  ::imgmod("IND");
  ::wpixel(0, 0, 3);
  ::rpixel(0, 0, &colour);
  EXPECT_EQ(colour, 3);
  ::imgfin();
  ::rimage("picture.bmp");
  ::plkfin();
  ASSERT_TRUE(exists("picture.bmp"));

  open("VIRT", "none");
  ::wimage("picture.bmp");
  ::imgini();
  ::imgmod("RGB");
  ::rpixel(6, 7, &colour);
  EXPECT_EQ(colour, 0x01000000 + 70 + 256 * 80 + 65536 * 90);
  ::imgfin();
  ::plkfin();
}

TEST_F(ImageMode, MessagesOfCallsOutOfOrder) {
  struct Case {
    const char* what;
    const char* device;
    std::function<void()> call;
    const char* message;  // empty: none
  };
  const Case cases[] = {
      {"start twice", "VIRT", [] { ::imgini(); ::imgini(); ::imgfin(); }, "Warning 54: No call to imgfin in imgini"},
      {"end without start", "VIRT", [] { ::imgfin(); }, "Warning 55: No call to imgini in imgfin"},
      {"pixel without start", "VIRT", [] { ::wpixel(1, 1, 1); }, "Warning 55: No call to imgini in wpixel"},
      {"row without start", "VIRT", [] { const unsigned char d[3] = {}; ::wpxrow(d, 0, 0, 1); },
       "Warning 55: No call to imgini in wpxrow"},
      {"read outside",
       "VIRT",
       [] {
         ::imgini();
         int colour = 12345;
         ::rpixel(kW, 0, &colour);
         EXPECT_EQ(colour, 12345);
         ::imgfin();
       },
       "Warning 58: Array is out of screen in rpixel"},
      {"row read over the edge",
       "VIRT",
       [] {
         ::imgini();
         unsigned char d[30] = {};
         ::rpxrow(d, kW - 5, 0, 10);
         ::imgfin();
       },
       "Warning 58: Array is out of screen in rpxrow"},
      {"block read beyond the top",
       "VIRT",
       [] {
         ::imgini();
         ::imgmod("BOT");
         unsigned char d[30] = {};
         ::rpixls(d, 0, 2, 1, 4);
         ::imgfin();
       },
       "Warning 58: Array is out of screen in rpixls"},
      {"image mode on SVG", "SVG", [] { ::imgini(); }, "Warning 40: File format and output device are incompatible in imgini"},
      {"raw bitmap of a PDF page", "PDF", [] { ::rimage("page.raw"); }, "Warning 40: File format and output device are incompatible in rimage"},
      {"load into a PDF page", "PDF", [] { ::wimage("page.raw"); }, "Warning 40: File format and output device are incompatible in wimage"},
      {"load a file that is no raw bitmap", "VIRT", [] { ::wimage("rows.txt"); }, "Warning 56: Incorrect file format in wimage"},
      {"load a missing file", "VIRT", [] { ::wimage("missing.raw"); }, "Warning 36: File error in wimage"},
      {"start and end on PDF", "PDF", [] { ::imgini(); ::wpixel(3, 3, 1); ::imgfin(); }, ""},
  };
  {
    std::FILE* f = std::fopen("rows.txt", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("not a picture at all, only a line of text that is long enough\n", f);
    std::fclose(f);
  }
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plk::test::CaptureStdout out;
    const std::string file = "out" + std::to_string(k++) + (std::string(c.device) == "VIRT" ? "" : ".file");
    open(c.device, file.c_str());
    c.call();
    ::plkfin();
    plk::test::expect_message_or_none(out.text(), c.message);
  }
  EXPECT_FALSE(exists("page.raw"));
}

}  // namespace
