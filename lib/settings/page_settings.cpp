// Page, unit and scaling settings: the page format and size in plot units, the length unit,
// the scaling of the plot to the device, the page orientation, the screen background mode and
// the page origin.
#include <cmath>
#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "devices/device_numbers.hpp"
#include "devices/plot_cycle.hpp"
#include "generated/bodies/plot.hpp"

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
    if (g->imetfl == 0) {  // no device chosen yet: the plot goes to a GKSPAK file
      g->ndev = kGkspak;
      qqscpy(g->cmeta, "GKSP", 4);
    }
    return;
  }
  warnc1(g, 2, text(copt));
}

void page(G_PLAKOR* g, int nxp, int nyp) {
  if (nxp <= 0 || nyp <= 0) {
    warnin(g, 2);
    return;
  }
  g->xcmres = static_cast<real>(nxp - 1) * g->xfcuni;
  g->ycmres = static_cast<real>(nyp - 1) * g->xfcuni;
  qqscpy(g->cpage, "PAGE", 4);
}

void units(G_PLAKOR* g, const char* copt) {
  static constexpr float kUnit[] = {1.0f, 2.54f, 0.3527778f, 0.1763889f};
  const int i = jqqind(g, "CM  +INCH+POIN+TWIP", 4, text(copt));
  if (i != 0) g->xfcuni = static_cast<real>(kUnit[i - 1]);
}

void sclfac(G_PLAKOR* g, real xfac) {
  if (!(xfac > 0 && xfac <= kMaxScaleFactor)) {  // larger ones overflow the page on the devices
    warnin(g, 2);
    return;
  }
  g->xsclfc = xfac;
  g->isclmd = 0;
}

void sclmod(G_PLAKOR* g, const char* copt) {
  const int i = jqqind(g, "DOWN+FULL+NONE", 3, text(copt));
  if (i != 0) g->isclmd = static_cast<signed char>(i - 1);
}

void pagmod(G_PLAKOR* g, const char* copt) {
  static constexpr signed char kMode[] = {0, 1, 0, 1, 2};
  const int i = jqqind(g, "COMI+MOVI+LAND+PORT+NONE", 5, text(copt));
  if (i != 0) g->ipgmod = kMode[i - 1];
}

void scrmod(G_PLAKOR* g, const char* copt) {
  static constexpr signed char kMode[] = {0, 1, 2, 0, 4};
  const int i = jqqind(g, "ERAS+NOER+REVE+NORE+AUTO", 5, text(copt));
  if (i != 0) g->iscrmd = kMode[i - 1];
}

void pagorg(G_PLAKOR* g, const char* copt) {
  const int i = jqqind(g, "TOP +BOTT", 2, text(copt));
  if (i != 0) g->ipgorg = static_cast<signed char>(i - 1);
}

}  // namespace plk
