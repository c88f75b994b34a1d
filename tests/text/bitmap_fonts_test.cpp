// Bitmap fonts: the BDF reader on well-formed and hostile files, the pixel walk of a glyph into
// the memory image (offsets, rows below the base line, turned by 90 degrees, hexadecimal digits
// of either case), and bmpfnt in a plot: the file of each family and character height, the
// widths the character layer gets, its warnings, and texts drawn with the committed fonts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "devices/character_coding.hpp"
#include "raster/memory_image_fixture.hpp"
#include "support/text_match.hpp"
#include "text/bdf_font.hpp"

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif

namespace {

using plk::BdfFont;
using plk::BdfGlyph;

// A font parsed from text; freed with the test.
struct Parsed {
  explicit Parsed(const std::string& text) {
    status = plk::bdf_parse(reinterpret_cast<const unsigned char*>(text.data()), text.size(), &font);
  }
  ~Parsed() { plk::bdf_free(font); }
  BdfFont* font = nullptr;
  int status = -1;
};

// One glyph: encoding, box (width, height, x and y offset), device width, bitmap rows.
std::string glyph(int enc, int w, int h, int x, int y, int dwx, std::initializer_list<const char*> rows) {
  std::string s = "STARTCHAR g\nENCODING " + std::to_string(enc) + "\nDWIDTH " + std::to_string(dwx) +
                  " 0\nBBX " + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(x) + " " +
                  std::to_string(y) + "\nBITMAP\n";
  for (const char* r : rows) s += std::string(r) + "\n";
  return s + "ENDCHAR\n";
}
std::string font(int chars, const std::string& glyphs) {
  return "STARTFONT 2.1\nCOMMENT test\nFONT -test\nSIZE 10 75 72\nFONTBOUNDINGBOX 8 9 -1 -2\nSTARTPROPERTIES 1\n"
         "FONT_ASCENT 7\nENDPROPERTIES\nCHARS " +
         std::to_string(chars) + "\n" + glyphs + "ENDFONT\n";
}

TEST(BdfReader, ReadsTheFontAndItsGlyphs) {
  std::string text = font(2, glyph(65, 4, 2, -1, -2, 5, {"F0", "90"}) + glyph(66, 1, 1, 0, 0, 2, {"80"}));
  // Carriage returns are dropped with the line ends.
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& t : {text, crlf}) {
    Parsed p(t);
    ASSERT_EQ(p.status, 0);
    EXPECT_EQ(p.font->point, 10);
    EXPECT_EQ(p.font->xres, 75);
    EXPECT_EQ(p.font->yres, 72);
    EXPECT_EQ(p.font->fbbw, 8);
    EXPECT_EQ(p.font->fbbh, 9);
    EXPECT_EQ(p.font->fbbx, -1);
    EXPECT_EQ(p.font->fbby, -2);
    ASSERT_EQ(p.font->nglyph, 2);
    const BdfGlyph* a = plk::bdf_glyph(p.font, 65);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->bitmap, "F0\n90\n");
    EXPECT_EQ(a->bbw, 4);
    EXPECT_EQ(a->bbh, 2);
    EXPECT_EQ(a->bbx, -1);
    EXPECT_EQ(a->bby, -2);
    EXPECT_EQ(a->dwx, 5);
    EXPECT_EQ(plk::bdf_glyph(p.font, 66)->dwx, 2);
    EXPECT_EQ(plk::bdf_glyph(p.font, 67), nullptr);
  }
}

