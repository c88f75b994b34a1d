// Streamlines of a three-dimensional field on a rectilinear grid in the 3-D axis system: stream3d
// draws them through given start points or, without any, by the evenly spaced seeding in three
// dimensions, with arrows along them (solid cone heads for the form -2); stmpts3d returns the
// points of one. The integrator and the seeding are the planar streamlines' own, in three
// dimensions.
#include <algorithm>
#include <cmath>
#include <optional>

#include "axes3d/coordinates.hpp"
#include "axes3d/lines.hpp"
#include "axes3d/placement.hpp"
#include "core/messages.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/space_streamlines.hpp"
#include "objects3d/vectors3d.hpp"
#include "utilities/sorting.hpp"
#include "vectors/grid_field.hpp"
#include "vectors/streamline.hpp"
#include "vectors/streamline_marks.hpp"

namespace plk {

namespace {

// The point buffers of a 3-D call: pairs of x, y and z arrays of 2 x max_points.
struct Buffers3 {
  StreamBuffers xy, z;
  Buffers3(G_PLAKOR* g, int max_points, int pairs)
      : xy(g, max_points, pairs), z(g, max_points, pairs) {}
  bool ok() const { return xy.ok() && z.ok(); }
  void arrays(int pair, real** out) { out[0] = xy.x(pair), out[1] = xy.y(pair), out[2] = z.x(pair); }
};

// The common checks of a 3-D grid field: sizes, pointers, monotonic grids.
bool field_refused(G_PLAKOR* g, const real* const* c, const int* n, const real* const* grid) {
  for (int a = 0; a < 3; ++a)
    if (n[a] <= 1) {
      warni1(g, 2, n[a]);
      return true;
    }
  for (int a = 0; a < 3; ++a)
    if (!c[a] || !grid[a]) {
      warnin(g, 2);
      return true;
    }
  for (int a = 0; a < 3; ++a)
    if (jqqcmo(g, grid[a], n[a]) != 0) return true;
  return false;
}

using Field3 = streamline_detail::FieldIn<3, GridField3>;

}  // namespace

// Draws one 3-D streamline: each part one line of the 3-D pen, the colour at entry again after
// each part; then the arrows along each part (istmar), xstmar X axis lengths apart in the box.
void qqstm23d(G_PLAKOR* g, const real* xo, const real* yo, const real* zo, int nf, int nb) {
  const int colour = g->ncolr;
  const int from[2] = {0, nf}, count[2] = {nf, nb};
  for (int part = 0; part < 2; ++part) {
    for (int i = from[part]; i < from[part] + count[part]; ++i) {
      double bx, by, bz;
      qqpos3(g, xo[i], yo[i], zo[i], &bx, &by, &bz);
      if (i == from[part])
        qqst3d(g, bx, by, bz);
      else
        qqcn3d(g, bx, by, bz);
    }
    if (g->ncolr != colour) qqsclr(g, colour);
  }
  if (g->istmar != 1) return;
  if (g->ivcclr >= 0) qqsclr(g, g->ivcclr);
  const double spacing = static_cast<double>(g->xstmar) * g->x3axis[0];
  for (int part = 0; part < 2; ++part) {
    if (count[part] <= 0) continue;
    place_marks<3>(
        from[part], count[part], part == 0, spacing,
        [&](int i, double* p) { qqpos3(g, xo[i], yo[i], zo[i], &p[0], &p[1], &p[2]); },
        [&](const double* t, const double* h) {
          qqvec3(g, t[0], t[1], t[2], h[0], h[1], h[2], g->nstmar, kVector3Head);
          return true;
        });
  }
  if (g->ncolr != colour) qqsclr(g, colour);
}

// A seed candidate at distance d (user units of X) around the segment from (x, y, z) to the
// point before it, at the angle about the segment: around the first point in mode 1, around the
// second in mode 2. False when the two points coincide in the box.
bool qqstm33d(const G_PLAKOR* g, double x, double y, double z, double xp, double yp, double zp, int mode, double d,
              double angle, double* s) {
  double a[3], b[3];
  qqpos3(g, x, y, z, &a[0], &a[1], &a[2]);
  qqpos3(g, xp, yp, zp, &b[0], &b[1], &b[2]);
  const double len = std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
  if (!(len >= g->eps)) return false;
  const double r = std::fabs(d * g->x3axis[0] / (g->xe3d - g->xa3d));
  double m[12];
  qqtrfm3d(a[0], a[1], a[2], b[0], b[1], b[2], len, m);
  real u[1] = {static_cast<real>(r * std::cos(angle))}, v[1] = {static_cast<real>(r * std::sin(angle))};
  real w[1] = {static_cast<real>(mode == 1 ? 0 : len)};
  qqtrfp3d(u, v, w, 1, m);
  qqtrf3d(g, u, v, w, 1, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2);
  const double box[3] = {u[0], v[0], w[0]};
  const double lo[3] = {g->xa3d, g->ya3d, g->za3d}, hi[3] = {g->xe3d, g->ye3d, g->ze3d};
  for (int k = 0; k < 3; ++k) {
    const double l = g->x3axis[k];
    s[k] = lo[k] + (l / 2 + box[k]) * (hi[k] - lo[k]) / l;
  }
  return true;
}

void stream3d(G_PLAKOR* g, const real* xv, const real* yv, const real* zv, int nx, int ny, int nz, const real* xp,
              const real* yp, const real* zp, const real* xs, const real* ys, const real* zs, int n) {
  const real* comp[3] = {xv, yv, zv};
  const real* grid[3] = {xp, yp, zp};
  const int sizes[3] = {nx, ny, nz};
  if (field_refused(g, comp, sizes, grid)) return;
  if (n < 0) return;
  if (n > 0 && (!xs || !ys || !zs)) {
    warnin(g, 2);
    return;
  }
  GridField3 f(xv, yv, zv, nx, ny, nz, xp, yp, zp);
  const StreamSteps steps = stream_steps(g, f.hi[0] - f.lo[0]);
  Buffers3 buf(g, steps.max_points, n == 0 ? 2 : 1);
  if (!buf.ok()) return;
  std::optional<ConeHeadSurfaces> surfaces;
  if (g->istmar == 1 && g->nstmar == -2) {
    surfaces.emplace(g);
    if (!surfaces->ready()) return;
  }
  real* a[3];
  buf.arrays(0, a);
  const auto draw = [&](real* const* l, int nf, int nb) { qqstm23d(g, l[0], l[1], l[2], nf, nb); };
  if (n > 0) {
    for (int i = 0; i < n; ++i) {
      if (!f.inside(xs[i], ys[i], zs[i])) {
        qqerror(g, 180, "Starting point is outside");
        continue;
      }
      const double start[3] = {xs[i], ys[i], zs[i]};
      int nf, nb;
      streamline_detail::integrate_line<3>(g, Field3{f}, start, steps, a, &nf, &nb);
      draw(a, nf, nb);
    }
    return;
  }
  real* b[3];
  buf.arrays(1, b);
  const SeedBox box{f.lo[0], f.hi[0], f.lo[1], f.hi[1], f.lo[2], f.hi[2]};
  const double d = g->nstmst * static_cast<double>(g->xstmds) * (f.hi[0] - f.lo[0]);
  // The first line: the first grid node (x outer, y middle, z inner) with a part of more than 2
  // points.
  const auto first = [&](real* const* l, int* nf, int* nb) {
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < ny; ++j)
        for (int k = 0; k < nz; ++k) {
          const double start[3] = {xp[i], yp[j], zp[k]};
          streamline_detail::integrate_line<3>(g, Field3{f}, start, steps, l, nf, nb);
          if (*nf > 2 || *nb > 2) {
            draw(l, *nf, *nb);
            qqseed4(g, l[0], l[1], l[2], *nf, *nb, false);
            return;
          }
        }
  };
  const int directions = g->nstmst;
  const double turn = 2 * g->xpi / directions;
  const auto candidate = [&](int m, real* const* l, int i, int c, double* s) {
    const real* x = l[0];
    const real* y = l[1];
    const real* z = l[2];
    if (i > 0) return qqstm33d(g, x[i], y[i], z[i], x[i - 1], y[i - 1], z[i - 1], 1, d, m * turn, s);
    if (c > 1) return qqstm33d(g, x[1], y[1], z[1], x[0], y[0], z[0], 2, d, m * turn, s);
    return false;
  };
  seed_lines<3>(g, f, steps, box, d, a, b, directions, first, candidate, draw);
}

