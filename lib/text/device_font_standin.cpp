// Stand-in for the device fonts: see device_font_standin.hpp. The PostScript and system fonts
// draw nothing: a font selection draws with the complex stroke font and records the font asked
// for. The bitmap fonts draw into the memory image of the raster devices.
#include "text/device_font_standin.hpp"

#include <cmath>

#include "core/number_text.hpp"
#include "devices/device_numbers.hpp"
#include "generated/bodies/fonts.hpp"
#include "text/bdf_font.hpp"

namespace plk {

bool device_font_drawn(const G_PLAKOR* g, int back) { return back == 3 && is_raster(g->ndev); }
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

// The left end of the character's baseline, moved by the text offset across the baseline, in
// pixels of the image.
void qqchar(G_PLAKOR* g, int code, real x, real y) {
  if (g->ipsfnt != 3) return;
  const double s = g->sina, c = g->cosa;
  const double e = static_cast<double>(g->xtpoff) + g->xtpbas;
  double px = x - s * e, py = y - c * e;
  if (g->ipgmod == 1) {
    const double t = px;
    px = py;
    py = g->nxres - t;
  }
  auto pixel = [](double v) {
    const double r = std::trunc(v + 0.5);
    return r > 2e9 ? 2000000000 : r < -2e9 ? -2000000000 : static_cast<int>(r);
  };
  qqbdf2(g, code, pixel(px * g->xscf), pixel(py * g->xscf), g->nangle, g->ndev);
}

int jqqcln(G_PLAKOR*, int) { return 0; }

// A bitmap font is read for one height: the file of the new height is selected again.
void reload_device_font(G_PLAKOR* g) {
  if (g->ipsfnt != 3) return;
  char name[sizeof g->cpsf];
  qqscpy(name, g->cpsf, sizeof name - 1);
  call::bmpfnt(g, name);
}

}  // namespace plk
