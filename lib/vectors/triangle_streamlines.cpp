// Streamlines of a field given at the points of a triangulation: through given start points or by
// the evenly spaced seeding over the bounding box of the triangulation.
#include <initializer_list>

#include "axes/axis_system.hpp"
#include "core/messages.hpp"
#include "generated/bodies/vectors.hpp"
#include "vectors/stream_buffers.hpp"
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
  const StreamSteps steps = stream_steps(g, f.x1 - f.x0);
  StreamBuffers buf(g, steps.max_points, nray == 0 ? 2 : 1);
  if (!buf.ok()) return;
  sclpax(g, 0);
  if (nray > 0) {
    for (int i = 0; i < nray; ++i) {
      if (!f.inside(xs[i], ys[i])) {
        qqerror(g, 180, "Starting point is outside");
        continue;
      }
      int nf, nb;
      qqstm0(g, f, xs[i], ys[i], steps, buf.x(0), buf.y(0), &nf, &nb);
      qqstm2(g, buf.x(0), buf.y(0), nf, nb);
    }
  } else {
    const SeedBox box{f.x0, f.x1, f.y0, f.y1, 0, 0};
    const double d = (f.x1 - f.x0) * g->xstmds;
    // The first line: from the first vertex of each triangle in turn, the first with a part of
    // more than 2 points.
    const auto first = [&](real* xa, real* ya, int* nf, int* nb) {
      for (int k = 0; k < ntri; ++k) {
        const int v = i1[k] - 1;
        qqstm0(g, f, xp[v], yp[v], steps, xa, ya, nf, nb);
        if (*nf > 2 || *nb > 2) {
          qqstm2(g, xa, ya, *nf, *nb);
          qqseed4(g, xa, ya, nullptr, *nf, *nb, false);
          return;
        }
      }
    };
    seed_streamlines(g, f, steps, box, d, buf.x(0), buf.y(0), buf.x(1), buf.y(1), first);
  }
  sclpax(g, 1);
}

}  // namespace plk
