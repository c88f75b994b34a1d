// The sfnt reader against FreeType, an independent reader (used here only, never by the
// library): glyph indices, each glyph's points in font units with their on-curve flags and
// contour ends (composites included), the polygons the curves flatten to, and a glyph's extent.
// Fonts: DejaVu Sans (Debian fonts-dejavu-core) and the synthetic seed fonts of the fuzz target,
// which hold what DejaVu lacks (scaled and turned components, contours of control points only).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "text/truetype.hpp"
#include "text/truetype_tables.hpp"

namespace plk {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kSeeds = PLK_TTF_SEEDS;

// Characters of DejaVu Sans: plain shapes with curves, holes and many contours, and composites
// (accented letters, a ligature-like fraction) built from simple components.
const char32_t kDejaVuChars[] = {U'A', U'O', U'Q', U'g', U'B', U'@', U'&', U'8', U'%', U'$', U'ß',
                                 U'Á', U'Å', U'ç', U'é', U'ñ', U'ü', U'ÿ', U'Ā', U'Ş', U'Ž', U'½',
                                 U'i', U'j', U'Ħ', U'Œ', U'ſ', U'€', U'Ω', U'ж'};

struct FtFace {
  explicit FtFace(const std::string& path) {
    if (FT_Init_FreeType(&lib) == 0) FT_New_Face(lib, path.c_str(), 0, &face);
  }
  ~FtFace() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
  // The glyph's outline in font units, unhinted, composites resolved.
  const FT_Outline* outline(int glyph) {
    if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
      return nullptr;
    return &face->glyph->outline;
  }
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
};

struct OurFont {
  explicit OurFont(const std::string& path) {
    if (std::FILE* fp = std::fopen(path.c_str(), "rb")) {
      status = ttf_read(fp, 1, &font);
      std::fclose(fp);
    }
  }
  ~OurFont() { ttf_free(font); }
  int glyph(char32_t c) const {
    int g = -1;
    EXPECT_EQ(ttf_cmap_glyph(*font, static_cast<int>(c), &g), kTtfOk);
    return g;
  }
  TtfFont* font = nullptr;
  int status = -1;
};

// Both readers' points of one glyph, the same within `tol` font units.
void expect_same_outline(OurFont& ours, FtFace& ft, int glyph, double tol, const std::string& what) {
  SCOPED_TRACE(what + " (glyph " + std::to_string(glyph) + ")");
  const FT_Outline* o = ft.outline(glyph);
  ASSERT_NE(o, nullptr);
  TtfOutline mine;
  ASSERT_EQ(ttf_outline(*ours.font, glyph, &mine), kTtfOk);
  ASSERT_EQ(mine.ncontours, o->n_contours);
  ASSERT_EQ(mine.npoints, o->n_points);
  for (int c = 0; c < o->n_contours; ++c) EXPECT_EQ(mine.ends[c], o->contours[c]) << "contour " << c;
  for (int i = 0; i < o->n_points; ++i) {
    EXPECT_EQ(mine.on[i] != 0, FT_CURVE_TAG(o->tags[i]) == FT_CURVE_TAG_ON) << "point " << i;
    EXPECT_NEAR(mine.x[i], o->points[i].x, tol) << "point " << i;
    EXPECT_NEAR(mine.y[i], o->points[i].y, tol) << "point " << i;
  }
}

// FreeType's own walk of the outline (its start-point and closing rules), flattened with our
// formula: each conic to `steps` - 1 points at t = j / (steps - 1).
struct Walk {
  int steps;
  std::vector<std::vector<std::pair<double, double>>> contours;
  double x = 0, y = 0;

