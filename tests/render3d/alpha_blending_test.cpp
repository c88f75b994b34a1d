// Transparency on raster output: the blending layer mixed onto the memory image against numpy's
// evaluation of the mixing rule, the life of the bracket (nesting, empty brackets, the z-buffer's
// per-pixel blending, index images), and transparent figures on a PNG page read by PIL.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <random>
#include <string>

#include "raster/memory_image_fixture.hpp"
#include "support/rgb_image.hpp"
#include "windows/alpha_blending.hpp"

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif

namespace plk::test {
namespace {

using Pixel = std::array<unsigned char, 4>;

class AlphaBlending : public MemoryImageTest {
 protected:
  Pixel layer_at(int x, int y) const {
    const unsigned char* p = wl->blendmem + y * wl->nrowbytes + 4 * x;
    return {p[0], p[1], p[2], p[3]};
  }
  // The picture's pixel also while drawing goes to the layer.
  Pixel pic_at(int x, int y) const {
    const unsigned char* p = wl->pixmem + y * wl->nrowbytes + 4 * x;
    return {p[0], p[1], p[2], p[3]};
  }
  // A box in an explicit colour at the record's alpha.
  void box(int x1, int y1, int x2, int y2, int r, int gr, int b) { qqvfll(g, x1, y1, x2, y2, 1 << 24 | b << 16 | gr << 8 | r); }
};

TEST_F(AlphaBlending, LayerMixesOntoTheImageAsNumpyEvaluatesTheRule) {
  std::mt19937 rng(110);
  std::uniform_int_distribution<int> byte(0, 255), pick(0, 9);
  std::ofstream out("blend.txt");
  long lines = 0;
  for (const int mode : {1, 0}) {
    for (const int inoers : {0, 2}) {
      make(61, 37, 1, inoers);
      const int bg = inoers == 2 ? 255 : 0;
      wl->iblndmd = static_cast<unsigned char>(mode);
      const int to_layer = 1, from_layer = 2;
      int status = 0;
      qqwabl(g, &to_layer, &status);
      ASSERT_EQ(status, 0);
      ASSERT_EQ(wl->pixels, wl->blendmem);
      // Alphas 0 and 255 and pictures in the background colour often, the rest at random.
      for (int y = 0; y < wl->nheight; ++y)
        for (int x = 0; x < wl->nwidth; ++x) {
          unsigned char* l = wl->blendmem + y * wl->nrowbytes + 4 * x;
          unsigned char* c = wl->pixmem + y * wl->nrowbytes + 4 * x;
          for (int k = 0; k < 4; ++k) l[k] = static_cast<unsigned char>(byte(rng)), c[k] = static_cast<unsigned char>(byte(rng));
          const int a = pick(rng), b = pick(rng);
          if (a == 0) l[3] = 0;
          if (a == 1) l[3] = 255;
          if (a == 2) l[3] = 1;
          if (b < 3) c[0] = c[1] = c[2] = static_cast<unsigned char>(bg);
        }
      std::vector<Pixel> before_layer, before_pic;
      for (int y = 0; y < wl->nheight; ++y)
        for (int x = 0; x < wl->nwidth; ++x) before_layer.push_back(layer_at(x, y)), before_pic.push_back(pic_at(x, y));
      qqwabl(g, &from_layer, &status);
      ASSERT_EQ(status, 0);
      EXPECT_EQ(wl->pixels, wl->pixmem);
      std::size_t k = 0;
      for (int y = 0; y < wl->nheight; ++y)
        for (int x = 0; x < wl->nwidth; ++x, ++k) {
          const Pixel& l = before_layer[k];
          const Pixel& c = before_pic[k];
          const Pixel after = pic_at(x, y);
          out << mode << ' ' << bg;
          for (int j = 0; j < 4; ++j) out << ' ' << int(l[j]);
          for (int j = 0; j < 4; ++j) out << ' ' << int(c[j]);
          for (int j = 0; j < 4; ++j) out << ' ' << int(after[j]);
          out << ' ' << int(layer_at(x, y)[3]) << '\n';
          ++lines;
        }
    }
  }
  out.close();
  const Run ref = run("/usr/bin/python3 " PLK_TEST_SOURCE "/render3d/blend_reference.py blend.txt");
  EXPECT_EQ(ref.status, 0) << ref.output << "(Debian package python3-numpy)";
  EXPECT_NE(ref.output.find(std::to_string(lines) + " pixels agree"), std::string::npos) << ref.output;
}

TEST_F(AlphaBlending, BracketsNestBlendOnceAndLeaveAnEmptyLayer) {
  make(40, 30, 1, 2);  // white, transparent
  wl->ivalpha = 127;
  // A blue box at alpha 127 over white: a = 128, 255 + floor(128 (0 - 255) / 256) = 127.
  qqalpha(g, 1);
  qqalpha(g, 1);
  EXPECT_EQ(g->ialpha, 2);
  box(5, 6, 14, 12, 0, 0, 255);
  qqalpha(g, 2);
  EXPECT_EQ(g->ialpha, 1);
  EXPECT_EQ(pic_at(8, 8), (Pixel{255, 255, 255, 0})) << "an inner close mixes nothing";
  EXPECT_EQ(layer_at(8, 8), (Pixel{0, 0, 255, 127}));
  int x1, y1, x2, y2;
  qqGetCroppedRect(wl, &x1, &y1, &x2, &y2);
  EXPECT_EQ((std::array<int, 4>{x1, y1, x2, y2}), (std::array<int, 4>{5, 6, 14, 12}));
  qqalpha(g, 2);
  EXPECT_EQ(g->ialpha, 0);
  EXPECT_EQ(rgba_at(5, 6), (Pixel{127, 127, 255, 127}));
  EXPECT_EQ(rgba_at(14, 12), (Pixel{127, 127, 255, 127}));
  EXPECT_EQ(rgba_at(4, 6), (Pixel{255, 255, 255, 0}));
  EXPECT_EQ(rgba_at(15, 12), (Pixel{255, 255, 255, 0}));
  qqGetCroppedRect(wl, &x1, &y1, &x2, &y2);
  EXPECT_EQ((std::array<int, 4>{x1, y1, x2, y2}), (std::array<int, 4>{40, 30, -1, -1})) << "mixed pixels are untouched again";

  // A second mix and an empty bracket change nothing; drawing after the bracket is opaque.
  const std::string before = picture();
  const Pixel p = rgba_at(9, 9);
  qqBlendImage(wl, 0);
  qqalpha(g, 1);
  qqalpha(g, 2);
  EXPECT_EQ(rgba_at(9, 9), p);
  EXPECT_EQ(picture(), before);
  wl->ivalpha = 255;
  box(0, 0, 0, 0, 10, 20, 30);
  EXPECT_EQ(rgba_at(0, 0), (Pixel{10, 20, 30, 255}));

  // A close without an open bracket does nothing.
  qqalpha(g, 2);
  EXPECT_EQ(g->ialpha, 0);
}

TEST_F(AlphaBlending, TargetsWithoutALayerDrawOpaque) {
  struct Case {
    const char* what;
    int format;  // 1 RGBA, 0 index
    int zbuffer;
  };
  const Case cases[] = {{"running z-buffer: the spans blend", 1, 1}, {"index image", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(20, 20, c.format);
    g->izbfop = c.zbuffer;
    wl->ivalpha = 100;
    qqalpha(g, 1);
    EXPECT_EQ(g->ialpha, 1);
    EXPECT_EQ(wl->blendmem, nullptr);
    EXPECT_EQ(wl->pixels, wl->pixmem);
    EXPECT_EQ(wl->iblend, c.zbuffer);
    qqvfll(g, 2, 2, 4, 4, 7);
    EXPECT_TRUE(drawn(3, 3)) << "drawn straight into the picture";
    qqalpha(g, 2);
    EXPECT_EQ(g->ialpha, 0);
    EXPECT_EQ(wl->iblend, 0);
    g->izbfop = 0;
  }
  // A layer opened before a z-buffer started is still mixed in at the close.
  make(20, 20, 1);
  wl->ivalpha = 255;
  qqalpha(g, 1);
  g->izbfop = 1;
  box(1, 1, 2, 2, 0, 200, 0);
  qqalpha(g, 2);
  g->izbfop = 0;
  EXPECT_EQ(wl->pixels, wl->pixmem);
  EXPECT_EQ(rgba_at(1, 1), (Pixel{0, 200, 0, 255}));
}

// Transparent areas on a PNG page: opaque red, then blue at alpha 128 over it and over white.
// a = 129: 255 + floor(129 (0 - 255) / 256) = 126 and floor(129 * 255 / 256) = 128.
class AlphaPages : public PlotTest {
 protected:
  void open() {
    ::metafl("PNG");
    ::setfil("alpha.png");
    ::filmod("DELETE");
    ::scrmod("REVE");
    ::imgfmt("RGB");
    ::winsiz(1485, 1050);
    ::plkini();
  }
  static void square(int x, int y, int w) {
    const int xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + w, y + w};
    ::areaf(xs, ys, 4);
  }
  void read(RgbImage* img) {
    const Run conv = run("/usr/bin/python3 -c \"from PIL import Image; Image.open('alpha.png').convert('RGB').save('alpha.ppm')\"");
    ASSERT_EQ(conv.status, 0) << conv.output << "(Debian package python3-pil)";
    std::string why;
    ASSERT_TRUE(read_ppm("alpha.ppm", img, &why)) << why;
    img->scale = img->width / 2970.0;
  }
};

TEST_F(AlphaPages, TransparentAreasBlendOnceOnAPngPage) {
  for (const bool automatic : {false, true}) {  // with figures that open their own (nested) bracket
    SCOPED_TRACE(automatic ? "nested in automatic figures" : "tprini bracket");
    CaptureStdout quiet;
    open();
    ::shdpat(16);
    ::setrgb(1, 0, 0);
    square(800, 600, 600);
    if (automatic) ::tprmod("AUTO", "FIGU");
    ::tprini();
    ::tprval(0.5);
    ::setrgb(0, 0, 1);
    square(1100, 900, 600);
    ::tprfin();
    ::plkfin();
    const std::string printed = quiet.text();
    EXPECT_EQ(printed.find("<<<< "), std::string::npos) << printed;
    RgbImage img;
    ASSERT_NO_FATAL_FAILURE(read(&img));
    EXPECT_TRUE(near(img.at_plot(1000, 700), {255, 0, 0}, 0)) << "red alone";
    EXPECT_TRUE(near(img.at_plot(1300, 1100), {126, 0, 128}, 0)) << "blue over red";
    EXPECT_TRUE(near(img.at_plot(1600, 1400), {126, 126, 255}, 0)) << "blue over white";
    EXPECT_TRUE(near(img.at_plot(2000, 1800), {255, 255, 255}, 0)) << "white";
  }
}

// With a running z-buffer the transparent triangle's pixels blend as they are drawn: a blue
// triangle above a red one, seen from above.
TEST_F(AlphaPages, TransparentTrianglesBlendInTheZBuffer) {
  CaptureStdout quiet;
  open();
  ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
  ::view3d(0, 0, 10, "ABS");
  ASSERT_EQ(::zbfini(), 0);
  const real rx[3] = {-0.95, 0.95, -0.95}, ry[3] = {-0.95, -0.95, 0.95}, rz[3] = {0, 0, 0};
  const real bx[3] = {-0.5, 0.9, 0.9}, by[3] = {-0.5, -0.5, 0.9}, bz[3] = {0.5, 0.5, 0.5};
  const int red = ::intrgb(1, 0, 0), blue = ::intrgb(0, 0, 1);
  const int reds[3] = {red, red, red}, blues[3] = {blue, blue, blue};
  ::zbftri(rx, ry, rz, reds);
  ::tprini();
  ::tprval(0.5);
  ::zbftri(bx, by, bz, blues);
  ::tprfin();
  // Page positions of a point in red alone, in both, in blue alone.
  const real probe[3][3] = {{-0.7, -0.7, 0}, {0, -0.3, 0.5}, {0.7, 0.5, 0.5}};
  real pos[3][2];
  for (int k = 0; k < 3; ++k) ::rel3pt(probe[k][0], probe[k][1], probe[k][2], &pos[k][0], &pos[k][1]);
  ::zbffin();
  ::plkfin();
  const std::string printed = quiet.text();
  EXPECT_EQ(printed.find("<<<< "), std::string::npos) << printed;
  RgbImage img;
  ASSERT_NO_FATAL_FAILURE(read(&img));
  EXPECT_TRUE(near(img.at_plot(pos[0][0], pos[0][1]), {255, 0, 0}, 0)) << "red alone";
  EXPECT_TRUE(near(img.at_plot(pos[1][0], pos[1][1]), {127, 0, 128}, 2)) << "blue over red";
  EXPECT_TRUE(near(img.at_plot(pos[2][0], pos[2][1]), {127, 127, 255}, 2)) << "blue over white";
}

}  // namespace
}  // namespace plk::test
