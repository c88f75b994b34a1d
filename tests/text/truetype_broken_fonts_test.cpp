// Broken fonts, made from DejaVu Sans by damaging one thing each: missing, short and cut tables,
// a cmap without a Microsoft Unicode subtable, offsets and counts that point outside their
// tables, and glyphs whose flags, points, instructions or components run past their bytes.
// Each gives its warning and nothing else; a font that fails to load leaves the font before it
// loaded and selected; a glyph that fails is skipped with the default advance. Run under
// ASan+UBSan by tools/run-tests.sh, so a read outside a buffer fails the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "generated/bodies.hpp"
#include "support/capture.hpp"
#include "support/plot_fixture.hpp"
#include "support/sfnt_image.hpp"
#include "text/truetype.hpp"

namespace plk {
namespace {

using test::be16;
using test::be32;
using test::Bytes;
using test::put16;
using test::put32;
using test::SfntImage;

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// PLK_TTF_SEEDS comes from the build. This font only has to load cleanly: it is the "font before"
// that a failing load must leave in place.
const std::string kShapes = std::string(PLK_TTF_SEEDS) + "/shapes-short.ttf";

// The tests compare the whole captured output with this string, so the leading blank, the newline
// and the absence of a second warning are all checked.
std::string warning(int number, const std::string& text) {
  return " <<<< Warning " + std::to_string(number) + ": " + text + " in ttfont!\n";
}

// The real font, its tables, and the glyph indices the damage aims at (found with our reader,
// which the FreeType comparison has checked).
struct DejaVu {
  // The image is parsed from the bytes in file, so file has to stay declared before image: members
  // are initialised in the order of their declaration.
  DejaVu() : file(test::read_bytes(kDejaVu)), image(SfntImage::parse(file)) {
    std::FILE* fp = std::fopen(kDejaVu, "rb");
    TtfFont* f = nullptr;
    // If the font cannot be opened or read, glyphs stays empty and the fixture's SetUp stops each
    // test there.
    if (fp && ttf_read(fp, 1, &f) == kTtfOk) {
      // glyph() finds an index by its position in this list, so the list and the one in glyph()
      // must keep the same characters in the same order.
      for (char32_t c : {U'A', U'B', U'Á', U'Ǖ', U'€'}) {
        int g = 0;
        ttf_cmap_glyph(*f, static_cast<int>(c), &g);
        glyphs.push_back(g);
      }
      count = f->glyph_count;
      // Only the indices and the glyph count are kept; the damage works on the raw tables, not on
      // the loaded font.
      ttf_free(f);
    }
    if (fp) std::fclose(fp);
  }
  // Gives -1 for a character outside the list, and for all of them when the font could not be
  // read.
  int glyph(char32_t c) const {
    const char32_t order[] = {U'A', U'B', U'Á', U'Ǖ', U'€'};
    for (std::size_t i = 0; i < glyphs.size(); ++i)
      if (order[i] == c) return glyphs[i];
    return -1;
  }
  Bytes file;
  SfntImage image;
  std::vector<int> glyphs;
  int count = 0;
};
// Built on the first call and shared by all tests. It is const, so each case damages a copy of the
// image.
const DejaVu& dejavu() {
  static const DejaVu d;
  return d;
}

// The offset of the cmap's encoding record of platform p, encoding e (0 when there is none).
std::size_t cmap_record(const Bytes& cmap, int p, int e) {
  // The records follow the 4 byte cmap header, 8 bytes each: platform at 0, encoding at 2,
  // subtable offset at 4. The third record, i = 2, starts at 4 + 16 = 20. As no record can start
  // before 4, the result 0 is free to mean "none".
  for (std::size_t i = 0, n = be16(cmap, 2); i < n; ++i)
    if (be16(cmap, 4 + 8 * i) == p && be16(cmap, 6 + 8 * i) == e) return 4 + 8 * i;
  return 0;
}
// The offset counts from the start of the cmap, not of the file. The cmap must hold a record for
// platform 3, encoding 1: with the 0 of a failed search this would read bytes of the first record
// as an offset.
std::size_t unicode_subtable(const Bytes& cmap) { return be32(cmap, cmap_record(cmap, 3, 1) + 4); }

// The directory entry of a table in a written file.
std::size_t dir_entry(const Bytes& file, const std::string& tag) {
  // The directory follows the 12 byte file header in entries of 16 bytes: tag, checksum, then the
  // table's offset at 8 and its length at 12, which the callers read or overwrite.
  for (std::size_t i = 0, n = be16(file, 4); i < n; ++i)
    if (std::string(file.begin() + 12 + 16 * i, file.begin() + 16 + 16 * i) == tag) return 12 + 16 * i;
  return 0;
}

using Damage = std::function<void(SfntImage&)>;
using FileDamage = std::function<void(Bytes&)>;

// Either damage may be null and is then skipped. The first changes tables before the file is
// written, so the directory still describes them correctly; only the second can make the directory
// disagree with the tables.
struct LoadCase {
  const char* what;
  Damage damage;
  FileDamage file_damage;  // after the file is written, for damage to the directory itself
  std::string warning;
};

// The bytes a simple glyph's flags start at.
std::size_t flags_at(const Bytes& glyf, std::size_t at) {
  // A simple glyph has a 10 byte header, one 2 byte end point per contour, the instruction length
  // and the instructions. With 3 contours the length is at 16 and the flags start at 18 plus that
  // length. A composite glyph has no such layout and must not be passed.
  const std::size_t nc = be16(glyf, at);
  const std::size_t ins = be16(glyf, at + 10 + 2 * nc);
  return at + 10 + 2 * nc + 2 + ins;
}

std::vector<LoadCase> load_cases() {
  // Loading itself looks at "A", so damage to it makes the load fail, while damage to other glyphs
  // shows only when they are asked for. A glyph's bytes run from its own loca entry to the next
  // one: setting entry a + 1 moves the end of "A", setting entry a its start.
  const int a = dejavu().glyph(U'A');
  return {
      {"no glyf", [](SfntImage& s) { s.drop("glyf"); }, nullptr, warning(185, "Missing table glyf")},
      {"no cmap", [](SfntImage& s) { s.drop("cmap"); }, nullptr, warning(185, "Missing table cmap")},
      {"no loca", [](SfntImage& s) { s.drop("loca"); }, nullptr, warning(185, "Missing table loca")},
      {"no head", [](SfntImage& s) { s.drop("head"); }, nullptr, warning(185, "Missing table head")},
      {"no maxp", [](SfntImage& s) { s.drop("maxp"); }, nullptr, warning(185, "Missing table maxp")},
      {"no cmap and no glyf: the last check speaks",
       [](SfntImage& s) {
         s.drop("cmap");
         s.drop("glyf");
       },
       nullptr, warning(185, "Missing table glyf")},
      {"no tables at all", [](SfntImage& s) { s.tables.clear(); }, nullptr, warning(185, "Missing table glyf")},
      {"maxp of 6 bytes", [](SfntImage& s) { s["maxp"].resize(6); }, nullptr, warning(186, "Bad size in table maxp")},
      {"no head and a maxp of 6 bytes",
       [](SfntImage& s) {
         // With two faults a single warning is expected, and the one about the size of maxp
         // replaces the one about the missing head.
         s.drop("head");
         s["maxp"].resize(6);
       },
       nullptr, warning(186, "Bad size in table maxp")},
      {"head of 53 bytes", [](SfntImage& s) { s["head"].resize(53); }, nullptr, warning(186, "Bad size in table head")},
      {"loca one entry short", [](SfntImage& s) { s["loca"].resize(s["loca"].size() - 4); }, nullptr,
       warning(186, "Bad size in table loca")},
      {"65535 glyphs in maxp", [](SfntImage& s) { put16(s["maxp"], 4, 0xFFFF); }, nullptr,
       warning(186, "Bad size in table loca")},
      {"cmap of platform 1 only",
       [](SfntImage& s) {
         Bytes& c = s["cmap"];
         // Only the platform numbers change. The format 4 subtable is still in the table, but no
         // record of platform 3 leads to it.
         for (std::size_t i = 0, n = be16(c, 2); i < n; ++i) put16(c, 4 + 8 * i, 1);
       },
       nullptr, warning(183, "No Microsoft encoding found in table cmap")},
      {"the Unicode record names the format 6 subtable",
       [](SfntImage& s) {
         // The 3/1 record gets the offset of the 1/0 record, so the search for the encoding
         // succeeds and the check of the subtable's format has to fail.
         Bytes& c = s["cmap"];
         put32(c, cmap_record(c, 3, 1) + 4, be32(c, cmap_record(c, 1, 0) + 4));
       },
       nullptr, warning(184, "Format should be 4 in table cmap")},
      {"the Unicode subtable beyond the cmap",
       [](SfntImage& s) {
         Bytes& c = s["cmap"];
         put32(c, cmap_record(c, 3, 1) + 4, static_cast<std::uint32_t>(c.size()) + 8);
       },
       nullptr, warning(119, "Read error")},
      {"the cmap cut inside the Unicode subtable",
       [](SfntImage& s) { s["cmap"].resize(unicode_subtable(s["cmap"]) + 40); }, nullptr, warning(119, "Read error")},
      {"segCountX2 beyond the subtable's length",
       [](SfntImage& s) { put16(s["cmap"], unicode_subtable(s["cmap"]) + 6, 0xFFFE); }, nullptr,
       warning(119, "Read error")},
      {"a format 4 length below its arrays",
       [](SfntImage& s) { put16(s["cmap"], unicode_subtable(s["cmap"]) + 2, 16); }, nullptr, warning(119, "Read error")},
      {"glyf beyond the end of the file", nullptr,
       [](Bytes& f) { put32(f, dir_entry(f, "glyf") + 8, static_cast<std::uint32_t>(f.size()) + 100); },
       warning(119, "Read error")},
      {"glyf longer than the file", nullptr,
       [](Bytes& f) { put32(f, dir_entry(f, "glyf") + 12, 0xFFFFFFF0u); }, warning(119, "Read error")},
      {"a file cut in its directory", nullptr, [](Bytes& f) { f.resize(40); }, warning(119, "Read error")},
      {"an empty file", nullptr, [](Bytes& f) { f.clear(); }, warning(119, "Read error")},
      {"no glyphs in maxp", [](SfntImage& s) { put16(s["maxp"], 4, 0); }, nullptr, warning(119, "Read error")},
      {"\"A\" beyond the end of glyf",
       [a](SfntImage& s) { s.set_loca(a + 1, static_cast<std::uint32_t>(s["glyf"].size()) + 4); }, nullptr,
       warning(119, "Read error")},
      {"\"A\" ends before it starts",
       [a](SfntImage& s) { s.set_loca(a, static_cast<std::uint32_t>(s.glyph_range(a).second) + 4); }, nullptr,
       warning(119, "Read error")},
      {"\"A\" without outline",
       [a](SfntImage& s) { s.set_loca(a + 1, static_cast<std::uint32_t>(s.glyph_range(a).first)); }, nullptr,
       warning(186, "Bad size in table glyf")},
      {"\"A\" no higher than the base line",
       [a](SfntImage& s) { put16(s["glyf"], s.glyph_range(a).first + 8, 0); }, nullptr,
       warning(186, "Bad size in table glyf")},
  };
}

// A record of its own at level 1 with the shapes font loaded, so that a failing load is seen
// to keep it.
class TrueTypeBroken : public test::PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    // A fatal failure here keeps the test body from running, so the cases never use the index -1
    // to reach into a table.
    ASSERT_FALSE(dejavu().glyphs.empty());
    g = new_record();
    first_defaults(g, FRONT_C);
    g->nlev = 1;
    // The default advance of a skipped glyph is a quarter of the height; 40 gives the 10 expected
    // in the glyph test.
    g->nhchar = 40;
  }
  void TearDown() override {
    release_record(g);
    PlotTest::TearDown();
  }
  // Every call overwrites the same file. The capture starts after the writing, so the result is
  // what the load printed and nothing else.
  std::string load(const Bytes& file) {
    test::write_bytes("font.ttf", file);
    test::CaptureStdout out;
    call::ttfont(g, "font.ttf");
    return out.text();
  }
  G_PLAKOR* g = nullptr;
};

