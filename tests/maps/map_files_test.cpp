// The map file readers on files the tests write: region, border and polygon records (whole,
// cut short, cut inside a value), the shoreline layout with the headers of old and new
// versions, and user text files with long lines, tabs and comments.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "maps/map_files.hpp"

namespace {

using plk::real;

// A temporary file holding the bytes, rewound. Without room for it (a full disk) the test fails
// and the readers get no stream.
struct TempFile {
  explicit TempFile(const std::string& bytes) : fp(std::tmpfile()) {
    if (!fp) {
      ADD_FAILURE() << "no temporary file";
      return;
    }
    // The length comes from the string, not from a terminator, so zero bytes inside a record reach
    // the file.
    std::fwrite(bytes.data(), 1, bytes.size(), fp);
    std::rewind(fp);
  }
  ~TempFile() {
    if (fp) std::fclose(fp);
  }
  // The destructor closes the stream, so a copy would close it a second time.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  std::FILE* fp;
};

// Lowest byte first whatever the byte order of the machine: -2000 is FFFFF830 in hex and goes out
// as 30 F8 FF FF. The unsigned cast keeps the shifts of negative codes free of sign bits.
std::string le(const std::vector<std::int32_t>& v) {
  std::string s;
  for (std::int32_t x : v) {
    const auto u = static_cast<std::uint32_t>(x);
    for (int k = 0; k < 4; ++k) s += static_cast<char>((u >> (8 * k)) & 255);
  }
  return s;
}

// The same words highest byte first, as the shoreline layout has them: 3073, version 12 with level
// 1, goes out as 00 00 0C 01.
std::string be(const std::vector<std::int32_t>& v) {
  std::string s;
  for (std::int32_t x : v) {
    const auto u = static_cast<std::uint32_t>(x);
    for (int k = 3; k >= 0; --k) s += static_cast<char>((u >> (8 * k)) & 255);
  }
  return s;
}

// Degrees to the stored values.
std::int32_t lo(double d) { return static_cast<std::int32_t>((d + 180) * 1000 + 0.5); }
// Adding 0.5 before the cast rounds to the nearest thousandth as long as the sum is not negative,
// which holds from -90 up: la(20) is 110000 and la(-90) is 0.
std::int32_t la(double d) { return static_cast<std::int32_t>((d + 90) * 1000 + 0.5); }

// A point read back: "M lon lat" or "D lon lat" (region), "S" / "J" for start / join.
std::string point(char kind, real lon, real lat) {
  char buf[64];
  // Three decimals are the resolution of the stored thousandths, so the text shows each value
  // exactly and hides the rounding of real.
  std::snprintf(buf, sizeof buf, "%c %.3f %.3f", kind, static_cast<double>(lon), static_cast<double>(lat));
  return buf;
}

// Reads the bytes with the pen up at the start. The temporary file is declared before the stream
// and so is closed only after the stream object is gone.
std::vector<std::string> region_points(const std::string& bytes) {
  TempFile f(bytes);
  plk::MapStream in(f.fp);
  std::vector<std::string> out;
  bool draw = false;
  plk::read_region_file(in, &draw, [&](real x, real y, bool d) { out.push_back(point(d ? 'D' : 'M', x, y)); });
  return out;
}

struct RecordCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> expected;
};

// A code follows the point it applies to: -3000 makes that point a move, -2000 a draw, and a point
// without a code keeps the pen of the one before. Any value from -1 up is a coordinate, so -1 in
// the longitude place reads as -1 / 1000 - 180 = -180.001.
TEST(MapFiles, RegionRecordsGiveMovesAndDraws) {
  const std::vector<RecordCase> cases = {
      {"a line: move, draw, then draws; the end code ends the file",
       le({lo(10), la(20), -3000, lo(11), la(21), -2000, lo(12), la(22), -9000, lo(50), la(50)}),
       {"M 10.000 20.000", "D 11.000 21.000", "D 12.000 22.000"}},
      {"-1000 and other codes below -1 take the current pen; -1 is a coordinate",
       le({lo(1), la(2), -3000, lo(3), la(4), -1000, -1, la(5), -77, -9000}),
       {"M 1.000 2.000", "M 3.000 4.000", "M -180.001 5.000"}},
      {"the end code where a longitude is expected", le({lo(1), la(1), -2000, -9000, lo(2), la(2)}),
       {"D 1.000 1.000"}},
      {"a short last record: only the values read, no zero points",
       le({lo(5), la(6), -3000, lo(7), la(8), -2000}), {"M 5.000 6.000", "D 7.000 8.000"}},
      {"a file cut inside a value and inside a point",
       le({lo(5), la(6), -3000, lo(7), la(8), -2000, lo(9)}) + std::string("\x01\x02", 2),
       {"M 5.000 6.000", "D 7.000 8.000"}},
      {"an empty file", "", {}},
  };
  for (const RecordCase& c : cases) EXPECT_EQ(region_points(c.bytes), c.expected) << c.what;
}

