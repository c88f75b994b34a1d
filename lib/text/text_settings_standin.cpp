// Stand-in: the text settings that the demo's text page calls, written by hand until the
// settings table generates every text setting. That work replaces this file and its section of
// the routine table; no caller changes.
#include <cmath>

#include "core/messages.hpp"
#include "generated/bodies/text_settings_standin.hpp"

namespace plk {

namespace {

inline int first_code(const char* s) { return s ? static_cast<unsigned char>(s[0]) : 0; }

}  // namespace

void txtjus(G_PLAKOR* g, const char* copt) {
  const int k = jqqind(g, "LEFT+CENT+RIGH+TOP +MIDD+BOTT", 6, copt ? copt : "");
  if (k == 0) return;
  if (k <= 3)
    g->itxtjs = k - 1;
  else
    g->itxtjv = k - 4;
}

void chacod(G_PLAKOR* g, const char* copt) {
  const int k = jqqind(g, "STAN+ISO1+ISO2+ISO3+ISO5+KOI8+UTF8+ISO7", 8, copt ? copt : "");
  if (k != 0) g->icdfnt = k - 1;
}

void mixalf(G_PLAKOR* g) { g->nmix = 1; }

void smxalf(G_PLAKOR* g, const char* calf, const char* cshf1, const char* cshf2, int n) {
  if (jqqval(g, n, 1, 6)) return;
  const int k = jqqind(g, "STAN+GREE+MATH+ITAL+SCRI+RUSS+INST", 7, calf ? calf : "");
  if (k == 0) return;
  if (k == g->nbasbt) {
    warnin(g, 19);
    return;
  }
  g->imixbt = 1;
  g->nalfbt[n - 1] = k;
  g->ialfbt[n - 1] = first_code(cshf1);
  g->ialfb2[n - 1] = first_code(cshf2);
}

void shdcha(G_PLAKOR* g) { g->nshade = 1; }

void txtbgd(G_PLAKOR* g, int ncol) {
  if (jqqval(g, ncol, -1, 2147483647)) return;
  g->itxtbg = ncol;
}

void frmess(G_PLAKOR* g, int n) { g->nfrmes = n; }

void chaang(G_PLAKOR* g, real xang) {
  if (!(xang >= -60 && xang <= 60)) {
    warnin(g, 2);
    return;
  }
  g->xcslp = static_cast<real>(1 / std::tan((90 - static_cast<double>(xang)) * g->fpi));
}

void texmod(G_PLAKOR* g, const char* copt) {
  const int k = jqqind(g, "OFF +ON  ", 2, copt ? copt : "");
  if (k != 0) g->itexop = k - 1;
}

}  // namespace plk
