// One character at the pen: the back end (stroke fonts or a device font), the code conversion,
// and the stroke renderer that walks a character record of the prepared slot.
#include "text/characters.hpp"

#include <algorithm>
#include <cmath>

#include "dispatch/device_ops.hpp"
#include "pen/pen_path.hpp"
#include "text/device_fonts.hpp"
#include "text/font_sets.hpp"
#include "text/text_codes.hpp"
#include "text/truetype.hpp"

namespace plk {

namespace {

// Moves the pen d plot units along the base line.
inline void advance(G_PLAKOR* g, double d) {
  g->xalf = static_cast<real>(g->xalf + d * g->cosa);
  g->yalf = static_cast<real>(g->yalf - d * g->sina);
}

// The fixed-width cell of the current text.
inline double fixed_cell(const G_PLAKOR* g) {
  return static_cast<double>(g->xtpfix) * g->xfixfc * g->xtpwth * (g->nhchar - 1);
}

// Where the points of one character go: the page point of font point (x, y) is
// (ox + u cosa - t sina, oy - t cosa - u sina) with t = (y + dy) ys, u = (x + dx) xs + t shear.
struct Placement {
  double ox, oy, c, s, shear;
};

Placement placement(const G_PLAKOR* g) {
  const double h = static_cast<double>(g->xtpoff) + g->xtpbas;
  Placement p;
  p.c = g->cosa;
  p.s = g->sina;
  p.ox = g->xalf - h * p.s;
  p.oy = g->yalf - h * p.c;
  p.shear = g->xtpslp;
  if (g->iitalc == 1 && g->xitalc != 0) p.shear += 1.0 / g->xitalc;
  return p;
}

// Point i of the prepared slot's coordinate tables, in font units.
inline void font_point(const G_PLAKOR* g, int i, int* x, int* y) {
  const auto* xt = static_cast<const int16_t*>(g->ixal);
  if (g->ipkcur == 1) {
    *x = packed_x(xt[i]);
    *y = packed_y(xt[i]);
  } else {
    *x = xt[i];
    *y = static_cast<const int16_t*>(g->iyal)[i];
  }
}

// The page point of font point (x, y) shifted by (dx, dy).
inline void place(const Placement& p, int x, int y, double dx, double dy, double xs, double ys, real* px,
                  real* py) {
  const double t = (y + dy) * ys;
  const double u = (x + dx) * xs + t * p.shear;
  *px = static_cast<real>(p.ox + u * p.c - t * p.s);
  *py = static_cast<real>(p.oy - t * p.c - u * p.s);
}

// Strokes one contour of the prepared slot at the pen (a move to its first point, draws to the
// others); the page points also go to (xs, ys) when they are given.
void stroke_contour(G_PLAKOR* g, int first, int count, real dx, real dy, real xscale, real yscale, real* xs,
                    real* ys) {
  const Placement p = placement(g);
  for (int i = 0; i < count; ++i) {
    int x, y;
    font_point(g, first + i, &x, &y);
    real px, py;
    place(p, x, y, dx, dy, xscale, yscale, &px, &py);
    if (i == 0)
      qqmove(g, px, py);
    else
      qqdraw(g, px, py);
    if (xs) {
      xs[i] = px;
      ys[i] = py;
    }
  }
}

// A character of the stroke fonts at index k of slot nalf: drawn unless measuring; returns its
// advance width.
double stroke_character(G_PLAKOR* g, int k) {
  const int s = g->nalf;
  int standard = 0;
  if (s == 4 && g->ialf != 3 && g->ialf != 7) {
    g->iitalc = 1;  // the italic slot repeats the standard records, slanted
  } else if (s != 1) {
    gcspec(g, &k, &standard);
    if (standard) {
      salfpa(g, 1);
      if (s == 5 && g->ialf != 7) {
        g->iitalc = 1;
        // A gap between the script slot's own letters and a borrowed character.
        if (g->ispcop == 0 && k != 1) advance(g, g->xspc);
      }
      if (s == 4 && g->ialf == 3) g->iitalc = 1;
    }
    g->ispcop = standard ? 1 : 0;
  }
  const bool fixed = g->itpfix == 1;
  if (k <= 1) return fixed ? fixed_cell(g) : g->nblksp * static_cast<double>(g->xfalf);
  const int slot = g->iswopt;
  if (slot < 1 || slot > 6 || !g->ikey || !g->ixal) return 0;
  int length = 0;
  const auto* record = font_record(static_cast<const int16_t*>(g->ikey), g->istdat[slot - 1], k, &length);
  if (!record) return fixed ? fixed_cell(g) : 0;
  const bool filled = g->ialf > 10 && g->nst == 0;
  const real factor = filled ? 2 : static_cast<real>(0.5);
  double w = (g->ialf == 1 && g->nst == 0) ? 6.0 * g->xfalf : gmxcln(g, record, length, factor);
  if (fixed) {
    const double c = fixed_cell(g);
    advance(g, (c - w) / 2);
    w = c - (c - w) / 2;
  }
  if (g->inoplt == 1) return w;
  int pos = 1, first, count;
  real dx, dy;
  int collected = 0;
  while (pos < length && gconpa(record, length, &pos, factor, &first, &count, &dx, &dy)) {
    if (filled)
      shdcon(g, first, count, dx, dy, g->xfalf, g->yfalf, &collected);
    else
      alfcon(g, first, count, dx, dy, g->xfalf, g->yfalf);
  }
  if (filled && collected > 0) shdfll(g, collected);
  return w;
}

// A character of a device font: its width, drawn when it is inside the clip circle.
double device_character(G_PLAKOR* g, int back, int code, int c, int k) {
  const double h = g->nhchar;
  double w = 0;
  switch (back) {
    case kPsFont: {
      int device_code = c;
      if (c == 264) {  // the copyright sign has a place of its own in the device font
        device_code = 187;
        k = 156;
      } else if (c > 186) {
        device_code = 32;
        k = 1;
      }
      const double cap = g->ipsspc > 0 ? g->ipsspc : 683;
      w = g->ipslen[k - 1] / 40.0 * h * 72 / 254 * 1000 / cap * g->xtpwth;
      g->xspc = static_cast<real>((0.1 + g->xtpspc) * h);
      if (g->inoplt == 0 && jqqhwc(g, g->xalf, g->yalf, static_cast<real>(w / 2), static_cast<real>(h / 2)) == 0) {
        if (const auto font_char = device_ops(g).font_char)
          font_char(g, device_code, g->xalf, g->yalf, static_cast<real>(w));
      }
      break;
    }
    case kSystemFont: {
      int handed = c, width;
      if (g->icdfnt != 0) {
        handed = code;
        width = code >= 256 ? jqqcln(g, code) : g->ipslen[std::max(code, 32) - 32];
      } else {
        width = g->ipslen[k - 1];
      }
      w = width / (10.0 * g->xscf);
      g->xspc = static_cast<real>((0.1 + g->xtpspc) * h);
      if (g->inoplt == 0 && jqqhwc(g, g->xalf, g->yalf, static_cast<real>(w / 2), static_cast<real>(h / 2)) == 0)
        qqchar(g, handed, g->xalf, g->yalf, static_cast<real>(w));
      break;
    }
    case kBitmapFont:
      w = g->ipslen[k - 1] / (10.0 * g->xscf);
      g->xspc = static_cast<real>(std::trunc((g->xtpspc + (g->xscf < 0.3 ? 0.18 : 0.15)) * h));
      if (g->inoplt == 0 && jqqhwc(g, g->xalf, g->yalf, static_cast<real>(w / 2), static_cast<real>(h / 2)) == 0)
        qqchar(g, c, g->xalf, g->yalf, static_cast<real>(w));
      break;
    default: {  // TrueType: the font's reader applies the measure flag itself
      g->xspc = static_cast<real>(g->itpfix == 1 ? h * g->xtpspc : (0.18 + g->xtpspc) * h);
      real adv = 0;
      qqttfc(g, g->icdfnt != 0 ? code : c, g->xalf, g->yalf, &adv);
      return adv;
    }
  }
  if (g->itpfix == 1) {
    w = fixed_cell(g);
    g->xspc = static_cast<real>(h * g->xtpspc);
  }
  return w;
}

}  // namespace

int text_backend(const G_PLAKOR* g, int slot) {
  if (g->igrfit != 0 || g->ibtrf != 0) return kStrokes;
  const int f = g->ipsfnt;
  if (device_can(g, Ability::kInWindow) && f == kSystemFont) return (g->imgopt == 1 || slot != 1) ? kStrokes : kSystemFont;
  if (f == 0) return kStrokes;
  if (slot == 1) return f;
  if (f != kPsFont) return kStrokes;
  if (slot == 2 && (g->ipsmod == 1 || g->ipsmod == 3)) return kPsFont;
  if (slot == 4 && (g->ipsmod == 2 || g->ipsmod == 3)) return kPsFont;
  return kStrokes;
}

void alfcha(G_PLAKOR* g, int code) {
  if (smixal(g, code, &g->nalf)) return;
  const int a = g->nalf;
  int back = text_backend(g, a);
  // A device font that cannot draw yet leaves the character to the strokes.
  const bool drawn = back == kTrueTypeFont ? truetype_drawn(g) : device_font_drawn(g, back);
  if (back != kStrokes && !drawn) back = kStrokes;
  int c = qqgcod(g, code, &g->nalf);
  if (g->nalf < 1 || g->nalf > 6) g->nalf = 1;  // only the six font slots hold glyphs
  if (back != kStrokes) {
    if (g->nalf != a && (back == kPsFont || back == kBitmapFont) && g->nalf != 1) back = kStrokes;
    if (back == kPsFont && device_can(g, Ability::kNoCopyrightGlyph) && c == 264) back = kStrokes;
    if (back == kPsFont && g->nalf == 2 && (g->ipsmod == 1 || g->ipsmod == 3)) c = qqgreek(c);
  }
  int k = c - 31;
  g->iitalc = 0;
  if (k > g->istlen[g->nalf - 1]) k = 1;
  salfpa(g, g->nalf);
  const double w = back == kStrokes ? stroke_character(g, k) : device_character(g, back, code, c, k);
  advance(g, w + g->xspc);
  g->nalf = a;
}

void gcspec(G_PLAKOR* g, int* k, int* standard) {
  const int s = g->nalf;
  *standard = 0;
  if (s < 1 || s > 6 || g->iopalf[s - 1] == 1) return;
  const int c = *k + 31;
  auto own = [&](int n) { *k = n; };
  auto std_index = [&](int n) {
    *k = n;
    *standard = 1;
  };
  if (s == 6) {  // Cyrillic
    if (c >= 36 && c <= 38)
      own(c - 34);
    else if (c >= 60 && c <= 62)
      own(c - 55);
    else if (c >= 65 && c <= 94)
      own(c - 57);
    else if (c >= 97 && c <= 126)
      own(c - 59);
    else if (c >= 127)
      std_index(32);
    else
      std_index(*k);
    return;
  }
  if (s == 4 && g->ialf == 3) {  // the complex font's own italic small letters
    if (c >= 97 && c <= 122)
      own(c - 95);
    else if (c >= 130 && c <= 132)
      own(c - 102);
    else
      std_index(*k);
    return;
  }
  // Greek, mathematics, script, and the gothic font's italic.
  if (c >= 65 && c <= 90)
    own(c - 63);
  else if (c >= 97 && c <= 122)
    own(c - 69);
  else if (c >= 127 && (s == 2 || s == 5))
    own(c - 73);
  else if (c >= 127 && s == 3)
    c <= g->istlen[2] + 31 ? own(c - 73) : std_index(32);
  else if (c >= 127)
    std_index(32);
  else
    std_index(*k);
}

int qqgreek(int code) {
  switch (code) {
    case 'C': return 'G';
    case 'G': return 'C';
    case 'U': return 'Y';
    case 'Y': return 'U';
    case 'c': return 'g';
    case 'g': return 'c';
    case 'u': return 'y';
    case 'y': return 'u';
    default: return code;
  }
}

real gmxcln(G_PLAKOR* g, const int16_t* record, int length, real factor) {
  double best = 0;
  bool any = false;
  int pos = 1, first, count;
  real dx, dy;
  while (pos < length && gconpa(record, length, &pos, factor, &first, &count, &dx, &dy)) {
    for (int i = 0; i < count; ++i) {
      int x, y;
      font_point(g, first + i, &x, &y);
      const double v = x + static_cast<double>(dx);
      if (!any || v > best) best = v;
      any = true;
    }
  }
  return static_cast<real>(best * g->xfalf);
}

bool gconpa(const int16_t* record, int length, int* pos, real factor, int* first, int* count, real* dx, real* dy) {
  FontContour c;
  int32_t p = *pos;
  if (!font_contour(record, length, &p, &c)) return false;
  *pos = p;
  *first = c.first;
  *count = c.count;
  *dx = c.dx * factor;
  *dy = c.dy * factor;
  return true;
}

void alfcon(G_PLAKOR* g, int first, int count, real dx, real dy, real xscale, real yscale) {
  stroke_contour(g, first, count, dx, dy, xscale, yscale, nullptr, nullptr);
}

void shdcon(G_PLAKOR* g, int first, int count, real dx, real dy, real xscale, real yscale, int* collected) {
  const int m = *collected;
  // The contour, plus the previous contours' last point once more when there are any.
  if (m < 0 || m + count + (m > 0 ? 1 : 0) > kFillPoints) {
    stroke_contour(g, first, count, dx, dy, xscale, yscale, nullptr, nullptr);
    *collected = -1;  // too many points to fill: the character stays an outline
    return;
  }
  stroke_contour(g, first, count, dx, dy, xscale, yscale, g->xshdwk + m, g->yshdwk + m);
  int n = m + count;
  if (m > 0) {
    g->xshdwk[n] = g->xshdwk[m - 1];
    g->yshdwk[n] = g->yshdwk[m - 1];
    ++n;
  }
  *collected = n;
}

int jqqhwc(const G_PLAKOR* g, real x, real y, real hw, real hh) {
  if (g->iclphw == 0) return 0;
  const double cx = x - g->sina * static_cast<double>(hh) + g->cosa * static_cast<double>(hw);
  const double cy = y - g->cosa * static_cast<double>(hh) - g->sina * static_cast<double>(hw);
  const double ddx = cx - g->xmit, ddy = cy - g->ymit;
  return std::sqrt(ddx * ddx + ddy * ddy) > g->rad ? 1 : 0;
}

}  // namespace plk
