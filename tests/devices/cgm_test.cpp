// The CGM writer, read back with the tests' own element walker (binary encoding: big-endian
// words, long-form lengths, even padding, 80-byte records with blanks after END METAFILE).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "devices/cgm.hpp"
#include "devices/hand_record.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
using plk::test::HandRecord;

// One decoded element. `p` holds the parameter bytes without the header words and without the pad
// byte, so `p.size()` is the length the file states.
struct Element {
  int cls = 0, id = 0;
  std::vector<unsigned char> p;
  // The index is not checked: `2 * i + 1` must be below `p.size()`. The bytes 0xFF 0x01 give
  // 65281, which is above 32767 and so becomes -255.
  int word(std::size_t i) const {  // parameter word i, signed
    const int v = p[2 * i] << 8 | p[2 * i + 1];
    return v >= 32768 ? v - 65536 : v;
  }
  // Reads a counted string: byte 0 is the count and the characters follow. `walk` verifies the
  // count for 0/1, 0/3 and 1/2, so call this on those elements after `ok()` has held.
  std::string text() const { return p.empty() ? "" : std::string(p.begin() + 1, p.begin() + 1 + p[0]); }
  std::string name() const { return std::to_string(cls) + "/" + std::to_string(id); }
};

// The result of `walk`. On an error `el` keeps the elements accepted before it, so a test asserts
// `ok()` before it indexes `el`.
struct Walk {
  std::vector<Element> el;
  std::string error;
  bool ok() const { return error.empty(); }
  std::string names() const {
    std::string s;
    for (const Element& e : el) s += (s.empty() ? "" : " ") + e.name();
    return s;
  }
  // The pointers lead into `el`, so they hold as long as the Walk lives and its list is not
  // changed.
  std::vector<const Element*> all(int cls, int id) const {
    std::vector<const Element*> out;
    for (const Element& e : el)
      if (e.cls == cls && e.id == id) out.push_back(&e);
    return out;
  }
};

// Walks the elements of a binary CGM file: BEGIN METAFILE first, every element complete and
// padded to an even length, END METAFILE last, only blanks after it, records of 80 bytes.
Walk walk(const std::string& f) {
  Walk w;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(f[i]); };
  // The empty file needs its own test, because 0 is a multiple of 80.
  if (f.empty() || f.size() % 80 != 0) {
    w.error = "length " + std::to_string(f.size()) + " is no multiple of 80";
    return w;
  }
  std::size_t pos = 0;
  while (true) {
    if (pos + 2 > f.size()) {
      w.error = "no END METAFILE";
      return w;
    }
    // The header word packs class (4 bits), id (7 bits) and length (5 bits). 0x003F gives class 0,
    // id 1 and length 31, which is BEGIN METAFILE in long form.
    const int head = byte(pos) << 8 | byte(pos + 1);
    pos += 2;
    Element e;
    e.cls = head >> 12;
    e.id = (head >> 5) & 0x7f;
    std::size_t len = head & 31;
    // A length field of 31 is a marker, not a length: the real one stands in the next word, and
    // the parameters begin after that.
    if (len == 31) {
      if (pos + 2 > f.size()) {
        w.error = "cut long form";
        return w;
      }
      const int lw = byte(pos) << 8 | byte(pos + 1);
      pos += 2;
      // The top bit announces a further partition. The walker does not join partitions, so it
      // reports an error instead of misreading the rest; accepted lengths therefore stay at or
      // below 32767.
      if (lw & 0x8000) {
        w.error = "partitioned parameter list";
        return w;
      }
      len = static_cast<std::size_t>(lw);
    }
    // The pad byte is counted here too, so both the copy and the pad test below stay inside the
    // file.
    if (pos + len + (len & 1) > f.size()) {
      w.error = "element " + e.name() + " runs past the end";
      return w;
    }
    e.p.assign(f.begin() + static_cast<long>(pos), f.begin() + static_cast<long>(pos + len));
    pos += len;
    if (len & 1) {
      if (byte(pos) != 0) {
        w.error = "pad byte of " + e.name() + " is not 0";
        return w;
      }
      ++pos;
    }
    if (w.el.empty() && e.name() != "0/1") {
      w.error = "first element is " + e.name();
      return w;
    }
    // The emptiness test must come first, since `p[0]` is read next. "plakor.cgm" has count 10 and
    // fills 11 bytes.
    if ((e.name() == "0/1" || e.name() == "0/3" || e.name() == "1/2") && (e.p.empty() || e.p[0] + 1u != e.p.size())) {
      w.error = "string parameter of " + e.name() + " does not fill its element";
      return w;
    }
    w.el.push_back(e);
    if (e.name() == "0/2") break;
  }
  // `pos` stands just behind END METAFILE. If that element ends exactly on a record boundary, the
  // loop has nothing to check.
  for (; pos < f.size(); ++pos)
    if (f[pos] != ' ') {
      w.error = "byte after END METAFILE is not a blank";
      return w;
    }
  return w;
}

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};
// Turns each 4/1 element into its points, in file order. The loop bound takes complete pairs: 8
// bytes are 4 words, so i = 0 and 1 pass and i = 2 stops. An odd last word would be dropped.
std::vector<std::vector<Point>> polylines(const Walk& w) {
  std::vector<std::vector<Point>> out;
  for (const Element* e : w.all(4, 1)) {
    std::vector<Point> line;
    for (std::size_t i = 0; 2 * i + 1 < e->p.size() / 2; ++i) line.push_back({e->word(2 * i), e->word(2 * i + 1)});
    out.push_back(line);
  }
  return out;
}

