// Streamlines of a field on a rectilinear grid: stream draws them through given start points or,
// without any, by the evenly spaced seeding; stmpts returns the points of one.
#include <algorithm>
#include <cstdlib>

#include "core/messages.hpp"
#include "generated/bodies/vectors.hpp"
#include "utilities/sorting.hpp"
#include "vectors/grid_field.hpp"
#include "vectors/streamline.hpp"

namespace plk {

namespace {

// The common checks of a grid field: sizes, pointers, monotonic grids.
bool grid_refused(G_PLAKOR* g, const real* xv, const real* yv, int n, int m, const real* xp, const real* yp) {
  if (n <= 1) {
    warni1(g, 2, n);
    return true;
  }
  if (m <= 1) {
    warni1(g, 2, m);
    return true;
  }
  if (!xv || !yv || !xp || !yp) {
    warnin(g, 2);
    return true;
  }
  return jqqcmo(g, xp, n) != 0 || jqqcmo(g, yp, m) != 0;
}

}  // namespace

void stream(G_PLAKOR* g, const real* xv, const real* yv, int n, int m, const real* xp, const real* yp,
            const real* xs, const real* ys, int ns) {
  if (grid_refused(g, xv, yv, n, m, xp, yp)) return;
  if (ns < 0) return;
  if (ns > 0 && (!xs || !ys)) {
    warnin(g, 2);
    return;
  }
  GridField f(xv, yv, n, m, xp, yp);
  // The grid nodes in turn, x index outer and y index inner.
  const long long nodes = static_cast<long long>(n) * m;
  draw_streamlines(g, f, xs, ys, ns, [&](long long k, double* x, double* y) {
    if (k >= nodes) return false;
    *x = xp[k / m];
    *y = yp[k % m];
    return true;
  });
}

void stmpts(G_PLAKOR* g, const real* xv, const real* yv, int n, int m, const real* xp, const real* yp, real x0,
            real y0, real* xray, real* yray, int nmax, int* nray) {
  if (nray) *nray = 0;
  if (n < 2) {
    warni1(g, 2, n);
    return;
  }
  if (m < 2) {
    warni1(g, 2, m);
    return;
  }
  if (nmax < 4) {
    warni1(g, 2, nmax);
    return;
  }
  if (!xv || !yv || !xp || !yp || !xray || !yray || !nray) {
    warnin(g, 2);
    return;
  }
  if (jqqcmo(g, xp, n) != 0 || jqqcmo(g, yp, m) != 0) return;
  GridField f(xv, yv, n, m, xp, yp);
  if (!f.inside(x0, y0)) {
    qqerror(g, 180, "Starting point is outside");
    return;
  }
  StreamSteps steps = stream_steps(g, f.x1 - f.x0);
  steps.max_points = nmax / 2;  // both parts fit the caller's arrays
  int nf, nb;
  qqstm0(g, f, x0, y0, steps, xray, yray, &nf, &nb);
  if (nf > 0 && nb > 0) {
    // Far end of the backward part first, through the start point (once) to the far end of the
    // forward part.
    std::reverse(xray + nf, xray + nf + nb);
    std::reverse(yray + nf, yray + nf + nb);
    std::rotate(xray, xray + nf, xray + nf + nb - 1);
    std::rotate(yray, yray + nf, yray + nf + nb - 1);
    *nray = nf + nb - 1;
  } else {
    *nray = nf + nb;
  }
}

}  // namespace plk
