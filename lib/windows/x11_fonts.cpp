// X fonts in the X11 window layer: a font of the server loaded at a pixel size and angle through
// an XLFD transformation matrix, its character widths, and one character drawn or measured. On
// OpenGL windows the glyphs become GL display lists.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cmath>
#include <cstring>

#include "core/number_out.hpp"
#include "core/number_text.hpp"
#include "devices/character_coding.hpp"
#include "windows/window_layer.hpp"
#include "windows/x11_layer.hpp"

namespace plk {

using namespace x11;

namespace {

constexpr double kPi = 3.1415927;

// One matrix entry: three decimals, the minus sign written "~" as XLFD matrices want (also
// before a value that rounds to zero, such as the cosine of 90 degrees with this pi).
void matrix_number(double v, char* out, int n) {
  char text[48];
  char* p = text;
  if (v < 0) *p++ = '~';
  p = numout::fixed_n<3>(p, std::fabs(v));
  *p = 0;
  qqscat(out, text, n);
}

double radians(int angle) {
  // Half a turn is taken as 179.9 degrees, so the sine entries of the matrix do not vanish: at a
  // pixel size of 20 they are 0.035 instead of 0.
  const double a = (angle == 180 || angle == -180) ? (angle > 0 ? 179.9 : -179.9) : angle;
  return a * kPi / 180.0;
}

// The glyph metrics of position p: per character, or the font's minimum bounds.
const XCharStruct* glyph(const XFontStruct* f, int p) {
  // A font without per-character metrics has the same metrics for all its characters, so the
  // minimum bounds serve for each.
  if (!f->per_char) return &f->min_bounds;
  const int lo = static_cast<int>(f->min_char_or_byte2), hi = static_cast<int>(f->max_char_or_byte2);
  if (f->min_byte1 == 0 && f->max_byte1 == 0) {
    if (p < lo || p > hi) return nullptr;
    return &f->per_char[p - lo];
  }
  // A two-byte font: rows of byte1, columns of byte2.
  const int b1 = p >> 8, b2 = p & 255;
  if (b1 < static_cast<int>(f->min_byte1) || b1 > static_cast<int>(f->max_byte1) || b2 < lo || b2 > hi) return nullptr;
  const int cols = hi - lo + 1;
  // Example: with rows and columns from 0x21 to 0x7E there are 94 columns, and p = 0x2422 gives
  // (0x24 - 0x21) * 94 + 1 = 283.
  return &f->per_char[(b1 - static_cast<int>(f->min_byte1)) * cols + (b2 - lo)];
}

// Lowest and highest code as one number. In a two-byte font a code between them can still miss the
// column range, which glyph checks.
int font_min(const XFontStruct* f) { return static_cast<int>((f->min_byte1 << 8) | f->min_char_or_byte2); }
int font_max(const XFontStruct* f) { return static_cast<int>((f->max_byte1 << 8) | f->max_char_or_byte2); }

}  // namespace

// Returns 0 on success, 1 without a live display or when the font does not load, 2 for invalid
// name halves, 3 when no display lists are left. An angle takes two passes: the upright font gives
// the widths, then the turned one is loaded and stays set. widths must hold 233 entries, for codes
// 32 to 264, in tenths of a pixel.
int qqwfnt(G_PLAKOR* g, const char* first, const char* second, int size, int angle, short* widths, int coding) {
  WindowLayer* wl = window_layer_made(g);
  wl->icodfl = coding;
  if (!x11_name_halves_valid(first, second)) return 2;
  X11Window* x = x11_live(wl);
  if (!x) return 1;
  Display* d = x->display;
  const double s = 1.25 * size;
  for (int pass = 1; pass <= (angle != 0 ? 2 : 1); ++pass) {
    const int a = pass == 1 ? 0 : angle;
    double u = s, t = 0;
    if (a != 0) {
      u = s * std::cos(radians(a));
      t = s * std::sin(radians(a));
    }
    // The pixel size field becomes the matrix [u t -t u]. Size 16 gives s = 20 and, upright,
    // [20.000 0.000 0.000 20.000]; at 90 degrees it is [~0.000 20.000 ~20.000 ~0.000].
    char name[400];
    qqscpy(name, first, 200);
    qqscat(name, "-[", 399);
    matrix_number(u, name, 399);
    qqscat(name, " ", 399);
    matrix_number(t, name, 399);
    qqscat(name, " ", 399);
    matrix_number(-t, name, 399);
    qqscat(name, " ", 399);
    matrix_number(u, name, 399);
    qqscat(name, "]-0", 399);
    qqscat(name, second, 399);
    x->xfont = XLoadQueryFont(d, name);
    // xfont is now null though ifntld may still be set from an earlier font, so qqwcln tests both.
    if (!x->xfont) return 1;
    XFontStruct* f = x->xfont;
    if (wl->iopengl) {
      if (x->ifntlist) glDeleteLists(static_cast<GLuint>(x->ifntlist), static_cast<GLsizei>(x->nfntlist));
      // One list for each code from 0 up, so that qqwcha can call ifntlist + p directly. Codes
      // below the font's first character keep empty lists and draw nothing.
      const int count = static_cast<int>(f->max_char_or_byte2) + 1;
      const GLuint base = glGenLists(count);
      if (base == 0) {
        x->ifntlist = 0;
        return 3;
      }
      x->ifntlist = static_cast<int>(base);
      x->nfntlist = count;
      const int lo = static_cast<int>(f->min_char_or_byte2);
      glXUseXFont(f->fid, lo, count - lo, static_cast<int>(base) + lo);
    } else {
      XSetFont(d, x->gc, f->fid);
    }
    // The previous font is freed only once the new one has loaded and, without OpenGL, is set in
    // the GC.
    if (x->ifntld && x->xfontold) XFreeFont(d, x->xfontold);
    x->xfontold = f;
    x->ifntld = 1;
    x->ifntang = a;
    x->ifntsiz = size;
    // The widths were taken from the upright font in the first pass; the turned font must not
    // overwrite them.
    if (pass == 2) break;
    // Settled once, on an upright font: the attributes field, read as thousandths of the size, is
    // compared with the real width of X. Attributes of 600 at s = 20 give 12 pixels; a width of 12
    // sets mode 1, a width of 20 (ratio 1.67) mode 2. A zero on either side would spoil the ratio
    // and sets mode 1.
    if (x->ifntmd == 0) {
      const XCharStruct* c = glyph(f, 'X');
      if (!c) c = &f->min_bounds;
      const int k = static_cast<int>(c->attributes / 1000.0 * s);
      const int w = c->width;
      if (k == 0 || w == 0) {
        x->ifntmd = 1;
      } else {
        const double big = k > w ? k : w, small = k > w ? w : k;
        x->ifntmd = big / small > 1.5 ? 2 : 1;
      }
    }
    for (int c = 32; c <= 264; ++c) {
      const int p = qqGetCodingISO(c, coding, 1);
      const XCharStruct* m = (p >= font_min(f) && p <= font_max(f)) ? glyph(f, p) : nullptr;
      widths[c - 32] = m ? static_cast<short>(10 * m->width) : 0;
      // Upright width and ascent, kept for the shift qqwcha applies to turned characters.
      if (m && x->ifntmd == 2 && p >= 0 && p < 256) {
        x->ifntdx[p] = m->width;
        x->ifntdy[p] = m->ascent;
      }
    }
  }
  return 0;
}

void qqwcha(G_PLAKOR* g, int code, int px, int py, int coding, int) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x || !x->ifntld) return;
  const int p = qqGetCodingISO(code, coding, 1);
  if (wl->iopengl) {
    if (p > 255 || !x->ifntlist) return;
    // Pixel rows count from the top here but from the bottom in OpenGL: in a height of 600, row 0
    // becomes 599.
    gl_raster_at(px, wl->nheight - 1 - py);
    glCallList(static_cast<GLuint>(x->ifntlist + p));
    return;
  }
  // Lines still pending are drawn first, so the character lands on top of them.
  window_flush_lines(wl);
  Display* d = x->display;
  if (p > 255) {
    XChar2b c;
    c.byte1 = static_cast<unsigned char>(p >> 8);
    c.byte2 = static_cast<unsigned char>(p);
    XDrawString16(d, x->drawable, x->gc, px, py, &c, 1);
    return;
  }
  char c = static_cast<char>(p);
  if (x->ifntmd == 2 && x->ifntang == 90 && x->ivendor == 4030) {
    // Moves the start left by the ascent and up by the width of the upright character.
    px -= x->ifntdy[p & 255];
    py -= x->ifntdx[p & 255];
  }
  XDrawString(d, x->drawable, x->gc, px, py, &c, 1);
}

