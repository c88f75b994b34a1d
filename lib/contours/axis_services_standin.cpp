// Stand-in for the axis-system and legend services of the contour routines (see the header).
#include "contours/axis_services_standin.hpp"

#include <cmath>

#include "core/messages.hpp"

namespace plk {

void qqpos2(G_PLAKOR* g, real x, real y, real* xp, real* yp) {
  const double ux = g->ixlg[0] == 1 ? std::log10(static_cast<double>(x)) : x;
  const double uy = g->ixlg[1] == 1 ? std::log10(static_cast<double>(y)) : y;
  *xp = static_cast<real>((ux - g->xa) * g->xdelta + g->xrel);
  *yp = static_cast<real>(g->yrel - (uy - g->ya) * g->ydelta);
}

int jqqlgx(G_PLAKOR* g, const real* v, std::size_t n, int axis) {
  if (g->ixlg[axis] != 1) return 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (!(v[k] > 0)) {
      warnin(g, 27);
      return 1;
    }
  }
  return 0;
}

void slegnd(G_PLAKOR*, int) {}

}  // namespace plk
