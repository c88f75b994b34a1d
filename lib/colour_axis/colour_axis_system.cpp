// The axis system with colour bar (graf3), the bar itself (colbar) and the separately drawn bars
// zaxis and zaxlg. The bar's cells are the colours of the colour range in order, nca at the za
// end; its axis is drawn with the settings of the Z axis.
#include <cmath>

#include "axes/axis_drawing.hpp"
#include "axes/scaling.hpp"
#include "colour_axis/colour_axis_system.hpp"
#include "colour_axis/colour_points.hpp"
#include "colour_axis/colour_scale.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "devices/device_table.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/axes.hpp"
#include "generated/bodies/contours.hpp"
#include "pen/areas.hpp"
#include "axes/axis_settings.hpp"

namespace plk {

// The colour cells of the colour range from za (bottom or left) to ze, their frame and the axis
// of the bar drawn with the Z axis settings. ihor 0: vertical bar from (nx, ny) upward.
void colbar(G_PLAKOR* g, real za, real ze, real zor, real zstp, int nl, int ilog, int ihor, const char* name,
            int iside, int nx, int ny) {
  const int n = g->nce - g->nca + 1;
  double step = n > 0 ? (nl - 1.0) / n : 0;
  const int colour = g->ncolr, axsfr = g->iaxsfr;
  g->iaxsfr = 0;
  real a = za, e = ze, o = zor;
  double shift = 0;
  if (ilog == 1 && g->iexplb != 0) {
    newzsc(g, &a, &e, &o, g->iexplb);
    const double span = static_cast<double>(e) - a;
    if (std::fabs(span) > g->eps && n > 0) {
      shift = nintqq(static_cast<real>((static_cast<double>(za) - a) * (nl - 1) / span));
      step = ((static_cast<double>(ze) - za) * nl / span - 1) / n;
    }
  }
  const bool page_file = device_can(g, Ability::kSeamedFills);
  const double s0 = ihor == 0 ? ny - shift : nx + shift;
  for (int i = 1; i <= n; ++i) {
    double lo = ihor == 0 ? s0 - i * step : s0 + (i - 1) * step;  // the lower coordinate of the cell
    double hi = ihor == 0 ? s0 - (i - 1) * step : s0 + i * step;
    if (hi - lo < 0) continue;
    // On PostScript and PDF the cells reach one unit beyond both ends of the axis.
    const bool first = i == 1, last = i == n;
    if (page_file && ihor == 0) hi += first ? 1 : 0, lo -= last ? 1 : 0;
    if (page_file && ihor != 0) lo -= first ? 1 : 0, hi += last ? 1 : 0;
    const int c = g->nca + i - 1;
    if (ihor == 0)
      dbox(g, static_cast<real>(nx), static_cast<real>(lo), static_cast<real>(nx + g->nzb - 1), static_cast<real>(hi), c);
    else
      dbox(g, static_cast<real>(lo), static_cast<real>(ny - g->nzb + 1), static_cast<real>(hi), static_cast<real>(ny), c);
  }
  qqsclr(g, colour);
  if (g->nfrabr != 0) {
    if (ihor == 0)
      dframe(g, nx, static_cast<int>(s0) - nl + 1, g->nzb, nl, g->nfrabr, 0);
    else
      dframe(g, static_cast<int>(s0), ny - g->nzb + 1, nl, g->nzb, g->nfrabr, 0);
  }
  if (ihor == 0) {
    swapxy(g, 2, 3);
    daxis(g, a, e, o, zstp, nl, name, iside, iside == 0 ? nx + g->nzb - 1 : nx, ny, ilog, 2);
    swapxy(g, 2, 3);
  } else {
    swapxy(g, 1, 3);
    daxis(g, a, e, o, zstp, nl, name, iside, nx, iside == 0 ? ny : ny - g->nzb + 1, ilog, 1);
    swapxy(g, 1, 3);
  }
  g->iaxsfr = axsfr;
}

void graf3(G_PLAKOR* g, real xa, real xe, real xorg, real xstp, real ya, real ye, real yorg, real ystp, real za,
           real ze, real zorg, real zstp) {
  if (g->iautrs == 1 || g->iautrs >= 3) gautrs(g, &g->npb, &g->nph, g->nxautr, g->nyautr, g->nxl, g->nyl);
  gscale(g, &za, &ze, &zorg, &zstp, 3);
  // The Z scaling has no position of its own: a corner inside the page keeps erraxs from
  // reporting one.
  if (erraxs(g, za, ze, zorg, zstp, 2, -g->nx0, -g->ny0) != 0) return;
  setzpa(g, za, ze);
  setzsc(g, zorg, zstp);
  g->igraf3 = 1;
  call::graf(g, xa, xe, xorg, xstp, ya, ye, yorg, ystp);
  if (g->nlev != 2) {  // graf refused the X or Y scaling: no bar on an invalid system
    g->igraf3 = 0;
    return;
  }
  if (g->nbar == 1 && g->inogr == 0) {
    const int vertical = g->iposbr <= 2;
    int x = 0, y = 0, side = 0;
    switch (g->iposbr) {
      case 1: x = g->nxa - jqqdist(g, 3) - g->nzb - g->nzzb + g->nvfx, side = 1; break;
      case 2: x = g->nxa + g->nxl + jqqdist(g, 1) + g->nzzb + g->nvfx; break;
      case 3: y = g->nya + jqqdist(g, 0) + g->nzb + g->nzzb - g->nvfy; break;
      case 4: y = g->nya - g->nyl - jqqdist(g, 2) - g->nzzb - g->nvfy, side = 1; break;
      default: x = g->nxa + g->nxl + g->nzzb + g->nvfx; break;
    }
    if (vertical) {
      y = g->ijusbr == 1   ? g->nya - (g->nyl - g->nzl) / 2 - g->nvfy
          : g->ijusbr == 2 ? g->nya - g->nyl + g->nzl - g->nvfy
                           : g->nya - g->nvfy;
    } else {
      x = g->ijusbr == 1   ? g->nxa + (g->nxl - g->nzl) / 2 + g->nvfx
          : g->ijusbr == 2 ? g->nxa + g->nxl - g->nzl + g->nvfx
                           : g->nxa + g->nvfx;
    }
    colbar(g, za, ze, zorg, zstp, g->nzl, g->ixlg[2] == 1 ? 1 : 0, vertical ? 0 : 1, g->cznam, side, x, y);
  }
  g->nlev = 3;
}

namespace {

void separate_bar(G_PLAKOR* g, real za, real ze, real zor, real zstp, int nl, const char* name, int iside,
                  int ndir, int nx, int ny, int ilog) {
  ny = jqqyvl(g, ny);
  if (erraxs(g, za, ze, zor, zstp, nl, nx, ny) != 0) return;
  colbar(g, za, ze, zor, zstp, nl, ilog, ndir == 0 ? 0 : 1, name ? name : "", iside, nx, ny);
}

}  // namespace

void zaxis(G_PLAKOR* g, real za, real ze, real zor, real zstp, int nl, const char* name, int iside, int ndir,
           int nx, int ny) {
  separate_bar(g, za, ze, zor, zstp, nl, name, iside, ndir, nx, ny, 0);
}

void zaxlg(G_PLAKOR* g, real za, real ze, real zor, real zstp, int nl, const char* name, int iside, int ndir,
           int nx, int ny) {
  separate_bar(g, za, ze, zor, zstp, nl, name, iside, ndir, nx, ny, 1);
}

}  // namespace plk
