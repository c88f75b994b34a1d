// torus3d: a torus or a sector of one, parallel to the XY plane, with an elliptic cross-section
// (ring from r1 to r2 in X units, thickness h in Z units), through the shared solid frame.
#include <cmath>

#include "axes3d/coordinates.hpp"
#include "core/messages.hpp"
#include "generated/bodies/torus.hpp"
#include "objects3d/solid_workers.hpp"

namespace plk {

void qqtoru3d(G_PLAKOR* g, double x, double y, double z, double r1, double r2, double h, double a1, double a2, int m,
              int k, int flag) {
  torus_worker(g, x, y, z, r1, r2, h, a1, a2, m, k, flag);
}

void torus3d(G_PLAKOR* g, real xm, real ym, real zm, real r1, real r2, real h, real a1, real a2, int m, int k) {
  // m points along the ring and k around the tube make (m - 1)(k - 1) patches.
  if (!(r2 > r1) || m < 2 || k < 2 || !facet_counts_ok(m - 1, k - 1) || !std::isfinite(a1)) {
    warnin(g, 2);
    return;
  }
  if (!(a2 - a1 >= g->eps)) {
    warnin(g, 8);
    return;
  }
  // The torus needs no started z-buffer, even for smooth shading.
  if (qqini3d(g, 0) != 0) return;
  double p[3];
  qqpos3(g, xm, ym, zm, &p[0], &p[1], &p[2]);
  const double b1 = box_length(g, 0, r1), b2 = box_length(g, 0, r2), hb = box_length(g, 2, h);
  if (too_small(g, b2) || too_small(g, hb)) return;
  const bool closed = (a2 - a1) + g->eps >= 360;
  const double start = a1 * double(g->fpi), end = closed ? (a1 + 360.0) * double(g->fpi) : a2 * double(g->fpi);
  SolidDrawing d(g, true);
  d.blend();
  solid_passes(g, !closed, [&](int flag) { qqtoru3d(g, p[0], p[1], p[2], b1, b2, hb, start, end, m, k, flag); });
}

}  // namespace plk
