// The view settings with steps of their own: the clipping distances, whose back distance is
// checked against the front one, and the cube-symbol edges, each value checked on its own.
#include "core/messages.hpp"
#include "generated/bodies/view_settings.hpp"

namespace plk {

void vclp3d(G_PLAKOR* g, real xfront, real xback) {
  if (!(xfront > 0))
    warnin(g, 2);
  else
    g->xclp3d = xfront;
  if (xback <= 0) {
    g->uclp3d = -1;  // no back plane
  } else if (!(xback >= xfront)) {
    warnin(g, 2);
  } else {
    g->uclp3d = xback;
  }
}

void setres3d(G_PLAKOR* g, real xlen, real ylen, real zlen) {
  const real v[3] = {xlen, ylen, zlen};
  real* edges[3] = {&g->xpb3d, &g->ypb3d, &g->zpb3d};
  for (int i = 0; i < 3; ++i) {
    if (v[i] >= g->eps)
      *edges[i] = v[i];
    else
      warnin(g, 2);
  }
  g->iaut3d = 1;
}

}  // namespace plk
