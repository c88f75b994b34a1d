// Stand-in for the library's arrow drawer, which the vector fields bring: the label lines of pie
// charts draw their arrow here as a shaft and, when the form asks for heads, a closed triangle
// at the end point with the head length and width of the form's digits (filled for the filled
// kinds). The arrow drawer replaces this file; pie_arrow then calls it.
#include <cmath>

#include "devices/areas.hpp"
#include "graphs/pie_parts.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"

namespace plk {

void pie_arrow(G_PLAKOR* g, double x1, double y1, double x2, double y2, int form) {
  const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  if (len < 0.001) return;
  strtqq(g, static_cast<real>(x1), static_cast<real>(y1));
  connqq(g, static_cast<real>(x2), static_cast<real>(y2));
  if (form < 0 || form % 10 == 0) return;
  const int k = form / 1000, h = form % 1000 / 100, t = form % 100 / 10;
  const double head = 10.0 * h + 10, half = head * (k + 0.5) / 4.5;
  const double ux = dx / len, uy = dy / len, bx = x2 - head * ux, by = y2 - head * uy;
  real hx[4] = {static_cast<real>(bx - half * uy), static_cast<real>(x2), static_cast<real>(bx + half * uy), 0};
  real hy[4] = {static_cast<real>(by + half * ux), static_cast<real>(y2), static_cast<real>(by - half * ux), 0};
  hx[3] = hx[0];
  hy[3] = hy[0];
  qqmove(g, hx[0] + g->nx0, hy[0] + g->ny0);
  for (int i = 1; i < 4; ++i) qqdraw(g, hx[i] + g->nx0, hy[i] + g->ny0);
  if (t == 0 || t == 4) {
    const int pattern = g->nshd;
    qqshdpat(g, 16);
    dareaf(g, hx, hy, 3);
    if (pattern != 16) qqshdpat(g, pattern);
  }
}

}  // namespace plk
