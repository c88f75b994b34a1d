// The stroke-font data sets: catalogue values, record structure, limits, and that every
// character code of every slot of every font reaches a record.
#include "text/font_sets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace plk {
namespace {

// A slot as registered: the tables after resolving reuse of slot 1's.
struct Resolved {
  const FontSet* set;
  const int16_t* x;
  const int16_t* y;
  int32_t ncoord;  // sign as registered (> 0 packed, < 0 two tables)
  const int16_t* index;
  int32_t nindex;
  int32_t nrecords;
  int32_t nchars;
};

Resolved resolve(const FontInfo& f, int slot) {
  const FontSet* s = f.slots[slot].set;
  const FontSet* first = f.slots[0].set;
  Resolved r{s, s->xtable, s->ytable, s->ncoord, s->index, s->nindex, s->nrecords, s->nchars};
  if (s->ncoord == 0) {
    r.x = first->xtable;
    r.y = first->ytable;
    r.ncoord = first->ncoord;
  }
  if (s->nindex == 0) {
    r.index = first->index;
    r.nindex = first->nindex;
    r.nrecords = first->nrecords;
  }
  return r;
}

struct Point {
  double x, y;
};

// The contours a record draws, in font units.
std::vector<std::vector<Point>> draw(const Resolved& r, int32_t k) {
  std::vector<std::vector<Point>> out;
  int32_t len = 0;
  const int16_t* rec = font_record(r.index, r.nindex, k, &len);
  if (rec == nullptr) return out;
  const bool packed = r.ncoord > 0;
  const double f = packed ? 0.5 : 2.0;
  const int32_t n = packed ? r.ncoord : -r.ncoord;
  int32_t pos = 1;
  FontContour c{};
  while (pos < len && font_contour(rec, len, &pos, &c)) {
    std::vector<Point> pts;
    for (int32_t i = c.first; i < c.first + c.count && i >= 0 && i < n; ++i) {
      if (packed) {
        pts.push_back({packed_x(r.x[i]) + c.dx * f, packed_y(r.x[i]) + c.dy * f});
      } else {
        pts.push_back({r.x[i] + c.dx * f, r.y[i] + c.dy * f});
      }
    }
    out.push_back(pts);
  }
  return out;
}

double top(const std::vector<std::vector<Point>>& cs) {
  double t = -1e9;
  for (const auto& c : cs)
    for (const Point& p : c) t = std::max(t, p.y);
  return t;
}

TEST(FontSets, CatalogueGivesEverySelectionItsSlots) {
  struct Case {
    int32_t id;
    const char* routine;
    const char* sets[6];
    int32_t nblksp;
  };
  const Case cases[] = {
      {1, "plkalf", {"font 1 standard", "font 1 Greek", "lcmath", "lcital", "lcomsc", "lcomcy"}, 6},
      {3, "complx", {"lcomro", "lcomgr", "lcmath", "lcomit", "lcomsc", "lcomcy"}, 9},
      {4, "simplx", {"font 4 standard", "font 4 Greek", "lcmath", "lcital", "lcomsc", "lcomcy"}, 9},
      {5, "duplx", {"font 5 standard", "lcomgr", "lcmath", "lcital", "lcomsc", "lcomcy"}, 9},
      {6, "triplx", {"font 6 standard", "lcomgr", "lcmath", "lcital", "lcomsc", "lcomcy"}, 9},
      {7, "gothic", {"lgroma", "lcomgr", "lcmath", "lgital", "lgscri", "lcomcy"}, 9},
      {11, "helve", {"font 11 standard", "lcomgr", "lcmath", "lcital", "lcomsc", "lcomcy"}, 60},
      {12, "helves", {"font 12 standard", "lcomgr", "lcmath", "lcital", "lcomsc", "lcomcy"}, 60},
      {13, "helvet", {"font 13 standard", "lcomgr", "lcmath", "lcital", "lcomsc", "lcomcy"}, 60},
      {14, "serif", {"font 14 standard", "lcomgr", "lcmath", "lcital", "lcomsc", "lcomcy"}, 60},
  };
  // The x and y divisors and the extra gap of slots 1-6, per font, as the font data states them.
  struct Grid {
    int32_t npx, npy;
    double gap;
  };
  struct Grids {
    int32_t first_id, last_id;
    Grid slots[6];
  };
  const Grids grids[] = {
      {1, 1, {{6, 7, 0}, {6, 7, 0}, {20, 21, 0.25}, {6, 7, 0}, {20, 21, 0}, {20, 21, 0.25}}},
      {3, 6, {{20, 21, 0.25}, {20, 21, 0.25}, {20, 21, 0.25}, {20, 21, 0.25}, {20, 21, 0}, {20, 21, 0.25}}},
      {7, 7, {{20, 21, 0.25}, {20, 21, 0.25}, {20, 21, 0.25}, {20, 21, 0.25}, {20, 21, 0.25}, {20, 21, 0.25}}},
      {11, 14, {{200, 200, 0.2}, {20, 21, 0.25}, {20, 21, 0.25}, {200, 200, 0.2}, {20, 21, 0}, {20, 21, 0.25}}},
  };
  ASSERT_EQ(font_catalogue().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    const FontInfo* f = find_font(c.id);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->routine, c.routine);
    EXPECT_EQ(f->nblksp, c.nblksp);
    EXPECT_DOUBLE_EQ(f->xfixfc, 1.4);
    const Grids* row = nullptr;
    for (const Grids& gr : grids)
      if (c.id >= gr.first_id && c.id <= gr.last_id) row = &gr;
    ASSERT_NE(row, nullptr);
    for (int s = 0; s < kFontSlots; ++s) {
      SCOPED_TRACE(s + 1);
      EXPECT_STREQ(f->slots[s].set->name, c.sets[s]);
      EXPECT_EQ(f->slots[s].set, find_font_set(c.sets[s]));
      EXPECT_EQ(f->slots[s].iopalf, s == 0 ? 1 : 0);
      EXPECT_EQ(f->slots[s].npx, row->slots[s].npx);
      EXPECT_EQ(f->slots[s].npy, row->slots[s].npy);
      EXPECT_DOUBLE_EQ(f->slots[s].xfspc, row->slots[s].gap);
    }
  }
  EXPECT_EQ(find_font(2), nullptr);
  EXPECT_EQ(find_font(15), nullptr);
  EXPECT_EQ(find_font_set("lcnone"), nullptr);
}

