// The catalogue of the stroke-font data sets: which constant character sets each font
// selection registers in its six alphabet slots, with the per-slot scale, spacing and
// index-mode values. Registration is a loop over one FontInfo; nothing is copied.
//
// Registration of a font: lcinit takes npx, npy, xfspc and iopalf of each slot and nblksp and
// xfixfc from its FontInfo; then each slot's set goes to lcsets as (xtable, ytable, ncoord,
// index, nindex, nchars), a count of 0 meaning "slot 1's".
//
// A set is a coordinate table and a character index. Packed sets hold one int16 per point
// (low byte x, high byte y, signed bytes); outline sets hold an x and a y table. The index
// holds one record per character, back to back: a length word (the word itself included),
// then contour entries of a point count C and a 1-based first position, and, when C is
// negative, an offset word (low byte dx, high byte dy, signed bytes, times 0.5 in stroke sets
// and 2 in outline sets). Character index k >= 2 is the (k-1)-th record; index 1 is the blank.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace plk {

inline constexpr int kFontSlots = 6;  // standard, Greek, mathematics, italic, script, Cyrillic

// One constant character set, as a font selection hands it to the slot registration.
struct FontSet {
  const char* name;       // loader name ("lcomro", ...) or what the set is ("font 1 Greek")
  const int16_t* xtable;  // x table, or the one packed table; nullptr when the slot reuses slot 1's
  const int16_t* ytable;  // y table; the same as xtable for packed sets
  int32_t ncoord;         // > 0 packed entries, < 0 minus the two-table length, 0 = slot 1's tables
  const int16_t* index;   // character index; nullptr when the slot reuses slot 1's records
  int32_t nindex;         // words of the index, 0 = slot 1's index
  int32_t nrecords;       // records in the index (0 when it is slot 1's)
  int32_t nchars;         // characters of the slot: indices 1..nchars are valid
};

// One alphabet slot of a font selection.
struct FontSlot {
  const FontSet* set;
  int32_t npx;   // x divisor: one font unit across is (height - 1) x width factor / npx
  int32_t npy;   // y divisor: one font unit up is (height - 1) / npy
  double xfspc;  // extra gap after a character, in character heights
  int32_t iopalf;  // 1: the index covers the character range directly; 0: partial-slot mapping
};

// A font selection: font id, the public routine that selects it and its six slots.
struct FontInfo {
  int32_t id;           // ialf
  const char* routine;  // "plkalf", "complx", ...
  std::array<FontSlot, kFontSlots> slots;
  int32_t nblksp;       // width of the blank in font x units
  double xfixfc;        // fixed-width factor
};

// Every font selection, in id order.
std::span<const FontInfo> font_catalogue();
// The selection of a font id; nullptr for an id that is no font.
const FontInfo* find_font(int32_t id);
// Every distinct set, and one by its name; nullptr for an unknown name.
std::span<const FontSet* const> font_sets();
const FontSet* find_font_set(std::string_view name);

// Outline sets are filled with an offset factor of 2; stroke sets are drawn with 0.5.
inline bool is_outline(const FontSet& s) { return s.ncoord < 0; }

// A point of a packed table.
inline int32_t packed_x(int16_t w) { return static_cast<int8_t>(static_cast<uint16_t>(w) & 0xFF); }
inline int32_t packed_y(int16_t w) { return static_cast<int8_t>(static_cast<uint16_t>(w) >> 8); }

// The record of character index k (k >= 2) in an index of nindex words, found by skipping
// k - 2 records by their length words. Returns nullptr for k out of range or a length word
// that would leave the index; *length receives the record's length.
const int16_t* font_record(const int16_t* index, int32_t nindex, int32_t k, int32_t* length);

// One contour entry of a record: points first..first+count-1 (0-based) moved by (dx, dy),
// the offset bytes still unscaled.
struct FontContour {
  int32_t first;
  int32_t count;
  int32_t dx;
  int32_t dy;
};

// Reads the contour entry at word pos of a record of the given length and moves pos past it.
// Returns false when the entry does not fit the record.
bool font_contour(const int16_t* record, int32_t length, int32_t* pos, FontContour* out);

}  // namespace plk
