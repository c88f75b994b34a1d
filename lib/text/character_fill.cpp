// Hatching of filled characters: the outline that shdcon collected is filled with scan lines
// about one plot unit apart, turned by 90 degrees so that the lines run down the character.
#include "core/numeric.hpp"
#include "devices/device_table.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"
#include "text/characters.hpp"

namespace plk {

namespace {

// The line routine of the character fill: the piece turned back and drawn solid. The group
// counters of the shading pattern play no part.
void ffllin(G_PLAKOR* g, const real* xs, const real* ys) {
  real x[2] = {xs[0], xs[1]}, y[2] = {ys[0], ys[1]};
  trfro2(x, y, 2, -g->sinash, g->cosash);
  qqmove(g, x[0], y[0]);
  qqdraw(g, x[1], y[1]);
}

}  // namespace

void shdfll(G_PLAKOR* g, int n) {
  if (g->nshade == 0 || n < 3 || n > kFillPoints) return;
  g->sinash = 1;
  g->cosash = 0;
  trfro2(g->xshdwk, g->yshdwk, n, g->sinash, g->cosash);
  const real dist = g->xshdfc * static_cast<real>(device_row(g->ndev).hatch_step);
  int links1[kFillPoints + 10];
  int links2[25];
  real work[20];
  gkwfa(g, n, g->xshdwk, g->yshdwk, dist, links1, 20, work, links2, ffllin);
}

}  // namespace plk
