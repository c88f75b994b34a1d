// Circles, ellipses, elliptic arcs and pie slices in plot units: the ellipse worker with the
// current line style, inside the transparency bracket.
#include "core/numeric.hpp"
#include "pen/ellipse.hpp"
#include "generated/bodies/figures.hpp"

namespace plk {

void circle(G_PLAKOR* g, int nx, int ny, int nr) {
  AlphaBlock alpha(g);
  elpsln(g, nx, jqqyvl(g, ny), nr, nr, 0, 360, 0, 1, 0);
}

void ellips(G_PLAKOR* g, int nx, int ny, int na, int nb) {
  AlphaBlock alpha(g);
  elpsln(g, nx, jqqyvl(g, ny), na, nb, 0, 360, 0, 1, 0);
}

void arcell(G_PLAKOR* g, int nx, int ny, int na, int nb, real alpha_start, real beta_end, real theta) {
  AlphaBlock alpha(g);
  elpsln(g, nx, jqqyvl(g, ny), na, nb, alpha_start, beta_end, theta, 1, 0);
}

void pie(G_PLAKOR* g, int nx, int ny, int nr, real alpha_start, real beta_end) {
  AlphaBlock alpha(g);
  elpsln(g, nx, jqqyvl(g, ny), nr, nr, alpha_start, beta_end, 0, 1, 1);
}

}  // namespace plk
