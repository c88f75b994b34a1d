// grafmp: the geographic axis system, from its checks and scaling to its drawn axes or frame.
#include "axes/axis_drawing.hpp"
#include "axes/axis_system.hpp"
#include "axes/scaling.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "generated/bodies/maps.hpp"
#include "maps/map_system.hpp"
#include "projections/projections.hpp"
#include "pen/areas.hpp"

namespace plk {

namespace {

// One side of a rectangular map: the side's cuts of setgrf around its map axis.
void map_side(G_PLAKOR* g, int side, int flag, int position, real a, real e, real orig, real step) {
  sgrafp(g, side, 0);
  if (side == 1 || side == 3)
    xaxmap(g, a, e, orig, step, g->cxnam, flag, position);
  else
    yaxmap(g, a, e, orig, step, g->cynam, flag, position);
  sgrafp(g, side, 1);
}

// AUTO X axis: the axis shrinks to the width of the map, about the same middle.
void fit_x_axis(G_PLAKOR* g) {
  real x1, x2, y;
  qqpos2(g, g->xa, g->ya, &x1, &y);
  qqpos2(g, g->xe, g->ya, &x2, &y);
  const real w = x2 - x1;
  const int length = plot_int(w + static_cast<real>(1.5));
  const int corner =
      plot_int(static_cast<real>(g->nxa) + (static_cast<real>(g->nxl) - (w + 1)) / 2 + static_cast<real>(0.5));
  if (corner < 0 || length > g->nxres) {
    qqerror(g, 168, "X-axis does not fit the page");
    return;
  }
  g->nxa = corner;
  g->nxl = length;
}

}  // namespace

void grafmp(G_PLAKOR* g, real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp) {
  gscale(g, &xa, &xe, &xor_, &xstp, 1);
  gscale(g, &ya, &ye, &yor, &ystp, 2);
  if (errmap(g, xa, xe, ya, ye)) return;
  const int bad_x = erraxs(g, xa, xe, xor_, xstp, 2, 1 - g->nx0, 1 - g->ny0);
  const int bad_y = erraxs(g, ya, ye, yor, ystp, 2, 1 - g->nx0, 1 - g->ny0);
  if (bad_x || bad_y) return;
  g->igraf = 2;
  g->iflgco = 1;  // the axis positions below are internal page coordinates
  g->nlev = 2;
  setxyp(g, xa, xe, ya, ye, xor_, xstp, yor, ystp);
  if (g->imapax == 1 && g->iprojt != prj::CYLI && g->iaxfrm == 0) fit_x_axis(g);

  const int inogr = g->inogr;
  if (g->iaxfrm == 1) g->inogr = 1;  // a curved frame instead of rectangular axes
  if (g->icent == 1 && g->igrfit != 1) {
    newori(g);
    g->icent = 2;
  }
  setclp(g, g->nxl, g->nyl);
  if (g->inogr == 0) {
    if (g->naxbgd != -1) qqaxsbgd(g);
    map_side(g, 1, 0, g->nya, xa, xe, xor_, xstp);
    map_side(g, 4, 1, g->nxa, ya, ye, yor, ystp);
    if (g->iax2gr == 0) {
      map_side(g, 3, 1, g->nya - g->nyl + 1, xa, xe, xor_, xstp);
      map_side(g, 2, 0, g->nxa + g->nxl - 1, ya, ye, yor, ystp);
    }
    if (g->nfra != 0) dframe(g, g->nxa, g->nya - g->nyl + 1, g->nxl, g->nyl, g->nfra, 0);
  }
  if (g->iaxfrm == 1) {
    g->inogr = inogr;
    if (inogr == 0) {
      if (g->naxbgd != -1) qqaxsbgd(g);
      frammp(g);
      qqelllb(g, xa, xe, xor_, xstp, ya, ye, yor, ystp);
      qqazilb(g, xa, xe, xor_, xstp, ya, ye, yor, ystp);
    }
  }
  g->iflgco = 0;
}

}  // namespace plk
