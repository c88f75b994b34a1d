// ttfont and the TrueType glyphs the character layer gets: where the font file is looked for,
// what a failed load leaves, the lifetime of the font state, the scale and the number of points
// per curve, the start of contours that begin off the curve, composites, code conversion and the
// advance of a character.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "generated/bodies.hpp"
#include "support/capture.hpp"
#include "support/plot_fixture.hpp"
#include "text/truetype.hpp"
#include "text/truetype_tables.hpp"

namespace plk {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kShapes = std::string(PLK_TTF_SEEDS) + "/shapes-short.ttf";

// A record of its own at level 1, released (with its font) at the end.
struct Record {
  Record() : g(new_record()) {
    first_defaults(g, FRONT_C);
    g->nlev = 1;
    g->nhchar = 36;
  }
  ~Record() { release_record(g); }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  const TtfFont* font() const { return static_cast<const TtfFont*>(g->pttfst); }
  G_PLAKOR* g;
};

std::string load(G_PLAKOR* g, const std::string& name) {
  test::CaptureStdout out;
  call::ttfont(g, name.c_str());
  return out.text();
}

struct Polygons {
  int status = -1;
  std::vector<real> x, y;
  std::vector<int> lengths;
};
Polygons polygons(const TtfFont& f, int code, int height, int raw = 1) {
  Polygons p;
  int np = 0, nc = 0;
  p.status = qqttf2(f, code, nullptr, nullptr, 0, &np, nullptr, 0, &nc, height, raw);
  if (p.status != kTtfOk) return p;
  p.x.resize(static_cast<std::size_t>(np));
  p.y.resize(p.x.size());
  p.lengths.resize(static_cast<std::size_t>(nc));
  p.status = qqttf2(f, code, p.x.data(), p.y.data(), np, &np, p.lengths.data(), nc, &nc, height, raw);
  return p;
}

using TrueTypeFont = test::PlotTest;

TEST_F(TrueTypeFont, FoundUnderItsNameOrInTheDataFolderFontsElseWarning36) {
  Record r;
  EXPECT_EQ(load(r.g, "no-such-font.ttf"), " <<<< Warning 36: File error in ttfont!\n");
  EXPECT_EQ(r.g->pttfst, nullptr);
  EXPECT_EQ(r.g->ipsfnt, 0);

  ASSERT_EQ(std::system(("mkdir -p fonts && cp '" + kShapes + "' fonts/shapes.ttf").c_str()), 0);
  ASSERT_EQ(std::system("mkdir -p elsewhere"), 0);
  ASSERT_EQ(chdir("elsewhere"), 0);  // the name alone no longer reaches the file
  EXPECT_EQ(load(r.g, "shapes.ttf"), "");
  ASSERT_EQ(chdir(".."), 0);
  ASSERT_NE(r.font(), nullptr);
  EXPECT_EQ(r.font()->glyph_count, 9);
  EXPECT_EQ(r.g->ipsfnt, 4);

  // A directory of the font's name is no font file.
  ASSERT_EQ(std::system("mkdir -p fonts/dir.ttf"), 0);
  EXPECT_EQ(load(r.g, "dir.ttf"), " <<<< Warning 36: File error in ttfont!\n");
  EXPECT_EQ(load(r.g, kDejaVu), "");
  EXPECT_EQ(r.font()->glyph_count, 6253);
}

// A path is never cut to fit: the cut path could name another file.
TEST_F(TrueTypeFont, OverlongPathsAreRefusedWithWarning36) {
  Record r;
  const std::string warning = " <<<< Warning 36: File error in ttfont!\n";
  // A relative name of 256 characters (two folders and a file), and one character more.
  const std::string folders = std::string(100, 'a') + "/" + std::string(100, 'b');
  const std::string name = folders + "/" + std::string(50, 'c') + ".ttf";
  ASSERT_EQ(name.size(), 256u);
  ASSERT_EQ(std::system(("mkdir -p " + folders + " && cp '" + kShapes + "' " + name).c_str()), 0);
  EXPECT_EQ(load(r.g, name), "");  // 256 characters still fit
  qqttf3(r.g);
  r.g->ipsfnt = 0;
  EXPECT_EQ(load(r.g, name + "x"), warning);  // cut, it would name the font above
  EXPECT_EQ(r.g->pttfst, nullptr);

  // The name fits, the data folder's path to it does not: not tried, not cut.
  ASSERT_EQ(std::system(("mkdir -p fonts/" + folders + " && cp '" + kShapes + "' fonts/" + name).c_str()), 0);
  ASSERT_GT(dir_.size() + 7 + name.size(), 256u);
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_EQ(load(r.g, name), warning);
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  EXPECT_EQ(r.g->pttfst, nullptr);
  EXPECT_EQ(r.g->ipsfnt, 0);
}

// A failed load leaves the previous font loaded and selected, whole.
TEST_F(TrueTypeFont, AFailedLoadKeepsThePreviousFont) {
  Record r;
  ASSERT_EQ(load(r.g, kShapes), "");
  const TtfFont* before = r.font();
  write_file("broken.ttf", "x");  // one byte: no offset table
  EXPECT_EQ(load(r.g, "broken.ttf"), " <<<< Warning 119: Read error in ttfont!\n");
  ASSERT_EQ(r.font(), before);
  EXPECT_EQ(r.g->ipsfnt, 4);
  EXPECT_EQ(polygons(*r.font(), 'A', 100).status, kTtfOk);
}

TEST_F(TrueTypeFont, TheFontLastsUntilTheEndOfThePlotOrTheRecord) {
  // The end of the plot frees it.
  ::metafl("POST");
  ::plkini();
  G_PLAKOR* g = qqgglb();
  {
    test::CaptureStdout quiet;
    ::ttfont(kShapes.c_str());
  }
  ASSERT_NE(g->pttfst, nullptr);
  test::CaptureStdout quiet;
  ::plkfin();
  EXPECT_EQ(g->pttfst, nullptr);

  // A font loaded outside a plot goes with the record's release.
  Record r;
  r.g->nlev = 0;
  load(r.g, kShapes);  // warns for the level, and loads
  ASSERT_NE(r.g->pttfst, nullptr);
  release_parts(r.g);
  EXPECT_EQ(r.g->pttfst, nullptr);
}

// "A" is exactly as high as the character height; curves get max(5, height / 5) steps.
TEST_F(TrueTypeFont, HeightScaleAndPointsPerCurve) {
  Record r;
  ASSERT_EQ(load(r.g, kDejaVu), "");
  for (int height : {20, 36, 60, 1000}) {
    const Polygons a = polygons(*r.font(), 'A', height);
    ASSERT_EQ(a.status, kTtfOk);
    real top = 0;
    for (real y : a.y) top = std::max(top, y);
    EXPECT_NEAR(top, height, 1e-3 * height) << height;
  }
  ASSERT_EQ(load(r.g, kShapes), "");
  EXPECT_EQ(r.font()->reference_height, 700);
  // "B": the start, one curve and the line back to the start.
  struct Case {
    int height, points;
  } cases[] = {{20, 1 + 4 + 1}, {24, 1 + 4 + 1}, {60, 1 + 11 + 1}, {100, 1 + 19 + 1}};
  for (const Case& c : cases) {
    const Polygons b = polygons(*r.font(), 'B', c.height);
    ASSERT_EQ(b.status, kTtfOk);
    EXPECT_EQ(b.x.size(), static_cast<std::size_t>(c.points)) << c.height;
    ASSERT_EQ(b.lengths.size(), 1u);
    EXPECT_EQ(b.lengths[0], c.points);
  }
  // A height no text has would flatten one glyph into more than four million points: refused.
  EXPECT_EQ(polygons(*r.font(), 'O', 100000000).status, kTtfPointOverflow);
}

// A contour that begins off the curve starts at its last point when that is on the curve, else
// midway between its last and first points; either way it ends where it began, over the last
// control point when one is pending.
TEST_F(TrueTypeFont, ContoursBeginningOffTheCurveStartOnTheImpliedPoint) {
  Record r;
  ASSERT_EQ(load(r.g, kShapes), "");
  TtfOutline outline;
  ASSERT_EQ(ttf_outline(*r.font(), 3, &outline), kTtfOk);  // "O", in font units
  real x[64], y[64];
  int lengths[2], np = 0, nc = 0;
  ASSERT_EQ(qqttfbez(outline, 5, x, y, 64, &np, lengths, 2, &nc), kTtfOk);
  ASSERT_EQ(nc, 2);
  // Outer: control points only, (500,0) (1000,350) (500,700) (0,350): four curves between the
  // implied points, from (250,175) and back; the first one's middle lies halfway to (500,0).
  // Inner: (500,200) off, (300,350) on, (500,500) off, (700,350) on: from (700,350) over
  // (500,200), and back to it over (500,500).
  EXPECT_EQ(lengths[0], 1 + 4 * 4);
  EXPECT_EQ(lengths[1], 1 + 2 * 4);
  struct Point {
    int at;
    real x, y;
  } points[] = {{0, 250, 175}, {2, 500, 87.5}, {16, 250, 175},
                {17, 700, 350}, {19, 500, 275}, {23, 500, 425}, {25, 700, 350}};
  for (const Point& p : points) {
    EXPECT_NEAR(x[p.at], p.x, 1e-3) << p.at;
    EXPECT_NEAR(y[p.at], p.y, 1e-3) << p.at;
  }
  // Too small arrays: refused, nothing half-filled is handed on.
  ASSERT_EQ(ttf_outline(*r.font(), 3, &outline), kTtfOk);
  EXPECT_EQ(qqttfbez(outline, 5, x, y, 25, &np, lengths, 2, &nc), kTtfPointOverflow);
  EXPECT_EQ(np, 0);
  EXPECT_EQ(qqttfbez(outline, 5, x, y, 64, &np, lengths, 1, &nc), kTtfPointOverflow);
}

TEST_F(TrueTypeFont, CompositesAndGlyphsWithoutOutline) {
  Record r;
  ASSERT_EQ(load(r.g, kShapes), "");
  const TtfFont& f = *r.font();
  // "E": a component without outline adds nothing, the other one comes shifted by (50, 0).
  TtfOutline a, e;
  ASSERT_EQ(ttf_outline(f, 2, &a), kTtfOk);
  ASSERT_EQ(ttf_outline(f, 7, &e), kTtfOk);
  ASSERT_EQ(e.npoints, a.npoints);
  ASSERT_EQ(e.ncontours, a.ncontours);
  for (int i = 0; i < a.npoints; ++i) {
    EXPECT_EQ(e.x[i], a.x[i] + 50);
    EXPECT_EQ(e.y[i], a.y[i]);
  }
  // "D" holds a composite: refused, as components must be simple glyphs.
  EXPECT_EQ(polygons(f, 'D', 100).status, kTtfNotSimple);
  // The blank (no outline) and "F" (a header without contours) have no points.
  for (int code : {' ', 'F'}) {
    const Polygons p = polygons(f, code, 100);
    EXPECT_EQ(p.status, kTtfOk);
    EXPECT_TRUE(p.x.empty()) << code;
  }
}

TEST_F(TrueTypeFont, GlyphIndicesRunFromZeroToOneBelowTheCount) {
  Record r;
  ASSERT_EQ(load(r.g, kShapes), "");
  const TtfFont& f = *r.font();
  ByteReader bytes;
  EXPECT_EQ(ttf_glyph_bytes(f, f.glyph_count - 1, &bytes), kTtfOk);
  EXPECT_EQ(ttf_glyph_bytes(f, f.glyph_count, &bytes), kTtfBadGlyphIndex);
  EXPECT_EQ(ttf_glyph_bytes(f, -1, &bytes), kTtfBadGlyphIndex);
  TtfOutline o;
  EXPECT_EQ(ttf_outline(f, f.glyph_count, &o), kTtfBadGlyphIndex);
}

// The internal codes of the national characters reach the font as ISO 8859-1 codes, unless the
// text has a coding of its own (raw codes).
TEST_F(TrueTypeFont, InternalCodesBecomeUnicode) {
  struct Case {
    int internal, unicode;
  } cases[] = {{127, 0xC4}, {133, 0xDF}, {148, 0xC1}, {184, 0xFF}, {185, 0xA1}, {186, 0xBF},
               {187, 0xD0}, {263, 0xA4}, {264, 0xA9}, {65, 65}, {300, 300}};
  for (const Case& c : cases) EXPECT_EQ(ttf_unicode(c.internal), c.unicode) << c.internal;

  Record r;
  ASSERT_EQ(load(r.g, kShapes), "");
  const Polygons internal = polygons(*r.font(), 127, 100, 0);  // Ä, through the conversion
  const Polygons raw = polygons(*r.font(), 0xC4, 100, 1);
  const Polygons a = polygons(*r.font(), 'A', 100, 1);
  ASSERT_FALSE(a.x.empty());
  EXPECT_EQ(internal.x, a.x);
  EXPECT_EQ(raw.x, a.x);
  EXPECT_EQ(polygons(*r.font(), 127, 100, 1).x.size(), 5u);  // raw 127 is in no segment: .notdef, a box
}

// What the character layer gets: the default advance for the blank and for what cannot be
// decoded, else the glyph's width (or the fixed-width cell) and its polygons.
TEST_F(TrueTypeFont, CharacterAdvancesAndWarnings) {
  Record r;
  TtfChar c;
  EXPECT_FALSE(ttf_char(r.g, 'A', 0, &c));  // no font
  ASSERT_EQ(load(r.g, kShapes), "");
  r.g->nhchar = 70;
  r.g->itpfix = 0;

  ASSERT_TRUE(ttf_char(r.g, ' ', 0, &c));
  EXPECT_EQ(c.advance, 17);  // 70 / 4 in integers
  EXPECT_EQ(c.npoints, 0);

  ASSERT_TRUE(ttf_char(r.g, 'A', 0, &c));
  EXPECT_NEAR(c.advance, 100, 1e-3);  // 1000 font units at 70 / 700
  EXPECT_NEAR(c.xmin, 0, 1e-3);
  EXPECT_NEAR(c.xmax, 100, 1e-3);
  EXPECT_EQ(c.ncontours, 2);
  EXPECT_EQ(c.npoints, 8);

  r.g->itpfix = 1;
  r.g->xtpfix = 0.5;
  r.g->xfixfc = 2;
  r.g->xtpwth = 1;
  ASSERT_TRUE(ttf_char(r.g, 'A', 0, &c));
  EXPECT_NEAR(c.advance, 69, 1e-3);  // the cell, 0.5 x 2 x 1 x (70 - 1)
  EXPECT_EQ(c.npoints, 8);

  test::CaptureStdout out;
  ASSERT_TRUE(ttf_char(r.g, 'D', 0, &c));
  EXPECT_EQ(out.text(), " <<<< Warning 188: Bad number of contours in ttfont!\n");
  EXPECT_NEAR(c.advance, 69, 1e-3);
  EXPECT_EQ(c.npoints, 0);
}

}  // namespace
}  // namespace plk
