// The font routines: the slot table each one leaves in the record, that every code of every
// slot reaches a record through the registered tables alone, and the level test.
#include "text/font_registration.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generated/bodies/fonts.hpp"
#include "support/capture.hpp"
#include "text/font_sets.hpp"
#include "text/fontdata/font_tables.hpp"

namespace plk {
namespace {

// A record of its own at a given plot level, outside the process record.
struct Record {
  explicit Record(int level) : g(new_record()) {
    first_defaults(g, FRONT_C);
    g->nlev = level;
  }
  ~Record() { release_record(g); }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  G_PLAKOR* g;
};

using Routine = void (*)(G_PLAKOR*);

struct FontRoutine {
  const char* name;
  Routine call;
  int id;
};
const FontRoutine kRoutines[] = {
    {"plkalf", call::plkalf, 1}, {"complx", call::complx, 3}, {"simplx", call::simplx, 4},
    {"duplx", call::duplx, 5},   {"triplx", call::triplx, 6}, {"gothic", call::gothic, 7},
    {"helve", call::helve, 11},  {"helves", call::helves, 12}, {"helvet", call::helvet, 13},
    {"serif", call::serif, 14},
};

// Fills the selection fields with values no registration leaves, so that every field the
// routine must set is seen to be set.
void scribble(G_PLAKOR* g) {
  static const int16_t junk[4] = {};
  g->ipsfnt = 1;
  g->nindld = 4;
  g->nkeyld = 12345;
  g->iswopt = 3;
  g->ialf = 99;
  g->nblksp = -1;
  g->xfixfc = -1;
  for (int s = 0; s < kFontSlots; ++s) {
    g->ixalpt[s] = g->iyalpt[s] = g->ikeypt[s] = const_cast<int16_t*>(junk);
    g->ipkalf[s] = 7;
    g->istalf[s] = g->istlen[s] = g->npxalf[s] = g->npyalf[s] = g->iopalf[s] = -5;
    g->xfspc[s] = -5;
  }
}

// The tables a slot must point at: the set's own, or slot 1's where the set has none.
struct Expected {
  const void* x;
  const void* y;
  const void* index;
  int packed;
};

struct SlotCase {
  const char* set;
  int npx, npy;
  double gap;
};

TEST(FontRegistration, EachRoutineRegistersItsSixSlots) {
  using namespace fontdata;
  struct Case {
    const char* routine;
    SlotCase slots[6];
    int nblksp;
    Expected standard;  // slot 1's tables
  };
  const SlotCase greek{"lcomgr", 20, 21, 0.25}, math{"lcmath", 20, 21, 0.25}, script{"lcomsc", 20, 21, 0.0},
      cyr{"lcomcy", 20, 21, 0.25};
  const Case cases[] = {
      {"plkalf",
       {{"font 1 standard", 6, 7, 0}, {"font 1 Greek", 6, 7, 0}, math, {"lcital", 6, 7, 0}, script, cyr},
       6, {font1_points, font1_points, font1_index, 1}},
      {"complx",
       {{"lcomro", 20, 21, 0.25}, greek, math, {"lcomit", 20, 21, 0.25}, script, cyr},
       9, {lcomro_points, lcomro_points, lcomro_index, 1}},
      {"simplx",
       {{"font 4 standard", 20, 21, 0.25}, {"font 4 Greek", 20, 21, 0.25}, math, {"lcital", 20, 21, 0.25}, script,
        cyr},
       9, {font4_points, font4_points, font4_index, 1}},
      {"duplx",
       {{"font 5 standard", 20, 21, 0.25}, greek, math, {"lcital", 20, 21, 0.25}, script, cyr},
       9, {font5_points, font5_points, font5_index, 1}},
      {"triplx",
       {{"font 6 standard", 20, 21, 0.25}, greek, math, {"lcital", 20, 21, 0.25}, script, cyr},
       9, {font6_points, font6_points, font6_index, 1}},
      {"gothic",
       {{"lgroma", 20, 21, 0.25}, greek, math, {"lgital", 20, 21, 0.25}, {"lgscri", 20, 21, 0.25}, cyr},
       9, {lgroma_points, lgroma_points, lgroma_index, 1}},
      {"helve",
       {{"font 11 standard", 200, 200, 0.2}, greek, math, {"lcital", 200, 200, 0.2}, script, cyr},
       60, {font11_x, font11_y, font11_index, 0}},
      {"helves",
       {{"font 12 standard", 200, 200, 0.2}, greek, math, {"lcital", 200, 200, 0.2}, script, cyr},
       60, {font12_x, font12_y, font12_index, 0}},
      {"helvet",
       {{"font 13 standard", 200, 200, 0.2}, greek, math, {"lcital", 200, 200, 0.2}, script, cyr},
       60, {font13_x, font13_y, font13_index, 0}},
      {"serif",
       {{"font 14 standard", 200, 200, 0.2}, greek, math, {"lcital", 200, 200, 0.2}, script, cyr},
       60, {font14_x, font14_y, font14_index, 0}},
  };
  static_assert(std::size(cases) == std::size(kRoutines));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const FontRoutine& r = kRoutines[i];
    ASSERT_STREQ(r.name, c.routine);
    SCOPED_TRACE(c.routine);
    Record rec(1 + static_cast<int>(i % 3));  // every level the routines allow
    G_PLAKOR* g = rec.g;
    scribble(g);
    r.call(g);
    EXPECT_EQ(g->ialf, r.id);
    EXPECT_EQ(g->ipsfnt, 0);  // a device font is switched off
    EXPECT_EQ(g->iswopt, 0);  // the next character prepares its slot again
    EXPECT_EQ(g->nindld, 6);
    EXPECT_EQ(g->nblksp, c.nblksp);
    EXPECT_EQ(g->xfixfc, static_cast<real>(1.4));
    int32_t words = 0;  // index words registered before each slot's own index
    for (int s = 0; s < kFontSlots; ++s) {
      SCOPED_TRACE("slot " + std::to_string(s + 1));
      const FontSet* set = find_font_set(c.slots[s].set);
      ASSERT_NE(set, nullptr);
      EXPECT_EQ(g->npxalf[s], c.slots[s].npx);
      EXPECT_EQ(g->npyalf[s], c.slots[s].npy);
      EXPECT_EQ(g->xfspc[s], static_cast<real>(c.slots[s].gap));
      EXPECT_EQ(g->iopalf[s], s == 0 ? 1 : 0);
      EXPECT_EQ(g->istlen[s], set->nchars);
      if (set->ncoord == 0) {  // slot 1's coordinate tables and encoding
        EXPECT_EQ(g->ixalpt[s], c.standard.x);
        EXPECT_EQ(g->iyalpt[s], c.standard.y);
        EXPECT_EQ(g->ipkalf[s], c.standard.packed);
      } else {
        EXPECT_EQ(g->ixalpt[s], set->xtable);
        EXPECT_EQ(g->iyalpt[s], set->ytable);
        EXPECT_EQ(g->ipkalf[s], set->ncoord > 0 ? 1 : 0);
        EXPECT_EQ(g->ixalpt[s] == g->iyalpt[s], set->ncoord > 0);
      }
      if (set->nindex == 0) {  // slot 1's records
        EXPECT_EQ(g->ikeypt[s], c.standard.index);
        EXPECT_EQ(g->istalf[s], 0);
        EXPECT_EQ(g->istdat[s], g->istdat[0]);
      } else {
        EXPECT_EQ(g->ikeypt[s], set->index);
        EXPECT_EQ(g->istalf[s], words);
        EXPECT_EQ(g->istdat[s], set->nindex);  // the words the record walk may read
        words += set->nindex;
      }
    }
    EXPECT_EQ(g->ixalpt[0], c.standard.x);
    EXPECT_EQ(g->ikeypt[0], c.standard.index);
    EXPECT_EQ(g->nkeyld, words);
    // Only the standard slot, and the italic slot of the fonts that reuse it, start at 0.
    for (int s = 1; s < kFontSlots; ++s) {
      EXPECT_EQ(g->istalf[s] == 0, s == 3 && r.id != 3 && r.id != 7) << "slot " << s + 1;
    }
  }
}

// A slot as the record holds it, with the length of its index and coordinate tables taken
// from the constant set its index pointer names.
struct Registered {
  const int16_t* x;
  const int16_t* y;
  bool packed;
  const int16_t* index;
  int32_t nindex;
  int32_t npoints;
  int32_t nchars;
};

const FontSet* set_of_index(const void* index) {
  for (const FontSet* s : font_sets())
    if (s->index != nullptr && s->index == index) return s;
  return nullptr;
}
const FontSet* set_of_table(const void* x) {
  for (const FontSet* s : font_sets())
    if (s->xtable != nullptr && s->xtable == x) return s;
  return nullptr;
}

Registered registered(const G_PLAKOR* g, int s) {
  const FontSet* keys = set_of_index(g->ikeypt[s]);
  const FontSet* coords = set_of_table(g->ixalpt[s]);
  Registered r{static_cast<const int16_t*>(g->ixalpt[s]), static_cast<const int16_t*>(g->iyalpt[s]),
               g->ipkalf[s] == 1, static_cast<const int16_t*>(g->ikeypt[s]), keys ? keys->nindex : 0,
               coords ? (coords->ncoord < 0 ? -coords->ncoord : coords->ncoord) : 0, g->istlen[s]};
  return r;
}

// The character layer's choice of record for code c in slot s (1-based) of the registered
// font: the index to draw and whether it is taken from slot 1.
struct Target {
  bool standard;
  int32_t k;
};

Target map_code(const G_PLAKOR* g, int s, int32_t c) {
  const int32_t k = c - 31;
  if (g->iopalf[s - 1] == 1) return {false, k};
  if (s == 4 && g->ialf != 3 && g->ialf != 7) return {false, k};  // the italic slot repeats slot 1
  if (s == 6) {
    if (c >= 36 && c <= 38) return {false, c - 34};
    if (c >= 60 && c <= 62) return {false, c - 55};
    if (c >= 65 && c <= 94) return {false, c - 57};
    if (c >= 97 && c <= 126) return {false, c - 59};
    if (c >= 127) return {true, 32};
    return {true, k};
  }
  if (s == 4 && g->ialf == 3) {
    if (c >= 97 && c <= 122) return {false, c - 95};
    if (c >= 130 && c <= 132) return {false, c - 102};
    return {true, k};
  }
  if (c >= 65 && c <= 90) return {false, c - 63};
  if (c >= 97 && c <= 122) return {false, c - 69};
  if (c >= 127) {
    if (s == 4) return {true, 32};  // the gothic italic set has no national characters
    if (s == 3 && c > g->istlen[2] + 31) return {true, 32};
    return {false, c - 73};
  }
  return {true, k};
}

TEST(FontRegistration, EveryCodeOfEverySlotReachesARecordThroughTheRegisteredSlots) {
  for (const FontRoutine& r : kRoutines) {
    Record rec(1);
    G_PLAKOR* g = rec.g;
    r.call(g);
    const Registered standard = registered(g, 0);
    for (int s = 1; s <= kFontSlots; ++s) {
      const Registered slot = registered(g, s - 1);
      ASSERT_GT(slot.nindex, 0) << r.name << " slot " << s << ": index is no known set's";
      ASSERT_GT(slot.npoints, 0) << r.name << " slot " << s << ": table is no known set's";
      for (int32_t c = 33; c <= slot.nchars + 31; ++c) {
        SCOPED_TRACE(std::string(r.name) + " slot " + std::to_string(s) + " code " + std::to_string(c));
        const Target t = map_code(g, s, c);
        const Registered& in = t.standard ? standard : slot;
        ASSERT_GE(t.k, 1);
        ASSERT_LE(t.k, in.nchars);
        if (t.k == 1) continue;  // the blank
        int32_t len = 0;
        const int16_t* record = font_record(in.index, in.nindex, t.k, &len);
        ASSERT_NE(record, nullptr);
        int32_t pos = 1, contours = 0;
        FontContour fc{};
        while (pos < len) {
          ASSERT_TRUE(font_contour(record, len, &pos, &fc));
          ASSERT_GE(fc.first, 0);
          ASSERT_LE(fc.first + fc.count, in.npoints);
          ++contours;
        }
        EXPECT_GE(contours, 1);
      }
    }
  }
}

TEST(FontRegistration, CharacterCountsDecideWhatIsDrawnAsTheBlank) {
  Record rec(1);
  G_PLAKOR* g = rec.g;
  // After plkalf the italic slot draws font 1's standard records (fixed width 6 applies where
  // istalf is 0 in font 1), and code 134 lies past the standard slot's count.
  call::plkalf(g);
  EXPECT_EQ(g->ikeypt[3], g->ikeypt[0]);
  EXPECT_EQ(g->istalf[3], 0);
  EXPECT_GT(134 - 31, g->istlen[0]);
  // With the complex font the same code is record 102 of the complex roman set.
  call::complx(g);
  ASSERT_LE(134 - 31, g->istlen[0]);
  int32_t len = 0;
  EXPECT_EQ(font_record(static_cast<const int16_t*>(g->ikeypt[0]), fontdata::lcomro_nindex, 134 - 31, &len),
            font_record(fontdata::lcomro_index, fontdata::lcomro_nindex, 103, &len));
  // simplx: the Greek slot draws from the font 4 standard coordinate table with its own index.
  call::simplx(g);
  EXPECT_EQ(g->ixalpt[1], fontdata::font4_points);
  EXPECT_EQ(g->ikeypt[1], fontdata::font4_greek_index);
  EXPECT_EQ(g->istalf[1], fontdata::font4_nindex);
  EXPECT_EQ(g->nkeyld - g->istalf[2], fontdata::lcmath_nindex + fontdata::lcomsc_nindex + fontdata::lcomcy_nindex);
}

TEST(FontRegistration, RoutinesAreRefusedOutsideLevelsOneToThree) {
  for (const FontRoutine& r : kRoutines) {
    SCOPED_TRACE(r.name);
    Record rec(0);
    G_PLAKOR* g = rec.g;
    scribble(g);
    std::vector<char> before(reinterpret_cast<const char*>(g), reinterpret_cast<const char*>(g) + sizeof *g);
    test::CaptureStdout out;
    r.call(g);
    const std::string text = out.text();
    EXPECT_EQ(text, std::string(" <<<< Warning 3: Incorrect level in ") + r.name + "!   ( 0)\n");
    // The previous selection stays: the slot table and the font fields are untouched.
    EXPECT_EQ(g->ialf, 99);
    EXPECT_EQ(g->ipsfnt, 1);
    EXPECT_EQ(g->nindld, 4);
    EXPECT_EQ(std::memcmp(g->ixalpt, before.data() + offsetof(G_PLAKOR, ixalpt), sizeof g->ixalpt), 0);
    EXPECT_EQ(std::memcmp(g->istalf, before.data() + offsetof(G_PLAKOR, istalf), sizeof g->istalf), 0);
  }
}

TEST(FontRegistration, InternalStepsKeepToTheSixSlots) {
  Record rec(1);
  G_PLAKOR* g = rec.g;
  call::complx(g);
  const int32_t keys = g->nkeyld;
  void* const last = g->ikeypt[5];
  // A seventh set finds no slot: nothing is written past the table.
  const int16_t index[3] = {3, 2, 1};
  lcsets(g, index, index, 1, index, 3, 2);
  EXPECT_EQ(g->nindld, 6);
  EXPECT_EQ(g->nkeyld, keys);
  EXPECT_EQ(g->ikeypt[5], last);
  // An id that is no font leaves the selection as it is.
  EXPECT_FALSE(lcinit(g, 2));
  EXPECT_FALSE(register_font(g, 15));
  EXPECT_EQ(g->ialf, 3);
  EXPECT_EQ(g->nindld, 6);
  // lcinit alone empties the table; the sets fill it slot by slot.
  ASSERT_TRUE(lcinit(g, 4));
  EXPECT_EQ(g->nindld, 0);
  EXPECT_EQ(g->nkeyld, 0);
  lcsets(g, fontdata::font4_points, fontdata::font4_points, fontdata::font4_npoints, fontdata::font4_index,
         fontdata::font4_nindex, 102);
  lcsets(g, nullptr, nullptr, 0, nullptr, 0, 102);  // slot 1's tables and records again
  EXPECT_EQ(g->nindld, 2);
  EXPECT_EQ(g->ixalpt[1], fontdata::font4_points);
  EXPECT_EQ(g->ikeypt[1], fontdata::font4_index);
  EXPECT_EQ(g->ipkalf[1], 1);
  EXPECT_EQ(g->istalf[1], 0);
  EXPECT_EQ(g->nkeyld, fontdata::font4_nindex);
}

}  // namespace
}  // namespace plk