TEST_F(TrueTypeBroken, EachDamagedFontGivesItsWarningAndKeepsThePreviousFont) {
  for (const LoadCase& c : load_cases()) {
    SCOPED_TRACE(c.what);
    {
      test::CaptureStdout quiet;
      // Loaded anew for every case, because the second half of the loop body leaves the record
      // without a font.
      call::ttfont(g, kShapes.c_str());
    }
    // The same pointer afterwards shows that the old font was kept, not released and read again.
    const void* before = g->pttfst;
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(g->ipsfnt, 4);
    // A fresh copy for each case, so that damage does not add up from one case to the next.
    SfntImage s = dejavu().image;
    if (c.damage) c.damage(s);
    Bytes file = s.bytes();
    if (c.file_damage) c.file_damage(file);
    EXPECT_EQ(load(file), c.warning);
    EXPECT_EQ(g->pttfst, before);
    EXPECT_EQ(g->ipsfnt, 4);
    // Without a previous font: nothing is selected, nothing is held.
    qqttf3(g);
    // Cleared by hand so that a 4 found after the next load could only have been set by the
    // failing load.
    g->ipsfnt = 0;
    EXPECT_EQ(load(file), c.warning);
    EXPECT_EQ(g->pttfst, nullptr);
    EXPECT_EQ(g->ipsfnt, 0);
  }
}