TEST(FontSets, RecordAndCharacterCountsFollowTheCatalogue) {
  struct Case {
    const char* name;
    int32_t records, chars;
    int kind;  // 1 packed, 0 shares slot 1's table, -1 two tables
  };
  const Case cases[] = {
      {"lcomro", 232, 233, 1},  {"lcomgr", 73, 116, 1},          {"lcomit", 29, 102, 1},
      {"lcmath", 88, 131, 1},   {"lcomsc", 59, 102, 1},          {"lcomcy", 66, 95, 1},
      {"lgroma", 94, 95, 1},    {"lgital", 52, 95, 1},           {"lgscri", 59, 102, 1},
      {"font 1 standard", 101, 102, 1}, {"font 1 Greek", 52, 95, 0}, {"font 4 standard", 101, 102, 1},
      {"font 4 Greek", 52, 95, 0},      {"font 5 standard", 101, 102, 1}, {"font 6 standard", 101, 102, 1},
      {"font 11 standard", 101, 102, -1}, {"font 12 standard", 101, 102, -1},
      {"font 13 standard", 101, 102, -1}, {"font 14 standard", 101, 102, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FontSet* s = find_font_set(c.name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->nchars, c.chars);
    EXPECT_EQ(s->nrecords, c.records);
    EXPECT_EQ(c.kind > 0 ? s->ncoord > 0 : c.kind < 0 ? s->ncoord < 0 : s->ncoord == 0, true);
    EXPECT_EQ(s->ytable == s->xtable, c.kind >= 0);
    // The records fill the index exactly: no directory, no trailing words.
    int32_t words = 0, n = 0;
    while (words < s->nindex) {
      ASSERT_GE(s->index[words], 1);
      words += s->index[words];
      ++n;
    }
    EXPECT_EQ(words, s->nindex);
    EXPECT_EQ(n, c.records);
    // Every character but the blank has its record: index 2 is the first, nrecords + 1 the last.
    int32_t len = 0;
    EXPECT_NE(font_record(s->index, s->nindex, c.records + 1, &len), nullptr);
    EXPECT_EQ(font_record(s->index, s->nindex, c.records + 2, &len), nullptr);
  }
  const FontSet* italic = find_font_set("lcital");
  ASSERT_NE(italic, nullptr);
  EXPECT_EQ(italic->ncoord, 0);
  EXPECT_EQ(italic->nindex, 0);
  EXPECT_EQ(italic->nchars, 102);
}

// Walks every record of every registered slot: contour sizes, positions inside the table,
// the coordinate ranges, closed outlines and the fill work array.
TEST(FontSets, EveryRecordStaysWithinItsLimits) {
  for (const FontInfo& f : font_catalogue()) {
    for (int s = 0; s < kFontSlots; ++s) {
      const Resolved r = resolve(f, s);
      const bool outline = r.ncoord < 0;
      const bool font1 = r.x == find_font_set("font 1 standard")->xtable;
      const double xlo = outline ? -2 : font1 ? 0 : -7, xhi = outline ? 317 : font1 ? 6 : 31;
      const double ylo = outline ? -62 : font1 ? -3 : -12, yhi = outline ? 264 : font1 ? 10 : 30;
      const int32_t max_contour = outline ? 99 : 55;
      const int32_t ncoord = outline ? -r.ncoord : r.ncoord;
      for (int32_t k = 2; k <= r.nrecords + 1; ++k) {
        SCOPED_TRACE(std::string(f.routine) + " slot " + std::to_string(s + 1) + " index " + std::to_string(k));
        int32_t len = 0;
        const int16_t* rec = font_record(r.index, r.nindex, k, &len);
        ASSERT_NE(rec, nullptr);
        int32_t pos = 1, contours = 0, points = 0;
        FontContour c{};
        while (pos < len) {
          ASSERT_TRUE(font_contour(rec, len, &pos, &c));
          ASSERT_GE(c.count, 2);
          EXPECT_LE(c.count, max_contour);
          ASSERT_GE(c.first, 0);
          ASSERT_LE(c.first + c.count, ncoord);
          ++contours;
          points += c.count;
        }
        EXPECT_EQ(pos, len);
        EXPECT_GE(contours, 1);
        // The fill work array holds all contours plus one repeated point per further contour.
        if (outline) {
          EXPECT_LE(points + contours - 1, 200);
        }
        for (const auto& cs : draw(r, k)) {
          for (const Point& p : cs) {
            EXPECT_TRUE(p.x >= xlo && p.x <= xhi && p.y >= ylo && p.y <= yhi) << p.x << "," << p.y;
          }
          if (outline) {
            EXPECT_EQ(cs.front().x, cs.back().x);
            EXPECT_EQ(cs.front().y, cs.back().y);
          }
        }
      }
    }
  }
}

// The partial-slot mapping of the character layer: the record a code of a slot draws.
struct Target {
  bool standard;  // taken from slot 1
  int32_t k;      // character index (1 = blank)
};

Target map_code(const FontInfo& f, int slot, int32_t c) {
  const int32_t k = c - 31;
  const FontSlot& fs = f.slots[slot];
  if (fs.iopalf == 1) return {false, k};
  const int n = slot + 1;
  if (n == 4 && f.id != 3 && f.id != 7) return {false, k};  // the italic slot repeats slot 1
  if (n == 6) {
    if (c >= 36 && c <= 38) return {false, c - 34};
    if (c >= 60 && c <= 62) return {false, c - 55};
    if (c >= 65 && c <= 94) return {false, c - 57};
    if (c >= 97 && c <= 126) return {false, c - 59};
    if (c >= 127) return {true, 32};
    return {true, k};
  }
  if (n == 4 && f.id == 3) {
    if (c >= 97 && c <= 122) return {false, c - 95};
    if (c >= 130 && c <= 132) return {false, c - 102};
    return {true, k};
  }
  if (c >= 65 && c <= 90) return {false, c - 63};
  if (c >= 97 && c <= 122) return {false, c - 69};
  if (c >= 127) {
    if (n == 4) return {true, 32};  // gothic italic
    if (n == 3 && c > fs.set->nchars + 31) return {true, 32};
    return {false, c - 73};
  }
  return {true, k};
}

TEST(FontSets, EveryCodeOfEverySlotResolvesToARecord) {
  for (const FontInfo& f : font_catalogue()) {
    const Resolved standard = resolve(f, 0);
    for (int s = 0; s < kFontSlots; ++s) {
      const Resolved r = resolve(f, s);
      // Codes whose index exceeds the slot's count are drawn as the blank, so the walk ends there.
      for (int32_t c = 32; c <= r.nchars + 31; ++c) {
        SCOPED_TRACE(std::string(f.routine) + " slot " + std::to_string(s + 1) + " code " + std::to_string(c));
        const Target t = map_code(f, s, c);
        const Resolved& in = t.standard ? standard : r;
        ASSERT_GE(t.k, 1);
        if (t.k == 1) continue;  // the blank has no record
        EXPECT_LE(t.k, in.nchars);
        EXPECT_LE(t.k, in.nrecords + 1);
        EXPECT_FALSE(draw(in, t.k).empty());
      }
    }
  }
}

TEST(FontSets, TellingRecordsDrawAsDocumented) {
  struct Case {
    int32_t font;
    std::vector<int16_t> words;
    std::vector<std::vector<Point>> drawn;
  };
  const Case cases[] = {
      {1, {7, -6, 139, 2, -2, 10, 2050},
       {{{1, 0}, {1, 6}, {2, 7}, {4, 7}, {5, 6}, {5, 0}}, {{1, 4}, {5, 4}}}},
      {3, {12, 2, 1, 3, 3, -2, 1, 24, 2, 6, 2, 8},
       {{{0, 0}, {6, 0}}, {{2, 0}, {9, 21}, {16, 0}}, {{12, 0}, {18, 0}}, {{15, 0}, {9, 18}}, {{4, 6}, {13, 6}}}},
      {11, {5, 9, 1314, 4, 1323},
       {{{78, 200}, {108, 200}, {188, 0}, {156, 0}, {134, 58}, {56, 58}, {34, 0}, {0, 0}, {78, 200}},
        {{94, 164}, {64, 84}, {122, 84}, {94, 164}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    const Resolved r = resolve(*find_font(c.font), 0);
    const int32_t k = 'A' - 31;
    int32_t len = 0;
    const int16_t* rec = font_record(r.index, r.nindex, k, &len);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(std::vector<int16_t>(rec, rec + len), c.words);
    const auto got = draw(r, k);
    ASSERT_EQ(got.size(), c.drawn.size());
    for (size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i].size(), c.drawn[i].size());
      for (size_t j = 0; j < got[i].size(); ++j) {
        EXPECT_EQ(got[i][j].x, c.drawn[i][j].x);
        EXPECT_EQ(got[i][j].y, c.drawn[i][j].y);
      }
    }
  }
}

// The umlauts of every standard set are their letter with marks above it.
TEST(FontSets, UmlautsCarryTheirDotsAboveTheLetter) {
  const char* bases = "AOUaou";
  for (const FontInfo& f : font_catalogue()) {
    const Resolved r = resolve(f, 0);
    if (r.nchars < 102) continue;  // the gothic roman set ends at code 126
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(std::string(f.routine) + " code " + std::to_string(127 + i));
      const auto base = draw(r, bases[i] - 31);
      const auto umlaut = draw(r, 127 + i - 31);
      EXPECT_GE(umlaut.size(), base.size() + 2);
      EXPECT_GT(top(umlaut), top(base));
    }
  }
}

TEST(FontSets, RecordWalkRejectsMalformedIndexes) {
  // Two records (3 and 5 words), then a length word that runs past the end.
  const int16_t index[] = {3, 2, 1, 5, -2, 3, 2050, 0, 9, 2};
  int32_t len = 0;
  EXPECT_EQ(font_record(index, 10, 1, &len), nullptr);  // the blank has no record
  ASSERT_EQ(font_record(index, 10, 2, &len), index);
  EXPECT_EQ(len, 3);
  ASSERT_EQ(font_record(index, 10, 3, &len), index + 3);
  EXPECT_EQ(len, 5);
  EXPECT_EQ(font_record(index, 10, 4, &len), nullptr);   // length 9 leaves the index
  EXPECT_EQ(font_record(index, 8, 4, &len), nullptr);    // index ends
  EXPECT_EQ(font_record(index, 10, 1 << 30, &len), nullptr);
  const int16_t zero[] = {0, 2, 1};
  EXPECT_EQ(font_record(zero, 3, 2, &len), nullptr);      // a zero length would never advance

  // Offset bytes are signed: 2050 is dx 2, dy 8; 0xFEFF is dx -1, dy -2.
  const int16_t rec[] = {8, -2, 3, 2050, -2, 1, static_cast<int16_t>(0xFEFF), 2};
  int32_t pos = 1;
  FontContour c{};
  ASSERT_TRUE(font_contour(rec, 8, &pos, &c));
  EXPECT_EQ(c.first, 2);
  EXPECT_EQ(c.count, 2);
  EXPECT_EQ(c.dx, 2);
  EXPECT_EQ(c.dy, 8);
  ASSERT_TRUE(font_contour(rec, 8, &pos, &c));
  EXPECT_EQ(c.dx, -1);
  EXPECT_EQ(c.dy, -2);
  EXPECT_FALSE(font_contour(rec, 8, &pos, &c));  // one word left: no whole entry
  pos = 4;
  EXPECT_FALSE(font_contour(rec, 6, &pos, &c));  // the offset word lies past the record
}

}  // namespace
}  // namespace plk