class CgmWriter : public plk::test::PlotTest {
 protected:
  // One file written through the entry points; `draw` gets the record.
  template <class Draw>
  std::string write(Draw draw, int little = 1, const char* name = "plakor.cgm") {
    {
      // The inner block ends the record's life before the file is read back. 211 is the device
      // number of CGM, and 2.0 is the scale behind the doubled coordinates in the tests below.
      HandRecord h(211, name, 2.0);
      h.g->ibytor = little;
      draw(h.g);
      // Finishing the metafile has to come before `close`, as it still writes the pending line and
      // the end elements.
      plk::cgmfin(h.g);
      EXPECT_TRUE(h.close());
    }
    return read_file(name);
  }
};

// The elements of a version 1 file up to the start of the picture body. The tests index `el` by
// this order: `el[4]` is the picture name, `el[6]` the VDC extent.
constexpr const char* kFraming = "0/1 1/1 1/2 1/11 0/3 2/2 2/6 2/7 0/4";

TEST_F(CgmWriter, DefaultHeaderAndFraming) {
  const std::string f = write([](G_PLAKOR* g) { plk::inicgm(g, 1); });
  // BEGIN METAFILE, long form, n + 1 = 11, count 10, the name and one pad byte.
  EXPECT_EQ(f.substr(0, 16), std::string("\x00\x3F\x00\x0B\x0Aplakor.cgm\x00", 16));
  const Walk w = walk(f);
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_EQ(w.names(), std::string(kFraming) + " 0/5 0/2");
  EXPECT_EQ(w.el[1].word(0), 1);
  EXPECT_EQ(w.el[2].text(),
            "\"ProfileId:CALS\",\"ProfileEd:1.0\",\"Source:PLAKOR 11.5\",\"Date:20240305\",\"ColourClass:colour\"");
  EXPECT_EQ(w.el[3].p, (std::vector<unsigned char>{0x00, 0x01, 0xFF, 0xFF, 0x00, 0x01}));
  EXPECT_EQ(w.el[4].text(), "Picture 1");
  EXPECT_EQ(w.el[5].word(0), 1);  // direct colour
  // The far corner is the page of 2969 x 2099 plot units times the scale 2: 5938 x 4198.
  const Element& vdc = w.el[6];
  EXPECT_EQ(std::vector<int>({vdc.word(0), vdc.word(1), vdc.word(2), vdc.word(3)}), std::vector<int>({0, 0, 5938, 4198}));
  // The fourth byte, 0, belongs to the parameter list. `walk` strips padding, so a three-byte
  // colour would show up here as three bytes, as it does for 5/4 below.
  EXPECT_EQ(w.el[7].p, (std::vector<unsigned char>{0xFF, 0xFF, 0xFF, 0x00}));
}

