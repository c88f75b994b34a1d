// The contour and colour-plot settings with steps of their own: the colours of the shaded
// contour levels, and the cell size of colour plots, fixed or computed from the grid size.
#include "colour_axis/colour_points.hpp"
#include "core/messages.hpp"
#include "generated/bodies/contour_settings.hpp"

namespace plk {

void conclr(G_PLAKOR* g, const int* nray, int n) {
  if (n < 0 || n > 256 || (n > 0 && !nray)) {
    warni1(g, 2, n);
    return;
  }
  for (int k = 0; k < n; ++k) g->nclrcr[k] = nray[k] & 255;
  g->iclrcr = n;
}

void setres(G_PLAKOR* g, int npb, int nph) {
  if (npb < 0)
    warni1(g, 1, npb);
  else
    g->npb = npb;
  if (nph < 0)
    warni1(g, 1, nph);
  else
    g->nph = nph;
  g->iautrs = 0;
}

void autres(G_PLAKOR* g, int nx, int ny) {
  if (nx == 0 && ny == 0) {
    g->iautrs = 2;
    return;
  }
  const int ax = nx < 0 ? -static_cast<long long>(nx) > 10000 ? 10001 : -nx : nx;
  const int ay = ny < 0 ? -static_cast<long long>(ny) > 10000 ? 10001 : -ny : ny;
  const int bad = jqqval(g, ax, 2, 10000) + jqqval(g, ay, 2, 10000);
  if (bad != 0) return;
  g->iautrs = nx >= 0 && ny >= 0 ? 1 : nx < 0 && ny >= 0 ? 4 : nx >= 0 ? 5 : 3;
  g->nxautr = ax, g->nyautr = ay;
  if (g->nlev >= 2) gautrs(g, &g->npb, &g->nph, ax, ay, g->nxl, g->nyl);
}

}  // namespace plk
