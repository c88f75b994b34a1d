// The font sheet: every glyph of every alphabet slot of every stroke font, one page per font of
// the PostScript file font_sheet.ps. Each font is selected by its public routine
// and the sheet walks the records the selection registered: stroke contours are drawn as open
// polylines through the pen path, the contours of the filled fonts as outlines and filled
// together by the area fill.
// Each slot starts with a heading line (its number and the set it holds); each row of glyphs
// starts with the character code of its first glyph.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "pen/pen_path.hpp"
#include "pen/areas.hpp"
#include "generated/bodies.hpp"
#include "text/font_registration.hpp"
#include "text/font_sets.hpp"

namespace {

using plk::FontContour;
using plk::FontSet;
using plk::real;

// The tables of one slot, and how its records are drawn.
struct View {
  const int16_t* x;  // the packed table, or the x table
  const int16_t* y;  // the y table (the packed table again for packed sets)
  bool packed;
  const int16_t* index;
  int32_t nindex;
  int32_t npoints;
  double offset;  // offset factor: 0.5 for strokes, 2 for filled fonts
};

const FontSet* set_with_index(const void* index) {
  for (const FontSet* s : plk::font_sets())
    if (s->index != nullptr && s->index == index) return s;
  return nullptr;
}
const FontSet* set_with_table(const void* x) {
  for (const FontSet* s : plk::font_sets())
    if (s->xtable != nullptr && s->xtable == x) return s;
  return nullptr;
}

// Slot s (0-based) as the selection registered it. The record does not keep the table sizes,
// so they are taken from the constant set the registered pointers name.
bool registered_view(const G_PLAKOR* g, int s, View* v) {
  const FontSet* keys = set_with_index(g->ikeypt[s]);
  const FontSet* coords = set_with_table(g->ixalpt[s]);
  if (keys == nullptr || coords == nullptr) return false;
  v->x = static_cast<const int16_t*>(g->ixalpt[s]);
  v->y = static_cast<const int16_t*>(g->iyalpt[s]);
  v->packed = g->ipkalf[s] == 1;
  v->index = static_cast<const int16_t*>(g->ikeypt[s]);
  v->nindex = keys->nindex;
  v->npoints = coords->ncoord < 0 ? -coords->ncoord : coords->ncoord;
  v->offset = g->ialf > 10 && g->istalf[s] == 0 ? 2.0 : 0.5;
  return true;
}

// The fill work array of a filled character: all contours plus one point per further contour.
constexpr int kFillPoints = 200;

// Draws the record of character index k with its base line starting at (x0, y0): xf, yf plot
// units per font unit, shear the italic slant (0 for upright). Returns the largest x drawn in
// font units, or -1 when there is no record.
double draw_glyph(G_PLAKOR* g, const View& v, int32_t k, real x0, real y0, double xf, double yf, double shear) {
  int32_t len = 0;
  const int16_t* rec = plk::font_record(v.index, v.nindex, k, &len);
  if (rec == nullptr) return -1;
  // A filled character collects its contours into one polygon, each further contour followed
  // by the first point again, so that the inner contours cut holes.
  const bool filled = v.offset == 2.0;
  real fx_buf[kFillPoints], fy_buf[kFillPoints];
  int nfill = 0;
  bool fits = true;
  double width = 0;
  int32_t pos = 1;
  FontContour c{};
  for (int contour = 0; pos < len && plk::font_contour(rec, len, &pos, &c); ++contour) {
    if (c.first < 0 || c.first + c.count > v.npoints) break;
    if (filled && contour > 0 && nfill + c.count + 1 > kFillPoints) fits = false;
    for (int32_t i = 0; i < c.count; ++i) {
      const int16_t* p = v.x + c.first + i;
      const double fx = (v.packed ? plk::packed_x(*p) : *p) + c.dx * v.offset;
      const double fy = (v.packed ? plk::packed_y(*p) : v.y[c.first + i]) + c.dy * v.offset;
      width = std::max(width, fx);
      const double t = fy * yf;
      const real px = static_cast<real>(x0 + fx * xf + t * shear);
      const real py = static_cast<real>(y0 - t);
      if (i == 0)
        plk::qqmove(g, px, py);
      else
        plk::qqdraw(g, px, py);
      if (filled && fits && nfill < kFillPoints) {
        fx_buf[nfill] = px - g->nx0;
        fy_buf[nfill] = py - g->ny0;
        ++nfill;
      }
    }
    if (filled && fits && contour > 0 && nfill < kFillPoints) {
      fx_buf[nfill] = fx_buf[0];
      fy_buf[nfill] = fy_buf[0];
      ++nfill;
    }
  }
  if (filled && fits && nfill >= 3) {
    plk::qqstrk(g);
    plk::dareaf(g, fx_buf, fy_buf, nfill);
  }
  return width;
}

// Labels in font 1's standard set, taken from the catalogue so that they look the same on
// every sheet whatever font is selected.
void draw_label(G_PLAKOR* g, const std::string& text, real x0, real y0, double height) {
  const FontSet& s = *plk::find_font(1)->slots[0].set;
  const View v{s.xtable, s.ytable, true, s.index, s.nindex, s.ncoord, 0.5};
  const double f = (height - 1) / 7;  // font 1's 6 x 7 grid, width factor 1
  real x = x0;
  for (const char ch : text) {
    const int32_t k = static_cast<unsigned char>(ch) - 31;
    if (k >= 2 && k <= s.nchars) draw_glyph(g, v, k, x, y0, f, f, 0);
    x += static_cast<real>(6 * f + 0.15 * height);  // fixed width 6, a small gap
  }
}

std::string number(int n) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, r.ptr);
}

