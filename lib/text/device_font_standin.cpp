// Stand-in for the device fonts: see device_font_standin.hpp. Nothing is drawn; a font switch
// only records the font's name.
#include "text/device_font_standin.hpp"

#include "core/number_text.hpp"

namespace plk {

bool device_font_drawn(const G_PLAKOR*, int) { return false; }
void psfont(G_PLAKOR* g, const char* name) { qqscpy(g->cpsf, name ? name : "", sizeof g->cpsf - 1); }
void pschar(G_PLAKOR*, int, real, real, real) {}
void qqchar(G_PLAKOR*, int, real, real) {}
int jqqcln(G_PLAKOR*, int) { return 0; }
void reload_device_font(G_PLAKOR*) {}

}  // namespace plk
