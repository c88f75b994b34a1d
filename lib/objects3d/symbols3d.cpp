// symb3d, thkc3d: one solid symbol at a user point, and the thickness of 3-D curves.
#include "objects3d/symbols3d.hpp"

#include <algorithm>
#include <cmath>

#include "axes3d/coordinates.hpp"
#include "core/messages.hpp"
#include "generated/bodies/solid_symbols.hpp"
#include "objects3d/solid_workers.hpp"

namespace plk {

namespace {

// Half the extent of a regular solid of edge 1 along the box axes (its corners' largest
// coordinate), and the radius of the sphere through its corners: what must fit into the box for
// the symbol to be drawn unclipped, unturned or under a rot3d turn; by symbol number 0..4.
constexpr double kHalfExtent[5] = {0.5, 0.35355339059327379, 0.70710678118654752, 1.3090169943749474,
                                   0.80901699437494742};
constexpr double kCornerRadius[5] = {0.86602540378443865, 0.61237243569579452, 0.70710678118654752,
                                     1.4012585384440735, 0.95105651629515357};

}  // namespace

void qqsym3d(G_PLAKOR* g, int isym, double xc, double yc, double zc) {
  if (isym == -1) return;
  const int n = isym % 6;
  if (n < 0) return;
  const double s = g->xhsy3d;
  static constexpr double kFactor[6] = {1, 1.25, 1, 0.5, 0.8, 1.25};
  double edge[3] = {s, s, s};
  if (n == 0 && g->iaut3d == 1) {
    edge[0] = g->xpb3d, edge[1] = g->ypb3d, edge[2] = g->zpb3d;
  } else if (n == 0 && g->iaut3d == 2) {
    const int cells[3] = {g->nxaut3, g->nyaut3, g->nzaut3};
    for (int k = 0; k < 3; ++k) edge[k] = g->x3axis[k] / (cells[k] - 1);
  } else {
    edge[0] *= kFactor[n];
  }
  // The box test for leaving clipping out takes the body's real reach (a sphere's radius, a
  // solid's corners), so that no corner is drawn past the box.
  const bool turned = g->irot3d[0] != 0 || g->irot3d[1] != 0 || g->irot3d[2] != 0;
  double reach;
  if (n == 5)
    reach = edge[0] / 2;
  else if (n == 0 && !turned)
    reach = std::max({edge[0], edge[1], edge[2]}) / 2;
  else if (n == 0)
    reach = std::sqrt(edge[0] * edge[0] + edge[1] * edge[1] + edge[2] * edge[2]) / 2;
  else
    reach = edge[0] * (turned ? kCornerRadius[n] : kHalfExtent[n]);
  SolidDrawing d(g);
  d.unclip_inside(xc, yc, zc, reach);
  d.blend();
  solid_passes(g, false, [&](int flag) {
    if (n == 0)
      qqquad3d(g, xc, yc, zc, edge[0], edge[1], edge[2], flag);
    else if (n == 5)
      qqsphe3d(g, xc, yc, zc, edge[0] / 2, 10, 5, flag);
    else
      qqplat3d(g, xc, yc, zc, edge[0], n, flag);
  });
}

void symb3d(G_PLAKOR* g, int isym, real x, real y, real z) {
  if (qqini3d(g, 1) != 0) return;
  if (jqqval(g, isym, 0, 5) != 0) return;
  double b[3];
  qqpos3(g, x, y, z, &b[0], &b[1], &b[2]);
  qqsym3d(g, isym, b[0], b[1], b[2]);
}

void thkc3d(G_PLAKOR* g, real thick) {
  if (!(thick > 0)) {
    warnin(g, 2);
    return;
  }
  g->xthk3d = thick;
}

}  // namespace plk
