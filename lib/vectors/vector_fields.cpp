// The arrow routines: one arrow between two page points (vector), and the vector fields in user
// coordinates: arrows along given components from start points (vecfld) or grid nodes (vecmat),
// and arrows between given points (field), with the automatic scale and the colour by length.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "colour_axis/colour_scale.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "curves/curve_services.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/vectors.hpp"
#include "figures/arrow.hpp"
#include "vectors/closest_pair.hpp"

namespace plk {

namespace {

// Vector fields belong to two-dimensional systems and the colour axis system, not to the 3-D box.
bool in_3d_box(G_PLAKOR* g) {
  if (g->nlev != 3 || g->igraf != 3) return false;
  warnin(g, 35);
  return true;
}

bool form_refused(G_PLAKOR* g, int form) {
  if (form >= -1 && form <= 9999) return false;
  warnin(g, 2);
  return true;
}

bool in_limits(const G_PLAKOR* g, double x, double y) {
  return x >= g->xmin && x <= g->xmax && y >= g->ymin && y <= g->ymax;
}

// The components of one arrow of a field and its start in user coordinates.
struct FieldArrow {
  double x, y, u, v;
};

// The automatic scale over the start points inside the axis limits: the longest arrow becomes as
// long as the closest spacing of two such points; 1 without a pair or without a vector. False
// after warning 53 when the work arrays cannot be had.
template <class At>
bool automatic_scale(G_PLAKOR* g, std::size_t n, At at, double* factor) {
  *factor = 1;
  PairPoint* pts = static_cast<PairPoint*>(std::malloc(2 * std::max<std::size_t>(n, 1) * sizeof(PairPoint)));
  if (!pts) {
    warnin(g, 53);
    return false;
  }
  std::size_t m = 0;
  double longest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const FieldArrow a = at(i);
    if (!in_limits(g, a.x, a.y)) continue;
    pts[m++] = {a.x, a.y};
    const double l2 = a.u * a.u + a.v * a.v;
    if (l2 > longest) longest = l2;
  }
  double closest = 0;
  const bool pair = closest_squared(pts, pts + n, m, g->eps, &closest);
  std::free(pts);
  if (pair && std::sqrt(longest) > g->eps) *factor = std::sqrt(closest) / std::sqrt(longest);
  return true;
}

// The colour scale of the lengths when every arrow takes the colour of its length: set here on
// level 2; inside the colour axis system its own scale holds.
template <class At>
void length_scale(G_PLAKOR* g, std::size_t n, At at) {
  if (g->ivcclr != -2 || g->nlev != 2 || n == 0) return;
  double lo = INFINITY, hi = -INFINITY;
  for (std::size_t i = 0; i < n; ++i) {
    const FieldArrow a = at(i);
    const double l = std::sqrt(a.u * a.u + a.v * a.v);
    lo = std::min(lo, l);
    hi = std::max(hi, l);
  }
  if (lo <= hi) setzpa(g, static_cast<real>(lo), static_cast<real>(hi));
}

// The arrows in the axis system's clip window, from (x, y) to (x, y) + factor x (u, v); skip(i)
// leaves an arrow out.
template <class At, class Skip>
void draw_field(G_PLAKOR* g, std::size_t n, At at, double factor, int form, Skip skip) {
  const int colour = g->ncolr;
  const bool by_length = g->ivcclr == -2;
  sclpax(g, 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (skip(i)) continue;
    const FieldArrow a = at(i);
    real x1, y1, x2, y2;
    qqpos2(g, static_cast<real>(a.x), static_cast<real>(a.y), &x1, &y1);
    qqpos2(g, static_cast<real>(a.x + factor * a.u), static_cast<real>(a.y + factor * a.v), &x2, &y2);
    if (by_length) qqsclr(g, jqqclr(g, static_cast<real>(std::sqrt(a.u * a.u + a.v * a.v))));
    qqvec(g, x1, y1, x2, y2, form, kArrowOfLength, 0);
  }
  sclpax(g, 1);
  if (by_length && g->ncolr != colour) qqsclr(g, colour);
}

constexpr auto kNoSkip = [](std::size_t) { return false; };

}  // namespace

void vector(G_PLAKOR* g, int ix1, int iy1, int ix2, int iy2, int ivec) {
  if (form_refused(g, ivec)) return;
  qqvec(g, ix1, jqqyvl(g, iy1), ix2, jqqyvl(g, iy2), ivec, kArrowPlotUnits, 0);
}

void vecfld(G_PLAKOR* g, const real* xv, const real* yv, const real* xp, const real* yp, int n, int ivec) {
  if (in_3d_box(g) || form_refused(g, ivec)) return;
  if (n < 1) {
    warni1(g, 2, n);
    return;
  }
  if (!xv || !yv || !xp || !yp) {
    warnin(g, 2);
    return;
  }
  if (jqqlog(g, xp, yp, n)) return;
  chkscl(g, xp, yp, n);
  const auto at = [&](std::size_t i) { return FieldArrow{xp[i], yp[i], xv[i], yv[i]}; };
  const std::size_t count = static_cast<std::size_t>(n);
  double factor = g->xvcscl;
  if (!(g->xvcscl > g->eps) && !automatic_scale(g, count, at, &factor)) return;
  length_scale(g, count, at);
  draw_field(g, count, at, factor, ivec, kNoSkip);
}

void vecmat(G_PLAKOR* g, const real* xmat, const real* ymat, int n, int m, const real* xp, const real* yp,
            int ivec) {
  if (in_3d_box(g) || form_refused(g, ivec)) return;
  if (n < 1) {
    warni1(g, 2, n);
    return;
  }
  if (m < 1) {
    warni1(g, 2, m);
    return;
  }
  if (!xmat || !ymat || !xp || !yp) {
    warnin(g, 2);
    return;
  }
  if (jqqlgx(g, xp, n, 1) || jqqlgx(g, yp, m, 2)) return;
  const std::size_t ny = static_cast<std::size_t>(m);
  const auto at = [&](std::size_t k) { return FieldArrow{xp[k / ny], yp[k % ny], xmat[k], ymat[k]}; };
  const std::size_t count = static_cast<std::size_t>(n) * ny;
  double factor = g->xvcscl;
  if (!(g->xvcscl > g->eps) && !automatic_scale(g, count, at, &factor)) return;
  length_scale(g, count, at);
  draw_field(g, count, at, factor, ivec, kNoSkip);
}

void field(G_PLAKOR* g, const real* xa, const real* ya, const real* xb, const real* yb, int n, int ivec) {
  if (in_3d_box(g)) return;
  if (n < 1) {
    warnin(g, 2);
    return;
  }
  if (form_refused(g, ivec)) return;
  if (!xa || !ya || !xb || !yb) {
    warnin(g, 2);
    return;
  }
  const auto at = [&](std::size_t i) {
    return FieldArrow{xa[i], ya[i], static_cast<double>(xb[i]) - xa[i], static_cast<double>(yb[i]) - ya[i]};
  };
  const std::size_t count = static_cast<std::size_t>(n);
  length_scale(g, count, at);
  // Each arrow's two points are checked as a pair: a refused pair leaves only that arrow out.
  const auto refused = [&](std::size_t i) {
    const real x[2] = {xa[i], xb[i]}, y[2] = {ya[i], yb[i]};
    if (jqqlog(g, x, y, 2)) return true;
    chkscl(g, x, y, 2);
    return false;
  };
  draw_field(g, count, at, 1.0, ivec, refused);
}

}  // namespace plk
