// vecf3d, vecmat3d, vectr3: vectors of a three-dimensional axis system, from start points, at
// the nodes of a grid, or between two box points; the arrow of one vector (qqvec3), with the
// automatic length factor and the colour by length of the fields.
#include "objects3d/vectors3d.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "axes3d/coordinates.hpp"
#include "axes3d/lines.hpp"
#include "axes3d/object_matrix.hpp"
#include "colour_axis/colour_scale.hpp"
#include "core/messages.hpp"
#include "curves/curve_services.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/spatial_vectors.hpp"
#include "objects3d/tubes.hpp"
#include "figures/arrow.hpp"

namespace plk {

namespace {

// The cone head of a 3-D arrow: a pike of 10 by 5 patches from its base centre to the tip at
// P2, both sides by the visible-side setting, in the head colour when one is set.
void cone_head(G_PLAKOR* g, const double* p1, const double* p2, double len, double head, double radius) {
  const int colour = g->ncolr;
  if (g->ivcclr >= 0) qqsclr(g, g->ivcclr);
  const double t = head / len;
  const double base[3] = {p2[0] + (p1[0] - p2[0]) * t, p2[1] + (p1[1] - p2[1]) * t, p2[2] + (p1[2] - p2[2]) * t};
  {
    SolidDrawing d(g);
    d.blend();
    solid_passes(g, true, [&](int side) {
      qqtube3d(g, base[0], base[1], base[2], p2[0], p2[1], p2[2], radius, head, 10, 5, side, 1);
    });
  }
  if (g->ncolr != colour) qqsclr(g, colour);
}

// A 3-D line between two box points in the current colour, which stays current afterwards.
void line3(G_PLAKOR* g, const double* p1, const double* p2) {
  const int colour = g->ncolr;
  qqst3d(g, p1[0], p1[1], p1[2]);
  qqcn3d(g, p2[0], p2[1], p2[2]);
  if (g->ncolr != colour) qqsclr(g, colour);
}

}  // namespace

void qqvec3(G_PLAKOR* g, double x1, double y1, double z1, double x2, double y2, double z2, int form, int mode) {
  // The object matrix is applied here once; the line and cone routines then must not apply it.
  double p1[3] = {x1, y1, z1}, p2[3] = {x2, y2, z2};
  const auto matrix = g->ibtrf3;
  object_point(g, &p1[0], &p1[1], &p1[2]);
  object_point(g, &p2[0], &p2[1], &p2[2]);
  g->ibtrf3 = 0;
  if (form == -2) {
    const double eps = g->eps;
    const double d[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (g->xvclen < 1 - eps && mode != kVector3Head) line3(g, p1, p2);
    if (g->ivcang != 0 && g->xvclen > eps) {
      const double head = mode == kVector3Head ? g->xhsy3d * g->xvcsiz : g->xvclen * len * g->xvcsiz;
      const double radius = std::tan(g->ivcang * double(g->fpi)) * head;
      if (radius >= eps && len >= eps && std::isfinite(radius) && std::isfinite(len))
        cone_head(g, p1, p2, len, head, radius);
    }
  } else {
    int shaft = 0, c[3];
    bool head = true;
    if (g->iclp3d != 2) {
      const bool out1 = chkvl3(g, p1[0], p1[1], p1[2], &c[0], &c[1], &c[2]) > 0;
      const bool out2 = chkvl3(g, p2[0], p2[1], p2[2], &c[0], &c[1], &c[2]) > 0;
      // A shaft that leaves the box is drawn clipped; a head outside is not drawn.
      if (out1 || out2) {
        if (mode != kVector3Head) line3(g, p1, p2);
        shaft = 1;
        head = !out2;
      }
    }
    if (head) {
      double q1[2], q2[2];
      box_to_plot(g, p1[0], p1[1], p1[2], &q1[0], &q1[1]);
      box_to_plot(g, p2[0], p2[1], p2[2], &q2[0], &q2[1]);
      qqvec(g, q1[0], q1[1], q2[0], q2[1], form, mode, shaft);
    }
  }
  g->ibtrf3 = matrix;
}

namespace {

struct P3 {
  double x, y, z;
};

double dist2(const P3& a, const P3& b) {
  const double u = a.x - b.x, v = a.y - b.y, w = a.z - b.z;
  return u * u + v * v + w * w;
}

// The smallest squared distance d2 > eps between two of n points (reordered), through a grid of
// cubic cells: a pair closer than the cell side lies in neighbouring cells, so a pass whose best
// pair is within its side is exact; otherwise the side grows to the best distance found (or
// doubles) and the pass is repeated. -1 when no two points lie further apart than eps; -2 when
// memory runs out.
double closest_squared3(P3* pts, std::size_t n, double eps) {
  if (n < 2) return -1;
  P3 lo = pts[0], hi = pts[0];
  for (std::size_t i = 1; i < n; ++i) {
    lo = {std::min(lo.x, pts[i].x), std::min(lo.y, pts[i].y), std::min(lo.z, pts[i].z)};
    hi = {std::max(hi.x, pts[i].x), std::max(hi.y, pts[i].y), std::max(hi.z, pts[i].z)};
  }
  const double extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
  if (!(extent * extent > eps)) return -1;
  double side = extent / std::cbrt(double(n));
  for (;;) {
    // Cells per axis, at least 1; points sorted by cell through a counting sort.
    const auto cells = [&](double span) { return std::int64_t(std::min(span / side, 2e6)) + 1; };
    const std::int64_t nx = cells(hi.x - lo.x), ny = cells(hi.y - lo.y), nz = cells(hi.z - lo.z);
    const std::int64_t total = nx * ny * nz;
    if (total > std::int64_t(4 * n + 64)) {
      side *= 2;
      continue;
    }
    std::uint32_t* start = static_cast<std::uint32_t*>(std::calloc(std::size_t(total) + 1, sizeof(std::uint32_t)));
    std::uint32_t* key = static_cast<std::uint32_t*>(std::malloc(n * sizeof(std::uint32_t)));
    P3* sorted = static_cast<P3*>(std::malloc(n * sizeof(P3)));
    if (!start || !key || !sorted) {
      std::free(start), std::free(key), std::free(sorted);
      return -2;
    }
    const auto cell_of = [&](const P3& p, std::int64_t* c) {
      c[0] = std::min(std::int64_t((p.x - lo.x) / side), nx - 1);
      c[1] = std::min(std::int64_t((p.y - lo.y) / side), ny - 1);
      c[2] = std::min(std::int64_t((p.z - lo.z) / side), nz - 1);
    };
    for (std::size_t i = 0; i < n; ++i) {
      std::int64_t c[3];
      cell_of(pts[i], c);
      key[i] = std::uint32_t((c[0] * ny + c[1]) * nz + c[2]);
      ++start[key[i] + 1];
    }
    for (std::int64_t k = 0; k < total; ++k) start[k + 1] += start[k];
    for (std::size_t i = 0; i < n; ++i) sorted[start[key[i]]++] = pts[i];
    // Cell k now runs from start[k - 1] (0 for the first) to start[k].
    double best = -1;
    for (std::size_t i = 0; i < n; ++i) {
      std::int64_t c[3];
      cell_of(pts[i], c);
      for (std::int64_t a = std::max<std::int64_t>(c[0] - 1, 0); a <= std::min(c[0] + 1, nx - 1); ++a)
        for (std::int64_t b = std::max<std::int64_t>(c[1] - 1, 0); b <= std::min(c[1] + 1, ny - 1); ++b)
          for (std::int64_t e = std::max<std::int64_t>(c[2] - 1, 0); e <= std::min(c[2] + 1, nz - 1); ++e) {
            const std::int64_t k = (a * ny + b) * nz + e;
            const std::uint32_t from = k == 0 ? 0 : start[k - 1], to = start[k];
            for (std::uint32_t q = from; q < to; ++q) {
              const double d2 = dist2(pts[i], sorted[q]);
              if (d2 > eps && (best < 0 || d2 < best)) best = d2;
            }
          }
    }
    std::free(start), std::free(key), std::free(sorted);
    if (best >= 0 && best <= side * side) return best;
    if (side >= extent) return best;  // every pair was compared
    side = best >= 0 ? std::max(std::sqrt(best), side * 1.0000001) : side * 2;
  }
}

// The vector of one arrow of a field: its start and components in user coordinates.
struct Arrow3 {
  double x, y, z, u, v, w;
};

bool in_scaling(const G_PLAKOR* g, double x, double y, double z) {
  return x >= g->xmin3d && x <= g->xmax3d && y >= g->ymin3d && y <= g->ymax3d && z >= g->zmin3d && z <= g->zmax3d;
}

double length(const Arrow3& a) { return std::sqrt(a.u * a.u + a.v * a.v + a.w * a.w); }

// The checks every field routine starts with: the form, the axis system. False after the
// message.
bool field_form_ok(G_PLAKOR* g, int form) {
  if (form < -2 || form > 9999) {
    warnin(g, 2);
    return false;
  }
  if (g->igraf != 3) {
    warnin(g, 35);
    return false;
  }
  return true;
}

// The field's arrows: the hidden-surface set-up for cone heads, the colour scale of the lengths
// when each arrow takes the colour of its length, then every arrow from its start to start +
// factor x components, in box coordinates. Arrows whose points are no numbers (a logarithmic axis
// reached by an end point at or below 0) are left out.
template <class At>
void draw_field3(G_PLAKOR* g, std::size_t n, At at, double factor, int form) {
  std::optional<HiddenSurfaces> surfaces;
  if (form == -2 && !surfaces.emplace(g).ready()) return;
  const int colour = g->ncolr;
  const bool by_length = g->ivcclr == -2;
  if (by_length) {
    if (g->isfzsc == 1) {
      setzpa(g, g->zasf, g->zesf);
    } else {
      double lo = INFINITY, hi = -INFINITY;
      for (std::size_t i = 0; i < n; ++i) {
        const double l = length(at(i));
        lo = std::min(lo, l), hi = std::max(hi, l);
      }
      if (lo <= hi) setzpa(g, real(lo), real(hi));
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Arrow3 a = at(i);
    double p[3], q[3];
    qqpos3(g, a.x, a.y, a.z, &p[0], &p[1], &p[2]);
    qqpos3(g, a.x + factor * a.u, a.y + factor * a.v, a.z + factor * a.w, &q[0], &q[1], &q[2]);
    if (!std::isfinite(p[0] + p[1] + p[2] + q[0] + q[1] + q[2])) continue;
    if (by_length) qqsclr(g, jqqclr(g, real(length(a))));
    qqvec3(g, p[0], p[1], p[2], q[0], q[1], q[2], form, kVector3Field);
  }
  if (g->ncolr != colour) qqsclr(g, colour);
}

// The automatic factor from the longest vector over the start points in the scaling and the
// closest spacing of two of them (given, or found among the points collected here).
template <class At>
bool automatic_factor(G_PLAKOR* g, std::size_t n, At at, bool spacing_given, double spacing2, double* factor) {
  *factor = 1;
  P3* pts = spacing_given ? nullptr : static_cast<P3*>(std::malloc(std::max<std::size_t>(n, 1) * sizeof(P3)));
  if (!spacing_given && !pts) {
    warnin(g, 53);
    return false;
  }
  std::size_t m = 0;
  double longest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Arrow3 a = at(i);
    if (!in_scaling(g, a.x, a.y, a.z)) continue;
    if (pts) pts[m] = {a.x, a.y, a.z};
    ++m;
    longest = std::max(longest, length(a));
  }
  double d2 = spacing2;
  if (pts) {
    d2 = closest_squared3(pts, m, g->eps);
    std::free(pts);
    if (d2 == -2) {
      warnin(g, 53);
      return false;
    }
  }
  if (d2 > 0 && longest > g->eps) *factor = std::sqrt(d2) / longest;
  return true;
}

// The smallest squared gap above eps between two of the n grid values inside lo..hi, or -1; the
// count of those values in *inside.
double grid_gap2(const real* v, int n, double lo, double hi, double eps, int* inside, bool* no_memory) {
  *inside = 0;
  double* s = static_cast<double*>(std::malloc(std::size_t(n) * sizeof(double)));
  if (!s) {
    *no_memory = true;
    return -1;
  }
  for (int i = 0; i < n; ++i)
    if (v[i] >= lo && v[i] <= hi) s[(*inside)++] = v[i];
  std::sort(s, s + *inside);
  double best = -1;
  for (int i = 1; i < *inside; ++i) {
    const double d = s[i] - s[i - 1];
    if (d * d > eps && (best < 0 || d * d < best)) best = d * d;
  }
  std::free(s);
  return best;
}

}  // namespace

void vecf3d(G_PLAKOR* g, const real* xv, const real* yv, const real* zv, const real* xp, const real* yp,
            const real* zp, int n, int ivec) {
  if (!field_form_ok(g, ivec)) return;
  if (n < 1) {
    warni1(g, 2, n);
    return;
  }
  if (!xv || !yv || !zv || !xp || !yp || !zp) {
    warnin(g, 2);
    return;
  }
  if (jqqlg3(g, xp, yp, zp, n)) return;
  chksc3(g, xp, yp, zp, n);
  const auto at = [&](std::size_t i) { return Arrow3{xp[i], yp[i], zp[i], xv[i], yv[i], zv[i]}; };
  const std::size_t count = std::size_t(n);
  double factor = g->xvcscl;
  if (!(g->xvcscl > g->eps) && !automatic_factor(g, count, at, false, 0, &factor)) return;
  draw_field3(g, count, at, factor, ivec);
}

void vecmat3d(G_PLAKOR* g, const real* xv, const real* yv, const real* zv, int nx, int ny, int nz, const real* xp,
              const real* yp, const real* zp, int ivec) {
  if (!field_form_ok(g, ivec)) return;
  const int dims[3] = {nx, ny, nz};
  for (int d : dims)
    if (d < 1) {
      warni1(g, 2, d);
      return;
    }
  const std::int64_t total = std::int64_t(nx) * ny * nz;
  if (!xv || !yv || !zv || !xp || !yp || !zp || total > std::int64_t(SIZE_MAX / sizeof(P3))) {
    warnin(g, 2);
    return;
  }
  if (jqqlgx(g, xp, nx, 1) || jqqlgx(g, yp, ny, 2) || jqqlgx(g, zp, nz, 3)) return;
  const std::size_t nyz = std::size_t(ny) * nz;
  const auto at = [&](std::size_t k) {
    const std::size_t ix = k / nyz, iy = k / nz % ny, iz = k % nz;
    return Arrow3{xp[ix], yp[iy], zp[iz], xv[k], yv[k], zv[k]};
  };
  double factor = g->xvcscl;
  if (!(g->xvcscl > g->eps)) {
    // The nodes in the scaling are a product of the grid values in it per axis: the closest two
    // differ along one axis only, by the smallest gap of that axis.
    const real* values[3] = {xp, yp, zp};
    const double lo[3] = {g->xmin3d, g->ymin3d, g->zmin3d}, hi[3] = {g->xmax3d, g->ymax3d, g->zmax3d};
    double spacing2 = -1;
    bool empty = false, no_memory = false;
    for (int k = 0; k < 3; ++k) {
      int inside = 0;
      const double gap = grid_gap2(values[k], dims[k], lo[k], hi[k], g->eps, &inside, &no_memory);
      if (inside == 0) empty = true;
      if (gap > 0 && (spacing2 < 0 || gap < spacing2)) spacing2 = gap;
    }
    if (no_memory) {
      warnin(g, 53);
      return;
    }
    if (empty) spacing2 = -1;
    automatic_factor(g, std::size_t(total), at, true, spacing2, &factor);
  }
  draw_field3(g, std::size_t(total), at, factor, ivec);
}

void vectr3(G_PLAKOR* g, real x1, real y1, real z1, real x2, real y2, real z2, int ivec) {
  if (ivec < -2 || ivec > 9999) {
    warnin(g, 2);
    return;
  }
  qqvec3(g, x1, y1, z1, x2, y2, z2, ivec, kVector3Single);
}

}  // namespace plk
