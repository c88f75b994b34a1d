// Shapes and fills of the memory image, pixel by pixel: boxes, polygons by the scan-line rule,
// flat triangles, circles and the marker symbols, with and without clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "raster/memory_image_fixture.hpp"

namespace {

class MemoryShapes : public plk::test::MemoryImageTest {};

TEST_F(MemoryShapes, BoxesAndPixelsTakeTheirOwnColour) {
  make(10, 6);
  plk::qqvfll(g, 5, 1, 2, 3, 7);  // x1 > x2: nothing
  EXPECT_TRUE(pixels().empty());
  clip(3, 2, 9, 5);
  option(33, 1);                   // clipping off: the box is filled as given
  plk::qqvfll(g, 1, 1, 4, 2, 7);
  option(33, 0);                   // on: cut to the clip rectangle
  plk::qqvfll(g, 1, 4, 4, 5, 7);
  plk::qqvpix(g, 0, 0, 9);         // outside the clip rectangle
  plk::qqvpix(g, 8, 0, 9);
  plk::qqvpix(g, 9, 3, 9);
  EXPECT_EQ(picture(),
            "..........\n"
            ".####.....\n"
            ".####.....\n"
            ".........#\n"
            "...##.....\n"
            "...##.....\n");
  EXPECT_EQ(index_at(1, 1), 7u);
  EXPECT_EQ(index_at(9, 3), 9u);
  EXPECT_EQ(wl->iclrind, 1);  // the current colour is not changed
  // RGBA: the palette colour with the current alpha; an explicit colour as it is.
  make(4, 2, 1);
  option(19, 100);
  plk::qqvfll(g, 0, 0, 1, 0, 7);
  plk::qqvpix(g, 3, 1, plk::explicit_colour(10, 20, 30));
  const auto e = entry(7);
  EXPECT_EQ(rgba_at(1, 0), (std::array<unsigned char, 4>{e[0], e[1], e[2], 100}));
  EXPECT_EQ(rgba_at(3, 1), (std::array<unsigned char, 4>{10, 20, 30, 100}));
}

TEST_F(MemoryShapes, PolygonsFollowTheScanLineRule) {
  // Each edge holds its lower end and not its upper one: the square (10,10)-(20,20) fills rows
  // 11 to 20, columns 10 to 20.
  make(30, 30);
  const plk::real sx[4] = {10, 20, 20, 10}, sy[4] = {10, 10, 20, 20};
  int overflow = 1;
  plk::qqvpol(g, sx, sy, 4, &overflow);
  EXPECT_EQ(overflow, 0);
  const std::vector<std::pair<int, int>> got = pixels();
  ASSERT_EQ(got.size(), 110u);
  EXPECT_EQ(got.front(), (std::pair<int, int>{10, 11}));
  EXPECT_EQ(got.back(), (std::pair<int, int>{20, 20}));

  // Even-odd: the inner square of a square in a square stays empty.
  make(12, 12);
  const plk::real rx[10] = {1, 10, 10, 1, 1, 4, 7, 7, 4, 4}, ry[10] = {1, 1, 10, 10, 1, 4, 4, 7, 7, 4};
  plk::qqvpol(g, rx, ry, 10, &overflow);
  EXPECT_TRUE(drawn(2, 3));
  EXPECT_FALSE(drawn(5, 6));

  // A comb of 60 teeth crosses its middle row 120 times: 99 crossings are kept, the overflow is
  // reported, and the spans of the crossings kept are filled.
  make(300, 20);
  std::vector<plk::real> cx, cy;
  for (int t = 0; t < 60; ++t) {
    cx.insert(cx.end(), {static_cast<plk::real>(4 * t + 1), static_cast<plk::real>(4 * t + 3)});
    cy.insert(cy.end(), {2, 2});
    cx.insert(cx.end(), {static_cast<plk::real>(4 * t + 3), static_cast<plk::real>(4 * t + 5)});
    cy.insert(cy.end(), {15, 15});
  }
  cx.push_back(241);
  cy.push_back(18);
  cx.push_back(1);
  cy.push_back(18);
  plk::qqvpol(g, cx.data(), cy.data(), static_cast<int>(cx.size()), &overflow);
  EXPECT_EQ(overflow, 1);
  // The crossings kept are the first 99 edges met: x = 3, 5, ..., 199. They pair into 49 spans
  // of 3 pixels; the last crossing and the left edge (the polygon's last) are lost.
  int filled = 0;
  for (int x = 0; x < 300; ++x) filled += drawn(x, 10);
  EXPECT_EQ(filled, 49 * 3);
  EXPECT_TRUE(drawn(4, 10));
  EXPECT_FALSE(drawn(2, 10));
  EXPECT_FALSE(drawn(238, 10));

  // Clipped to the clip rectangle's rows and columns.
  make(20, 20);
  clip(5, 5, 14, 14);
  const plk::real bx[4] = {-100, 100, 100, -100}, by[4] = {-100, -100, 100, 100};
  plk::qqvpol(g, bx, by, 4, &overflow);
  EXPECT_EQ(pixels().size(), 100u);
}

TEST_F(MemoryShapes, TrianglesFillFromTheTopRow) {
  make(12, 8);
  const int fx[3] = {2, 9, 5}, fy[3] = {3, 3, 3};  // one row: one span
  plk::qqvftr(g, fx, fy, 4);
  EXPECT_EQ(picture(0, 2, 11, 4), "............\n..########..\n............\n");
  EXPECT_EQ(wl->iclrind, 4);  // the triangle's colour becomes the current colour

  make(12, 8);
  const int tx[3] = {1, 9, 5}, ty[3] = {1, 1, 5};  // a flat top fills from its top row
  plk::qqvftr(g, tx, ty, 4);
  EXPECT_EQ(picture(),
            "............\n"
            ".#########..\n"
            "..#######...\n"
            "...#####....\n"
            "....###.....\n"
            ".....#......\n"
            "............\n"
            "............\n");
  make(12, 8);
  const int ux[3] = {5, 9, 1}, uy[3] = {1, 5, 5};  // a flat bottom
  plk::qqvftr(g, ux, uy, 4);
  EXPECT_EQ(picture(),
            "............\n"
            ".....#......\n"
            "....###.....\n"
            "...#####....\n"
            "..#######...\n"
            ".#########..\n"
            "............\n"
            "............\n");
}

TEST_F(MemoryShapes, CirclesOutlinedFilledAndHalved) {
  make(21, 21);
  plk::qqvcircf(wl, 10, 10, 0, 0);  // radius 0: one pixel
  EXPECT_EQ(pixels(), (std::vector<std::pair<int, int>>{{10, 10}}));
  make(21, 21);
  plk::qqvcircf(wl, 10, 10, 3, 0);
  EXPECT_EQ(picture(6, 6, 14, 14),
            ".........\n"
            "....#....\n"
            "..#####..\n"
            ".#######.\n"
            ".#######.\n"
            ".#######.\n"
            "..#####..\n"
            "....#....\n"
            ".........\n");
  make(21, 21);
  plk::qqvcircf(wl, 10, 10, 3, 1);  // the upper half: rows 7 to 10
  EXPECT_EQ(picture(6, 6, 14, 14),
            ".........\n"
            "....#....\n"
            "..#####..\n"
            ".#######.\n"
            ".#######.\n"
            ".........\n"
            ".........\n"
            ".........\n"
            ".........\n");
  make(21, 21);
  clip(0, 10, 20, 20);  // centred on the clip rectangle's top row: the lower half stays whole
  plk::qqvcircf(wl, 10, 10, 3, 0);
  EXPECT_EQ(picture(6, 10, 14, 14), ".#######.\n.#######.\n..#####..\n....#....\n.........\n");

  make(21, 21);
  plk::qqvcirc(wl, 10, 10, 4, 0);
  EXPECT_EQ(picture(5, 5, 15, 15),
            "...........\n"
            "....###....\n"
            "..##...##..\n"
            "..#.....#..\n"
            ".#.......#.\n"
            ".#.......#.\n"
            ".#.......#.\n"
            "..#.....#..\n"
            "..##...##..\n"
            "....###....\n"
            "...........\n");
  // Wider outlines add pixels across the circle: vertically at the top and bottom, horizontally
  // at the sides.
  make(21, 21);
  option(26, 2);
  plk::qqvcirc(wl, 10, 10, 4, 1);
  EXPECT_TRUE(drawn(10, 7));  // below the top point
  EXPECT_TRUE(drawn(15, 10)); // beside the right point
  EXPECT_FALSE(drawn(10, 14));  // the lower half is not drawn
}

TEST_F(MemoryShapes, SymbolsAreAlwaysClippedAndClippingComesBack) {
  make(21, 21);
  plk::qqvsym(g, 24, 10, 10, 8);  // no such symbol
  EXPECT_TRUE(pixels().empty());
  plk::qqvsym(g, 15, 10, 10, 1);  // half size 0: one pixel
  EXPECT_EQ(pixels(), (std::vector<std::pair<int, int>>{{10, 10}}));

  struct Case {
    int symbol;
    const char* want;
  };
  const Case cases[] = {
      {0, "#####\n#...#\n#...#\n#...#\n#####\n"},
      {3, "..#..\n..#..\n#####\n..#..\n..#..\n"},
      {4, "#...#\n.#.#.\n..#..\n.#.#.\n#...#\n"},
      {8, "#.#.#\n.###.\n#####\n.###.\n#.#.#\n"},
      {16, "#####\n#####\n#####\n#####\n#####\n"},
      {5, "..#..\n.#.#.\n#...#\n.#.#.\n..#..\n"},
      {19, "..#..\n.###.\n#####\n.###.\n..#..\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("symbol " + std::to_string(c.symbol));
    make(21, 21);
    plk::qqvsym(g, c.symbol, 10, 10, 4);
    EXPECT_EQ(picture(8, 8, 12, 12), c.want);
    EXPECT_EQ(pixels().size(), static_cast<std::size_t>(std::count(c.want, c.want + 30, '#')));
  }

  make(21, 21);
  clip(0, 0, 10, 20);
  option(33, 1);                 // clipping off
  plk::qqvsym(g, 16, 10, 10, 6);  // still clipped at column 10
  EXPECT_FALSE(drawn(11, 10));
  EXPECT_TRUE(drawn(10, 10));
  EXPECT_EQ(wl->iclip, 0);
}

}  // namespace
