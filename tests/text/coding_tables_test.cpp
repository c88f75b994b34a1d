// The generated coding tables against the C library's iconv: every byte 160-255 of every byte
// coding is drawn with the glyph of the character iconv says it stands for, or as a blank when no
// slot holds that character; the UTF-8 table and the national shift results agree as well.
#include "text/coding_tables.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <map>
#include <string>

namespace plk {
namespace {

using namespace codedata;

// The character a byte stands for in a coding, by iconv; 0 for a byte the coding leaves out.
char32_t to_unicode(const char* coding, unsigned char byte) {
  iconv_t cd = iconv_open("UTF-32LE", coding);
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[8] = {};
  char* ip = in;
  char* op = reinterpret_cast<char*>(out);
  size_t il = 1, ol = sizeof out;
  const size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1) || ol != 4) return 0;
  return out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
}

// The byte of a character in a coding, by iconv; -1 when the coding lacks it.
int from_unicode(const char* coding, char32_t c) {
  iconv_t cd = iconv_open(coding, "UTF-32LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
  unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                         static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 24)};
  char out[8];
  char* ip = reinterpret_cast<char*>(in);
  char* op = out;
  size_t il = 4, ol = sizeof out;
  const size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1) || ol != sizeof out - 1) return -1;
  return static_cast<unsigned char>(out[0]);
}

// The character a glyph shows: standard slot (1, also slot 0 = kept) national codes, Greek and
// Cyrillic slot codes; 0 for a code without a glyph of its own.
char32_t glyph_unicode(int slot, int code) {
  if (slot <= 1) {
    if (code >= 32 && code < 127) return static_cast<char32_t>(code);
    return code >= 127 && code <= 264 ? kStandardUnicode[code - 127] : 0;
  }
  if (slot == 2) return code >= 32 && code <= 147 ? kGreekUnicode[code - 32] : 0;
  if (slot == 6) return code >= 32 && code <= 126 ? kCyrillicUnicode[code - 32] : 0;
  return 0;
}

// Characters drawn with the glyph of another: Croatian D with stroke as Eth, and the Cyrillic
// letters the Cyrillic slot lacks.
const std::map<char32_t, char32_t> kDrawnAs = {
    {U'Đ', U'Ð'}, {U'đ', U'ð'}, {U'Ѐ', U'È'}, {U'ѐ', U'è'}, {U'Ѕ', U'S'}, {U'ѕ', U's'},
    {U'І', U'I'}, {U'і', U'i'}, {U'Ї', U'Ï'}, {U'ї', U'ï'}, {U'Ј', U'J'}, {U'ј', U'j'},
    {U'Џ', U'Ц'}, {U'џ', U'ц'},
};

// Whether any slot holds the character (directly or drawn alike).
bool drawable(char32_t c) {
  if (kDrawnAs.count(c)) return true;
  for (char32_t u : kStandardUnicode)
    if (u == c) return true;
  for (char32_t u : kGreekUnicode)
    if (u == c) return true;
  for (char32_t u : kCyrillicUnicode)
    if (u == c) return true;
  return false;
}

bool shows(int slot, int code, char32_t c) {
  const char32_t g = glyph_unicode(slot, code);
  if (g == 0) return false;
  const auto like = kDrawnAs.find(c);
  return g == c || (like != kDrawnAs.end() && g == like->second);
}

const char* const kIconvNames[kByteCodings] = {"ISO-8859-1", "ISO-8859-2", "ISO-8859-3",
                                               "ISO-8859-5", "KOI8-R",     "ISO-8859-7"};

