// pyra3d, quad3d, plat3d: pyramids and frusta, cuboids and the regular solids at a user point,
// through the shared solid frame.
#include <algorithm>
#include <cmath>

#include "axes3d/coordinates.hpp"
#include "core/messages.hpp"
#include "generated/bodies/polyhedra.hpp"
#include "objects3d/solid_workers.hpp"

namespace plk {

// Position and lengths arrive already converted by qqpos3 and box_length; pyra3d passes the
// smaller height as ht and the larger as hf.
void qqpyra3d(G_PLAKOR* g, double x, double y, double z, double a, double ht, double hf, int n, int flag) {
  pyramid_worker(g, x, y, z, a, ht, hf, n, flag);
}
void qqquad3d(G_PLAKOR* g, double x, double y, double z, double xl, double yl, double zl, int flag) {
  cuboid_worker(g, x, y, z, xl, yl, zl, flag);
}
void qqplat3d(G_PLAKOR* g, double x, double y, double z, double xl, int kind, int flag) {
  platonic_worker(g, x, y, z, xl, kind, flag);
}

void pyra3d(G_PLAKOR* g, real xm, real ym, real zm, real a, real h1, real h2, int n) {
  if (n != 3 && n != 4) {
    warnin(g, 2);
    return;
  }
  if (qqini3d(g, 1) != 0) return;
  double p[3];
  qqpos3(g, xm, ym, zm, &p[0], &p[1], &p[2]);
  const double ab = box_length(g, 0, a), b1 = box_length(g, 2, h1), b2 = box_length(g, 2, h2);
  // The two heights may come in either order: 5 and 2 give ht = 2 and hf = 5, the same as 2 and 5.
  const double ht = std::min(b1, b2), hf = std::max(b1, b2);
  // Both heights need their own finite test because std::min and std::max can hide a NaN: with b1
  // = 3 and b2 = NaN each returns 3. Only the larger height is tested for size.
  if (too_small(g, ab) || too_small(g, hf) || !std::isfinite(b1) || !std::isfinite(b2)) return;
  SolidDrawing d(g);
  d.blend();
  solid_passes(g, true, [&](int flag) { qqpyra3d(g, p[0], p[1], p[2], ab, ht, hf, n, flag); });
}

void quad3d(G_PLAKOR* g, real xm, real ym, real zm, real xl, real yl, real zl) {
  if (qqini3d(g, 1) != 0) return;
  double p[3];
  qqpos3(g, xm, ym, zm, &p[0], &p[1], &p[2]);
  // Each edge is converted along its own axis, so equal user lengths can give unequal box edges.
  const double u = box_length(g, 0, xl), v = box_length(g, 1, yl), w = box_length(g, 2, zl);
  if (too_small(g, u) || too_small(g, v) || too_small(g, w)) return;
  SolidDrawing d(g);
  d.blend();
  solid_passes(g, false, [&](int flag) { qqquad3d(g, p[0], p[1], p[2], u, v, w, flag); });
}

void plat3d(G_PLAKOR* g, real xm, real ym, real zm, real xl, const char* copt) {
  if (qqini3d(g, 1) != 0) return;
  double p[3];
  qqpos3(g, xm, ym, zm, &p[0], &p[1], &p[2]);
  // The X axis alone converts the edge length, which keeps the solid regular when the axes are
  // scaled differently.
  const double a = box_length(g, 0, xl);
  // The size first: a solid too small to see returns quietly whatever its keyword.
  if (too_small(g, a)) return;
  const int kind = jqqind(g, "CUBE+TETR+OCTA+DODE+ICOS", 5, copt);
  // An unmatched keyword gives 0 and ends here, before any drawing state is set up.
  if (kind == 0) return;
  SolidDrawing d(g);
  d.blend();
  // CUBE, keyword 1, goes to the cuboid routine with three equal edges; the others move down by
  // one, so OCTA, keyword 3, is passed as 2.
  solid_passes(g, false, [&](int flag) {
    if (kind == 1)
      qqquad3d(g, p[0], p[1], p[2], a, a, a, flag);
    else
      qqplat3d(g, p[0], p[1], p[2], a, kind - 1, flag);
  });
}

}  // namespace plk
