// The public lighting and material settings: light, litmod, litpos, litopt, litop3, matopt,
// matop3. Each checks the light number (1..8), the keyword and then the values (negative ones
// are refused with warning 1) before it stores anything.
#include <cmath>

#include "core/messages.hpp"
#include "generated/bodies/lighting.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

// The sides that matop3 and the exponent of matopt set, as setfce chose them.
bool sets_front(const G_PLAKOR* g) { return g->ishfce != 1; }
bool sets_back(const G_PLAKOR* g) { return g->ishfce != 0; }

// A box coordinate of axis k as a user value of the current axis system.
real box_to_user(const G_PLAKOR* g, int k, double p) {
  const double lo = k == 0 ? g->xa3d : k == 1 ? g->ya3d : g->za3d, hi = k == 0 ? g->xe3d : k == 1 ? g->ye3d : g->ze3d;
  const double len = g->x3axis[k];
  return static_cast<real>(lo + (hi - lo) * (p + len / 2) / len);
}

// The array of one light's RGB triple chosen by the keyword (1 ambient, 2 diffuse, 3 specular).
real* light_triple(G_PLAKOR* g, int key, int light) {
  real* base = key == 1 ? g->xlitam : key == 2 ? g->xlitdf : g->xlitsp;
  return base + 3 * (light - 1);
}

real* material_triple(G_PLAKOR* g, int key) { return key == 1 ? g->xrflam : key == 2 ? g->xrfldf : g->xrflsp; }

}  // namespace

void light(G_PLAKOR* g, const char* copt) {
  const int k = jqqind(g, "OFF +ON  ", 2, copt ? copt : "");
  if (k == 0) return;
  g->ilitop = k - 1;
  window_option(g, kWinLighting, g->ilitop);
}

void litmod(G_PLAKOR* g, int nlit, const char* copt) {
  if (jqqval(g, nlit, 1, 8)) return;
  const int k = jqqind(g, "OFF +ON  ", 2, copt ? copt : "");
  if (k == 0) return;
  g->ilitmd[nlit - 1] = k - 1;
}

void litpos(G_PLAKOR* g, int nlit, real xlt, real ylt, real zlt, const char* copt) {
  if (jqqval(g, nlit, 1, 8)) return;
  const int mode = jqqind(g, "ABS +USER+ANGL", 3, copt ? copt : "");
  if (mode == 0) return;
  const int i = nlit - 1;
  if (g->nlev != 3 || mode == 2) {
    g->xlitps[i] = xlt, g->ylitps[i] = ylt, g->zlitps[i] = zlt, g->ilitps[i] = mode;
    return;
  }
  double p[3] = {xlt, ylt, zlt};
  if (mode == 3) {
    const double a = xlt * 3.1415927 / 180, b = ylt * 3.1415927 / 180, c = zlt;
    p[0] = c * std::sin(a) * std::cos(b), p[1] = c * std::cos(a) * std::cos(b), p[2] = c * std::sin(b);
  }
  g->xlitps[i] = box_to_user(g, 0, p[0]), g->ylitps[i] = box_to_user(g, 1, p[1]), g->zlitps[i] = box_to_user(g, 2, p[2]);
  g->ilitps[i] = 2;
}

void litopt(G_PLAKOR* g, int nlit, real xlval, const char* copt) {
  if (jqqval(g, nlit, 1, 8)) return;
  const int key = jqqind(g, "AMBI+DIFF+SPEC+CONS+LINE+QUAD", 6, copt ? copt : "");
  if (key == 0) return;
  if (!(xlval >= 0)) return warnin(g, 1);
  const int i = nlit - 1;
  if (key <= 3) {
    real* t = light_triple(g, key, nlit);
    t[0] = t[1] = t[2] = xlval;
  } else if (key == 4) {
    g->xlitco[i] = xlval == 0 ? static_cast<real>(1e-10) : xlval;
  } else if (key == 5) {
    g->xlitli[i] = xlval;
  } else {
    g->xlitqu[i] = xlval;
  }
}

void litop3(G_PLAKOR* g, int nlit, real xlr, real xlg, real xlb, const char* copt) {
  if (jqqval(g, nlit, 1, 8)) return;
  const int key = jqqind(g, "AMBI+DIFF+SPEC", 3, copt ? copt : "");
  if (key == 0) return;
  if (!(xlr >= 0 && xlg >= 0 && xlb >= 0)) return warnin(g, 1);
  real* t = light_triple(g, key, nlit);
  t[0] = xlr, t[1] = xlg, t[2] = xlb;
}

void matopt(G_PLAKOR* g, real xmval, const char* copt) {
  const int key = jqqind(g, "AMBI+DIFF+SPEC+EXPO", 4, copt ? copt : "");
  if (key == 0) return;
  if (!(xmval >= 0)) return warnin(g, 1);
  if (key == 4) {
    if (sets_front(g)) g->xrflsh[0] = xmval;
    if (sets_back(g)) g->xrflsh[1] = xmval;
    return;
  }
  real* t = material_triple(g, key);  // the front side, whatever setfce chose
  t[0] = t[1] = t[2] = xmval;
}

void matop3(G_PLAKOR* g, real xmr, real xmg, real xmb, const char* copt) {
  const int key = jqqind(g, "AMBI+DIFF+SPEC", 3, copt ? copt : "");
  if (key == 0) return;
  if (!(xmr >= 0 && xmg >= 0 && xmb >= 0)) return warnin(g, 1);
  real* t = material_triple(g, key);
  if (sets_front(g)) t[0] = xmr, t[1] = xmg, t[2] = xmb;
  if (sets_back(g)) t[3] = xmr, t[4] = xmg, t[5] = xmb;
}

}  // namespace plk