TEST(CodingTables, ByteCodingsAgreeWithIconv) {
  for (int t = 0; t < kByteCodings; ++t) {
    const bool latin = t <= kIso3;
    int glyphs = 0;
    for (int b = 160; b <= 255; ++b) {
      SCOPED_TRACE(std::string(kIconvNames[t]) + " byte " + std::to_string(b));
      const CodeSlot e = kCodingBytes[t][b - 160];
      const char32_t c = to_unicode(kIconvNames[t], static_cast<unsigned char>(b));
      // The Latin codings keep the slot; the others say where their characters are.
      if (latin) {
        EXPECT_EQ(e.slot, 0);
      }
      if (c != 0 && drawable(c)) {
        EXPECT_TRUE(shows(e.slot, e.code, c)) << "U+" << std::hex << static_cast<unsigned>(c) << " as " << std::dec
                                              << e.code << " in slot " << int(e.slot);
        ++glyphs;
      } else {
        EXPECT_EQ(e.code, 32) << "U+" << std::hex << static_cast<unsigned>(c);
        if (!latin) {
          EXPECT_EQ(e.slot, 1);
        }
      }
    }
    // Every coding draws most of its upper half.
    EXPECT_GE(glyphs, t == kKoi8 ? 60 : t == kIso7 ? 70 : 50) << kIconvNames[t];
  }
}

TEST(CodingTables, WideGlyphsAreSortedAndShowTheirCharacter) {
  ASSERT_GT(kWideGlyphCount, 150);
  for (int i = 0; i < kWideGlyphCount; ++i) {
    const WideGlyph& w = kWideGlyphs[i];
    SCOPED_TRACE("U+" + std::to_string(w.cp));
    if (i > 0) {
      EXPECT_LT(kWideGlyphs[i - 1].cp, w.cp);
    }
    EXPECT_GT(w.cp, 0xFFu);
    EXPECT_TRUE(shows(w.slot, w.code, w.cp));
  }
  // Every character a slot holds above U+00FF is in the table.
  int found = 0;
  auto in_table = [](char32_t c) {
    for (int i = 0; i < kWideGlyphCount; ++i)
      if (kWideGlyphs[i].cp == c) return true;
    return false;
  };
  for (char32_t u : kStandardUnicode)
    if (u > 0xFF) found += in_table(u) ? 1 : (ADD_FAILURE() << "U+" << std::hex << unsigned(u), 0);
  for (char32_t u : kGreekUnicode)
    if (u > 0xFF) found += in_table(u) ? 1 : (ADD_FAILURE() << "U+" << std::hex << unsigned(u), 0);
  for (char32_t u : kCyrillicUnicode)
    if (u > 0xFF) found += in_table(u) ? 1 : (ADD_FAILURE() << "U+" << std::hex << unsigned(u), 0);
  EXPECT_GT(found, 150);
}

// The characters of the 65 shift letters, group by group: the letters that follow a national
// shift character and the accented letters they give.
const char32_t kShiftChars[] = U"ÄÖÜäöüß" U"ÅØÆåøæ" U"Ññ¡¿" U"ÇçËÏëï" U"ÁÉÍÓÚáéíóú" U"ÀÈÌÒÙàèìòù"
                               U"ÂÊÎÔÛâêîôû" U"ÇçĞğİıÖöŞşÜü";

TEST(CodingTables, ShiftResultsAreTheirCharacterInEachCoding) {
  ASSERT_EQ(std::strlen(kShiftLetters), 65u);
  const int lengths[8] = {7, 6, 4, 6, 10, 10, 10, 12};
  int start = 0;
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(kShiftGroups[k].start, start);
    EXPECT_EQ(kShiftGroups[k].length, lengths[k]);
    start += lengths[k];
  }
  const char* const codings[] = {"ISO-8859-1", "ISO-8859-2", "ISO-8859-3"};
  const int columns[] = {kShiftIso1, kShiftIso2, kShiftIso3};
  for (int i = 0; i < 65; ++i) {
    const char32_t c = kShiftChars[i];
    SCOPED_TRACE(std::string("letter ") + kShiftLetters[i] + " of shift letter " + std::to_string(i));
    EXPECT_EQ(glyph_unicode(1, kShiftResults[i][kShiftStandard]), c);
    EXPECT_EQ(static_cast<char32_t>(kShiftResults[i][kShiftUnicode]), c);
    for (int k = 0; k < 3; ++k) {
      const int byte = from_unicode(codings[k], c);
      EXPECT_EQ(kShiftResults[i][columns[k]], byte < 0 ? 32 : byte) << codings[k];
    }
  }
}

}  // namespace
}  // namespace plk
