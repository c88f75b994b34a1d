// Stand-in for the device fonts: see device_font_standin.hpp. Nothing is drawn by a device
// font; a font selection draws with the complex stroke font and records the font asked for.
#include "text/device_font_standin.hpp"

#include "core/number_text.hpp"
#include "generated/bodies/fonts.hpp"

namespace plk {

bool device_font_drawn(const G_PLAKOR*, int) { return false; }
void psfont(G_PLAKOR* g, const char* name) {
  complx(g);
  qqscpy(g->cpsf, name ? name : "", sizeof g->cpsf - 1);
  g->ipsfnt = 1;
}
void x11fnt(G_PLAKOR* g, const char* name, const char* opt) {
  complx(g);
  qqscpy(g->cpsf, name ? name : "", sizeof g->cpsf - 1);
  qqscpy(g->cpsmod, opt ? opt : "", sizeof g->cpsmod - 1);
  g->ipsfnt = 2;
}
void winfnt(G_PLAKOR* g, const char* name) { x11fnt(g, name, "STAN"); }
void pschar(G_PLAKOR*, int, real, real, real) {}
void qqchar(G_PLAKOR*, int, real, real) {}
int jqqcln(G_PLAKOR*, int) { return 0; }
void reload_device_font(G_PLAKOR*) {}

}  // namespace plk