// The font is cut at many lengths: only a font that still holds all five tables it reads loads.
TEST_F(TrueTypeBroken, CutFontsFailCleanlyUntilTheTablesAreWhole) {
  const Bytes& whole = dejavu().file;
  std::size_t needed = 0;
  SfntImage s = dejavu().image;
  // The cuts are made in the file as the image writes it, since the table offsets used below are
  // read from this file's directory.
  const Bytes written = s.bytes();
  for (const char* tag : {"cmap", "loca", "head", "maxp", "glyf"}) {
    const std::size_t e = dir_entry(written, tag);
    // The end of the table that reaches furthest is the shortest length that must load. If that
    // table starts at 1000 and has 200 bytes, a cut at 1200 loads and one at 1199 does not.
    needed = std::max<std::size_t>(needed, be32(written, e + 8) + be32(written, e + 12));
  }
  std::vector<std::size_t> cuts;
  // From 0 to 441 in steps of 7, which does not divide the 16 bytes of a directory entry, so the
  // cuts fall at different places inside the entries.
  for (std::size_t n = 0; n < 64; ++n) cuts.push_back(n * 7);
  // From the empty file to the whole one in fortieths; n = 40 gives exactly the full length.
  for (std::size_t n = 0; n <= 40; ++n) cuts.push_back(written.size() * n / 40);
  // Both sides of the limit: needed itself must load, one and two bytes less must fail.
  for (std::size_t d : {std::size_t{0}, std::size_t{1}, std::size_t{2}}) cuts.push_back(needed - d);
  for (std::size_t cut : cuts) {
    SCOPED_TRACE(cut);
    const Bytes part(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(std::min(cut, written.size())));
    // Drops the font of the previous cut; otherwise a failing load would keep it and the check for
    // a null pointer would fail.
    qqttf3(g);
    const std::string out = load(part);
    if (cut >= needed) {
      EXPECT_EQ(out, "");
      EXPECT_NE(g->pttfst, nullptr);
    } else {
      EXPECT_EQ(out, warning(119, "Read error"));
      EXPECT_EQ(g->pttfst, nullptr);
    }
  }
  EXPECT_FALSE(whole.empty());
}

