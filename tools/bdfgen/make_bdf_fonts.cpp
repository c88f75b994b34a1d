// Generates the twelve bitmap font files of data/fonts from the library's own stroke fonts: each
// character of the complex, simplex and Helvetica stroke fonts is drawn at the file's character
// height into the memory image of the VIRT device and read back pixel by pixel as a BDF glyph.
//
//   plakor_bdfgen OUTPUT_FOLDER
//
// A glyph is written for every character code 32..255 of the library whose font position (ISO
// 8859-1 or Unicode) has a stroke glyph; its device width is the stroke character's width in
// pixels; the codes 0..31 get blank glyphs. The files are committed; the build does not run this.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/gate.hpp"
#include "devices/character_coding.hpp"
#include "generated/bodies.hpp"
#include "raster/memory_image.hpp"
#include "raster/memory_pixels.hpp"
#include "raster/window_layer_record.hpp"
#include "text/bdf_font.hpp"
#include "text/text_codes.hpp"
#include "text/text_plot.hpp"

namespace {

struct FontFile {
  const char* name;
  int family;  // 1 complex, 2 simplex, 3 Helvetica
  int size;    // character height in pixels
};

constexpr FontFile kFonts[12] = {{"complx10", 1, 10}, {"complx12", 1, 12}, {"complx14", 1, 14},
                                 {"complx18", 1, 18}, {"simplx8", 2, 8},   {"simplx10", 2, 10},
                                 {"simplx12", 2, 12}, {"simplx14", 2, 14}, {"helve10", 3, 10},
                                 {"helve12", 3, 12},  {"helve14", 3, 14},  {"helve18", 3, 18}};

struct Glyph {
  int encoding;
  int dwx;
  int bbw = 0, bbh = 0, bbx = 0, bby = 0;
  std::vector<std::string> rows;  // top row first, hexadecimal
};

class Sheet {
 public:
  explicit Sheet(G_PLAKOR* g) : g_(g), wl_(plk::window_layer(g)) {
    plk::qqFlushBuffer(wl_, 0);
    blank_.assign(wl_->pixels, wl_->pixels + static_cast<std::size_t>(wl_->nrowbytes) * wl_->nheight);
  }
  // Draws text with the upper left corner of its box at plot point (x, y); the drawn pixels of
  // the square of side box pixels at (px, py) as a mask, the image blank again afterwards.
  std::vector<bool> draw(const std::string& text, int x, int y, int px, int py, int box) {
    plk::qqmess(g_, text.c_str(), x, y);
    plk::call::sendbf(g_);  // the pen's pending lines and areas to the image
    plk::qqFlushBuffer(wl_, 0);
    std::vector<bool> mask(static_cast<std::size_t>(box) * box);
    const int step = wl_->irgba ? 4 : 1;
    for (int j = 0; j < box; ++j)
      for (int i = 0; i < box; ++i) {
        const int xx = px + i, yy = py + j;
        if (xx < 0 || yy < 0 || xx >= wl_->nwidth || yy >= wl_->nheight) continue;
        const std::size_t at = static_cast<std::size_t>(yy) * wl_->nrowbytes + static_cast<std::size_t>(xx) * step;
        mask[static_cast<std::size_t>(j) * box + i] = std::memcmp(wl_->pixels + at, blank_.data() + at, step) != 0;
      }
    std::copy(blank_.begin(), blank_.end(), wl_->pixels);
    return mask;
  }

