// tube3d, pike3d: an open tube or a pointed cone between two user points, through the shared
// solid frame.
#include <cmath>

#include "axes3d/coordinates.hpp"
#include "core/messages.hpp"
#include "generated/bodies/tubes.hpp"
#include "objects3d/tubes.hpp"

namespace plk {

void qqtube3d(G_PLAKOR* g, double x1, double y1, double z1, double x2, double y2, double z2, double r, double len,
              int m, int k, int side, int pointed) {
  tube_worker(g, x1, y1, z1, x2, y2, z2, r, len, m, k, side, pointed);
}

namespace {

// Both routines: the counts (as a solid's), the entry check, the points and sizes in box units, then both sides
// (the surface is open, so AUTO shows its inside too).
void tube_or_pike(G_PLAKOR* g, real x1, real y1, real z1, real x2, real y2, real z2, real r, int m, int k,
                  int pointed) {
  if (!facet_counts_ok(m, k)) {
    warnin(g, 2);
    return;
  }
  if (qqini3d(g, 1) != 0) return;
  double a[3], b[3];
  qqpos3(g, x1, y1, z1, &a[0], &a[1], &a[2]);
  qqpos3(g, x2, y2, z2, &b[0], &b[1], &b[2]);
  const double rb = box_length(g, 0, r);
  const double len = std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
  if (too_small(g, rb) || too_small(g, len)) return;
  SolidDrawing d(g);
  d.blend();
  solid_passes(g, true, [&](int side) { qqtube3d(g, a[0], a[1], a[2], b[0], b[1], b[2], rb, len, m, k, side, pointed); });
}

}  // namespace

void tube3d(G_PLAKOR* g, real x1, real y1, real z1, real x2, real y2, real z2, real r, int m, int k) {
  tube_or_pike(g, x1, y1, z1, x2, y2, z2, r, m, k, 0);
}

void pike3d(G_PLAKOR* g, real x1, real y1, real z1, real x2, real y2, real z2, real r, int m, int k) {
  tube_or_pike(g, x1, y1, z1, x2, y2, z2, r, m, k, 1);
}

}  // namespace plk
