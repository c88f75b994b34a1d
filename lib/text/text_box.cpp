// Background, frame and shield of a text.
#include "text/text_box.hpp"

#include <cmath>

#include "core/numeric.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/lines.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"
#include "text/text_codes.hpp"
#include "text/text_plot.hpp"

namespace plk {

namespace {

// Saturates at ±2147483647 and turns NaN into 0, because converting a double that int can't hold
// is undefined.
inline int trunc_int(double v) {
  if (!(v == v)) return 0;
  return v > 2147483647.0 ? 2147483647 : v < -2147483647.0 ? -2147483647 : static_cast<int>(v);
}

}  // namespace

TextBox text_box(G_PLAKOR* g, const char* text, double x, double y, bool exponent, bool index) {
  int h, d, length;
  qqgmsg(g, text, &h, &d, &length);
  const double hc = g->nhchar;
  // With nhchar 36, fexp 0.8 and fbasis 0.6 the rise is 36 * 0.4 = 14.4.
  const double rise = hc * (static_cast<double>(g->fexp) + g->fbasis - 1);  // an exponent above the characters
  const double m = (static_cast<double>(g->xlinsp) - 1) * hc;
  const double up = exponent ? rise : 0, down = index ? rise : 0;
  // h differs from hc only for formulas, so a plain text with hc 36 and xlinsp 1.5 has m = 18, f =
  // -18 and a box 72 high.
  const double f = -m - (h - hc) - up - down;
  TextBox b;
  b.x0 = trunc_int(x - m * g->cosa + f * g->sina);
  b.y0 = trunc_int(y + m * g->sina + f * g->cosa);
  b.w = trunc_int(std::trunc(2 * m) + length);
  b.h = trunc_int(down + up + 2 * m + h + d);
  return b;
}

// The box is measured again from nhchar, so qqmess calls this only after it has restored the
// text's height.
void frame_and_shield(G_PLAKOR* g, const char* text, double x, double y, bool exponent, bool index) {
  const TextBox b = text_box(g, text, x, y, exponent, index);
  if (g->nfrmes != 0) dframe(g, b.x0, b.y0, b.w, b.h, g->nfrmes, static_cast<real>(g->nangle));
  if (g->iblaut[0] == 1) {
    // The box is in page coordinates already: no page-origin flip by the shield routine.
    const int flag = g->iflgco;
    g->iflgco = 1;
    g->iblopt = 1;
    call::shlrct(g, b.x0, b.y0, b.w, b.h, static_cast<real>(g->nangle));
    g->iblopt = 0;
    g->iflgco = flag;
  }
}

// Runs before the characters are drawn, so it scans the codes itself to learn whether exponents or
// indices enlarge the box.
void qqtxtbgd(G_PLAKOR* g, const char* text, double x, double y) {
  bool exponent = false, index = false;
  if (g->itexop != 1 && g->nmix != 0) {
    int n = jqqutf(g, text, g->icodbf, kTextCodes, g->icdfnt);
    if (n <= 0) return;
    strsft(g, g->icodbf, &n);
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
      const int c = g->icodbf[i];
      if (c == static_cast<unsigned char>(g->csex[0]))
        exponent = true;
      else if (c == static_cast<unsigned char>(g->csex[1]))
        index = true;
    }
  }
  const TextBox b = text_box(g, text, x, y, exponent, index);
  real cx[4] = {0, 0, static_cast<real>(b.w - 1), static_cast<real>(b.w - 1)};
  real cy[4] = {0, static_cast<real>(b.h - 1), static_cast<real>(b.h - 1), 0};
  // The turn is about (0, 0), so it must come before the corners are moved to (x0, y0).
  trfro2(cx, cy, 4, -g->sina, g->cosa);
  for (int i = 0; i < 4; ++i) {
    cx[i] = static_cast<real>(cx[i] + static_cast<double>(b.x0));
    cy[i] = static_cast<real>(cy[i] + static_cast<double>(b.y0));
  }
  const int colour = g->ncolr, pattern = g->nshd;
  qqsclr(g, g->itxtbg);
  qqshdpat(g, 16);
  dareaf(g, cx, cy, 4);
  // The colour must be back before qqmess goes on: start_text records ncolr as the text's own
  // colour.
  if (g->nshd != pattern) qqshdpat(g, pattern);
  if (g->ncolr != colour) qqsclr(g, colour);
}

}  // namespace plk
