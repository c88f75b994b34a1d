// Stand-in for curve: see curve_standin.hpp.
#include "utilities/curve_standin.hpp"

#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "core/numeric.hpp"
#include "devices/symbols.hpp"
#include "pen/pen_path.hpp"

namespace plk {

// Draws the points between sclpax(g, 0) and sclpax(g, 1), converting each with qqpos2 and then, by
// incm, stamping a symbol or extending one path that qqstrk finishes; empty input returns before
// sclpax is touched.
void curve(G_PLAKOR* g, const real* x, const real* y, int n) {
  if (!x || !y || n < 1) return;
  sclpax(g, 0);
  for (int i = 0; i < n; ++i) {
    real xp, yp;
    qqpos2(g, x[i], y[i], &xp, &yp);
    if (g->incm == -1) {
      dsymbl(g, g->nsym, plot_int(xp + static_cast<real>(0.5)), plot_int(yp + static_cast<real>(0.5)));
    } else if (i == 0) {
      strtqq(g, xp, yp);
    } else {
      connqq(g, xp, yp);
    }
  }
  qqstrk(g);
  sclpax(g, 1);
}

}  // namespace plk
