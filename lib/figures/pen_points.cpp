// Lines built point by point in plot units: strtpt and connpt through the styled pen path (the
// origin added), xmove and xdraw straight into the pen-move buffer (no origin, always solid).
#include "generated/bodies/figures.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

// The page-origin flip of a real y value (jqqyvl's rule).
real flip(const G_PLAKOR* g, real y) {
  return g->ipgorg == 1 && g->iflgco != 1 ? static_cast<real>(g->nyres) - y : y;
}

}  // namespace

void strtpt(G_PLAKOR* g, real x, real y) { strtqq(g, x, flip(g, y)); }

void connpt(G_PLAKOR* g, real x, real y) { connqq(g, x, flip(g, y)); }

void xmove(G_PLAKOR* g, real x, real y) { qqmove(g, x, flip(g, y)); }

void xdraw(G_PLAKOR* g, real x, real y) { qqpush(g, x, flip(g, y)); }

}  // namespace plk
