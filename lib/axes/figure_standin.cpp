// Stand-in for the ellipse worker (see figure_standin.hpp): full ellipses only, as a polygon of
// 360 points, outlined when ilinsh is 1 and filled when the shading type asks for it.
#include "axes/figure_standin.hpp"

#include <cmath>

#include "devices/areas.hpp"

namespace plk {

void elpsln(G_PLAKOR* g, int cx, int cy, int ra, int rb, double, double, double, int, int) {
  if (ra < 1 || rb < 1) return;
  real x[360], y[360];
  for (int i = 0; i < 360; ++i) {
    const double t = i * 3.14159265358979 / 180;
    x[i] = static_cast<real>(cx + ra * std::cos(t));
    y[i] = static_cast<real>(cy - rb * std::sin(t));
  }
  if (g->itypsh != 0) dareaf(g, x, y, 360);
  else if (g->ilinsh == 1) arealx(g, x, y, 360);
}

}  // namespace plk
