// Text codes: one table of texts in every coding, through jqqutf, strsft and qqgcod, with the
// national shift characters and malformed UTF-8; and the way back with jqqutf2.
#include "text/text_codes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/capture.hpp"
#include "text/font_registration.hpp"

namespace plk {
namespace {

// Takes texts through the stages from bytes to glyphs, with a fresh record for each table row so
// that no shift character or coding leaks into the next. jqqutf turns bytes into codes, strsft
// replaces shift pairs in that same array, and qqgcod maps a code to an internal code and a slot.
// The way back through jqqutf2 has to run before strsft, because afterwards the array no longer
// holds the codes of the original text. The coding is passed to the two converters as an argument
// and also set in icdfnt for the later stages.
struct Record {
  Record() : g(new_record()) {
    first_defaults(g, FRONT_C);
    g->nlev = 1;
    register_font(g, 3);  // the complex font: the mathematics slot's upper codes reach 162
  }
  ~Record() { release_record(g); }
  // A copy would release the same record a second time.
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  G_PLAKOR* g;
};

using Glyph = std::pair<int, int>;  // internal code, slot

// The result counts codes before strsft, so it can exceed the size of codes: a shift pair counts 2
// there and leaves one code. An empty codes or glyphs list ends the row's checks at that stage; it
// does not mean that nothing is expected.
struct Case {
  const char* what;
  int coding;
  std::string text;
  std::vector<std::pair<int, char>> shifts;  // group (0-based) and its shift character
  int result;                                // of jqqutf
  std::vector<int> codes;                    // after strsft
  std::vector<Glyph> glyphs;                 // qqgcod of each code, starting in slot 1
  const char* warning;                       // printed text, or "" for none
  bool canonical = true;                     // jqqutf2 gives the text back (less trailing blanks)
};

// These strings must stand above kCases, which copies them: objects of one source file are
// initialised in the order of their definition. The row with 256 letters and three blanks shows
// that blanks count towards the space, although they are dropped from a text that fits.
const std::string k300(300, 'a');
const std::string k256blanks = std::string(256, 'a') + "   ";
const std::string k256(256, 'a');

// A glyph of {32, 1} is a blank, the outcome for a code the coding cannot draw. In UTF-8 the
// payload bits are joined: E2 82 AC gives 2 * 4096 + 2 * 64 + 44 = 8364. The overlong C0 AF gives
// 0x2F, which would be written back as one byte, hence canonical is false there. The literal
// "\xC3" "A" is split because A is a hex digit and would otherwise join the escape.
const Case kCases[] = {
    // The byte codings: one code per byte, trailing blanks dropped.
    {"ascii", kCodeStan, "AB z  ", {}, 4, {65, 66, 32, 122}, {{65, 1}, {66, 1}, {32, 1}, {122, 1}}, ""},
    {"blanks only", kCodeStan, "   ", {}, 0, {}, {}, ""},
    {"control codes become blanks", kCodeStan, "\t!", {}, 2, {9, 33}, {{32, 1}, {33, 1}}, ""},
    {"standard keeps internal codes", kCodeStan, "\xE4\x80", {}, 2, {228, 128}, {{228, 1}, {128, 1}}, ""},
    {"ISO1 letters", kCodeIso1, "\xE4\xC5\xD0\xFE\xFF", {}, 5, {228, 197, 208, 254, 255},
     {{130, 1}, {134, 1}, {187, 1}, {190, 1}, {184, 1}}, ""},
    {"ISO1 signs", kCodeIso1, "\xA1\xA4\xA9\xBF\xD7\xF7\xA0\x9F", {}, 8, {161, 164, 169, 191, 215, 247, 160, 159},
     {{185, 1}, {263, 1}, {264, 1}, {186, 1}, {32, 1}, {32, 1}, {32, 1}, {32, 1}}, ""},
    {"ISO2 Polish and Czech", kCodeIso2, "\xA3\xB3\xA9\xF8\xCB\xA4", {}, 6, {163, 179, 169, 248, 203, 164},
     {{192, 1}, {202, 1}, {195, 1}, {237, 1}, {144, 1}, {263, 1}}, ""},
    {"ISO2 Croatian D with stroke", kCodeIso2, "\xD0\xF0", {}, 2, {208, 240}, {{187, 1}, {188, 1}}, ""},
    {"ISO3 Turkish and Esperanto", kCodeIso3, "\xAB\xBB\xA9\xB9\xC6\xFD\xA5", {}, 7, {171, 187, 169, 185, 198, 253, 165},
     {{241, 1}, {243, 1}, {242, 1}, {244, 1}, {255, 1}, {254, 1}, {32, 1}}, ""},
    {"ISO5 Cyrillic", kCodeIso5, "\xB0\xD0\xEF\xA1\xF1", {}, 5, {176, 208, 239, 161, 241},
     {{65, 6}, {97, 6}, {126, 6}, {92, 6}, {124, 6}}, ""},
    {"ISO5 letters drawn alike", kCodeIso5, "\xA5\xA6\xA7\xA8\xAF\xA2\x9F", {}, 7, {165, 166, 167, 168, 175, 162, 159},
     {{83, 1}, {73, 1}, {145, 1}, {74, 1}, {93, 6}, {32, 1}, {32, 1}}, ""},
    {"KOI8-R", kCodeKoi8, "\xE1\xC1\xB3\xA3\xFF\x80", {}, 6, {225, 193, 179, 163, 255, 128},
     {{65, 6}, {97, 6}, {92, 6}, {124, 6}, {36, 6}, {32, 1}}, ""},
    {"ISO7 Greek", kCodeIso7, "\xC1\xD9\xE1\xF3\xF2\xB6\xE0\xC0", {}, 8, {193, 217, 225, 243, 242, 182, 224, 192},
     {{65, 2}, {87, 2}, {97, 2}, {115, 2}, {147, 2}, {127, 2}, {141, 2}, {134, 2}}, ""},
    {"ISO7 signs", kCodeIso7, "\xA9\xA3\xB7", {}, 3, {169, 163, 183}, {{264, 1}, {32, 1}, {32, 1}}, ""},
    // UTF-8.
    {"UTF8 Latin-1", kCodeUtf8, "\xC3\xA4x\xC2\xA9", {}, 3, {228, 120, 169}, {{130, 1}, {120, 1}, {264, 1}}, ""},
    {"UTF8 Latin extended", kCodeUtf8, "\xC5\x81\xC4\x9E\xC5\xB1", {}, 3, {0x141, 0x11E, 0x171},
     {{192, 1}, {241, 1}, {239, 1}}, ""},
    {"UTF8 Cyrillic", kCodeUtf8, "\xD0\x96\xD1\x8F\xD1\x91\xD0\x81", {}, 4, {0x416, 0x44F, 0x451, 0x401},
     {{72, 6}, {126, 6}, {124, 6}, {92, 6}}, ""},
    {"UTF8 Cyrillic drawn alike", kCodeUtf8, "\xD0\x8F\xD1\x9F\xD0\x80\xD1\x90\xD0\x85\xD0\x82", {}, 6,
     {0x40F, 0x45F, 0x400, 0x450, 0x405, 0x402}, {{93, 6}, {125, 6}, {159, 1}, {164, 1}, {83, 1}, {32, 1}}, ""},
    {"UTF8 Greek", kCodeUtf8, "\xCE\xA9\xCE\xB1\xCE\xB0\xCF\x82\xCE\x86\xCE\x87", {}, 6,
     {0x3A9, 0x3B1, 0x3B0, 0x3C2, 0x386, 0x387}, {{87, 2}, {97, 2}, {141, 2}, {147, 2}, {127, 2}, {32, 1}}, ""},
    {"UTF8 without a glyph", kCodeUtf8, "\xE2\x82\xAC", {}, 1, {8364}, {{32, 1}}, ""},
    {"UTF8 accepted as it comes: overlong and surrogate", kCodeUtf8, "\xC0\xAF\xED\xA0\x80", {}, 2, {0x2F, 0xD800},
     {{47, 1}, {32, 1}}, "", false},
    {"UTF8 four bytes up to F7", kCodeUtf8, "\xF0\x9F\x98\x80\xF4\x90\x80\x80\xF7\xBF\xBF\xBF", {}, 3,
     {0x1F600, 0x110000, 0x1FFFFF}, {{32, 1}, {32, 1}, {32, 1}}, ""},
    {"UTF8 lone continuation byte", kCodeUtf8, "\xA4", {}, -1, {}, {}, "Syntax error in UTF string"},
    {"UTF8 lead byte F8", kCodeUtf8, "\xF8\x88\x80\x80\x80", {}, -1, {}, {}, "Syntax error in UTF string"},
    {"UTF8 byte FF", kCodeUtf8, "ab\xFF", {}, -1, {}, {}, "Syntax error in UTF string"},
    {"UTF8 truncated at the end", kCodeUtf8, "A\xE2\x82", {}, -1, {}, {}, "Syntax error in UTF string"},
    {"UTF8 truncated four-byte form", kCodeUtf8, "\xF0\x9F", {}, -1, {}, {}, "Syntax error in UTF string"},
    {"UTF8 continuation missing", kCodeUtf8, "\xC3" "A", {}, -1, {}, {}, "Syntax error in UTF string"},
    // The code array.
    {"300 codes", kCodeStan, k300, {}, -2, {}, {}, "Not enough space in array"},
    {"256 codes and blanks", kCodeStan, k256blanks, {}, -2, {}, {}, "Not enough space in array"},
    {"256 codes fit", kCodeUtf8, k256, {}, 256, {}, {}, ""},
    // National shift characters.
    {"GERM pair", kCodeStan, "\"a\"s", {{0, '"'}}, 4, {130, 133}, {{130, 1}, {133, 1}}, ""},
    {"doubled shift character", kCodeStan, "x\"\"y", {{0, '"'}}, 4, {120, 34, 121}, {}, ""},
    {"bad letter after the shift", kCodeStan, "\"x", {{0, '"'}}, 2, {34, 120}, {},
     "Incorrect character after the eushft operator in"},
    {"shift character at the end", kCodeStan, "a\"", {{0, '"'}}, 2, {97, 34}, {}, ""},
    {"the last group with the character counts", kCodeStan, "#e", {{0, '#'}, {4, '#'}}, 2, {154}, {}, ""},
    {"TURK in ISO3", kCodeIso3, "~G~s", {{7, '~'}}, 4, {171, 186}, {{241, 1}, {206, 1}}, ""},
    {"TURK in ISO2 lacks G breve", kCodeIso2, "~G~s", {{7, '~'}}, 4, {32, 186}, {{32, 1}, {206, 1}}, ""},
    {"TURK in ISO1 lacks G breve", kCodeIso1, "~G~O", {{7, '~'}}, 4, {32, 214}, {{32, 1}, {128, 1}}, ""},
    {"TURK in UTF8", kCodeUtf8, "~g~i", {{7, '~'}}, 4, {0x11F, 0x131}, {{243, 1}, {244, 1}}, ""},
    {"DANI and SPAN in ISO1", kCodeIso1, "&e%?", {{1, '&'}, {2, '%'}}, 4, {230, 191}, {{139, 1}, {186, 1}}, ""},
    {"FREN E diaeresis in ISO2", kCodeIso2, "!E", {{3, '!'}}, 2, {203}, {{144, 1}}, ""},
    {"no shift characters in Cyrillic", kCodeIso5, "\"a", {{0, '"'}}, 2, {34, 97}, {}, ""},
};

TEST(TextCodes, EveryCodingShiftsAndMalformedInput) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Record rec;
    G_PLAKOR* g = rec.g;
    g->icdfnt = c.coding;
    for (const auto& [group, ch] : c.shifts) {
      g->igsft[group] = static_cast<unsigned char>(ch);
      g->ieusft = 1;
    }
    int codes[kTextCodes];
    test::CaptureStdout out;
    int n = jqqutf(g, c.text.c_str(), codes, kTextCodes, c.coding);
    // This must stop the test on a mismatch, since n bounds the loops and array reads that follow.
    ASSERT_EQ(n, c.result);
    if (n > 0 && c.canonical) {  // and back
      // 256 codes of at most four bytes take 1024 bytes and the closing zero, so any row fits.
      char back[1100];
      std::string want = c.text;
      while (!want.empty() && want.back() == ' ') want.pop_back();
      ASSERT_EQ(jqqutf2(g, codes, n, back, sizeof back, c.coding), static_cast<int>(want.size()));
      EXPECT_EQ(std::string(back), want);
    }
    // Both the array and n change here: the GERM pair row goes from 4 codes to 2.
    if (n > 0) strsft(g, codes, &n);
    const std::string printed = out.text();
    if (c.warning[0] == 0) {
      EXPECT_EQ(printed, "");
    } else {
      EXPECT_NE(printed.find(c.warning), std::string::npos) << printed;
      // The sign of the result picks the warning number: a failed conversion gives 174, a wrong
      // letter after a shift character gives 18 while the text is kept.
      EXPECT_NE(printed.find(c.result < 0 ? "Warning 174:" : "Warning 18:"), std::string::npos) << printed;
    }
    if (n <= 0 || c.codes.empty()) continue;
    EXPECT_EQ(std::vector<int>(codes, codes + n), c.codes);
    if (c.glyphs.empty()) continue;
    std::vector<Glyph> glyphs;
    for (int i = 0; i < n; ++i) {
      // qqgcod also writes the slot, so it starts at 1 again for each code; otherwise a Cyrillic
      // letter's slot 6 would carry over to the next character.
      int slot = 1;
      const int code = qqgcod(g, codes[i], &slot);
      glyphs.emplace_back(code, slot);
    }
    EXPECT_EQ(glyphs, c.glyphs);
  }
}

