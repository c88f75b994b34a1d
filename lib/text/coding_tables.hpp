// The coding tables of the text codes: which glyph of which alphabet slot each character of a
// text coding is drawn with, and the characters the slots hold. The tables are generated
// (lib/text/codedata/coding_tables.cpp, by tools/textcodes/gen_coding_tables.py) from the
// system's charmaps and the fonts' character sets.
#pragma once
#include <cstdint>

namespace plk::codedata {

// A glyph: the internal code and the slot it is drawn in (0 keeps the current slot, 1 standard,
// 2 Greek, 6 Cyrillic).
struct CodeSlot {
  int16_t code;
  int8_t slot;
};

// The byte codings with tables, in the order of the coding keywords: ISO 8859-1, -2, -3, -5,
// KOI8-R, ISO 8859-7. Their bytes 160-255.
inline constexpr int kByteCodings = 6;
enum ByteCoding { kIso1 = 0, kIso2, kIso3, kIso5, kKoi8, kIso7 };
extern const CodeSlot kCodingBytes[kByteCodings][96];

// Code points above U+00FF that the fonts draw, ascending by code point.
struct WideGlyph {
  char32_t cp;
  int16_t code;
  int8_t slot;
};
extern const int kWideGlyphCount;
extern const WideGlyph kWideGlyphs[];

// What each slot holds, as Unicode (0 where the code has no glyph of its own): the standard
// slot's national characters 127-264, the Greek slot's codes 32-147, the Cyrillic slot's 32-126.
extern const char32_t kStandardUnicode[264 - 127 + 1];
extern const char32_t kGreekUnicode[147 - 32 + 1];
extern const char32_t kCyrillicUnicode[126 - 32 + 1];

// The national shift characters: the 65 letters that may follow a shift character, split into
// eight groups (GERM, DANI, SPAN, FREN, ACUT, GRAV, CIRC, TURK), and the character each pair
// gives in each coding family.
struct ShiftGroup {
  int8_t start;  // 0-based position of the group's first letter
  int8_t length;
};
enum ShiftFamily { kShiftStandard = 0, kShiftIso1, kShiftUnicode, kShiftIso2, kShiftIso3, kShiftFamilies };
extern const char kShiftLetters[];
extern const ShiftGroup kShiftGroups[8];
extern const int16_t kShiftResults[65][kShiftFamilies];

}  // namespace plk::codedata
