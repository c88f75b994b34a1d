// Stand-ins for the device-font routines (see device_fonts_standin.hpp): the complex stroke font
// is drawn, and the request is kept in the font fields the device fonts will use.
#include "text/device_fonts_standin.hpp"

#include "core/number_text.hpp"
#include "generated/bodies/fonts.hpp"

namespace plk {

void psfont(G_PLAKOR* g, const char* cfont) {
  complx(g);
  qqscpy(g->cpsf, cfont ? cfont : "", 80);
  g->ipsfnt = 1;
}

void x11fnt(G_PLAKOR* g, const char* cfont, const char* copt) {
  complx(g);
  qqscpy(g->cpsf, cfont ? cfont : "", 80);
  qqscpy(g->cpsmod, copt ? copt : "", 80);
  g->ipsfnt = 2;
}

void winfnt(G_PLAKOR* g, const char* cfont) { x11fnt(g, cfont, "STAN"); }

}  // namespace plk