// The record a code of slot s (1-based) draws, as the character layer maps partial slots:
// returns the slot's own index for the slot's own glyphs, 0 for codes it takes from slot 1
// (they are shown in slot 1's rows).
int32_t own_index(const G_PLAKOR* g, int s, int32_t c) {
  const int32_t k = c - 31;
  if (g->iopalf[s - 1] == 1) return k;
  if (s == 4 && g->ialf != 3 && g->ialf != 7) return k;  // slot 1's set again, drawn slanted
  if (s == 6) {
    if (c >= 36 && c <= 38) return c - 34;
    if (c >= 60 && c <= 62) return c - 55;
    if (c >= 65 && c <= 94) return c - 57;
    if (c >= 97 && c <= 126) return c - 59;
    return 0;
  }
  if (s == 4 && g->ialf == 3) {
    if (c >= 97 && c <= 122) return c - 95;
    if (c >= 130 && c <= 132) return c - 102;
    return 0;
  }
  if (c >= 65 && c <= 90) return c - 63;
  if (c >= 97 && c <= 122) return c - 69;
  if (c >= 127) {
    if (s == 4) return 0;
    if (s == 3 && c > g->istlen[2] + 31) return 0;
    return c - 73;
  }
  return 0;
}

constexpr const char* kSlotNames[] = {"STAN", "GREE", "MATH", "ITAL", "SCRI", "RUSS"};
constexpr int kColumns = 36;

struct Glyph {
  int32_t code;
  int32_t k;
};

