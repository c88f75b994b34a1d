// The shading patterns and the sorter of the software fill.
#include "pen/hatch_fill.hpp"

#include "devices/device_numbers.hpp"

namespace plk {

namespace {

// Pattern codes of the predefined patterns: angle x 1000 + type x 100 + density x 10 + cross.
constexpr int kPatternCodes[18] = {0,     45150, 150450, 135150, 45450, 45151, 135210, 45451, 30140,
                                   45211, 151,   45310,  70470,  45311, 451,   45210,  100,   550};

}  // namespace

void gksort(const real* v, int n, int* links) {
  if (n <= 0) {
    if (links) links[0] = 0;
    return;
  }
  // Insertion into the list: a value goes after every value not larger than it (stable).
  links[n] = 1;
  links[0] = 0;
  for (int i = 2; i <= n; ++i) {
    const real vi = v[i - 1];
    if (vi < v[links[n] - 1]) {
      links[i - 1] = links[n];
      links[n] = i;
      continue;
    }
    int p = links[n];
    while (links[p - 1] != 0 && !(vi < v[links[p - 1] - 1])) p = links[p - 1];
    links[i - 1] = links[p - 1];
    links[p - 1] = i;
  }
}

void qqmypat(G_PLAKOR* g, int angle, int type, int density, int cross) {
  g->iangsh = angle;
  g->icrosh = cross;
  g->itypsh = type;
  g->idensh = density;
  g->nshd = angle * 1000 + type * 100 + density * 10 + cross;
  double base;
  switch (type) {
    case 2:
      base = 20;
      g->ndrawl = 2;
      g->nskipl = density;
      break;
    case 3:
      base = 15;
      g->ndrawl = 3;
      g->nskipl = density;
      break;
    case 4:
      base = 1;
      g->ndrawl = 8;
      g->nskipl = 5 * density + 4;
      break;
    default:
      base = density == 0 ? (g->ndev == kWmf ? 0.39999 : 0.99999) : 5.0 * density + 1.9999;
      break;
  }
  g->ydifsh = static_cast<real>(base * g->xshdfc / g->xfcuni);
}

void qqshdpat(G_PLAKOR* g, int n) {
  const int code = n >= 0 && n < 18 ? kPatternCodes[n] : n;
  qqmypat(g, code / 1000, (code % 1000) / 100, (code % 100) / 10, code % 10);
  g->nshd = n;
}

void hatch_group_step(G_PLAKOR* g) {
  if (g->iskip == 1) {
    if (++g->nskrec == g->nskipl) {
      g->nskrec = 0;
      g->iskip = 0;
    }
  } else if (++g->ndrrec == g->ndrawl) {
    g->ndrrec = 0;
    g->iskip = 1;
  }
}

}  // namespace plk
