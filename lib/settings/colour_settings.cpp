// The current colour by name (the colour by number, the cyclic colours and the colour mode are
// rows of the settings table).
#include <cmath>

#include "colours/colour_tables.hpp"
#include "core/messages.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/lines.hpp"

namespace plk {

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