// The page of one font in the open plot (a new page unless it is the first).
bool font_sheet(G_PLAKOR* g, const plk::FontInfo& font, void (*select)(G_PLAKOR*), bool first) {
  if (!first) plk::call::newpag(g);
  select(g);
  if (g->ialf != font.id || g->nindld != plk::kFontSlots) {
    std::fprintf(stderr, "font_sheet: %s did not register font %d\n", font.routine, font.id);
    return false;
  }

  // The glyphs of each slot, and the rows they fill.
  std::vector<Glyph> glyphs[plk::kFontSlots];
  int rows = 0;
  for (int s = 1; s <= plk::kFontSlots; ++s) {
    for (int32_t c = 33; c <= g->istlen[s - 1] + 31; ++c) {
      const int32_t k = own_index(g, s, c);
      if (k >= 2) glyphs[s - 1].push_back({c, k});
    }
    rows += static_cast<int>((glyphs[s - 1].size() + kColumns - 1) / kColumns);
  }

  // The layout: a title, per slot a heading line and its rows. A cell is 1.7 character
  // heights wide and 2.1 high (the tallest accents reach 1.45 heights above the base line,
  // descenders 0.6 below).
  const double margin = 40, label_w = 130;
  const double title_h = 90, heading_h = 60;
  const double page_w = g->nxres, page_h = g->nyres;
  const double cell_w = (page_w - 2 * margin - label_w) / kColumns;
  const double avail_h = page_h - 2 * margin - title_h - plk::kFontSlots * heading_h;
  const double h = std::min(cell_w / 1.7, avail_h / (rows * 2.1));
  const double cell_h = 2.1 * h;
  const double shear = 1.0 / (g->xitalc > 0 ? g->xitalc : 3.732);

  double y = margin + title_h * 0.7;
  draw_label(g, "FONT " + number(font.id) + "  " + font.routine, static_cast<real>(margin), static_cast<real>(y), 50);
  y += title_h * 0.3;
  for (int s = 0; s < plk::kFontSlots; ++s) {
    View v{};
    if (!registered_view(g, s, &v)) {
      std::fprintf(stderr, "font_sheet: slot %d of %s holds no known set\n", s + 1, font.routine);
      return false;
    }
    y += heading_h * 0.75;
    draw_label(g, "SLOT " + number(s + 1) + "  " + kSlotNames[s] + "  " + font.slots[s].set->name,
               static_cast<real>(margin), static_cast<real>(y), 32);
    y += heading_h * 0.25;
    const double xf = (h - 1) / g->npxalf[s];
    const double yf = (h - 1) / g->npyalf[s];
    const bool italic = s == 3 && g->ialf != 3 && g->ialf != 7;
    for (size_t i = 0; i < glyphs[s].size(); ++i) {
      const size_t col = i % kColumns;
      if (col == 0) {
        y += cell_h;
        draw_label(g, number(glyphs[s][i].code), static_cast<real>(margin), static_cast<real>(y - 0.3 * cell_h), 26);
      }
      const double x = margin + label_w + col * cell_w;
      const double base = y - 0.6 * h - 0.1 * h;
      if (draw_glyph(g, v, glyphs[s][i].k, static_cast<real>(x), static_cast<real>(base), xf, yf,
                     italic ? shear : 0) < 0) {
        std::fprintf(stderr, "font_sheet: %s slot %d code %d has no record\n", font.routine, s + 1,
                     glyphs[s][i].code);
      }
    }
  }
  plk::qqstrk(g);
  std::printf("font_sheet.ps page %d: font %d (%s)\n", g->npagnr, font.id, font.routine);
  return true;
}

}  // namespace

int main() {
  struct Selection {
    int id;
    void (*select)(G_PLAKOR*);
  };
  static const Selection selections[] = {
      {1, plk::call::plkalf}, {3, plk::call::complx}, {4, plk::call::simplx}, {5, plk::call::duplx},
      {6, plk::call::triplx}, {7, plk::call::gothic}, {11, plk::call::helve}, {12, plk::call::helves},
      {13, plk::call::helvet}, {14, plk::call::serif},
  };
  G_PLAKOR* g = plk::jqqlev(0, 0, "fontsheet");
  if (g == nullptr) return 1;
  plk::call::filmod(g, "DELE");  // a new run replaces the sheet of the last one
  plk::call::metafl(g, "POST");
  plk::call::setfil(g, "font_sheet.ps");
  plk::call::plkini(g);
  int failed = 0;
  bool first = true;
  for (const Selection& s : selections) {
    const plk::FontInfo* font = plk::find_font(s.id);
    if (font == nullptr || !font_sheet(g, *font, s.select, first)) ++failed;
    first = false;
  }
  plk::call::plkfin(g);
  plk::delglb();
  return failed == 0 ? 0 : 1;
}
