// The start and end of depth sorting (dbfini, dbffin) and the lit colour of a point (getlit);
// the depth sort and the lighting are the rendering back end's own (depth_sort, lighting).
#include "core/messages.hpp"
#include "generated/bodies/box_buffers.hpp"
#include "generated/bodies/colour_values.hpp"
#include "render3d/depth_sort.hpp"
#include "render3d/lighting.hpp"

namespace plk {

int dbfini(G_PLAKOR* g) {
  if (g->idbfop == 1) {
    qqerror(g, 120, "Depth buffer is already in use");
    return 1;
  }
  int status = 0;
  qqzdbf(g, 0, 0, &status);
  return status == 0 && g->idbfop == 1 ? 0 : 1;
}

void dbffin(G_PLAKOR* g) {
  if (g->idbfop == 0) return qqerror(g, 115, "No initialization of depth buffer");
  int status = 0;
  qqzdbf(g, 1, 0, &status);
}

int getlit(G_PLAKOR* g, real xp, real yp, real zp, real xn, real yn, real zn) {
  if (g->ilitop == 0) return g->ncolr;
  double r, gr, b;
  qqglit(g, xp, yp, zp, xn, yn, zn, &r, &gr, &b);
  return intrgb(static_cast<real>(r), static_cast<real>(gr), static_cast<real>(b));
}

}  // namespace plk