void stmpts3d(G_PLAKOR* g, const real* xv, const real* yv, const real* zv, int nx, int ny, int nz, const real* xp,
              const real* yp, const real* zp, real x0, real y0, real z0, real* xray, real* yray, real* zray, int nmax,
              int* nray) {
  if (nray) *nray = 0;
  const int sizes[3] = {nx, ny, nz};
  for (const int s : sizes)
    if (s < 2) {
      warni1(g, 2, s);
      return;
    }
  if (nmax < 4) {
    warni1(g, 2, nmax);
    return;
  }
  if (!xv || !yv || !zv || !xp || !yp || !zp || !xray || !yray || !zray || !nray) {
    warnin(g, 2);
    return;
  }
  if (jqqcmo(g, xp, nx) != 0 || jqqcmo(g, yp, ny) != 0 || jqqcmo(g, zp, nz) != 0) return;
  GridField3 f(xv, yv, zv, nx, ny, nz, xp, yp, zp);
  if (!f.inside(x0, y0, z0)) {
    qqerror(g, 180, "Starting point is outside");
    return;
  }
  StreamSteps steps = stream_steps(g, f.hi[0] - f.lo[0]);
  steps.max_points = nmax / 2;  // both parts fit the caller's arrays
  const double start[3] = {x0, y0, z0};
  real* const out[3] = {xray, yray, zray};
  int nf, nb;
  streamline_detail::integrate_line<3>(g, Field3{f}, start, steps, out, &nf, &nb);
  if (nf > 0 && nb > 0) {
    // Far end of the backward part first, through the start point (once) to the far end of the
    // forward part.
    for (real* o : out) {
      std::reverse(o + nf, o + nf + nb);
      std::rotate(o, o + nf, o + nf + nb - 1);
    }
    *nray = nf + nb - 1;
  } else {
    *nray = nf + nb;
  }
}

}  // namespace plk
