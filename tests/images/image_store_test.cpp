// The image store and its row sinks: rows cut to the clip area, opacity blended over the device,
// the corner-aligned bilinear resampling, cropping at the picture's edge, and the store's life.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/gate.hpp"
#include "images/image_store.hpp"
#include "raster/memory_image.hpp"

namespace {

using Bytes = std::vector<unsigned char>;

// A record with an RGBA memory image of w x h pixels, cleared to white.
struct Device {
  G_PLAKOR* g = plk::jqqlev(0, 3, "test");
  int w, h;
  Device(int width, int height) : w(width), h(height) {
    int status = 0;
    plk::qqvini(g, 100, 100, &w, &h, 1, 2, 1, &status);
    EXPECT_EQ(status, 0);
  }
  ~Device() {
    plk::store_release(g);
    plk::qqvfin(g);
  }
  Bytes row(int y) {
    Bytes b(3 * static_cast<std::size_t>(w));
    plk::qqvrdr(g, b.data(), 0, y, w, 1, 1);
    return b;
  }
};

Bytes grey_row(int n, int first) {
  Bytes b;
  for (int i = 0; i < n; ++i) b.insert(b.end(), 3, static_cast<unsigned char>(first + i));
  return b;
}

TEST(ImageStore, RowsAreCutToTheClipArea) {
  struct Case {
    int x, y, n;
    int first_column, drawn;  // the device columns reached, from the row's pixel x < 0 ? -x : 0
  } cases[] = {
      {-3, 0, 10, 0, 7},  // pixels 3..9 at columns 0..6
      {0, 10, 5, 0, 0},   // y = cliph
      {20, 0, 5, 0, 0},   // x = clipw
      {18, 0, 5, 18, 2},  // two pixels before clipw
      {5, -1, 5, 0, 0},
  };
  for (const Case& c : cases) {
    Device d(20, 10);
    Bytes rgb = grey_row(c.n, 100);
    plk::qqRowPlot(d.g, rgb.data(), nullptr, nullptr, c.x, c.y, c.n, 20, 10, 604);
    const Bytes got = d.row(c.y < 0 || c.y >= 10 ? 0 : c.y);
    int drawn = 0;
    for (int x = 0; x < 20; ++x)
      if (got[3 * static_cast<std::size_t>(x)] != 255) {
        ++drawn;
        EXPECT_EQ(got[3 * static_cast<std::size_t>(x)], 100 + x - c.x) << "x " << c.x << " column " << x;
        EXPECT_GE(x, c.first_column);
      }
    EXPECT_EQ(drawn, c.drawn) << "x " << c.x << " y " << c.y;
  }
}

TEST(ImageStore, OpacityBlendsOverTheDevice) {
  Device d(4, 1);
  Bytes rgb = {0, 0, 0, 0, 0, 0, 200, 100, 50, 10, 20, 30};
  const unsigned char alpha[4] = {128, 0, 255, 64};
  Bytes blend(12);
  plk::qqRowPlot(d.g, rgb.data(), alpha, blend.data(), 0, 0, 4, 4, 1, 604);
  // trunc(255 (1 - a / 255) + c a / 255 + 0.5) over the white page.
  EXPECT_EQ(d.row(0), (Bytes{127, 127, 127, 255, 255, 255, 200, 100, 50, 194, 196, 199}));
}

// A w x h store with pixel (x, y) = (10 x + y, 0, 100).
void make_store(G_PLAKOR* g, int w, int h, int clipw = 50, int cliph = 50) {
  ASSERT_EQ(plk::store_create(g, w, h, false, clipw, cliph, false), 0);
  plk::ImageStore* s = plk::image_store(g);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = s->imgrgb + 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x));
      p[0] = static_cast<unsigned char>(10 * x + y);
      p[1] = 0;
      p[2] = 100;
    }
}

TEST(ImageStore, BilinearResamplingIsCornerAligned) {
  struct Case {
    int w1, h1, w2, h2;
    int x, y, red;  // a destination pixel and its red
  } cases[] = {
      {2, 2, 3, 3, 1, 1, 5},    // the centre: 0, 10, 1, 11 a quarter each = 5.5, truncated
      {2, 2, 3, 3, 2, 2, 11},   // the last source pixel on the last destination pixel
      {3, 1, 3, 4, 2, 3, 20},   // a one-row source repeats its row
      {3, 2, 3, 1, 1, 0, 10},   // a one-row destination takes the top row
      {4, 3, 2, 2, 1, 1, 32},   // reduction: the corners stay the corners
  };
  for (const Case& c : cases) {
    G_PLAKOR* g = plk::jqqlev(0, 3, "test");
    make_store(g, c.w1, c.h1);
    plk::ImageStore dst{};
    Bytes plane(3 * static_cast<std::size_t>(c.w2 * c.h2));
    dst.imgrgb = plane.data();
    dst.imgwid = c.w2;
    dst.imghgt = c.h2;
    plk::qqimgscl(*plk::image_store(g), dst);
    EXPECT_EQ(plane[3 * static_cast<std::size_t>(c.y * c.w2 + c.x)], c.red) << c.w1 << "x" << c.h1 << " to " << c.w2 << "x" << c.h2;
    plk::store_release(g);
  }
}

TEST(ImageStore, PlacementCropAndLife) {
  Device d(10, 10);
  make_store(d.g, 4, 3, 10, 10);
  EXPECT_EQ(plk::qqpiwin(d.g, 1, 0, 4, 3), plk::kReadMalformed) << "x + w one past the width";
  EXPECT_EQ(plk::image_store(d.g)->imgwid, 4) << "the store unchanged";
  EXPECT_EQ(plk::qqpiwin(d.g, 1, 1, 3, 2), plk::kReadOk) << "x + w at the width";
  EXPECT_EQ(plk::image_store(d.g)->imgwid, 3);
  unsigned char p[3] = {};
  plk::qqpgrow(d.g, p, 0, 0, 1);
  EXPECT_EQ(p[0], 11) << "the crop's first pixel is (1, 1)";
  // The same size takes the direct path: rows plotted as they are, then the store is gone.
  EXPECT_EQ(plk::qqpiscl(d.g, 604, 3, 2, 2, 5), plk::kReadOk);
  EXPECT_EQ(plk::image_store(d.g), nullptr);
  EXPECT_EQ(d.row(5)[3 * 2], 11);
  EXPECT_EQ(d.row(6)[3 * 4], 32);
  plk::qqpgrow(d.g, nullptr, 0, 0, -1);  // no store: nothing happens, twice
  plk::qqpgrow(d.g, nullptr, 0, 0, -1);
  EXPECT_EQ(plk::store_create(d.g, 0x10000, 0x10000, false, 1, 1, false), plk::kReadNoMemory) << "beyond 2^31 bytes";
  EXPECT_EQ(plk::image_store(d.g), nullptr);
}

}  // namespace
