// Colour numbers on the record's colour table: red, green and blue of a number, the nearest entry
// of a colour.
#include "core/colour_numbers.hpp"

namespace plk {

namespace {

real component(int value) { return static_cast<real>(value) / 255; }

}  // namespace

void colour_rgb(const G_PLAKOR* g, int colour, int* r, int* gr, int* b) {
  if (is_explicit_colour(colour)) {
    *r = colour & 0xFF;
    *gr = (colour >> 8) & 0xFF;
    *b = (colour >> 16) & 0xFF;
  } else {
    const int e = g->ivlt[((colour % 256) + 256) % 256];
    *r = (e >> 16) & 0xFF;
    *gr = (e >> 8) & 0xFF;
    *b = e & 0xFF;
  }
}

void qqgrgb(const G_PLAKOR* g, int colour, real* red, real* green, real* blue) {
  if (!is_explicit_colour(colour)) colour &= 0xFF;  // modulo 256 into 0-255, negative numbers too
  int r, gr, b;
  colour_rgb(g, colour, &r, &gr, &b);
  *red = component(r);
  *green = component(gr);
  *blue = component(b);
}

int qqgidx(const G_PLAKOR* g, int red, int green, int blue) {
  const int n = g->nclrtb == kTabSmall ? 9 : (g->nclrtb == kTabVga ? 16 : 256);
  // 64-bit differences: components outside 0-255 give large distances, never an overflow.
  auto distance = [&](int e) {
    const long long dr = (e >> 16 & 0xFF) - static_cast<long long>(red);
    const long long dg = (e >> 8 & 0xFF) - static_cast<long long>(green);
    const long long db = (e & 0xFF) - static_cast<long long>(blue);
    return (dr < 0 ? -dr : dr) + (dg < 0 ? -dg : dg) + (db < 0 ? -db : db);
  };
  int best = 0;
  long long best_d = distance(g->ivlt[0]);
  for (int i = 1; i < n && best_d != 0; ++i) {
    const long long d = distance(g->ivlt[i]);
    if (d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

}  // namespace plk
