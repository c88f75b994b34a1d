// Gridding of scattered points: getmat spreads each point over the grid nodes of a window of a
// few cells around it by inverse-distance weights; nodes that no point reaches take a fill
// value. mdfmat (a row of the settings table) sets the window and the exponent.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/messages.hpp"
#include "core/owned_buffer.hpp"
#include "generated/bodies/surfaces.hpp"

namespace plk {

namespace {

// Weights are taken against the grid's own spacing (the ratio of two sums does not change) and
// capped, so that a point next to a node can neither overflow the sums nor swamp them into NaN.
constexpr double kMaxWeight = 1e250;

// The grid's user range: the sursze range, the 3-D axis limits, or the 2-D scaling; powers of
// ten on a logarithmic axis.
void grid_range(const G_PLAKOR* g, int axis, double* lo, double* hi) {
  if (g->isfsiz == 1) {
    *lo = axis == 0 ? g->xasf : g->yasf, *hi = axis == 0 ? g->xesf : g->yesf;
  } else if (g->igraf == 3) {
    *lo = axis == 0 ? g->xa3d : g->ya3d, *hi = axis == 0 ? g->xe3d : g->ye3d;
  } else {
    *lo = axis == 0 ? g->xa : g->ya, *hi = axis == 0 ? g->xe : g->ye;
  }
  if (g->ixlg[axis] == 1) *lo = std::pow(10.0, *lo), *hi = std::pow(10.0, *hi);
}

// The node indices (1-based) above f - half and not above f + half, held to 1..count; an empty
// window (first > last) for a point far off the grid.
void window(double f, int half, int count, std::int64_t* first, std::int64_t* last) {
  if (!std::isfinite(f)) {
    *first = 1, *last = 0;
    return;
  }
  const double lo = std::trunc(f - half) + 1, hi = std::trunc(f + half);
  *first = lo < 1 ? 1 : lo > count + 1.0 ? count + 1 : static_cast<std::int64_t>(lo);
  *last = hi > count ? count : hi < 0 ? 0 : static_cast<std::int64_t>(hi);
}

real to_real(double v) {
  constexpr double kMax = std::numeric_limits<real>::max();
  return static_cast<real>(v > kMax ? kMax : v < -kMax ? -kMax : v);
}

}  // namespace

void getmat(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, int n, real* zmat, int nx, int ny,
            real zval, int* imat, real* wmat) {
  if (!xray || !yray || !zray || !zmat || !imat || !wmat || n < 1 || nx < 2 || ny < 2) return warnin(g, 2);
  const std::uint64_t nodes = static_cast<std::uint64_t>(nx) * static_cast<std::uint64_t>(ny);
  // The running weighted mean and the sum of the weights of each node, in double precision.
  OwnedBuffer<double> mean, weight;
  if (!mean.allocate_zeroed(nodes) || !weight.allocate_zeroed(nodes)) return warnin(g, 53);
  double xa, xe, ya, ye;
  grid_range(g, 0, &xa, &xe);
  grid_range(g, 1, &ya, &ye);
  const double dx = xe / (nx - 1) - xa / (nx - 1), dy = ye / (ny - 1) - ya / (ny - 1);
  if (!std::isfinite(dx) || !std::isfinite(dy) || dx == 0 || dy == 0) return warnin(g, 2);
  for (std::uint64_t k = 0; k < nodes; ++k) zmat[k] = 0, imat[k] = 0, wmat[k] = 0;
  const double unit = std::fmax(std::fabs(dx), std::fabs(dy)), p = g->xwcell;
  bool skipped = false;
  for (int k = 0; k < n; ++k) {
    const double x = xray[k], y = yray[k], z = zray[k];
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
      skipped = true;  // a point that is not a number reaches no node
      continue;
    }
    std::int64_t i0, i1, j0, j1;
    window(x / dx - xa / dx + 1, g->nxcell, nx, &i0, &i1);
    window(y / dy - ya / dy + 1, g->nycell, ny, &j0, &j1);
    for (std::int64_t i = i0; i <= i1; ++i)
      for (std::int64_t j = j0; j <= j1; ++j) {
        const std::uint64_t at = static_cast<std::uint64_t>(i - 1) * ny + (j - 1);
        const double ex = x - (xa + (i - 1) * dx), ey = y - (ya + (j - 1) * dy);
        if (ex == 0 && ey == 0) {
          mean[at] = z;
          imat[at] = -1;
          continue;
        }
        if (imat[at] == -1) continue;
        ++imat[at];
        const double w = std::fmin(std::pow(std::hypot(ex / unit, ey / unit), -p), kMaxWeight);
        if (!(w > 0)) continue;
        const double total = weight[at] + w;
        mean[at] = mean[at] * (weight[at] / total) + z * (w / total);
        weight[at] = total;
      }
  }
  if (skipped) warnin(g, 2);
  // The sums of the weights in the caller's units: the grid's spacing to the power -p.
  const double scale = -p * std::log(unit);
  for (std::uint64_t k = 0; k < nodes; ++k) {
    if (weight[k] > 0) wmat[k] = to_real(std::exp(std::log(weight[k]) + scale));
    if (imat[k] == -1)
      zmat[k] = to_real(mean[k]);
    else if (imat[k] > 0 && weight[k] > 0)
      zmat[k] = to_real(mean[k]);
    else
      zmat[k] = zval;
  }
}

}  // namespace plk
