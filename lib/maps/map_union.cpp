// The land and sea unions of shaded maps; see map_union.hpp.
#include "maps/map_union.hpp"

#include "axes/transform.hpp"
#include "pen/hatch_rings.hpp"
#include "pen/pen_path.hpp"

namespace plk {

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
         maxint);
  qqstrk(g);
  g->iflgco = 0;
}

}  // namespace plk
