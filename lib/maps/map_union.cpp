// The land and sea unions of shaded maps; see map_union.hpp.
#include "maps/map_union.hpp"

#include "axes/transform.hpp"
#include "projections/projections.hpp"
#include "pen/hatch_rings.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

// The borders of the complement fill on elliptic maps at the scan line y: from latitude *lat
// down in steps of 0.05 degrees to the first whose point at the left limit xa lies below the
// line; *left and *right are the plot x of (xa, lat) and (xe, lat) with the origin added, and
// *lat the latitude found (-90 when none qualifies).
void qqgylat(G_PLAKOR* g, real y, real* lat, real* left, real* right) {
  real found = -90;
  for (long k = 0;; ++k) {
    const real t = *lat - static_cast<real>(0.05 * static_cast<double>(k));
    if (t < -90) break;
    real px, py;
    qqpos2(g, g->xa, t, &px, &py);
    if (static_cast<real>(g->ny0) + py > y) {
      found = t;
      break;
    }
  }
  real px, py;
  qqpos2(g, g->xa, found, &px, &py);
  *left = static_cast<real>(g->nx0) + px;
  qqpos2(g, g->xe, found, &px, &py);
  *right = static_cast<real>(g->nx0) + px;
  *lat = found;
}

}  // namespace

bool MapUnion::add(const real* px, const real* py, int n) {
  if (counts.size() >= max_rings || x.size() + static_cast<std::size_t>(n) > max_points) return false;
  x.insert(x.end(), px, px + n);
  y.insert(y.end(), py, py + n);
  counts.push_back(n);
  return true;
}

void MapUnion::fill(G_PLAKOR* g, int mode, int maxint) {
  for (std::size_t i = 0; i < x.size(); ++i) {
    qqpos2(g, x[i], y[i], &x[i], &y[i]);
    x[i] += static_cast<real>(g->nx0);
    y[i] += static_cast<real>(g->ny0);
  }
  g->iflgco = 1;
  gkwfa2(g, mode, x.data(), y.data(), counts.data(), static_cast<int>(counts.size()), static_cast<real>(0.9999),
         maxint, mode == 1 && elliptic_map(g->iprojt) ? qqgylat : nullptr);
  qqstrk(g);
  g->iflgco = 0;
}

}  // namespace plk
