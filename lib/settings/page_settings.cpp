// The page settings written by hand: the page format by name (which also chooses the GKSPAK
// file when no device is chosen yet), and the two settings that act on the output inside a plot,
// filling the page with a colour and exchanging the background and foreground entries of the
// colour table. The page size, unit, scaling, orientation, screen mode and page origin are rows
// of the settings table.
#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "devices/device_table.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/colour_tables.hpp"
#include "generated/bodies/page_settings.hpp"
#include "pen/areas.hpp"

namespace plk {

namespace {

struct PageFormat {
  const char* name;
  int width, height;  // landscape form, tenths of a millimetre
};
constexpr PageFormat kFormats[] = {
    {"DA4L", 2969, 2099},   {"DA3L", 4199, 2969},  {"DA2L", 5939, 4199},  {"DA1L", 8409, 5939},
    {"DA0L", 11889, 8409},  {"HP4L", 2716, 1899},  {"HP3L", 3989, 2716},  {"HP2L", 5339, 3359},
    {"HP1L", 7569, 5339},   {"KY4L", 2869, 1999},  {"PS4L", 2799, 1949},  {"USAL", 2789, 2159},
    {"USBL", 4319, 2789},   {"USCL", 5589, 4319},  {"USDL", 8639, 5589},  {"USEL", 11179, 8639},
};

const char* text(const char* s) { return s ? s : ""; }

}  // namespace

void setpag(G_PLAKOR* g, const char* copt) {
  char key[5];
  qqkey4(text(copt), key);
  const bool portrait = key[3] == 'P';
  if (portrait) key[3] = 'L';
  for (const PageFormat& f : kFormats) {
    if (std::memcmp(key, f.name, 4) != 0) continue;
    g->xcmres = static_cast<real>(portrait ? f.height : f.width);
    g->ycmres = static_cast<real>(portrait ? f.width : f.height);
    if (portrait) key[3] = 'P';
    qqscpy(g->cpage, key, 4);
    if (g->imetfl == 0) choose_default_device(g);  // no device chosen yet: a GKSPAK file
    return;
  }
  warnc1(g, 2, text(copt));
}


// The whole page, wherever the plot origin lies; the current colour stays current.
void pagfll(G_PLAKOR* g, int ncol) {
  if (jqqval(g, ncol, 0, -1)) return;
  const int current = g->ncolr;
  const double x0 = g->nx0, y0 = g->ny0;  // dbox adds the origin again
  dbox(g, static_cast<real>(-x0), static_cast<real>(-y0), static_cast<real>(g->nxres - x0),
       static_cast<real>(g->nyres - y0), ncol);
  qqsclr(g, current);
}

// Entry 0 changes place with the foreground of the table: 1 in the small table, 15 in the VGA
// table, 255 in every other.
void revscr(G_PLAKOR* g) {
  const int other = g->nclrtb == 0 ? 1 : g->nclrtb == 7 ? 15 : 255;
  const int t = g->ivlt[0];
  g->ivlt[0] = g->ivlt[other];
  g->ivlt[other] = t;
  if (device_can(g, Ability::kResetsColour))
    qqsclr(g, g->ncolr);
  else
    shwvlt(g);
}

}  // namespace plk