// Width in tenths of a pixel, like the table of qqwfnt; 0 without a font.
int qqwcln(G_PLAKOR* g, int code, int coding) {
  X11Window* x = x11_live(g);
  if (!x || !x->ifntld || !x->xfont) return 0;
  const XFontStruct* f = x->xfont;
  const int p = qqGetCodingISO(code, coding, 1);
  if (x->ifntang == 0) {
    XChar2b c;
    c.byte1 = static_cast<unsigned char>(p >> 8);
    c.byte2 = static_cast<unsigned char>(p);
    return 10 * XTextWidth16(const_cast<XFontStruct*>(f), &c, 1);
  }
  // A turned font's own widths do not give the length along the baseline, so it comes from the
  // attributes field: 600 at size 16 is 0.6 * 20 = 12 pixels, about 120. Cosine and sine cancel
  // out in the root. A character missing from a font with per-character metrics gives 0.
  const double s = 1.25 * x->ifntsiz, r = radians(x->ifntang);
  const XCharStruct* m = (p >= font_min(f) && p <= font_max(f)) ? glyph(f, p) : nullptr;
  if (!m && !f->per_char) m = &f->min_bounds;
  const double h = m ? m->attributes / 1000.0 : 0;
  return static_cast<int>(10 * std::sqrt((h * s * std::cos(r)) * (h * s * std::cos(r)) + (h * s * std::sin(r)) * (h * s * std::sin(r))));
}

}  // namespace plk