 private:
  G_PLAKOR* g_;
  plk::WindowLayer* wl_;
  std::vector<unsigned char> blank_;
};

void select_family(G_PLAKOR* g, int family) {
  if (family == 1) plk::call::complx(g);
  if (family == 2) plk::call::simplx(g);
  if (family == 3) plk::call::helve(g);
}

bool write_font(const FontFile& f, const std::string& folder) {
  G_PLAKOR* g = plk::jqqlev(0, 0, "bdfgen");
  if (!g) return false;
  plk::call::metafl(g, "VIRT");
  plk::call::plkini(g);
  plk::call::errmod(g, "PROTOCOL", "OFF");
  g->icdfnt = plk::kCodeStan;
  select_family(g, f.family);
  const double k = g->xscf;
  const int n = static_cast<int>(std::lround(f.size / k));
  plk::call::height(g, n);
  const int box = 6 * f.size;
  const int x0 = static_cast<int>(std::lround(2 * f.size / k)), y0 = x0;
  const int ox = static_cast<int>(std::lround((x0 + g->nx0) * k));
  const int px = ox - 2 * f.size, py = static_cast<int>(std::lround(y0 * k)) - 2 * f.size;
  Sheet sheet(g);
  // The base line: the pixel row under the capital H.
  const std::vector<bool> h = sheet.draw("H", x0, y0, px, py, box);
  int base = -1;
  for (int j = 0; j < box; ++j)
    for (int i = 0; i < box; ++i)
      if (h[static_cast<std::size_t>(j) * box + i]) base = j;
  if (base < 0) return false;

  // Blank glyphs for the codes 0..31 put the space at position 32 of the glyph array, the glyph
  // drawn for a character the font lacks.
  std::vector<Glyph> glyphs;
  for (int c = 0; c < 32; ++c) {
    Glyph gl;
    gl.encoding = c;
    gl.dwx = 0;
    gl.bbw = gl.bbh = 1;
    gl.rows.push_back("00");
    glyphs.push_back(gl);
  }
  std::vector<bool> seen(400);
  // In the standard coding a text byte is the library's character code itself.
  for (int c = 32; c <= 255; ++c) {
    const int enc = plk::qqGetCodingISO(c, 0, 2);
    if ((enc == 32 && c != 32) || enc < 0 || enc >= static_cast<int>(seen.size()) || seen[enc]) continue;
    seen[enc] = true;
    const std::string text(1, static_cast<char>(c));
    Glyph gl;
    gl.encoding = enc;
    gl.dwx = static_cast<int>(std::lround(plk::text_length(g, text.c_str()) * k));
    if (enc == 32) gl.dwx = static_cast<int>(std::lround(0.4 * f.size));
    const std::vector<bool> m = sheet.draw(text, x0, y0, px, py, box);
    int x1 = box, x2 = -1, y1 = box, y2 = -1;
    for (int j = 0; j < box; ++j)
      for (int i = 0; i < box; ++i)
        if (m[static_cast<std::size_t>(j) * box + i]) {
          x1 = std::min(x1, i);
          x2 = std::max(x2, i);
          y1 = std::min(y1, j);
          y2 = std::max(y2, j);
        }
    if (x2 < 0) {
      if (enc != 32) continue;  // the stroke font has no such character
      gl.bbw = gl.bbh = 1;
      gl.rows.push_back("00");
    } else {
      gl.bbw = x2 - x1 + 1;
      gl.bbh = y2 - y1 + 1;
      gl.bbx = x1 + px - ox;
      gl.bby = base - y2;
      for (int j = y1; j <= y2; ++j) {
        std::string row;
        for (int i = x1; i <= x2; i += 8) {
          int byte = 0;
          for (int b = 0; b < 8; ++b)
            if (i + b <= x2 && m[static_cast<std::size_t>(j) * box + i + b]) byte |= 0x80 >> b;
          row += "0123456789ABCDEF"[byte >> 4];
          row += "0123456789ABCDEF"[byte & 15];
        }
        gl.rows.push_back(row);
      }
    }
    glyphs.push_back(gl);
  }
  plk::call::plkfin(g);

  int bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
  for (const Glyph& gl : glyphs) {
    bx1 = std::min(bx1, gl.bbx);
    by1 = std::min(by1, gl.bby);
    bx2 = std::max(bx2, gl.bbx + gl.bbw);
    by2 = std::max(by2, gl.bby + gl.bbh);
  }
  const std::string path = folder + "/" + f.name + ".bdf";
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (!out) return false;
  std::fprintf(out, "STARTFONT 2.1\n");
  std::fprintf(out, "COMMENT Generated by tools/bdfgen/make_bdf_fonts.cpp from the library's stroke fonts\n");
  std::fprintf(out, "FONT -plakor-%s-medium-r-normal--%d-%d-72-72-p-0-iso10646-1\n", f.name, f.size,
               f.size * 10);
  std::fprintf(out, "SIZE %d 72 72\n", f.size);
  std::fprintf(out, "FONTBOUNDINGBOX %d %d %d %d\n", bx2 - bx1, by2 - by1, bx1, by1);
  std::fprintf(out, "STARTPROPERTIES 2\nFONT_ASCENT %d\nFONT_DESCENT %d\nENDPROPERTIES\n", by2, -by1);
  std::fprintf(out, "CHARS %zu\n", glyphs.size());
  for (const Glyph& gl : glyphs) {
    std::fprintf(out, "STARTCHAR U+%04X\nENCODING %d\nSWIDTH %d 0\nDWIDTH %d 0\nBBX %d %d %d %d\nBITMAP\n",
                 gl.encoding, gl.encoding, gl.dwx * 72000 / (f.size * 72), gl.dwx, gl.bbw, gl.bbh, gl.bbx,
                 gl.bby);
    for (const std::string& r : gl.rows) std::fprintf(out, "%s\n", r.c_str());
    std::fprintf(out, "ENDCHAR\n");
  }
  std::fprintf(out, "ENDFONT\n");
  const bool ok = std::fclose(out) == 0;
  std::printf("%s: %zu glyphs\n", path.c_str(), glyphs.size());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  for (const FontFile& f : kFonts)
    if (!write_font(f, argv[1])) {
      std::fprintf(stderr, "%s: could not be written\n", f.name);
      return 1;
    }
  return 0;
}
