// The shaded area between two curves in user coordinates: one polygon along the first curve and
// back along the second, entered in the legend; each area of an axis system after the first takes
// the pattern of the next cyclic slot.
#include <cstdlib>

#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "curves/curve_services.hpp"
#include "generated/bodies/user_figures.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"

namespace plk {

void shdcrv(G_PLAKOR* g, const real* x1, const real* y1, int n1, const real* x2, const real* y2, int n2) {
  g->ishdop = 1;
  ++g->irecsc;
  if (n1 < 0) n1 = 0;
  if (n2 < 0) n2 = 0;
  if ((n1 > 0 && (!x1 || !y1)) || (n2 > 0 && (!x2 || !y2))) {
    warnin(g, 2);
    return;
  }
  if (jqqlog(g, x1, y1, n1) != 0 || jqqlog(g, x2, y2, n2) != 0) return;
  const int n = n1 + n2;
  real* x = nullptr;
  if (n > 0) {
    x = static_cast<real*>(std::malloc(2 * sizeof(real) * static_cast<std::size_t>(n)));
    if (!x) {
      warnin(g, 53);
      return;
    }
  }
  real* y = x + n;
  for (int i = 0; i < n1; ++i) {
    x[i] = x1[i];
    y[i] = y1[i];
  }
  for (int i = 0; i < n2; ++i) {
    x[n1 + i] = x2[n2 - 1 - i];
    y[n1 + i] = y2[n2 - 1 - i];
  }
  slegnd(g, g->irecsc);
  if (n > 0) {
    chkscl(g, x, y, n);
    for (int i = 0; i < n; ++i) qqpos2(g, x[i], y[i], &x[i], &y[i]);
    sclpax(g, 0);
    if (g->ilinsh == 1) arealx(g, x, y, n);
    if (g->itypsh != 0) dareaf(g, x, y, n);
    sclpax(g, 1);
  }
  std::free(x);
  int k = (g->irecsc + 1) % 30;
  if (k <= 0) k = 30;
  qqshdpat(g, g->ncpat[k - 1]);
}

}  // namespace plk