// The caller owns the pen flag and the reader updates it. The first file leaves it at draw, and
// the second has no codes, so both its points are drawn too: 1 + 2 = 3.
TEST(MapFiles, RegionPenCarriesOverFromOneReadingToTheNext) {
  TempFile f(le({lo(1), la(1), -2000, -9000}));
  plk::MapStream in(f.fp);
  bool draw = false;
  int draws = 0;
  plk::read_region_file(in, &draw, [&](real, real, bool d) { draws += d; });
  EXPECT_TRUE(draw);
  TempFile f2(le({lo(2), la(2), lo(3), la(3)}));
  plk::MapStream in2(f2.fp);
  plk::read_region_file(in2, &draw, [&](real, real, bool d) { draws += d; });
  EXPECT_EQ(draws, 3);
}

// Here codes stand between points and the next point starts a line. Unlike in region files, -1
// counts as a code, so the lone lo(7) before it has no latitude and is dropped, and the point at 3
// starts a new line.
TEST(MapFiles, BorderLinesStartAtEveryOtherCode) {
  const std::vector<RecordCase> cases = {
      {"two lines", le({lo(1), la(1), lo(2), la(2), -2000, lo(3), la(3), lo(4), la(4), -9000, lo(9), la(9)}),
       {"S 1.000 1.000", "J 2.000 2.000", "S 3.000 3.000", "J 4.000 4.000"}},
      {"-1000 is passed over, -1 and -3000 start lines, half a point is dropped",
       le({lo(1), la(1), -1000, lo(2), la(2), lo(7), -1, lo(3), la(3), -3000, lo(4), la(4)}),
       {"S 1.000 1.000", "J 2.000 2.000", "S 3.000 3.000", "S 4.000 4.000"}},
      {"cut inside a value", le({lo(1), la(1), lo(2)}) + "\x05", {"S 1.000 1.000"}},
  };
  for (const RecordCase& c : cases) {
    TempFile f(c.bytes);
    plk::MapStream in(f.fp);
    std::vector<std::string> out;
    plk::read_border_file(in, [&](real x, real y, bool first) { out.push_back(point(first ? 'S' : 'J', x, y)); });
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

// An identifier looks like a coordinate until the code after it is seen: 5000 could be longitude
// -175. The value just before -2000 must therefore not end up among the points of the previous
// polygon, which is why the first case expects 3 points and none lost.
TEST(MapFiles, PolygonFilesNameEachPolygonByTheValueBeforeItsCode) {
  real x[3], y[3];
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> expected;  // "id n lost: first point"
  };
  const std::vector<Case> cases = {
      {"two polygons, the end introduced by identifier 0",
       le({3000, -2000, lo(1), la(1), lo(2), la(2), lo(3), la(1), 5000, -2000, lo(4), la(4), -1000, lo(5), la(5),
           0, -9000}),
       {"3 3 0: 1.000 1.000", "5 2 0: 4.000 4.000"}},
      {"more points than the buffer holds are counted as lost; 2499 rounds to 2",
       le({2499, -2000, lo(1), la(1), lo(2), la(2), lo(3), la(3), lo(4), la(4), lo(5), la(5), 0, -9000}),
       {"2 3 2: 1.000 1.000"}},
      {"a file cut before its end code keeps the polygon read",
       le({7000, -2000, lo(1), la(1), lo(2), la(2), lo(3)}), {"7 2 0: 1.000 1.000"}},
      {"values before the first code belong to no polygon", le({lo(9), la(9), 1000, -2000, lo(1), la(1), 0, -9000}),
       {"1 1 0: 1.000 1.000"}},
  };
  for (const Case& c : cases) {
    TempFile f(c.bytes);
    plk::MapStream in(f.fp);
    plk::MapPolygon p;
    p.x = x;
    p.y = y;
    // Matches the size of x and y. With five points in the file, three are stored, n stays 3 and
    // lost becomes 2.
    p.capacity = 3;
    std::vector<std::string> out;
    // The buffers are used again for the next polygon, so the sink turns what it needs into text
    // at once. The first point is looked at only when n is not 0, as an empty polygon would show
    // old values.
    plk::read_polygon_file(in, &p, [&](const plk::MapPolygon& q) {
      char buf[80];
      std::snprintf(buf, sizeof buf, "%d %d %lld: %.3f %.3f", q.id, q.n, static_cast<long long>(q.lost),
                    q.n ? static_cast<double>(q.x[0]) : 0.0, q.n ? static_cast<double>(q.y[0]) : 0.0);
      out.push_back(buf);
      // True asks for the next polygon.
      return true;
    });
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

TEST(MapFiles, PolygonReadingStopsWhenTheSinkSaysSo) {
  real x[8], y[8];
  TempFile f(le({1000, -2000, lo(1), la(1), 2000, -2000, lo(2), la(2), 0, -9000}));
  plk::MapStream in(f.fp);
  plk::MapPolygon p;
  p.x = x, p.y = y, p.capacity = 8;
  int seen = 0;
  // The first call makes seen 1 and returns false, so the second polygon in the file must not
  // reach the sink; a reader that ignored the answer would leave seen at 2.
  plk::read_polygon_file(in, &p, [&](const plk::MapPolygon&) { return ++seen < 1; });
  EXPECT_EQ(seen, 1);
}

// A shoreline polygon: header words by version, then the points (millionths).
std::string shore(int version, int level, const std::vector<std::pair<double, double>>& pts, int claimed = -1) {
  // The third word packs the version above the low eight bits and the level into them. A claimed
  // count of 0 or more replaces the true one, which lets a test announce points that are not
  // there.
  std::vector<std::int32_t> h = {1, claimed >= 0 ? claimed : static_cast<int>(pts.size()), version << 8 | level,
                                 0, 0, 0, 0, 0};
  std::string s = be(h);
  // The eight common words take 32 bytes. Version 0 adds 4 bytes and versions from 7 on add 12, so
  // headers are 36, 32 or 44 bytes long.
  if (version == 0) s += std::string(4, '\0');
  if (version >= 7) s += be({0, 0, 0});
  for (const auto& p : pts)
    s += be({static_cast<std::int32_t>(p.first * 1e6), static_cast<std::int32_t>(p.second * 1e6)});
  return s;
}

// The versions cover each header length, with 7 as the first of the longest kind. Two polygons
// follow each other because a header read with the wrong length would shift the points and the
// second header.
TEST(MapFiles, ShorelineHeadersOfEveryVersionAndTheirPoints) {
  for (int version : {0, 3, 7, 12}) {
    SCOPED_TRACE(version);
    TempFile f(shore(version, 2, {{190, 10}, {-20.5, -30.25}}) + shore(version, 1, {{5, 5}}));
    plk::MapStream in(f.fp);
    plk::ShoreHeader h;
    ASSERT_TRUE(plk::read_shore_header(in, &h));
    EXPECT_EQ(h.n, 2);
    EXPECT_EQ(h.level(), 2);
    EXPECT_EQ(h.version(), version);
    real lon, lat;
    ASSERT_TRUE(plk::read_shore_point(in, &lon, &lat));
    EXPECT_NEAR(lon, -170, 1e-4);  // above 180: 360 less
    EXPECT_NEAR(lat, 10, 1e-4);
    ASSERT_TRUE(plk::read_shore_point(in, &lon, &lat));
    EXPECT_NEAR(lon, -20.5, 1e-4);
    EXPECT_NEAR(lat, -30.25, 1e-4);
    ASSERT_TRUE(plk::read_shore_header(in, &h));
    EXPECT_EQ(h.level(), 1);
    ASSERT_TRUE(plk::read_shore_point(in, &lon, &lat));
    // Both polygons are used up, so the clean end of the file also gives false.
    EXPECT_FALSE(plk::read_shore_header(in, &h));
  }
}

TEST(MapFiles, CutShorelineFilesEndTheReading) {
  // A point count far beyond the file: the points that are there read, the next one fails.
  const std::string bytes = shore(12, 1, {{1, 1}}, 2000000000);
  // The file holds a 44-byte header and one 8-byte point, so nothing may be reserved or skipped on
  // the strength of the count.
  TempFile f(bytes);
  plk::MapStream in(f.fp);
  plk::ShoreHeader h;
  ASSERT_TRUE(plk::read_shore_header(in, &h));
  real lon, lat;
  EXPECT_TRUE(plk::read_shore_point(in, &lon, &lat));
  EXPECT_FALSE(plk::read_shore_point(in, &lon, &lat));
  EXPECT_FALSE(in.skip(8));
  // A header cut in its middle, or in the words a version adds.
  for (std::size_t cut : {std::size_t{10}, std::size_t{36}}) {
    // Ten bytes end inside the third word; 36 bytes hold the eight common words but only one of
    // the three that version 12 adds.
    TempFile c(bytes.substr(0, cut));
    plk::MapStream cin(c.fp);
    EXPECT_FALSE(plk::read_shore_header(cin, &h)) << cut;
  }
}

// The polygon walk that the outlines and the shaded shorelines share: a polygon that start
// refuses is passed over whole, an empty one never reaches start, and a polygon cut short gives
// its points but no finish, and false.
TEST(MapFiles, ShorelinePolygonsArePassedOverOrGivenWhole) {
  const std::string whole = shore(12, 1, {{1, 2}, {3, 4}}) + shore(12, 3, {{5, 6}, {7, 8}}) + shore(12, 1, {}) +
                            shore(0, 2, {{9, 10}});
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut);
    // 56 bytes are the 44-byte header, the first point and the longitude of the second, so only
    // point 0 may be given.
    TempFile f(cut ? whole + shore(12, 1, {{11, 12}, {13, 14}}).substr(0, 56) : whole);
    plk::MapStream in(f.fp);
    std::vector<std::string> seen;
    const bool ok = plk::read_shore_file(
        in,
        [&](const plk::ShoreHeader& h) {
          // Noted before the answer, so a refused polygon still leaves its start line, while an
          // empty one leaves no trace at all.
          seen.push_back("start " + std::to_string(h.level()));
          return h.level() != 3;
        },
        [&](std::int64_t p, real lon, real lat) { seen.push_back(std::to_string(p) + point(' ', lon, lat)); },
        [&](const plk::ShoreHeader& h) { seen.push_back("finish " + std::to_string(h.n)); });
    std::vector<std::string> expected = {"start 1", "0  1.000 2.000", "1  3.000 4.000", "finish 2", "start 3",
                                         "start 2", "0  9.000 10.000", "finish 1"};
    if (cut) expected.insert(expected.end(), {"start 1", "0  11.000 12.000"});
    EXPECT_EQ(ok, !cut);
    EXPECT_EQ(seen, expected);
  }
}

// A comment line makes the next point start a new line. A line without numbers is not skipped: it
// gives the point 0 0, joined to the one before.
TEST(MapFiles, TextFilesGiveLinesOfPoints) {
  // The 140 blanks push the second pair far along the line, so a reader that takes the line in
  // pieces would see 30 40 as a line of its own.
  const std::string long_line = "10 20" + std::string(140, ' ') + "30 40\n";
  // The last line has no line end and must still be read; -6e1 checks the exponent form.
  const std::string text = "  1.5 2.5\n3\t-4\n# next line\n-7.25 8\r\n" + long_line + "nothing\n+5 -6e1";
  TempFile f(text);
  plk::MapStream in(f.fp);
  std::vector<std::string> out;
  plk::read_text_file(in, [&](real x, real y, bool first) { out.push_back(point(first ? 'S' : 'J', x, y)); });
  const std::vector<std::string> expected = {"S 1.500 2.500",  "J 3.000 -4.000", "S -7.250 8.000",
                                             "J 10.000 20.000", "J 0.000 0.000",  "J 5.000 -60.000"};
  EXPECT_EQ(out, expected);  // the rest of the long line is no point of its own
}

// A null stream gives the results of an empty file: no values, false, and -1 for the line, which
// keeps it apart from an empty line of length 0.
TEST(MapFiles, StreamThatCannotBeMeasuredReadsNothing) {
  plk::MapStream in(nullptr);
  std::int32_t v[4];
  EXPECT_EQ(in.read_le(v, 4), 0);
  EXPECT_FALSE(in.read_be(v, 1));
  char line[8];
  EXPECT_EQ(in.read_line(line, sizeof line), -1);
}

}  // namespace
