// Streamlines of a field given at the points of a triangulation: through given start points or by
// the evenly spaced seeding over the bounding box of the triangulation.
#include <initializer_list>

#include "core/messages.hpp"
#include "generated/bodies/vectors.hpp"
#include "vectors/streamline.hpp"
#include "vectors/triangle_field.hpp"

namespace plk {

namespace {

// Every vertex number must name one of the n points: warning 2 with the first that does not.
bool vertices_refused(G_PLAKOR* g, const int* i1, const int* i2, const int* i3, int ntri, int n) {
  for (int k = 0; k < ntri; ++k)
    for (const int v : {i1[k], i2[k], i3[k]})
      if (v < 1 || v > n) {
        warni1(g, 2, v);
        return true;
      }
  return false;
}

}  // namespace

void stmtri(G_PLAKOR* g, const real* xv, const real* yv, const real* xp, const real* yp, int n, const int* i1,
            const int* i2, const int* i3, int ntri, const real* xs, const real* ys, int nray) {
  if (n <= 3) {
    warni1(g, 2, n);
    return;
  }
  if (ntri <= 1) {
    warni1(g, 2, ntri);
    return;
  }
  if (!xv || !yv || !xp || !yp || !i1 || !i2 || !i3 || (nray > 0 && (!xs || !ys))) {
    warnin(g, 2);
    return;
  }
  if (vertices_refused(g, i1, i2, i3, ntri, n)) return;
  if (nray < 0) return;
  TriangleField f(xv, yv, xp, yp, i1, i2, i3, ntri);
  if (!f.ok()) {
    warnin(g, 53);
    return;
  }
  // The first vertex of each triangle in turn.
  draw_streamlines(g, f, xs, ys, nray, [&](long long k, double* x, double* y) {
    if (k >= ntri) return false;
    *x = xp[i1[k] - 1];
    *y = yp[i1[k] - 1];
    return true;
  });
}

}  // namespace plk