// The warning is expected from fetching the character code, not from the load, which has to stay
// silent.
struct GlyphCase {
  const char* what;
  char32_t code;
  Damage damage;
  std::string warning;
};

std::vector<GlyphCase> glyph_cases() {
  const int b = dejavu().glyph(U'B'), aa = dejavu().glyph(U'Á'), euro = dejavu().glyph(U'€');
  // Valid indices run from 0 to count - 1, so count is the smallest bad one. A composite glyph
  // holds its first component's flags at 10 and its index at 12, after the header; cutting the
  // glyph at 14 leaves the index but none of the component's offsets.
  const int count = dejavu().count;
  (void)euro;
  return {
      {"a flag repeated past the last point", U'B',
       [b](SfntImage& s) {
         Bytes& glyf = s["glyf"];
         const std::size_t at = flags_at(glyf, s.glyph_range(b).first);
         // Bit 0x08 says that the next byte is a repeat count. With 255 there, the first flag
         // stands for 256 points, more than the glyph has.
         glyf[at] |= 0x08;
         glyf[at + 1] = 0xFF;
       },
       warning(119, "Read error")},
      {"instructions past the glyph's end", U'B',
       [b](SfntImage& s) {
         Bytes& glyf = s["glyf"];
         const std::size_t at = s.glyph_range(b).first;
         // The word after the contour ends is the instruction length; 65535 bytes of instructions
         // reach past the glyph.
         put16(glyf, at + 10 + 2 * be16(glyf, at), 0xFFFF);
       },
       warning(119, "Read error")},
      {"contour ends that fall", U'B',
       [b](SfntImage& s) {
         Bytes& glyf = s["glyf"];
         const std::size_t at = s.glyph_range(b).first;
         const std::size_t nc = be16(glyf, at);
         // The first contour now ends one point after the last one, though ends must rise: 10, 20,
         // 30 would become 31, 20, 30.
         put16(glyf, at + 10, be16(glyf, at + 10 + 2 * (nc - 1)) + 1);
       },
       warning(119, "Read error")},
      {"more points than the glyph has bytes", U'B',
       [b](SfntImage& s) {
         Bytes& glyf = s["glyf"];
         const std::size_t at = s.glyph_range(b).first;
         // The last contour's end is the index of the last point, so 0xFFFE claims 65535 points
         // while the ends still rise.
         put16(glyf, at + 10 + 2 * (be16(glyf, at) - 1), 0xFFFE);
       },
       warning(119, "Read error")},
      {"a glyph that ends before it starts", U'B',
       [b](SfntImage& s) { s.set_loca(b, static_cast<std::uint32_t>(s.glyph_range(b).second) + 4); },
       warning(119, "Read error")},
      {"a glyph beyond the end of glyf", U'B',
       [b](SfntImage& s) { s.set_loca(b + 1, static_cast<std::uint32_t>(s["glyf"].size()) + 4); },
       warning(119, "Read error")},
      {"a component of glyph index numGlyphs", U'Á',
       [aa, count](SfntImage& s) { put16(s["glyf"], s.glyph_range(aa).first + 12, static_cast<std::uint32_t>(count)); },
       warning(189, "Bad glyph index")},
      {"a component cut after its index", U'Á',
       [aa](SfntImage& s) { s.set_loca(aa + 1, static_cast<std::uint32_t>(s.glyph_range(aa).first) + 14); },
       warning(119, "Read error")},
      {"a composite glyph as a component (DejaVu's own)", U'Ǖ', [](SfntImage&) {},
       warning(188, "Bad number of contours")},
      {"a cmap glyph word beyond the glyph array", U'€',
       [](SfntImage& s) {
         Bytes& c = s["cmap"];
         // The format 4 arrays have n words each: ends at 14, a padding word, starts at 16 + 2n,
         // deltas at 16 + 4n, range offsets at 16 + 6n. For n = 2 these are 14, 20, 24 and 28.
         const std::size_t t = unicode_subtable(c), n = be16(c, t + 6) / 2;
         for (std::size_t i = 0; i < n; ++i) {
           const std::size_t end = be16(c, t + 14 + 2 * i), start = be16(c, t + 16 + 2 * n + 2 * i);
           // Picks the segment that holds the euro sign, 0x20AC. One that also held "A" is left
           // alone, since the load looks up "A" and would fail before the character is fetched.
           if (start <= 0x20AC && 0x20AC <= end && !(start <= 'A' && 'A' <= end))
             put16(c, t + 16 + 6 * n + 2 * i, 0xFFFE);
         }
       },
       warning(119, "Read error")},
  };
}

// Damaged glyphs in a font that loads: the character gives its warning, no polygons and the
// default advance; the font stays usable.
TEST_F(TrueTypeBroken, EachDamagedGlyphIsSkippedWithItsWarning) {
  for (const GlyphCase& c : glyph_cases()) {
    SCOPED_TRACE(c.what);
    SfntImage s = dejavu().image;
    c.damage(s);
    // The load must succeed without output, or the warning below would not belong to the
    // character.
    ASSERT_EQ(load(s.bytes()), "");
    TtfChar ch;
    {
      test::CaptureStdout out;
      // A skipped glyph still counts as handled: the call returns true and reports the damage
      // through the warning and the empty result.
      ASSERT_TRUE(ttf_char(g, static_cast<int>(c.code), 1, &ch));
      EXPECT_EQ(out.text(), c.warning);
    }
    EXPECT_EQ(ch.npoints, 0);
    EXPECT_EQ(ch.advance, 10);  // 40 / 4
    // The same ch is used again, so the points of "O" also show that nothing of the failed
    // character stays behind.
    ASSERT_TRUE(ttf_char(g, 'O', 1, &ch));
    EXPECT_GT(ch.npoints, 0);
  }
}

}  // namespace
}  // namespace plk