  static int move(const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    w->contours.push_back({{double(to->x), double(to->y)}});
    w->x = to->x, w->y = to->y;
    return 0;
  }
  static int line(const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    w->contours.back().push_back({double(to->x), double(to->y)});
    w->x = to->x, w->y = to->y;
    return 0;
  }
  static int conic(const FT_Vector* c, const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    for (int j = 1; j < w->steps; ++j) {
      const double t = double(j) / (w->steps - 1), u = 1 - t;
      w->contours.back().push_back({u * u * w->x + 2 * t * u * c->x + t * t * to->x,
                                    u * u * w->y + 2 * t * u * c->y + t * t * to->y});
    }
    w->x = to->x, w->y = to->y;
    return 0;
  }
  static int cubic(const FT_Vector*, const FT_Vector*, const FT_Vector*, void*) { return 1; }
};

void expect_same_polygons(OurFont& ours, FtFace& ft, int glyph, int steps, const std::string& what) {
  SCOPED_TRACE(what + " at " + std::to_string(steps) + " steps");
  const FT_Outline* o = ft.outline(glyph);
  ASSERT_NE(o, nullptr);
  Walk walk{steps, {}};
  const FT_Outline_Funcs funcs = {Walk::move, Walk::line, Walk::conic, Walk::cubic, 0, 0};
  ASSERT_EQ(FT_Outline_Decompose(const_cast<FT_Outline*>(o), &funcs, &walk), 0);

  TtfOutline mine;
  ASSERT_EQ(ttf_outline(*ours.font, glyph, &mine), kTtfOk);
  int np = 0, nc = 0;
  ASSERT_EQ(qqttfbez(mine, steps, nullptr, nullptr, 0, &np, nullptr, 0, &nc), kTtfOk);
  std::vector<real> xs(static_cast<std::size_t>(np)), ys(xs.size());
  std::vector<int> lengths(static_cast<std::size_t>(nc));
  ASSERT_EQ(qqttfbez(mine, steps, xs.data(), ys.data(), np, &np, lengths.data(), nc, &nc), kTtfOk);

  ASSERT_EQ(nc, static_cast<int>(walk.contours.size()));
  std::size_t at = 0;
  for (int c = 0; c < nc; ++c) {
    const auto& want = walk.contours[static_cast<std::size_t>(c)];
    ASSERT_EQ(lengths[static_cast<std::size_t>(c)], static_cast<int>(want.size())) << "contour " << c;
    for (const auto& [wx, wy] : want) {
      // FreeType halves the implied on-curve points in whole font units.
      EXPECT_NEAR(xs[at], wx, 0.51) << "contour " << c << " point " << at;
      EXPECT_NEAR(ys[at], wy, 0.51) << "contour " << c << " point " << at;
      ++at;
    }
  }
}

TEST(TrueTypeFreeType, DejaVuGlyphIndicesAgreeOverTheBasicPlane) {
  OurFont ours(kDejaVu);
  ASSERT_EQ(ours.status, kTtfOk);
  FtFace ft(kDejaVu);
  ASSERT_NE(ft.face, nullptr);
  EXPECT_EQ(ours.font->glyph_count, ft.face->num_glyphs);
  int differ = 0;
  for (int code = 1; code < 0xFFFF; ++code) {
    const int want = static_cast<int>(FT_Get_Char_Index(ft.face, static_cast<FT_ULong>(code)));
    int got = -1;
    ASSERT_EQ(ttf_cmap_glyph(*ours.font, code, &got), kTtfOk);
    if (got != want && ++differ < 5) ADD_FAILURE() << "code " << code << ": " << got << " against " << want;
  }
  EXPECT_EQ(differ, 0);
}

TEST(TrueTypeFreeType, DejaVuOutlinesAndPolygonsAgree) {
  OurFont ours(kDejaVu);
  ASSERT_EQ(ours.status, kTtfOk);
  FtFace ft(kDejaVu);
  ASSERT_NE(ft.face, nullptr);
  int composites = 0;
  for (char32_t c : kDejaVuChars) {
    const int glyph = ours.glyph(c);
    ASSERT_GT(glyph, 0);
    ByteReader r;
    ASSERT_EQ(ttf_glyph_bytes(*ours.font, glyph, &r), kTtfOk);
    if (r.i16() == -1) ++composites;
    const std::string what = "U+" + std::to_string(static_cast<unsigned>(c));
    expect_same_outline(ours, ft, glyph, 0, what);
    expect_same_polygons(ours, ft, glyph, 5, what);
    expect_same_polygons(ours, ft, glyph, 12, what);
  }
  EXPECT_GE(composites, 8);  // the set does hold composites
}

TEST(TrueTypeFreeType, SyntheticFontsAgreeWithScaledAndTurnedComponents) {
  for (const char* name : {"shapes-short.ttf", "shapes-long.ttf"}) {
    const std::string path = kSeeds + "/" + name;
    OurFont ours(path);
    ASSERT_EQ(ours.status, kTtfOk) << name;
    FtFace ft(path);
    ASSERT_NE(ft.face, nullptr) << name;
    // "D" (a composite of a composite) is refused by our reader; see the reader tests.
    for (char32_t c : {U'A', U'O', U'B', U'C', U'E', U'Ä'}) {
      const int glyph = ours.glyph(c);
      ASSERT_EQ(glyph, static_cast<int>(FT_Get_Char_Index(ft.face, c))) << name;
      // FreeType rounds transformed components to whole font units.
      const std::string what = std::string(name) + " " + std::string(1, static_cast<char>(c < 128 ? c : '?'));
      expect_same_outline(ours, ft, glyph, 0.5, what);
      expect_same_polygons(ours, ft, glyph, 5, what);
    }
  }
}

// The polygons at a character height: each lies within FreeType's exact bounds of the outline,
// scaled by height / yMax of "A", and comes within a fraction of a plot unit of every side.
TEST(TrueTypeFreeType, ExtentAtACharacterHeightMatchesTheOutlineBounds) {
  OurFont ours(kDejaVu);
  ASSERT_EQ(ours.status, kTtfOk);
  FtFace ft(kDejaVu);
  ASSERT_NE(ft.face, nullptr);
  const int height = 600;
  const double h = double(float(height) / float(ours.font->reference_height));
  for (char32_t c : {U'A', U'O', U'g', U'@', U'Å', U'ß', U'½'}) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    const FT_Outline* o = ft.outline(ours.glyph(c));
    ASSERT_NE(o, nullptr);
    FT_BBox box;
    ASSERT_EQ(FT_Outline_Get_BBox(const_cast<FT_Outline*>(o), &box), 0);

    int np = 0, nc = 0;
    ASSERT_EQ(qqttf2(*ours.font, static_cast<int>(c), nullptr, nullptr, 0, &np, nullptr, 0, &nc, height, 1), kTtfOk);
    std::vector<real> xs(static_cast<std::size_t>(np)), ys(xs.size());
    std::vector<int> lengths(static_cast<std::size_t>(nc));
    ASSERT_EQ(qqttf2(*ours.font, static_cast<int>(c), xs.data(), ys.data(), np, &np, lengths.data(), nc, &nc, height, 1),
              kTtfOk);
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (int i = 0; i < np; ++i) {
      x0 = std::min<double>(x0, xs[i]), x1 = std::max<double>(x1, xs[i]);
      y0 = std::min<double>(y0, ys[i]), y1 = std::max<double>(y1, ys[i]);
    }
    const double tol = 0.25;  // 120 steps per curve at this height: chords stay this close
    EXPECT_NEAR(x0, box.xMin * h, tol);
    EXPECT_NEAR(x1, box.xMax * h, tol);
    EXPECT_NEAR(y0, box.yMin * h, tol);
    EXPECT_NEAR(y1, box.yMax * h, tol);
  }
}

}  // namespace
}  // namespace plk
