// Lines built point by point in plot units: strtpt and connpt through the styled pen path (the
// origin added), xmove and xdraw straight into the pen-move buffer (no origin, always solid).
#include "core/numeric.hpp"
#include "generated/bodies/figures.hpp"
#include "pen/pen_path.hpp"

namespace plk {

void strtpt(G_PLAKOR* g, real x, real y) { strtqq(g, x, jqqyvl_real(g, y)); }

void connpt(G_PLAKOR* g, real x, real y) { connqq(g, x, jqqyvl_real(g, y)); }

void xmove(G_PLAKOR* g, real x, real y) { qqmove(g, x, jqqyvl_real(g, y)); }

void xdraw(G_PLAKOR* g, real x, real y) { qqpush(g, x, jqqyvl_real(g, y)); }

}  // namespace plk