// Version 4 adds the element 2/1 after the picture name, which moves the later elements by one
// place: `el[5]` is the scaling mode there and the colour mode in version 1.
TEST_F(CgmWriter, VersionDecidesProfileAndScalingMode) {
  struct Case {
    int version;
    const char* names;
    const char* profile;
  };
  const Case cases[] = {
      {1, "0/1 1/1 1/2 1/11 0/3 2/2 2/6 2/7 0/4 0/5 0/2", "\"ProfileId:CALS\""},
      {4, "0/1 1/1 1/2 1/11 0/3 2/1 2/2 2/6 2/7 0/4 0/5 0/2", "\"ProfileId:WebCGM\""},
  };
  for (const Case& c : cases) {
    const Walk w = walk(write([&](G_PLAKOR* g) {
      g->ncgver = c.version;
      plk::inicgm(g, 1);
    }));
    ASSERT_TRUE(w.ok()) << w.error;
    EXPECT_EQ(w.names(), c.names);
    EXPECT_EQ(w.el[1].word(0), c.version);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(w.el[2].text().rfind(c.profile, 0), 0u) << w.el[2].text();
    // The real is compared bit for bit. 3D4CCCC8 lies five steps below the float nearest to 0.05,
    // so bytes derived from `0.05f` would not match.
    if (c.version == 4) {  // metric, 0.05 mm per VDC unit as a 32-bit real
      EXPECT_EQ(w.el[5].p, (std::vector<unsigned char>{0x00, 0x01, 0x3D, 0x4C, 0xCC, 0xC8}));
    }
  }
}

// One move and 149 draws make 150 points. The split repeats point 99, (99, 198), as the start of
// the second line, hence 100 + 51 = 151 points in the file.
TEST_F(CgmWriter, LongPolylinesAreSplitAndContinueAtTheirLastPoint) {
  const Walk w = walk(write([](G_PLAKOR* g) {
    plk::inicgm(g, 1);
    plk::drwcgm(g, 0, 0, 3);
    for (int i = 1; i < 150; ++i) plk::drwcgm(g, static_cast<real>(i), static_cast<real>(2 * i) + 0.4f, 2);
  }));
  ASSERT_TRUE(w.ok()) << w.error;
  const auto lines = polylines(w);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 100u);
  EXPECT_EQ(lines[1].size(), 51u);
  EXPECT_EQ(lines[1].front(), lines[0].back());
  EXPECT_EQ(lines[1].back(), (Point{149, 298}));  // 298.4 rounds down
}

TEST_F(CgmWriter, ColourChangeWritesLineColourAndTheLineGoesOn) {
  const Walk w = walk(write([](G_PLAKOR* g) {
    plk::inicgm(g, 1);
    plk::drwcgm(g, 10, 20, 3);
    plk::drwcgm(g, 30, 40, 2);
    // The colour change must first write out the line drawn so far, or that line would take the
    // new colour. The next draw then starts again from (30, 40).
    plk::cgmclr(g, 255, 0, 0);
    plk::drwcgm(g, 50, 60.5f, 2);   // halves round up
    plk::drwcgm(g, 70, 80, 3);      // a lone move draws nothing
    plk::drwcgm(g, 90, 100, 3);
  }));
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_EQ(w.names(), std::string(kFraming) + " 4/1 5/4 4/1 0/5 0/2");
  const auto lines = polylines(w);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::vector<Point>{{10, 20}, {30, 40}}));
  EXPECT_EQ(lines[1], (std::vector<Point>{{30, 40}, {50, 61}}));
  EXPECT_EQ(w.all(5, 4)[0]->p, (std::vector<unsigned char>{0xFF, 0x00, 0x00}));
}