// Outside files: counts, lines and bitmaps are held to what the file holds.
TEST(BdfReader, HoldsHostileFilesToWhatTheyHold) {
  {  // glyph lines before the count are ignored; glyphs beyond it too
    Parsed p(glyph(70, 1, 1, 0, 0, 9, {"80"}) + "CHARS 1\n" + glyph(65, 1, 1, 0, 0, 3, {"80"}) +
             glyph(66, 1, 1, 0, 0, 4, {"80"}) + "CHARS 5\n" + glyph(67, 1, 1, 0, 0, 4, {"80"}));
    ASSERT_EQ(p.status, 0);
    ASSERT_EQ(p.font->nglyph, 1);
    EXPECT_EQ(plk::bdf_glyph(p.font, 65)->dwx, 3);
    EXPECT_EQ(plk::bdf_glyph(p.font, 66), nullptr);
    EXPECT_EQ(plk::bdf_glyph(p.font, 70), nullptr);
  }
  {  // a count far beyond the file's bytes allocates what the bytes can hold
    Parsed p("CHARS 2000000000\n" + glyph(65, 1, 1, 0, 0, 3, {"80"}));
    ASSERT_EQ(p.status, 0);
    EXPECT_LT(p.font->nglyph, 20);
    EXPECT_NE(plk::bdf_glyph(p.font, 65), nullptr);
  }
  {  // negative and missing counts and numbers
    Parsed p("CHARS -5\nSIZE\nBBX x y\n" + glyph(65, 1, 1, 0, 0, 3, {"80"}));
    ASSERT_EQ(p.status, 0);
    EXPECT_EQ(p.font->nglyph, 0);
    EXPECT_EQ(plk::bdf_glyph(p.font, 65), nullptr);
  }
  {  // a line is cut at 512 characters, a glyph's bitmap at 1023
    const std::string row(1500, 'F');
    Parsed p("CHARS 1\nSTARTCHAR x\nENCODING 65\nBITMAP\n" + row + "\n" + row + "\n" + row + "\nENDCHAR\n");
    ASSERT_EQ(p.status, 0);
    const BdfGlyph* a = plk::bdf_glyph(p.font, 65);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::strlen(a->bitmap), 1023u);
    EXPECT_EQ(std::string(a->bitmap, 513), std::string(512, 'F') + "\n");
  }
  {  // bytes of no meaning: an empty font
    static const char kJunk[] = "\0\xff\n\n\x01STARTCHAR\nBITMAP";
    const std::string junk(kJunk, sizeof kJunk - 1);
    Parsed p(junk);
    ASSERT_EQ(p.status, 0);
    EXPECT_EQ(p.font->nglyph, 0);
  }
  BdfFont* f = nullptr;
  EXPECT_EQ(plk::qqgetbdf(nullptr, "/nonexistent/font.bdf", &f), 1);
  EXPECT_EQ(f, nullptr);
}

// Glyphs in a scrambled order of encodings, negative and large ones, several of one encoding and
// a last one without its ENDCHAR: each encoding finds its first glyph in the file, an encoding
// without a finished glyph none.
TEST(BdfReader, FindsTheFirstGlyphOfEachEncoding) {
  std::string glyphs;
  std::map<int, int> first;  // encoding: device width of its first glyph
  int count = 0;
  for (int k = 0; k < 300; ++k, ++count) {
    const int enc = k == 299 ? 70000 : (k * 7919) % 250 - 20;
    glyphs += glyph(enc, 1, 1, 0, 0, k + 1, {"80"});
    first.emplace(enc, k + 1);
  }
  glyphs += "STARTCHAR open\nENCODING 999\nDWIDTH 7 0\nBBX 1 1 0 0\nBITMAP\n80\n";
  Parsed p(font(count + 1, glyphs));
  ASSERT_EQ(p.status, 0);
  ASSERT_EQ(p.font->nglyph, count + 1);
  std::vector<int> encodings = {999, 70000, -21, 230, 231, 69999, 70001};
  for (int e = -25; e <= 235; ++e) encodings.push_back(e);
  for (int e : encodings) {
    SCOPED_TRACE(e);
    const BdfGlyph* gl = plk::bdf_glyph(p.font, e);
    const auto it = first.find(e);
    if (it == first.end()) {
      EXPECT_EQ(gl, nullptr);
    } else {
      ASSERT_NE(gl, nullptr);
      EXPECT_EQ(gl->encoding, e);
      EXPECT_EQ(gl->dwx, it->second);
    }
  }
}

class BitmapGlyphs : public plk::test::MemoryImageTest {
 protected:
  // Draws code at (x, y) and angle with the font of text as the current font.
  void draw(const std::string& text, int code, int x, int y, int angle) {
    Parsed p(text);
    ASSERT_EQ(p.status, 0);
    g->ndev = 604;
    wl->pbdfcur = p.font;
    plk::qqbdf2(g, code, x, y, angle, g->ndev);
    wl->pbdfcur = nullptr;
  }
};

// The glyph "#..#" over ".##." over "#...", one column right of the origin, its bottom row one
// below the base line.
const std::string kCorner = font(1, glyph(65, 4, 3, 1, -1, 5, {"90", "60", "80"}));

TEST_F(BitmapGlyphs, UprightASetBitLandsAtItsColumnAndRow) {
  make(12, 10);
  draw(kCorner, 65, 3, 6, 0);
  // Column i (from the x offset 1) at height j (1, 0, -1) lands at (x + i, y - j).
  EXPECT_EQ(picture(0, 3, 11, 8),
            "............\n"
            "............\n"
            "....#..#....\n"
            ".....##.....\n"
            "....#.......\n"
            "............\n");
}

TEST_F(BitmapGlyphs, TurnedBy90DegreesABitLandsAtMinusRowAndMinusColumn) {
  make(12, 12);
  draw(kCorner, 65, 5, 9, 90);
  // (x - j, y - i): height 1 goes to column 4, height -1 to column 6; column i up from row 9.
  std::vector<std::pair<int, int>> want = {{4, 5}, {5, 6}, {5, 7}, {4, 8}, {6, 8}};
  EXPECT_EQ(pixels(), want);
}

