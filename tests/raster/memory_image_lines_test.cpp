// Lines in the memory image, pixel by pixel: the Bresenham walks (unclipped from the first point,
// clipped from the smaller end), straight runs with their extra rows, the pen buffer, wide lines
// with caps and joins, antialiasing, and the line intersection of the miter joins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "raster/memory_image_fixture.hpp"

namespace {

using Points = std::vector<std::pair<int, int>>;

class MemoryLines : public plk::test::MemoryImageTest {};

TEST_F(MemoryLines, BresenhamWalksSetTheStatedPixels) {
  struct Case {
    int x1, y1, x2, y2;
    bool clipped;
    Points want;
  };
  const Case cases[] = {
      {0, 0, 5, 2, false, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {0, 0, 2, 5, false, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      // Unclipped walks start at the first point; the clipped walk at the smaller x, so a line
      // drawn backwards differs in one pixel.
      {0, 0, 4, 1, false, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
      {4, 1, 0, 0, false, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
      {4, 1, 0, 0, true, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
      // Straight runs draw both ends.
      {6, 3, 2, 3, false, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
      {1, 4, 1, 1, true, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " - " + std::to_string(c.x2) + "," +
                 std::to_string(c.y2) + (c.clipped ? " clipped" : ""));
    make(8, 6);
    if (c.clipped) clip(0, 0, 7, 5);
    polyline({{c.x1, c.y1}, {c.x2, c.y2}});
    Points got = pixels();
    Points want = c.want;
    auto by_row = [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
      return a.second != b.second ? a.second < b.second : a.first < b.first;
    };
    std::sort(want.begin(), want.end(), by_row);
    EXPECT_EQ(got, want);
  }
}

TEST_F(MemoryLines, ThePenBufferDrawsDotsAndContinuesFullBuffers) {
  make(20, 20);
  plk::qqvdrw(g, 5, 5, 3);  // a move alone draws nothing
  plk::qqvdrw(g, 9, 9, 3);
  EXPECT_TRUE(pixels().empty());
  plk::qqvdrw(g, 9, 9, 2);  // a draw to the point just moved to is a dot
  plk::qqvdrw(g, 3, 3, 3);
  EXPECT_EQ(pixels(), (Points{{9, 9}}));

  // 150 points: the first 100 are drawn when the buffer is full, the rest (51, from the 100th
  // point on) wait for the next move or flush.
  make(200, 3);
  plk::qqvdrw(g, 0, 1, 3);
  for (int i = 1; i < 150; ++i) plk::qqvdrw(g, i, 1, 2);
  EXPECT_EQ(wl->npen, 51);
  EXPECT_EQ(wl->ixpen[0], 99);
  const unsigned char* row = plk::pixel_at(wl, 0, 1);
  EXPECT_EQ(row[99], 1);
  EXPECT_EQ(row[100], 0);  // not drawn yet
  plk::qqFlushBuffer(wl, 0);
  for (int x = 0; x < 150; ++x) EXPECT_EQ(row[x], 1) << x;
  EXPECT_EQ(wl->npen, 1);
  EXPECT_EQ(wl->ipenmv, 1);

  // A dot with width 5 and round caps is a filled circle of radius 2.
  make(20, 20);
  option(26, 5);
  option(27, 1);
  plk::qqvdrw(g, 10, 10, 3);
  plk::qqvdrw(g, 10, 10, 2);
  plk::qqFlushBuffer(wl, 0);
  EXPECT_EQ(picture(7, 7, 13, 13),
            ".......\n"
            "...#...\n"
            ".#####.\n"
            ".#####.\n"
            ".#####.\n"
            "...#...\n"
            ".......\n");
}

// A run of draws (qqvdrw_run, the dispatch of a block of points) leaves the image and the pen
// buffer as the same draws one by one: without a start point (nothing drawn), with repeats of
// the last point, across full buffers, and ending on a full buffer (the next draw goes on from
// the flushed point), in runs of several lengths.
TEST_F(MemoryLines, ARunOfDrawsIsTheDrawsOneByOne) {
  std::vector<int> x, y;
  for (int i = 0; i < 260; ++i) {
    x.push_back(5 + (i * 7) % 190);
    y.push_back(i % 11 < 4 ? 40 : 5 + (i * i) % 90);
  }
  for (int k = 30; k < 45; ++k) x[k] = x[29], y[k] = y[29];  // repeats of the last point
  struct Case {
    const char* name;
    bool start;  // a move first
    int count;   // draws
    int piece;   // the length of the runs
  };
  const Case cases[] = {{"no start point", false, 50, 50}, {"one run", true, 259, 259}, {"runs of 3", true, 259, 3},
                        {"a full buffer at the end", true, 99 + 15, 114}, {"runs of 1", true, 120, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned> pixels[2];
    int pen[2][3];
    std::vector<int> held[2];
    for (int way = 0; way < 2; ++way) {
      make(200, 100);
      if (c.start) plk::qqvdrw(g, x[0], y[0], 3);
      for (int at = 1; at <= c.count; at += c.piece) {
        const int n = c.count + 1 - at < c.piece ? c.count + 1 - at : c.piece;
        if (way == 0)
          for (int i = 0; i < n; ++i) plk::qqvdrw(g, x[at + i], y[at + i], 2);
        else
          plk::qqvdrw_run(g, x.data() + at, y.data() + at, n);
      }
      pen[way][0] = wl->npen, pen[way][1] = wl->ipenmv, pen[way][2] = wl->npen > 0 ? wl->ixpen[wl->npen - 1] : -1;
      for (int i = 0; i < wl->npen; ++i) held[way].push_back(wl->ixpen[i] * 1000 + wl->iypen[i]);
      plk::qqFlushBuffer(wl, 0);
      for (int yy = 0; yy < wl->nheight; ++yy)
        for (int xx = 0; xx < wl->nwidth; ++xx) pixels[way].push_back(index_at(xx, yy));
    }
    EXPECT_EQ(pixels[0], pixels[1]);
    EXPECT_EQ(std::vector<int>(pen[0], pen[0] + 3), std::vector<int>(pen[1], pen[1] + 3));
    EXPECT_EQ(held[0], held[1]);
  }
}

TEST_F(MemoryLines, WidthsTwoAndThreeAddRowsAndColumnsInsideTheClip) {
  make(20, 20);
  option(26, 3);
  polyline({{2, 10}, {8, 10}});
  EXPECT_EQ(picture(0, 8, 9, 12),
            "..........\n"
            "..#######.\n"
            "..#######.\n"
            "..#######.\n"
            "..........\n");
  make(20, 20);
  option(26, 3);
  clip(0, 0, 19, 10);  // the row below is cut away
  polyline({{2, 10}, {8, 10}});
  EXPECT_EQ(picture(0, 8, 9, 12),
            "..........\n"
            "..#######.\n"
            "..#######.\n"
            "..........\n"
            "..........\n");
  make(12, 6);
  option(26, 2);
  polyline({{4, 1}, {4, 4}});  // width 2: the column to the right
  EXPECT_EQ(picture(2, 0, 7, 5),
            "......\n"
            "..##..\n"
            "..##..\n"
            "..##..\n"
            "..##..\n"
            "......\n");
  make(12, 3);
  clip(2, 0, 8, 2);
  polyline({{-5, 1}, {30, 1}});  // a clipped run is cut to the clip columns
  EXPECT_EQ(picture(), "............\n..#######...\n............\n");
}

TEST_F(MemoryLines, ExtraPixelsOfAClippedStepDependOnThePixelLayout) {
  // Rows 0..5 are inside the clip. The line runs on row 6 for x 11..16: the index image draws
  // nothing there, the RGBA image still draws the extra pixel above it on row 5.
  for (int format : {0, 1}) {
    SCOPED_TRACE(format ? "RGBA" : "index");
    make(24, 10, format);
    option(26, 3);
    clip(0, 0, 23, 5);
    polyline({{0, 4}, {20, 7}});
    for (int x = 4; x <= 10; ++x) EXPECT_TRUE(drawn(x, 5)) << x;  // the line's own row
    for (int x = 11; x <= 16; ++x) EXPECT_EQ(drawn(x, 5), format == 1) << x;
    for (int x = 0; x < 24; ++x)
      for (int y = 6; y < 10; ++y) EXPECT_FALSE(drawn(x, y)) << x << "," << y;
  }
}

TEST_F(MemoryLines, WideLinesArePolygonsWithCapsAndJoins) {
  // Width 4: the segment's rectangle reaches 2 pixels to each side, and the scan-line rule keeps
  // rows 19 to 22 of it. A square cap adds 2 pixels at each end, a round cap a circle.
  const char* const butt = "..........................\n"
                           "..#####################...\n"
                           "..#####################...\n"
                           "..#####################...\n"
                           "..#####################...\n"
                           "..........................\n";
  const char* const square = "..........................\n"
                             "#########################.\n"
                             "#########################.\n"
                             "#########################.\n"
                             "#########################.\n"
                             "..........................\n";
  const char* const want[3] = {butt, nullptr, square};
  for (int cap : {0, 2}) {
    SCOPED_TRACE("cap " + std::to_string(cap));
    make(40, 30);
    option(26, 4);
    option(27, cap);
    polyline({{10, 20}, {30, 20}});
    EXPECT_EQ(picture(8, 18, 33, 23), want[cap]);
  }
  make(40, 30);
  option(26, 4);
  option(27, 1);
  polyline({{10, 20}, {30, 20}});
  EXPECT_TRUE(drawn(8, 20));   // the round cap's circle of radius 2 at each end
  EXPECT_TRUE(drawn(32, 20));
  EXPECT_FALSE(drawn(8, 22));  // and not the square corner

  // A closed polyline has joins all round and no caps: the caps change nothing. Miter joins fill
  // the outer corners completely, bevels cut them, round joins lie in between.
  int corner[3] = {};
  for (int join : {0, 1, 2}) {
    std::string first;
    for (int cap : {0, 1, 2}) {
      make(40, 40);
      option(26, 6);
      option(27, cap);
      option(28, join);
      polyline({{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}});
      const std::string p = picture();
      if (cap == 0)
        first = p;
      else
        EXPECT_EQ(p, first) << "join " << join << " cap " << cap;
    }
    int n = 0;
    for (int y = 5; y <= 9; ++y)
      for (int x = 5; x <= 9; ++x) n += drawn(x, y);
    corner[join] = n;
  }
  EXPECT_GT(corner[0], corner[1]);
  EXPECT_GT(corner[1], corner[2]);
  EXPECT_TRUE(drawn(9, 9));  // the last picture (bevel): the corner cut on its diagonal
  EXPECT_FALSE(drawn(7, 8));
}

TEST_F(MemoryLines, AntialiasedLinesSplitEachColumnBetweenTwoRows) {
  make(12, 6, 1);
  option(34, 2);
  plk::qqvclr(g, plk::explicit_colour(255, 0, 0));
  polyline({{0, 0}, {10, 3}});
  EXPECT_EQ(rgba_at(0, 0), (std::array<unsigned char, 4>{255, 0, 0, 255}));
  EXPECT_EQ(rgba_at(10, 3), (std::array<unsigned char, 4>{255, 0, 0, 255}));
  for (int x = 1; x < 10; ++x) {
    int sum = 0, touched = 0;
    for (int y = 0; y < 6; ++y) {
      const auto p = rgba_at(x, y);
      EXPECT_EQ(p[1], 0);
      sum += p[0];
      touched += p[0] != 0;
    }
    EXPECT_NEAR(sum, 255, 1) << x;
    EXPECT_LE(touched, 2) << x;
  }
  // A 45-degree segment is one full pixel per column; antialiasing is off in index images.
  make(8, 8, 1);
  option(34, 2);
  polyline({{6, 1}, {1, 6}});
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(rgba_at(7 - i, i)[3], 255);
  EXPECT_EQ(pixels().size(), 6u);
}

TEST_F(MemoryLines, UnclippedLinesNeverLeaveTheImage) {
  make(20, 10);
  polyline({{-50, -30}, {60, 40}, {-1000000, 999999}, {2000000000, -2000000000}});
  EXPECT_FALSE(pixels().empty());  // the parts inside are drawn, nothing outside is touched
  make(20, 10, 1);
  polyline({{-50, -30}, {60, 40}});
  EXPECT_FALSE(pixels().empty());
}

TEST(MemoryLineIntersection, MeetsParallelAndVerticalLines) {
  double x = 0, y = 0;
  EXPECT_EQ(plk::qqvcutlin(0, 0, 10, 10, 0, 1, 10, 11.005, &x, &y), 0);  // slopes 1 and 1.0005
  ASSERT_EQ(plk::qqvcutlin(0, 0, 10, 10, 0, 10, 10, 0, &x, &y), 1);
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 5);
  ASSERT_EQ(plk::qqvcutlin(0, 0, 10, 5, 4, -3, 4, 9, &x, &y), 1);  // the second line vertical
  EXPECT_DOUBLE_EQ(x, 4);
  EXPECT_DOUBLE_EQ(y, 2);
  ASSERT_EQ(plk::qqvcutlin(3, 0, 3, 8, 0, 1, 2, 2, &x, &y), 1);  // the first line vertical
  EXPECT_DOUBLE_EQ(x, 3);
  EXPECT_DOUBLE_EQ(y, 2.5);
  EXPECT_EQ(plk::qqvcutlin(1, 0, 1, 5, 2, 0, 2, 5, &x, &y), 0);  // both vertical
}

}  // namespace
