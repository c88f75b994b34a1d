// The catalogue of stroke-font sets and font selections over the generated tables.
#include "text/font_sets.hpp"

#include "text/fontdata/font_tables.hpp"

namespace plk {
namespace {

using namespace fontdata;

// Describes the stroke fonts as constant data and reads the index records of their characters. A
// FontSet ties coordinate tables to a character index, a FontSlot adds grid, gap and index mode,
// and a FontInfo joins six slots into a selectable font. Sets are shared by pointer between fonts,
// so a change to one shows in each font that uses it. To draw a character, font_record finds its
// record in the index and font_contour then steps through the contours in it.
#define PLK_PACKED_SET(loader, stem, chars) \
  FontSet { loader, stem##_points, stem##_points, stem##_npoints, stem##_index, stem##_nindex, stem##_nrecords, chars }
// The point count is negated to mark separate x and y tables; a packed set passes one table twice
// with a positive count.
#define PLK_OUTLINE_SET(loader, stem, chars) \
  FontSet { loader, stem##_x, stem##_y, -stem##_npoints, stem##_index, stem##_nindex, stem##_nrecords, chars }

// Sets with their own tables.
constexpr FontSet kComplexRoman = PLK_PACKED_SET("lcomro", lcomro, 233);
constexpr FontSet kComplexGreek = PLK_PACKED_SET("lcomgr", lcomgr, 116);
constexpr FontSet kComplexItalic = PLK_PACKED_SET("lcomit", lcomit, 102);
constexpr FontSet kMath = PLK_PACKED_SET("lcmath", lcmath, 131);
constexpr FontSet kScript = PLK_PACKED_SET("lcomsc", lcomsc, 102);
constexpr FontSet kCyrillic = PLK_PACKED_SET("lcomcy", lcomcy, 95);
constexpr FontSet kGothicRoman = PLK_PACKED_SET("lgroma", lgroma, 95);
constexpr FontSet kGothicItalic = PLK_PACKED_SET("lgital", lgital, 95);
constexpr FontSet kGothicScript = PLK_PACKED_SET("lgscri", lgscri, 102);
constexpr FontSet kFont1 = PLK_PACKED_SET("font 1 standard", font1, 102);
constexpr FontSet kFont4 = PLK_PACKED_SET("font 4 standard", font4, 102);
constexpr FontSet kFont5 = PLK_PACKED_SET("font 5 standard", font5, 102);
constexpr FontSet kFont6 = PLK_PACKED_SET("font 6 standard", font6, 102);
constexpr FontSet kFont11 = PLK_OUTLINE_SET("font 11 standard", font11, 102);
constexpr FontSet kFont12 = PLK_OUTLINE_SET("font 12 standard", font12, 102);
constexpr FontSet kFont13 = PLK_OUTLINE_SET("font 13 standard", font13, 102);
constexpr FontSet kFont14 = PLK_OUTLINE_SET("font 14 standard", font14, 102);

#undef PLK_PACKED_SET
#undef PLK_OUTLINE_SET

// Greek sets drawing from their standard set's coordinate table (registered with ncoord 0).
constexpr FontSet kFont1Greek{"font 1 Greek", nullptr, nullptr, 0, font1_greek_index, font1_greek_nindex,
                              font1_greek_nrecords, 95};
// The null table and zero count make registration take the coordinates of slot 1, so this set
// works only in a font whose first slot is kFont4.
constexpr FontSet kFont4Greek{"font 4 Greek", nullptr, nullptr, 0, font4_greek_index, font4_greek_nindex,
                              font4_greek_nrecords, 95};
// The italic slot of most fonts: slot 1's tables and records again, drawn slanted.
constexpr FontSet kStandardAsItalic{"lcital", nullptr, nullptr, 0, nullptr, 0, 0, 102};

// Lists the sets that find_font_set can reach; a new set must be entered here as well as in its
// slot.
constexpr const FontSet* kAllSets[] = {
    &kComplexRoman, &kComplexGreek, &kComplexItalic, &kMath, &kScript, &kCyrillic,
    &kGothicRoman, &kGothicItalic, &kGothicScript, &kStandardAsItalic,
    &kFont1, &kFont1Greek, &kFont4, &kFont4Greek, &kFont5, &kFont6,
    &kFont11, &kFont12, &kFont13, &kFont14,
};

// Slot values: a stroke slot on the 20 x 21 grid with or without the extra gap, font 1's
// 6 x 7 grid, and the 200 x 200 grid of the outline fonts.
constexpr FontSlot stroke(const FontSet* s, int32_t iopalf, double gap = 0.25) { return {s, 20, 21, gap, iopalf}; }
constexpr FontSlot grid6(const FontSet* s, int32_t iopalf) { return {s, 6, 7, 0.0, iopalf}; }
// Outline characters have a finer grid than the stroke sets, so the slots of one font can differ
// in scale and each slot carries its own.
constexpr FontSlot grid200(const FontSet* s, int32_t iopalf) { return {s, 200, 200, 0.2, iopalf}; }

// Fonts 3-6 and 11-14 share slots 2-6 apart from their Greek and italic sets; the script
// slot gets no extra gap except in the gothic font, whose script set is its own.
constexpr FontInfo outline_font(int32_t id, const char* routine, const FontSet* standard) {
  // Only slots 1 and 4 use the 200 grid, since the italic slot borrows the outline tables of slot
  // 1; the other four are stroke sets on their own grid.
  return {id, routine,
          {grid200(standard, 1), stroke(&kComplexGreek, 0), stroke(&kMath, 0), grid200(&kStandardAsItalic, 0),
           stroke(&kScript, 0, 0.0), stroke(&kCyrillic, 0)},
          60, 1.4};
}

// The ids have gaps (2 and 8 to 10 are absent), so an entry is found by its id and not by its
// position.
constexpr FontInfo kCatalogue[] = {
    {1, "plkalf",
     {grid6(&kFont1, 1), grid6(&kFont1Greek, 0), stroke(&kMath, 0), grid6(&kStandardAsItalic, 0),
      stroke(&kScript, 0, 0.0), stroke(&kCyrillic, 0)},
     6, 1.4},
    {3, "complx",
     {stroke(&kComplexRoman, 1), stroke(&kComplexGreek, 0), stroke(&kMath, 0), stroke(&kComplexItalic, 0),
      stroke(&kScript, 0, 0.0), stroke(&kCyrillic, 0)},
     9, 1.4},
    {4, "simplx",
     {stroke(&kFont4, 1), stroke(&kFont4Greek, 0), stroke(&kMath, 0), stroke(&kStandardAsItalic, 0),
      stroke(&kScript, 0, 0.0), stroke(&kCyrillic, 0)},
     9, 1.4},
    {5, "duplx",
     {stroke(&kFont5, 1), stroke(&kComplexGreek, 0), stroke(&kMath, 0), stroke(&kStandardAsItalic, 0),
      stroke(&kScript, 0, 0.0), stroke(&kCyrillic, 0)},
     9, 1.4},
    {6, "triplx",
     {stroke(&kFont6, 1), stroke(&kComplexGreek, 0), stroke(&kMath, 0), stroke(&kStandardAsItalic, 0),
      stroke(&kScript, 0, 0.0), stroke(&kCyrillic, 0)},
     9, 1.4},
    {7, "gothic",
     {stroke(&kGothicRoman, 1), stroke(&kComplexGreek, 0), stroke(&kMath, 0), stroke(&kGothicItalic, 0),
      stroke(&kGothicScript, 0), stroke(&kCyrillic, 0)},
     9, 1.4},
    outline_font(11, "helve", &kFont11),
    outline_font(12, "helves", &kFont12),
    outline_font(13, "helvet", &kFont13),
    outline_font(14, "serif", &kFont14),
};

}  // namespace

std::span<const FontInfo> font_catalogue() { return kCatalogue; }

const FontInfo* find_font(int32_t id) {
  for (const FontInfo& f : kCatalogue) {
    if (f.id == id) return &f;
  }
  return nullptr;
}

std::span<const FontSet* const> font_sets() { return kAllSets; }

const FontSet* find_font_set(std::string_view name) {
  for (const FontSet* s : kAllSets) {
    if (name == s->name) return s;
  }
  return nullptr;
}

// Each record begins with its own length, so reaching record k means stepping over those before
// it. Numbering starts at 2: in an index beginning 3, x, x, 5, number 2 is at position 0 and
// number 3 at position 3. Null is returned, and length left alone, for a smaller k or one past the
// end.
const int16_t* font_record(const int16_t* index, int32_t nindex, int32_t k, int32_t* length) {
  if (index == nullptr || k < 2) return nullptr;
  int64_t pos = 0;
  for (int32_t skip = k - 2;; --skip) {
    if (pos >= nindex) return nullptr;
    const int64_t len = index[pos];
    // A length below 1 would keep the walk from moving forward, and one reaching past the index
    // would hand out a record that is not all there.
    if (len < 1 || pos + len > nindex) return nullptr;
    if (skip == 0) {
      *length = static_cast<int32_t>(len);
      return index + pos;
    }
    pos += len;
  }
}

// Reads one contour and moves pos behind it. The caller starts with pos 1, as word 0 is the
// length, and repeats until false. In a record of 6 words, 6, 10, 101, -5, 201, d, the first call
// gives 10 points from 100 and pos 3, the second 5 points from 200 shifted by d and pos 6, and the
// third false.
bool font_contour(const int16_t* record, int32_t length, int32_t* pos, FontContour* out) {
  const int32_t p = *pos;
  if (p < 1 || p + 2 > length) return false;
  const int32_t c = record[p];
  // Point numbers are stored from 1 and returned from 0.
  out->first = record[p + 1] - 1;
  out->count = c < 0 ? -c : c;
  out->dx = 0;
  out->dy = 0;
  // A negative count announces a third word with a packed shift. If that word is cut off, pos
  // stays where it was, though out has already been written.
  if (c < 0) {
    if (p + 3 > length) return false;
    out->dx = packed_x(record[p + 2]);
    out->dy = packed_y(record[p + 2]);
    *pos = p + 3;
  } else {
    *pos = p + 2;
  }
  return true;
}

}  // namespace plk
