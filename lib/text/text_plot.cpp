// The text worker and the measuring of texts: decoding, the per-text reset, the start position,
// the pass over the codes with exponents, indices and reset characters, the page checks, the
// restoring of height and colour, and the routines built on them (messag, nlmess, dtext, dnumqq).
#include "text/text_plot.hpp"

#include <cmath>
#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "core/numeric.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/text.hpp"
#include "text/characters.hpp"
#include "text/device_fonts.hpp"
#include "text/formula_typesetter.hpp"
#include "text/text_box.hpp"
#include "text/text_codes.hpp"

namespace plk {

namespace {

// The text's codes into the code buffer, national shift pairs replaced; the number of codes
// (0 or less: nothing to draw).
int decode(G_PLAKOR* g, const char* text) {
  int n = jqqutf(g, text, g->icodbf, kTextCodes, g->icdfnt);
  if (n <= 0) return n;
  strsft(g, g->icodbf, &n);
  return n;
}

// The per-text copies of the text settings, at the start of every text and measurement.
void start_text(G_PLAKOR* g, int n) {
  g->ispcop = -1;
  g->nlexan = n;
  g->inoplt = 0;
  g->iswopt = 0;
  g->nhbas = g->nhchar;
  if (g->ipsfnt == 1 && g->ipsmod != 0) {
    // The font to come back to after Greek or italic characters, without a "-German" suffix.
    std::memcpy(g->cpsorg, g->cpsf, sizeof g->cpsorg);
    g->cpsorg[sizeof g->cpsorg - 1] = 0;
    if (char* p = std::strstr(g->cpsorg, "-German")) *p = 0;
    g->npsorg = static_cast<decltype(g->npsorg)>(g->npsfnt);
  }
  g->nalf = g->nbasbt;
  g->imixop = 0;
  g->ntpbas = g->nbasbt;
  g->ntpclr = g->ncolr;
  g->itpfix = g->ifixsp;
  g->xtpfix = g->xfixsp;
  g->xtpspc = g->xcspc;
  g->xtpwth = g->xcwth;
  g->xtpslp = g->xcslp;
  g->xtpoff = 0;
  g->xtpbas = 0;
}

// Height and colour changed inside the text are put back.
void restore_height_colour(G_PLAKOR* g) {
  if (g->nhchar != g->nhbas) height(g, g->nhbas);
  if (g->ncolr != g->ntpclr) qqsclr(g, g->ntpclr);
}

// The PostScript font of the text, when Greek or italic characters switched to another one.
void restore_ps_font(G_PLAKOR* g) {
  if (g->ipsorg != 1) return;
  psfont(g, g->cpsorg);
  g->ipsorg = 0;
}

inline int code_of(char c) { return static_cast<unsigned char>(c); }

// A plot coordinate as an int, saturated.
inline int saturate(double v) {
  if (!(v == v)) return 0;
  return v > 2147483647.0 ? 2147483647 : v < -2147483647.0 ? -2147483647 : static_cast<int>(v);
}

// Warning 193 for a point outside the page.
void page_check(G_PLAKOR* g, const char* what, int x, int y) {
  if (x >= 0 && x <= g->nxres && y >= 0 && y <= g->nyres) return;
  char text[64], num[16];
  qqscpy(text, what, sizeof text - 1);
  qqscat(text, " (", sizeof text - 1);
  qqicha(x, num, sizeof num, 5, 0);
  qqscat(text, num, sizeof text - 1);
  qqscat(text, "/", sizeof text - 1);
  qqicha(y, num, sizeof num, 5, 0);
  qqscat(text, num, sizeof text - 1);
  qqscat(text, ") out of page", sizeof text - 1);
  qqerror(g, 193, text);
}

// Distance of the pen from the start of the measurement, less the spacing after the last
// character, rounded.
int measured(const G_PLAKOR* g) {
  const double x = g->xalf - static_cast<double>(g->xspc) * g->cosa;
  const double y = g->yalf + static_cast<double>(g->xspc) * g->sina;
  return nintqq(static_cast<real>(std::sqrt(x * x + y * y)));
}

// The formula passes: the first measures, the second (only when the first found no error)
// draws from the same start. Returns the first pass's result.
int formula_passes(G_PLAKOR* g, int draw_inoplt) {
  const int mix = g->imixbt;
  g->imixbt = 0;
  g->inoplt = 1;
  g->ilexan = 0;
  const real px = g->xalf, py = g->yalf;
  const int r = qqparse(g, 1);
  g->inoplt = draw_inoplt;
  g->iswopt = 0;
  restore_height_colour(g);
  if (r == 0) {
    g->ilexan = 0;
    g->xalf = px;
    g->yalf = py;
    qqparse(g, 0);
  }
  g->imixbt = mix;
  return r;
}

}  // namespace

void qqmess(G_PLAKOR* g, const char* text, int x, int y) {
  const bool continued = x == 999 && y == 999;
  // The box of a continued text starts where the text continues: at the pen, a character
  // height less one above it across the text.
  double bx = x, by = y;
  if (continued) {
    const double h1 = g->nhchar - 1.0;
    bx = g->xalf - g->nx0 - h1 * g->sina;
    by = g->yalf - g->ny0 - h1 * g->cosa;
  }
  const int n = decode(g, text);
  if (n <= 0) return;
  // The background first, so that the text lies on top of it (measuring decodes the same codes
  // again).
  if (g->itxtbg != -1) qqtxtbgd(g, text, bx, by);
  start_text(g, n);
  const bool checks = g->inomes != 1 && g->igrfit == 0;
  if (!continued) {
    const double h1 = g->nhchar - 1.0;
    g->xalf = static_cast<real>(static_cast<double>(x) + g->nx0 + h1 * g->sina);
    g->yalf = static_cast<real>(static_cast<double>(y) + g->ny0 + h1 * g->cosa);
    g->xbas = g->xalf;
    g->ybas = g->yalf;
    if (g->imixbt != 0)
      for (real& t : g->xtab) t = 0;
    if (checks)
      page_check(g, "Startpoint", saturate(static_cast<double>(x) + g->nx0), saturate(static_cast<double>(y) + g->ny0));
  }
  bool exponent = false, index = false;
  if (g->itexop == 1) {
    formula_passes(g, 0);
  } else if (g->nmix != 0) {
    const int cexp = code_of(g->csex[0]), cind = code_of(g->csex[1]), cres = code_of(g->csex[2]);
    double sx = 0, sy = 0;  // the running shift of exponents and indices
    for (int i = 0; i < n; ++i) {
      const int c = g->icodbf[i];
      if (c == cexp) {
        const double s = g->nhchar * static_cast<double>(g->fbasis);
        g->xalf = static_cast<real>(g->xalf - s * g->sina);
        g->yalf = static_cast<real>(g->yalf - s * g->cosa);
        sx -= s * g->sina;
        sy -= s * g->cosa;
        height(g, nintqq(static_cast<real>(g->nhchar * static_cast<double>(g->fexp))));
        exponent = true;
      } else if (c == cind) {
        height(g, nintqq(static_cast<real>(g->nhchar * static_cast<double>(g->fexp))));
        const double s = g->nhchar * static_cast<double>(g->fbasis);
        g->xalf = static_cast<real>(g->xalf + s * g->sina);
        g->yalf = static_cast<real>(g->yalf + s * g->cosa);
        sx += s * g->sina;
        sy += s * g->cosa;
        index = true;
      } else if (c == cres) {
        height(g, g->nhbas);
        g->xalf = static_cast<real>(g->xalf - sx);
        g->yalf = static_cast<real>(g->yalf - sy);
        sx = sy = 0;
      } else {
        alfcha(g, c);
      }
    }
    g->xalf = static_cast<real>(g->xalf - sx);
    g->yalf = static_cast<real>(g->yalf - sy);
  } else {
    for (int i = 0; i < n; ++i) alfcha(g, g->icodbf[i]);
  }
  if (checks)
    page_check(g, "Endpoint", nintqq(static_cast<real>(g->xalf - g->cosa * static_cast<double>(g->xspc))),
               nintqq(static_cast<real>(g->yalf + g->sina * static_cast<double>(g->xspc))));
  restore_height_colour(g);
  if (g->iblaut[0] == 1 || g->nfrmes != 0) frame_and_shield(g, text, bx, by, exponent, index);
  restore_ps_font(g);
}

int text_length(G_PLAKOR* g, const char* text) {
  const int n = decode(g, text);
  if (n <= 0) return 0;
  start_text(g, n);
  // Measuring inside a text leaves its pen, base line and tabs as they were.
  const real pen[4] = {g->xalf, g->yalf, g->xbas, g->ybas};
  real tabs[20];
  std::memcpy(tabs, g->xtab, sizeof tabs);
  g->xalf = g->yalf = g->xbas = g->ybas = 0;
  g->inoplt = 1;
  if (g->imixbt != 0)
    for (real& t : g->xtab) t = 0;
  int length = 0;
  if (g->itexop == 1) {
    if (formula_passes(g, 1) == 0) length = measured(g);
  } else if (g->nmix != 0) {
    const int cexp = code_of(g->csex[0]), cind = code_of(g->csex[1]), cres = code_of(g->csex[2]);
    for (int i = 0; i < n; ++i) {
      const int c = g->icodbf[i];
      if (c == cexp || c == cind)
        height(g, nintqq(static_cast<real>(g->nhchar * static_cast<double>(g->fexp))));
      else if (c == cres)
        height(g, g->nhbas);
      else
        alfcha(g, c);
      const int d = measured(g);
      if (d > length) length = d;
    }
  } else {
    for (int i = 0; i < n; ++i) {
      alfcha(g, g->icodbf[i]);
      const int d = measured(g);
      if (d > length) length = d;
    }
  }
  restore_height_colour(g);
  g->inoplt = 0;
  restore_ps_font(g);
  g->xalf = pen[0];
  g->yalf = pen[1];
  g->xbas = pen[2];
  g->ybas = pen[3];
  std::memcpy(g->xtab, tabs, sizeof tabs);
  return length;
}

void qqgmsg(G_PLAKOR* g, const char* text, int* h, int* d, int* length) {
  *h = g->nhchar;
  *d = 0;
  *length = text_length(g, text);
  if (g->itexop != 0 && *length != 0) {
    *h = static_cast<int>(std::trunc(g->xmaxal + 0.5));
    *d = static_cast<int>(std::trunc(0.5 - g->xminal));
  }
}

void dtext(G_PLAKOR* g, const char* text, int x, int y, int ang, int h) {
  const int old_height = g->nhchar, old_angle = g->nangle;
  if (h != g->nhchar) height(g, h);
  if (ang != g->nangle) angle(g, ang);
  if (x == 999 && y == 999) x = 1000;
  qqmess(g, text, x, y);
  if (g->nhchar != old_height) height(g, old_height);
  if (g->nangle != old_angle) angle(g, old_angle);
}

void dnumqq(G_PLAKOR* g, real value, int ndig, int x, int y) {
  char buf[41];
  qqfcha(value, ndig, buf, sizeof buf, 0);
  qqmess(g, buf, x, y);
}

int dsblnk(char* buf, int n) {
  if (!buf || n <= 0) return 0;
  int k = 0;
  for (int i = 0; i < n; ++i)
    if (buf[i] != ' ') buf[k++] = buf[i];
  buf[k] = 0;
  return k;
}

// ---- the public routines ----------------------------------------------------------------------

void messag(G_PLAKOR* g, const char* text, int x, int y) {
  if (!text) return;
  if (!(x == 999 && y == 999)) y = jqqyvl(g, y);
  double e = 0, gg = 0;
  if (g->itxtjs == 1 || g->itxtjs == 2) e = (g->itxtjs == 1 ? 0.5 : 1.0) * text_length(g, text);
  if (g->itxtjv == 1) gg = 0.5 * g->nhchar;
  if (g->itxtjv == 2) gg = g->nhchar;
  const double xs = x - e * g->cosa - gg * g->sina + 0.5;
  const double ys = y + e * g->sina - gg * g->cosa + 0.5;
  qqmess(g, text, saturate(std::trunc(xs)), saturate(std::trunc(ys)));
}

int nlmess(G_PLAKOR* g, const char* text) { return text ? text_length(g, text) : 0; }

}  // namespace plk
