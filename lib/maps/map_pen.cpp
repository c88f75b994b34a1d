// The map pen: moves, segment modes and the radial clipping of azimuthal maps.
#include "maps/map_pen.hpp"

#include "axes/transform.hpp"
#include "pen/pen_path.hpp"
#include "maps/map_segments.hpp"
#include "projections/map_transform.hpp"
#include "projections/projections.hpp"

namespace plk {

// The pen position of map drawing, and on azimuthal maps its projection too, which the next
// segment starts from.
void movemp(G_PLAKOR* g, real lon, real lat) {
  g->xstpj = lon;
  g->ystpj = lat;
  if (azimuthal_map(g->iprojt)) {
    g->pjdraw.xazw = lon;
    g->pjdraw.xazc = lat;
    azipxy(g, &g->pjdraw.xazw, &g->pjdraw.xazc);
  }
  real x, y;
  qqpos2(g, lon, lat, &x, &y);
  strtqq(g, x, y);
}

void pjdraw(G_PLAKOR* g, real lon, real lat) {
  real x, y;
  if (!azimuthal_map(g->iprojt)) {
    qqpos2(g, lon, lat, &x, &y);
    connqq(g, x, y);
    return;
  }
  // The start was projected when the pen came there (movemp or the segment before).
  real w1 = g->pjdraw.xazw, c1 = g->pjdraw.xazc, w2 = lon, c2 = lat;
  g->xstpj = lon;
  g->ystpj = lat;
  azipxy(g, &w2, &c2);
  g->pjdraw.xazw = w2;
  g->pjdraw.xazc = c2;
  const int clipped = aziclp(g, &c1, &c2);
  if (clipped == -1) return;
  if (clipped == 1) {
    azimuthal_position(g, w1, c1, &x, &y);
    strtqq(g, x, y);
  }
  azimuthal_position(g, w2, c2, &x, &y);
  connqq(g, x, y);
}

void drawmp(G_PLAKOR* g, real lon, real lat) {
  const real lon1 = g->xstpj, lat1 = g->ystpj;
  if (g->imapmd == 2) {  // GREA, with every projection
    const GreatCircle c = great_circle(g, lon1, lat1, lon, lat);
    for (int i = 1; i <= c.intermediates(); ++i) {
      real plon, plat;
      c.point(i, &plon, &plat);
      pjdraw(g, plon, plat);
    }
    pjdraw(g, lon, lat);
  } else if (g->imapmd == 0 || g->iprojt == prj::CYLI) {
    pjdraw(g, lon, lat);
    return;
  } else {  // INTE: one-degree steps
    const int n = interpolation_steps(lon1, lat1, lon, lat);
    const real dx = lon - lon1, dy = lat - lat1;
    for (int k = 1; k <= n; ++k) {
      const real t = static_cast<real>(k);
      pjdraw(g, lon1 + t * dx / static_cast<real>(n), lat1 + t * dy / static_cast<real>(n));
    }
    pjdraw(g, lon, lat);
  }
  g->xstpj = lon;
  g->ystpj = lat;
}

}  // namespace plk
