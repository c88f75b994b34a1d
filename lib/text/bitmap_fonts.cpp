// Bitmap fonts on screens and raster outputs: three families in four sizes, read from the data
// folder's fonts folder once per window-layer record; a character is drawn pixel by pixel into
// the memory image or the window, turned by the text angle.
#include <cmath>
#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "devices/character_coding.hpp"
#include "devices/device_table.hpp"
#include "generated/bodies/fonts.hpp"
#include "plot/plot_files.hpp"
#include "raster/memory_pixels.hpp"
#include "text/bdf_font.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

const char* const kFiles[kBdfSlots] = {"complx10", "complx12", "complx14", "complx18", "simplx8",  "simplx10",
                                       "simplx12", "simplx14", "helve10",  "helve12",  "helve14",  "helve18"};

// Nearest integer, half away from zero, for pixel offsets of any size the glyph gives.
long long nearest(double v) { return std::llround(v); }

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

short width_of(int dwx) {
  const long long w = 10LL * dwx;
  return static_cast<short>(w > 32767 ? 32767 : w < -32767 ? -32767 : w);
}

}  // namespace

int bdf_file_number(int family, int size) {
  if (family == 2) return size <= 8 ? 4 : size <= 10 ? 5 : size <= 12 ? 6 : 7;
  const int first = family == 3 ? 8 : 0;
  return first + (size <= 10 ? 0 : size <= 12 ? 1 : size <= 16 ? 2 : 3);
}

const char* bdf_file_name(int number) { return number >= 0 && number < kBdfSlots ? kFiles[number] : ""; }

int qqbdf1(G_PLAKOR* g, int family, int size, short* widths, int coding) {
  WindowLayer* wl = window_layer_made(g);
  wl->icodfl = 11;
  const int k = bdf_file_number(family, size);
  if (wl->ibdfld[k]) {
    wl->pbdfcur = wl->pbdfont[k];
  } else {
    char path[257];
    if (data_folder(g, path, sizeof path) != 0 || qqscat(path, "/fonts/", 256) >= 256 ||
        qqscat(path, kFiles[k], 256) >= 256 || qqscat(path, ".bdf", 256) >= 256)
      return 1;
    BdfFont* font = nullptr;
    const int status = qqgetbdf(wl, path, &font);
    if (status != 0) return status;
    wl->pbdfont[k] = font;
    wl->ibdfld[k] = 1;
  }
  for (int c = 32; c <= 264; ++c) {
    const BdfGlyph* gl = bdf_glyph(wl->pbdfcur, qqGetCodingISO(c, coding, 2));
    widths[c - 32] = gl ? width_of(gl->dwx) : 0;
  }
  return 0;
}

namespace {

// Calls put(x, y) for every set bit of the glyph's rows, the glyph's origin at (x, y) and turned
// by the angle whose sine and cosine are s and c.
template <class Put>
void walk_glyph(const BdfGlyph* gl, int x, int y, double s, double c, Put put) {
  long long j = static_cast<long long>(gl->bbh) + gl->bby - 1;
  long long i = gl->bbx;
  for (const char* p = gl->bitmap; *p; ++p) {
    if (*p == '\n') {
      i = gl->bbx;
      --j;
      continue;
    }
    const int v = hex_digit(*p);
    if (v < 0) continue;
    for (int b = 3; b >= 0; --b, ++i)
      if (v >> b & 1) put(x + nearest(i * c - j * s), y - nearest(i * s + j * c));
  }
}

bool inside(const PixelBox& box, long long x, long long y) {
  return x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2;
}

// The glyph into the memory image, inside its clip box, in the current colour; the layout of the
// pixels chosen once.
template <bool Rgba>
void glyph_to_image(const WindowLayer* wl, const BdfGlyph* gl, int x, int y, double s, double c) {
  const PixelBox box = clip_box(wl);
  const PixelColour colour = current_colour(wl);
  walk_glyph(gl, x, y, s, c, [&](long long px, long long py) {
    if (inside(box, px, py)) put_pixel<Rgba>(wl, static_cast<int>(px), static_cast<int>(py), colour);
  });
}

}  // namespace

void qqbdf2(G_PLAKOR* g, int code, int x, int y, int angle, int device) {
  WindowLayer* wl = window_layer(g);
  if (!wl || !wl->pbdfcur) return;
  const BdfFont* font = wl->pbdfcur;
  double s = 0, c = 1;
  if (angle == 90) {
    s = 1;
    c = 0;
  } else if (angle != 0) {
    s = std::sin(angle * 3.1415927 / 180);
    c = std::cos(angle * 3.1415927 / 180);
  }
  const BdfGlyph* gl = bdf_glyph(font, qqGetCodingISO(code, g->icdfnt, 2));
  if (!gl && font->nglyph > 32 && font->glyphs[32].bitmap) gl = &font->glyphs[32];
  if (!gl) return;
  if (!device_row(device).can(Ability::kInWindow)) {
    if (!wl->pixels) return;
    if (wl->irgba)
      glyph_to_image<true>(wl, gl, x, y, s, c);
    else
      glyph_to_image<false>(wl, gl, x, y, s, c);
    return;
  }
  // A window: its clip rectangle, each pixel through the window layer.
  const PixelBox box{wl->nclipx1, wl->nclipy1, wl->nclipx2, wl->nclipy2};
  const int colour = g->ncolr;
  walk_glyph(gl, x, y, s, c, [&](long long px, long long py) {
    if (inside(box, px, py)) qqwpix(g, static_cast<int>(px), static_cast<int>(py), colour);
  });
}

void bmpfnt(G_PLAKOR* g, const char* cfnt) {
  if (!device_row(g->ndev).pixels()) {
    qqerror(g, 157, "Bitmap fonts can only be used for raster output");
    return;
  }
  const double h = static_cast<double>(g->xscf) * g->nhchar;
  const int size = static_cast<int>(g->xscf < 0.3 ? h * 1.2 : h);
  const int family = jqqind(g, "COMP+SIMP+HELV", 3, cfnt ? cfnt : "");
  if (family == 0) return;
  call::complx(g);
  const int status = qqbdf1(g, family, size, g->ipslen, g->icdfnt);
  if (status != 0) {
    char name[sizeof g->crout];
    std::memcpy(name, g->crout, sizeof name);
    qqscpy(g->crout, "BMPFNT", sizeof g->crout - 1);
    if (status == 2)
      qqerror(g, 158, "Not enough memory for bitmap font");
    else
      qqerror(g, 159, "Open error for bitmap font");
    std::memcpy(g->crout, name, sizeof name);
    return;
  }
  g->ipsfnt = 3;
  qqscpy(g->cpsf, cfnt, sizeof g->cpsf - 1);
}

}  // namespace plk
