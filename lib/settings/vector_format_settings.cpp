// Level-0 options of the CGM, HPGL and WMF files. A fixed key is tested before the option.
#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/formats.hpp"

namespace plk {

namespace {
// A colour component 0..1 (with a margin for rounding) as 0..255; false after warning 2.
bool component(G_PLAKOR* g, real v, int* out) {
  const double d = static_cast<double>(v);
  if (!(d >= -1e-35 && d <= 1 + 1e-35)) {  // also refuses NaN
    warnin(g, 2);
    return false;
  }
  const int c = static_cast<int>(d * 255 + 0.5);
  *out = c < 0 ? 0 : c > 255 ? 255 : c;
  return true;
}
}  // namespace

void cgmver(G_PLAKOR* g, int n) {
  if (n != 1 && n != 4) {
    warni1(g, 2, n);
    return;
  }
  g->ncgver = n;
}

void cgmpic(G_PLAKOR* g, const char* cstr) {
  qqscpy(g->ccgpic, cstr ? cstr : "", 256);
  g->icgpic = 1;
}

void cgmbgd(G_PLAKOR* g, real xr, real xg, real xb) {
  int r, gr, b;
  if (!component(g, xr, &r) || !component(g, xg, &gr) || !component(g, xb, &b)) return;
  g->ncgrrr = r;
  g->ncgggg = gr;
  g->ncgbbb = b;
  g->icgbgd = 1;
}

void hpgmod(G_PLAKOR* g, const char* copt, const char* ckey) {
  if (jqqind(g, "PLOT", 1, ckey) == 0) return;
  const int i = jqqind(g, "STAN+ARIS", 2, copt);
  if (i != 0) g->ihpgpl = i - 1;
}

void wmfmod(G_PLAKOR* g, const char* copt, const char* ckey) {
  if (jqqind(g, "FORM", 1, ckey) == 0) return;
  const int i = jqqind(g, "STAN+PLAC", 2, copt);
  if (i != 0) g->iwmffm = i - 1;
}

}  // namespace plk