// The mathematics slot keeps its own upper codes; above them the coding's table applies.
TEST(TextCodes, MathematicsSlotKeepsItsUpperCodes) {
  Record rec;
  G_PLAKOR* g = rec.g;
  g->icdfnt = kCodeIso1;
  // Codes start at 32, so the last one is the count plus 31. Index 2 belongs to slot 3.
  const int top = g->istlen[2] + 31;
  int slot = 3;
  EXPECT_EQ(qqgcod(g, 150, &slot), 150);
  EXPECT_EQ(qqgcod(g, top, &slot), top);
  // With a top below 200 the ISO1 table turns the code into 159; with a longer set, 200 would be
  // one of the slot's own codes and stay as it is.
  EXPECT_EQ(qqgcod(g, 200, &slot), top < 200 ? 159 : 200);  // È
  EXPECT_EQ(slot, 3);
}

TEST(TextCodes, CodesBackToText) {
  Record rec;
  G_PLAKOR* g = rec.g;
  struct Back {
    std::vector<int> codes;
    int coding;
    int size;
    int result;
    std::string bytes;
    const char* warning;
  };
  // The size includes the closing zero: 8364 needs three bytes, so 4 is enough and 3 is refused.
  // 2097151 is the largest value that 21 payload bits hold, and one more fails. A byte coding
  // keeps the low eight bits, so 321 becomes 65, the letter A.
  const Back cases[] = {
      {{8364}, kCodeUtf8, 4, 3, "\xE2\x82\xAC", ""},
      {{8364}, kCodeUtf8, 3, -1, "", "Not enough space in string"},
      {{65, 228, 0x416, 0x1F600, 2097151}, kCodeUtf8, 16, 13, "A\xC3\xA4\xD0\x96\xF0\x9F\x98\x80\xF7\xBF\xBF\xBF", ""},
      {{2097152}, kCodeUtf8, 16, -1, "", "Number too big for UTF8 conversion"},
      {{321, 228}, kCodeStan, 3, 2, "A\xE4", ""},
      {{65, 66}, kCodeIso1, 2, -1, "", "Not enough space in string"},
      {{}, kCodeUtf8, 1, 0, "", ""},
  };
  for (const Back& c : cases) {
    SCOPED_TRACE(c.bytes + " / " + std::to_string(c.size));
    char buf[32];
    test::CaptureStdout out;
    const int n = jqqutf2(g, c.codes.data(), static_cast<int>(c.codes.size()), buf, c.size, c.coding);
    const std::string printed = out.text();
    EXPECT_EQ(n, c.result);
    if (n >= 0) {
      EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n)), c.bytes);
      EXPECT_EQ(buf[n], 0);
    }
    if (c.warning[0]) {
      EXPECT_NE(printed.find(c.warning), std::string::npos) << printed;
    }
    // And back again.
    if (n > 0 && c.coding == kCodeUtf8) {
      // Byte codings are left out of this way back, since 321 would return as 65.
      int codes[8];
      EXPECT_EQ(jqqutf(g, buf, codes, 8, kCodeUtf8), static_cast<int>(c.codes.size()));
      EXPECT_EQ(std::vector<int>(codes, codes + c.codes.size()), c.codes);
    }
  }
}

}  // namespace
}  // namespace plk