TEST_F(BitmapGlyphs, HexDigitsOfEitherCaseAndSkippedCharacters) {
  make(12, 4);
  draw(font(1, glyph(65, 8, 1, 0, 0, 8, {"a5"})), 65, 1, 2, 0);
  const std::string lower = picture();
  make(12, 4);
  draw(font(1, glyph(65, 8, 1, 0, 0, 8, {"A5"})), 65, 1, 2, 0);
  EXPECT_EQ(picture(), lower);
  EXPECT_EQ(picture(0, 2, 11, 2), ".#.#..#.#...\n");
  // A character that is no digit is skipped and does not move the column.
  make(12, 4);
  draw(font(1, glyph(65, 8, 1, 0, 0, 8, {"A-5"})), 65, 1, 2, 0);
  EXPECT_EQ(picture(0, 2, 11, 2), ".#.#..#.#...\n");
}

TEST_F(BitmapGlyphs, AMissingCharacterTakesGlyph32OrNothing) {
  std::string many;
  for (int i = 0; i < 33; ++i) many += glyph(100 + i, 1, 1, 0, 0, 1, {i == 32 ? "80" : "00"});
  make(6, 6);
  draw(font(33, many), 65, 2, 3, 0);
  EXPECT_EQ(pixels(), (std::vector<std::pair<int, int>>{{2, 3}}));
  make(6, 6);
  draw(kCorner, 66, 2, 3, 0);
  EXPECT_TRUE(pixels().empty());
}

TEST_F(BitmapGlyphs, PixelsOutsideTheClipRectangleOrTheImageAreSkipped) {
  make(12, 10);
  clip(5, 0, 11, 9);
  draw(kCorner, 65, 3, 6, 0);
  EXPECT_EQ(pixels(), (std::vector<std::pair<int, int>>{{7, 5}, {5, 6}, {6, 6}}));
  make(4, 4);
  draw(font(1, glyph(65, 8, 2, -1000000, 1000000, 8, {"FF", "FF"})), 65, 2, 2, 0);
  draw(font(1, glyph(65, 8, 2, 0, 0, 8, {"FF", "FF"})), 65, 2, 2, 0);
  EXPECT_EQ(picture(), "....\n..##\n..##\n....\n");
}

TEST_F(BitmapGlyphs, TrueColourImagesTakeTheCurrentColour) {
  make(8, 6, 1);
  plk::qqvclr(g, 0x01000000 | 10 | 20 << 8 | 30 << 16);
  draw(kCorner, 65, 1, 4, 0);
  const auto p = rgba_at(2, 3);
  EXPECT_EQ(p[0], 10);
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 30);
}

// bmpfnt in a plot on the memory image device, with the committed fonts.
class BitmapFonts : public plk::test::PlotTest {
 protected:
  // The private data folder (PLAKOR) gets a copy of the committed fonts.
  void SetUp() override {
    PlotTest::SetUp();
    std::filesystem::copy(PLK_SOURCE_DATA "/fonts", dir_ + "/fonts");
  }
  G_PLAKOR* start(const char* device = "VIRT") {
    G_PLAKOR* g = plk::jqqlev(0, 0, "test");
    metafl(device);
    setfil("out.ps");
    plkini();
    errmod("PROTOCOL", "OFF");
    return g;
  }
  static int loaded(G_PLAKOR* g) {
    const plk::WindowLayer* wl = plk::window_layer(g);
    for (int k = 0; k < plk::kBdfSlots; ++k)
      if (wl->ibdfld[k] && wl->pbdfcur == wl->pbdfont[k]) return k;
    return -1;
  }
};