TEST_F(CgmWriter, PointsInPlotUnitsFollowThePageMode) {
  struct Case {
    int mode;
    Point first, second;
  };
  // LAND: (x s, (nyres - y) s); PORT: (y s, x s), with s = 2.
  const Case cases[] = {{0, {200, 3798}, {600, 3398}}, {1, {400, 200}, {800, 600}}};
  for (const Case& c : cases) {
    const Walk w = walk(write([&](G_PLAKOR* g) {
      g->ipgmod = static_cast<signed char>(c.mode);
      plk::inicgm(g, 1);
      plk::cgmpnt(g, 100, 200, 3);
      plk::cgmpnt(g, 300, 400, 2);
    }));
    ASSERT_TRUE(w.ok()) << w.error;
    // `at` throws if no line was written, where `[0]` would read outside the vector. For LAND, y =
    // 200 gives (2099 - 200) * 2 = 3798.
    EXPECT_EQ(polylines(w).at(0), (std::vector<Point>{c.first, c.second})) << c.mode;
    const Element& vdc = *w.all(2, 6)[0];
    EXPECT_EQ(vdc.word(2), c.mode == 1 ? 4198 : 5938);  // the page sides exchanged for PORT
  }
}

TEST_F(CgmWriter, NamesLongerThanTheCountByteAreCut) {
  ASSERT_EQ(mkdir("d", 0700), 0);
  // The directory keeps each path component within the usual limit of 255 characters while the
  // whole name reaches 256.
  const std::string longname = "d/" + std::string(254, 'n');  // 256 characters, the whole field
  const Walk w = walk(write([&](G_PLAKOR* g) {
    // Text and flag are set by hand, matching what `cgmpic` leaves in the record.
    plk::qqscpy(g->ccgpic, std::string(256, 'p').c_str(), 256);
    g->icgpic = 1;
    plk::inicgm(g, 1);
  }, 1, longname.c_str()));
  ASSERT_TRUE(w.ok()) << w.error;  // every string fills its element exactly
  EXPECT_EQ(w.el[0].text(), "d/" + std::string(252, 'n'));
  EXPECT_EQ(w.el[4].text(), std::string(254, 'p'));
}

// The second `inicgm` closes picture 1, pending line first, and opens picture 2 without repeating
// the metafile descriptor (1/1, 1/2, 1/11).
TEST_F(CgmWriter, NewPageEndsThePictureWithItsPendingLine) {
  const Walk w = walk(write([](G_PLAKOR* g) {
    plk::inicgm(g, 1);
    plk::drwcgm(g, 1, 2, 3);
    plk::drwcgm(g, 3, 4, 2);
    plk::inicgm(g, 2);
    plk::drwcgm(g, 5, 6, 3);
    plk::drwcgm(g, 7, 8, 2);
  }));
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_EQ(w.names(), std::string(kFraming) + " 4/1 0/5 0/3 2/2 2/6 2/7 0/4 4/1 0/5 0/2");
  EXPECT_EQ(w.all(0, 3)[1]->text(), "Picture 2");
  EXPECT_EQ(polylines(w)[0], (std::vector<Point>{{1, 2}, {3, 4}}));
}

TEST_F(CgmWriter, BigEndianHostWritesTheSameBytes) {
  // The figure covers the values that depend on byte order: the 32-bit real of version 4,
  // long-form lengths of split lines, negative words and both 16-bit limits.
  auto draw = [](G_PLAKOR* g) {
    g->ncgver = 4;
    plk::inicgm(g, 1);
    plk::drwcgm(g, 0, 0, 3);
    for (int i = 1; i < 230; ++i) plk::drwcgm(g, static_cast<real>(37 * i % 5000), static_cast<real>(-i * 3), 2);
    plk::cgmclr(g, 1, 2, 3);
    plk::drwcgm(g, 32767, -32768, 2);
  };
  // The first file is already in memory when the second run uses the same name.
  const std::string little = write(draw, 1);
  const std::string big = write(draw, 0);
  ASSERT_TRUE(walk(little).ok()) << walk(little).error;
  EXPECT_EQ(little, big);
}

