// Curve settings with steps of their own: curve gaps by axis, hidden-line checking of curves and
// smooth lines on screens. The plain curve and symbol settings are rows of settings.tbl.
#include "core/messages.hpp"
#include "generated/bodies/curve_settings.hpp"
#include "pen/horizon.hpp"
#include "pen/pen_path.hpp"
#include "settings/setting_checks.hpp"
#include "windows/window_layer.hpp"

namespace plk {

// RESET (its first three letters) switches the gaps of all three axes off.
void gapsiz(G_PLAKOR* g, real x, const char* cax) {
  const char* c = cax ? cax : "";
  if (c[0] && c[1] && c[2] && upper_ascii(c[0]) == 'R' && upper_ascii(c[1]) == 'E' && upper_ascii(c[2]) == 'S') {
    for (int& on : g->igpcrv) on = 0;
    return;
  }
  const int axes = axis_mask(c);
  for (int a = 0; a < 3; ++a)
    if (axes & (1 << a)) {
      g->xgpcrv[a] = x;
      g->igpcrv[a] = 1;
    }
}

// Lines drawn so far keep the checking they were drawn under, so the path is flushed first.
void hidlin(G_PLAKOR* g, const char* copt) {
  qqstrk(g);
  const int k = jqqind(g, "ON  +OFF ", 2, copt ? copt : "");
  if (k == 1) {
    g->ihlopt = 1;
    dhline(g, 0, 0, 0);  // a fresh horizon
    g->imkopt = 1;
  } else if (k == 2) {
    g->ihlopt = 0;
    g->imkopt = 0;
  }
}

void linmod(G_PLAKOR* g, const char* copt, const char* cmode) {
  if (jqqind(g, "SMOO", 1, cmode ? cmode : "") == 0) return;
  const int k = jqqind(g, "OFF +ON  ", 2, copt ? copt : "");
  if (k == 0) return;
  window_option(g, kWinSmoothLines, k);  // 1 off, 2 on
}

}  // namespace plk