TEST_F(BitmapFonts, TheFileFollowsFamilyAndCharacterHeight) {
  plk::test::CaptureStdout quiet;
  G_PLAKOR* g = start();
  struct Case {
    const char* family;
    int pixels;  // character height in pixels
    const char* file;
  };
  const Case cases[] = {{"COMP", 10, "complx10"}, {"COMP", 11, "complx12"}, {"COMP", 12, "complx12"},
                        {"COMP", 13, "complx14"}, {"COMP", 16, "complx14"}, {"COMP", 17, "complx18"},
                        {"SIMP", 8, "simplx8"},   {"SIMP", 9, "simplx10"},  {"SIMP", 10, "simplx10"},
                        {"SIMP", 11, "simplx12"}, {"SIMP", 12, "simplx12"}, {"SIMP", 13, "simplx14"},
                        {"HELV", 5, "helve10"},   {"HELV", 12, "helve12"},  {"HELV", 16, "helve14"},
                        {"HELV", 40, "helve18"},  {"comp", 10, "complx10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.pixels));
    g->xscf = 0.5;  // above 0.3: the height in pixels is xscf times the height
    height(2 * c.pixels);
    bmpfnt(c.family);
    EXPECT_EQ(g->ipsfnt, 3);
    EXPECT_STREQ(plk::bdf_file_name(loaded(g)), c.file);
  }
  // Below 0.3 the height is taken 1.2 times: 40 units at 0.25 are 12 pixels.
  for (const char* family : {"COMP", "SIMP", "HELV"}) {
    g->xscf = 0.25;
    height(40);
    bmpfnt(family);
    EXPECT_STREQ(plk::bdf_file_name(loaded(g)), std::string(family) == "SIMP" ? "simplx12"
                                                  : std::string(family) == "COMP" ? "complx12"
                                                                                  : "helve12");
  }
  EXPECT_STREQ(g->cpsf, "HELV");
  plkfin();
}

TEST_F(BitmapFonts, TheWidthsAreTenTimesTheDeviceWidths) {
  plk::test::CaptureStdout quiet;
  G_PLAKOR* g = start();
  height(36);
  bmpfnt("COMP");
  const BdfFont* f = plk::window_layer(g)->pbdfcur;
  ASSERT_NE(f, nullptr);
  for (int c : {'A', 'i', 'W', ' '}) EXPECT_EQ(g->ipslen[c - 32], 10 * plk::bdf_glyph(f, c)->dwx) << c;
  EXPECT_GT(g->ipslen['W' - 32], g->ipslen['i' - 32]);
  // The committed files hold the space at position 32, the glyph of a character they lack.
  ASSERT_GT(f->nglyph, 32);
  EXPECT_EQ(f->glyphs[32].encoding, 32);
  // A national character takes the width of its ISO 8859-1 position.
  const int umlaut = plk::qqGetCodingISO(127, 0, 2);
  EXPECT_GT(umlaut, 159);
  EXPECT_EQ(g->ipslen[127 - 32], 10 * plk::bdf_glyph(f, umlaut)->dwx);
  // Codes whose position the font lacks get no width.
  simplx();
  bmpfnt("SIMP");
  EXPECT_EQ(g->ipslen[264 - 32], 0);
  plkfin();
}

TEST_F(BitmapFonts, WarningsOfTheWrongDeviceFamilyAndFile) {
  plk::test::CaptureStdout out;
  G_PLAKOR* g = start("POST");
  bmpfnt("COMP");
  EXPECT_EQ(g->ipsfnt, 0);
  plkfin();
  g = start();
  bmpfnt("HELV");
  const int before = loaded(g);
  bmpfnt("TIMES");  // not a family: warning 2, the font stays
  EXPECT_EQ(loaded(g), before);
  EXPECT_EQ(g->ipsfnt, 3);
  std::filesystem::remove_all(dir_ + "/fonts");  // a data folder without fonts
  bmpfnt("SIMP");
  EXPECT_EQ(g->ipsfnt, 0);
  plkfin();
  const std::string text = out.text();
  EXPECT_TRUE(plk::test::regex_search(text, "Warning +157: Bitmap fonts can only be used for raster output")) << text;
  EXPECT_TRUE(plk::test::regex_search(text, "Warning +2: .* in bmpfnt", nullptr, true)) << text;
  EXPECT_TRUE(plk::test::regex_search(text, "Warning +159: Open error for bitmap font in BMPFNT")) << text;
}

// A text in a bitmap font is the font's glyphs, each at the pen's pixel on the base line.
TEST_F(BitmapFonts, TextsDrawTheGlyphsAtTheirBaseLine) {
  plk::test::CaptureStdout quiet;
  G_PLAKOR* g = start();
  height(40);
  bmpfnt("COMP");
  plk::WindowLayer* wl = plk::window_layer(g);
  plk::qqFlushBuffer(wl, 0);
  const std::size_t bytes = static_cast<std::size_t>(wl->nrowbytes) * wl->nheight;
  const std::vector<unsigned char> blank(wl->pixels, wl->pixels + bytes);
  messag("H", 400, 300);
  sendbf();
  plk::qqFlushBuffer(wl, 0);
  const std::vector<unsigned char> text(wl->pixels, wl->pixels + bytes);
  std::copy(blank.begin(), blank.end(), wl->pixels);
  const int x = static_cast<int>(std::trunc((400 + g->nx0) * g->xscf + 0.5));
  const int y = static_cast<int>(std::trunc((300 + g->ny0 + 39) * g->xscf + 0.5));
  plk::qqbdf2(g, 'H', x, y, 0, g->ndev);
  const std::vector<unsigned char> glyph(wl->pixels, wl->pixels + bytes);
  EXPECT_NE(glyph, blank);
  EXPECT_EQ(text, glyph);
  plkfin();
}

}  // namespace
