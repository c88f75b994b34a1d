// The octree quantiser: exact palettes for images of few colours, the merge at the 257th colour,
// tree order, the palette limit on images of many colours, and sums beyond 32 bits.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "images/octree_quantiser.hpp"

namespace {

struct Quantised {
  std::vector<unsigned char> indices;
  std::array<unsigned char, 256> red{}, green{}, blue{};
};

Quantised quantise(const std::vector<unsigned char>& rgb, int w, int h) {
  Quantised q;
  q.indices.assign(static_cast<std::size_t>(w) * h, 0xEE);
  EXPECT_EQ(plk::qqquant(rgb.data(), w, h, q.indices.data(), q.red.data(), q.green.data(), q.blue.data()), 0);
  return q;
}

// 256 distinct colours spread over the cube, each at two pixels.
std::vector<unsigned char> distinct_colours(int n) {
  std::vector<unsigned char> rgb;
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < n; ++i) {
      rgb.push_back(static_cast<unsigned char>(i * 37));
      rgb.push_back(static_cast<unsigned char>(i * 11 + 5));
      rgb.push_back(static_cast<unsigned char>(255 - i));
    }
  return rgb;
}

TEST(OctreeQuantiser, UpTo256ColoursAreKeptExactly) {
  for (int n : {1, 2, 6, 255, 256}) {
    SCOPED_TRACE(n);
    const std::vector<unsigned char> rgb = distinct_colours(n);
    const Quantised q = quantise(rgb, n, 2);
    std::set<int> used;
    for (std::size_t i = 0; i < q.indices.size(); ++i) {
      const int k = q.indices[i];
      used.insert(k);
      EXPECT_EQ(q.red[k], rgb[3 * i]);
      EXPECT_EQ(q.green[k], rgb[3 * i + 1]);
      EXPECT_EQ(q.blue[k], rgb[3 * i + 2]);
    }
    EXPECT_EQ(static_cast<int>(used.size()), n);
    EXPECT_EQ(*used.rbegin(), n - 1);  // indices 0 .. n - 1
  }
}

TEST(OctreeQuantiser, OneColourFillsEntryZeroOnly) {
  const std::vector<unsigned char> rgb = {9, 99, 199, 9, 99, 199, 9, 99, 199};
  const Quantised q = quantise(rgb, 3, 1);
  for (unsigned char k : q.indices) EXPECT_EQ(k, 0);
  EXPECT_EQ(q.red[0], 9);
  EXPECT_EQ(q.green[0], 99);
  EXPECT_EQ(q.blue[0], 199);
  for (int i = 1; i < 256; ++i) EXPECT_EQ(q.red[i] | q.green[i] | q.blue[i], 0) << i;
}

TEST(OctreeQuantiser, PaletteFollowsTheTree) {
  // Red 200 differs from red 100 in the top bit: the colour below 128 comes first.
  const std::vector<unsigned char> rgb = {200, 0, 0, 100, 0, 0};
  const Quantised q = quantise(rgb, 2, 1);
  EXPECT_EQ(q.indices[0], 1);
  EXPECT_EQ(q.indices[1], 0);
  EXPECT_EQ(q.red[0], 100);
  EXPECT_EQ(q.red[1], 200);
}

TEST(OctreeQuantiser, The257thColourMergesTheNewestLevel7Node) {
  // 255 colours that differ in their top bits, then two pixels of (0, 0, 0) and one of
  // (1, 1, 1), which share their top seven bits in every channel: 257 leaves. The level-7 node
  // created last is theirs; merged, it holds the pixel-weighted mean (2 x 0 + 1) / 3 = 0.
  std::vector<unsigned char> rgb;
  for (int i = 1; i <= 255; ++i)  // (16, 16, 16) left out
    for (int k = 2; k >= 0; --k) rgb.push_back(static_cast<unsigned char>(((i >> (3 * k)) & 7) * 32 + 16));
  ASSERT_EQ(rgb.size(), 255u * 3);
  for (const int v : {0, 0, 1})
    for (int k = 0; k < 3; ++k) rgb.push_back(static_cast<unsigned char>(v));
  const Quantised q = quantise(rgb, 258, 1);
  EXPECT_EQ(q.indices[255], 0);  // the merged leaf sorts first
  EXPECT_EQ(q.indices[256], 0);
  EXPECT_EQ(q.indices[257], 0);
  EXPECT_EQ(q.red[0], 0);
  // Everything else kept its own colour.
  for (int i = 0; i < 255; ++i) {
    const int k = q.indices[i];
    EXPECT_EQ(q.red[k], rgb[3 * i]) << i;
    EXPECT_EQ(q.blue[k], rgb[3 * i + 2]) << i;
  }
}

TEST(OctreeQuantiser, ManyColoursStayWithin256AndNearTheirPixels) {
  const int w = 256, h = 64;
  std::vector<unsigned char> rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      rgb.push_back(static_cast<unsigned char>(x));
      rgb.push_back(static_cast<unsigned char>(y * 4));
      rgb.push_back(static_cast<unsigned char>((x * y) & 255));
    }
  const Quantised q = quantise(rgb, w, h);
  std::set<int> used(q.indices.begin(), q.indices.end());
  EXPECT_LE(used.size(), 256u);
  EXPECT_GT(used.size(), 64u);
  // A pixel's palette colour lies in the cube of the leaf it reached: at most 5 levels up for
  // an image this size, so within 64 of the pixel in every channel.
  for (std::size_t i = 0; i < q.indices.size(); ++i) {
    const int k = q.indices[i];
    EXPECT_LT(std::abs(q.red[k] - rgb[3 * i]), 64) << i;
    EXPECT_LT(std::abs(q.green[k] - rgb[3 * i + 1]), 64) << i;
    EXPECT_LT(std::abs(q.blue[k] - rgb[3 * i + 2]), 64) << i;
  }
}

TEST(OctreeQuantiser, SumsOfLargeImagesDoNotOverflow) {
  // 17 million pixels of (255, 254, 1) in one leaf: their red sum passes 2^32.
  plk::OctreeQuantiser q;
  ASSERT_TRUE(q.ready());
  const unsigned char pixel[4] = {255, 254, 1, 255};
  q.add(pixel, 17000000, 0);
  const unsigned char other[3] = {3, 4, 5};
  q.add(other, 1, 3);
  std::array<unsigned char, 256> r{}, g{}, b{};
  ASSERT_EQ(q.palette(r.data(), g.data(), b.data()), 2);
  EXPECT_EQ(r[1], 255);
  EXPECT_EQ(g[1], 254);
  EXPECT_EQ(b[1], 1);
}

TEST(OctreeQuantiser, EmptyImageChangesNothing) {
  unsigned char idx[1] = {7}, r[256] = {1}, g[256] = {}, b[256] = {};
  EXPECT_EQ(plk::qqquant(nullptr, 0, 5, idx, r, g, b), 0);
  EXPECT_EQ(idx[0], 7);
  EXPECT_EQ(r[0], 1);
}

}  // namespace
