// The current colour, by number or by name, the colours of the cyclic attribute slots and the
// colour mode.
#include <cmath>

#include "colours/colour_tables.hpp"
#include "core/messages.hpp"
#include "devices/dispatch.hpp"
#include "generated/bodies/attributes.hpp"
#include "generated/bodies/lines.hpp"

namespace plk {

void setclr(G_PLAKOR* g, int ncol) {
  if (ncol < 0) {
    warni1(g, 2, ncol);
    return;
  }
  qqsclr(g, ncol);
}

void clrcyc(G_PLAKOR* g, int index, int iclr) {
  const bool bad_slot = jqqval(g, index, 1, 30) != 0;
  const bool bad_colour = jqqval(g, iclr, 0, -1) != 0;
  if (bad_slot || bad_colour) return;
  g->ncclr[index - 1] = iclr;
}

void clrmod(G_PLAKOR* g, const char* cmode) {
  const int i = jqqind(g, "NONE+FULL+CONT", 3, cmode ? cmode : "");
  if (i > 0) g->iclrmd = i - 1;
}

void color(G_PLAKOR* g, const char* cname) {
  const int k = jqqind(g, "WHIT+RED +GREE+YELL+BLUE+ORAN+CYAN+MAGE+BLAC+FORE+BACK+GRAY+HALF", 13, cname);
  if (k == 0) return;
  int colour;
  if (k <= 9) {
    colour = g->nrclrd[k - 1];
  } else if (k == 10) {
    colour = g->nfgclr;
  } else if (k == 11) {
    colour = g->nbgclr;
  } else if (k == 12) {
    colour = explicit_colour(128, 128, 128);
  } else {
    real r0, g0, b0, r1, g1, b1;
    qqgrgb(g, g->ncolr, &r0, &g0, &b0);
    qqgrgb(g, g->nbgclr, &r1, &g1, &b1);
    auto mean = [](real a, real b) {
      const double v = std::trunc((a + b) / 2 * 255 + 0.5);
      return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v);
    };
    colour = explicit_colour(mean(r0, r1), mean(g0, g1), mean(b0, b1));
  }
  qqsclr(g, colour);
}

}  // namespace plk
