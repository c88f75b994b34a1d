// A small memory image made directly (without a plot) for pixel-exact tests of the drawing
// routines, with a palette whose entries all differ, and the image shown as text: one character
// per pixel, '.' for the background and '#' for anything drawn, so that an expected picture can
// be written as it looks.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "raster/memory_image.hpp"
#include "raster/memory_pixels.hpp"
#include "raster/palette.hpp"
#include "support/plot_fixture.hpp"

namespace plk::test {

class MemoryImageTest : public PlotTest {
 protected:
  // Palette entry i of the test palette: 0 black, 255 white, the others all different.
  static std::array<unsigned char, 3> entry(int i) {
    if (i == 0) return {0, 0, 0};
    if (i == 255) return {255, 255, 255};
    return {static_cast<unsigned char>(i), static_cast<unsigned char>((i * 7) % 251 + 1),
            static_cast<unsigned char>(255 - i)};
  }
  // An image of w x h pixels: format 0 index, 1 RGBA; inoers 2 for an unfilled page.
  void make(int w, int h, int format = 0, int inoers = 0) {
    g = jqqlev(0, 3, "test");
    ASSERT_NE(g, nullptr);
    int ww = w, wh = h, status = 0;
    qqvini(g, 100, 100, &ww, &wh, 1, inoers, format, &status);
    ASSERT_EQ(status, 0);
    wl = window_layer(g);
    ASSERT_NE(wl, nullptr);
    int table[256];
    for (int i = 0; i < 256; ++i) {
      const auto c = entry(i);
      table[i] = c[0] << 16 | c[1] << 8 | c[2];
    }
    qqvvlt(g, 1, table);
    qqvclr(g, 1);
    // The record outlives the image: its line options start from their defaults.
    option(99, 0);
    option(33, 1);
    option(34, 1);
    option(19, 255);
  }
  // The byte of an index pixel, or the four bytes of an RGBA pixel.
  unsigned index_at(int x, int y) const { return *pixel_at(wl, x, y); }
  std::array<unsigned char, 4> rgba_at(int x, int y) const {
    const unsigned char* p = pixel_at(wl, x, y);
    return {p[0], p[1], p[2], p[3]};
  }
  bool drawn(int x, int y) const {
    qqFlushBuffer(wl, 0);
    const unsigned char* p = pixel_at(wl, x, y);
    return wl->irgba ? (p[0] | p[1] | p[2]) != 0 : p[0] != 0;
  }
  // Rows y1..y2 of columns x1..x2 as text.
  std::string picture(int x1, int y1, int x2, int y2) const {
    std::string s;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) s += drawn(x, y) ? '#' : '.';
      s += '\n';
    }
    return s;
  }
  std::string picture() const { return picture(0, 0, wl->nwidth - 1, wl->nheight - 1); }
  // The drawn pixels as (x, y) pairs, row by row.
  std::vector<std::pair<int, int>> pixels() const {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < wl->nheight; ++y)
      for (int x = 0; x < wl->nwidth; ++x)
        if (drawn(x, y)) out.emplace_back(x, y);
    return out;
  }
  // A polyline with the current settings.
  void polyline(std::initializer_list<std::pair<int, int>> pts) {
    std::vector<int> xs, ys;
    for (const auto& p : pts) {
      xs.push_back(p.first);
      ys.push_back(p.second);
    }
    qqvdraw(wl, xs.data(), ys.data(), static_cast<int>(xs.size()));
  }
  void option(int code, int value) { window_layer_option(g, code, value); }
  void clip(int x1, int y1, int x2, int y2) {
    option(11, x1);
    option(12, y1);
    option(13, x2);
    option(14, y2);
    option(33, 0);
  }

  G_PLAKOR* g = nullptr;
  WindowLayer* wl = nullptr;
};

}  // namespace plk::test