// Limiting differs visibly from dropping the high bits: 40000 would wrap to -25536, but 32767 is
// expected.
TEST_F(CgmWriter, CoordinatesBeyondSixteenBitsAreHeldAtTheLimits) {
  const Walk w = walk(write([](G_PLAKOR* g) {
    plk::inicgm(g, 1);
    plk::drwcgm(g, 1e6f, -1e6f, 3);
    plk::drwcgm(g, -40000, 40000, 2);
  }));
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_EQ(polylines(w)[0], (std::vector<Point>{{32767, -32768}, {-32768, 32767}}));
}

TEST_F(CgmWriter, OptionsAreCheckedBeforeTheyAreStored) {
  plk::test::CaptureStdout out;
  cgmver(4);
  cgmver(2);
  cgmbgd(0.5, 1.0, 0);
  cgmbgd(0.5, 1.5, 0);  // refused: nothing of it is stored
  // Comparisons with NaN are false, so a check written as "below 0 or above 1" would let it
  // through. It has to be refused like 1.5.
  cgmbgd(0.0 / 0.0, 0, 0);
  cgmpic("Overview");
  const std::string text = out.text();
  G_PLAKOR* g = plk::qqgglb();
  EXPECT_EQ(g->ncgver, 4);
  EXPECT_EQ(g->ncgrrr, 128);
  EXPECT_EQ(g->ncgggg, 255);
  EXPECT_EQ(g->ncgbbb, 0);
  EXPECT_EQ(g->icgbgd, 1);
  EXPECT_STREQ(g->ccgpic, "Overview");
  EXPECT_EQ(g->icgpic, 1);
  EXPECT_NE(text.find("Warning 2: Incorrect parameter in cgmver!   ( 2)"), std::string::npos) << text;
  std::size_t n = 0;
  // Counts the warnings, one each for the 1.5 and the NaN call. Starting at `p + 1` keeps the
  // search from finding the same place again.
  for (std::size_t p = text.find("in cgmbgd!"); p != std::string::npos; p = text.find("in cgmbgd!", p + 1)) ++n;
  EXPECT_EQ(n, 2u) << text;
}

// Through the public routines: options, plot start, lines in two colours, plot end.
TEST_F(CgmWriter, PlotThroughThePublicRoutines) {
  {
    plk::test::CaptureStdout quiet;
    metafl("CGM");
    cgmpic("Overview");
    cgmbgd(0, 0, 0.5);
    plkini();
    line(100, 200, 1100, 200);
    // Red is the lowest byte of the colour value, so 0x010000FF is written as FF 00 00.
    setclr(0x010000FF);  // explicit red
    line(1100, 200, 1100, 900);
    plkfin();
  }
  const std::string f = read_file("plakor.cgm");
  const Walk w = walk(f);
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_EQ(w.all(0, 3).at(0)->text(), "Overview");
  // 0.5 * 255 = 127.5 is stored as 128, which is 0x80.
  EXPECT_EQ(w.all(2, 7).at(0)->p, (std::vector<unsigned char>{0x00, 0x00, 0x80, 0x00}));
  const auto colours = w.all(5, 4);
  // `back()` on an empty vector is undefined, so this must stop the test. The last 5/4 is checked
  // because the count of earlier ones is left open.
  ASSERT_FALSE(colours.empty());
  EXPECT_EQ(colours.back()->p, (std::vector<unsigned char>{0xFF, 0x00, 0x00}));
  // VDC = 2 plot units, y upward: (100, 200) is (200, 3798).
  const auto lines = polylines(w);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::vector<Point>{{200, 3798}, {2200, 3798}}));
  // The end point (1100, 900) becomes (2200, (2099 - 900) * 2) = (2200, 2398).
  EXPECT_EQ(lines[1], (std::vector<Point>{{2200, 3798}, {2200, 2398}}));
}

}  // namespace
