// Stand-in for qqftri: see triangle_fill_standin.hpp.
#include "utilities/triangle_fill_standin.hpp"

#include "devices/areas.hpp"
#include "devices/dispatch.hpp"

namespace plk {

void qqftri(G_PLAKOR* g, const real* x, const real* y, int ic) {
  real px[3] = {x[0], x[1], x[2]}, py[3] = {y[0], y[1], y[2]};  // the fill may turn its points
  qqsclr(g, ic);
  dareaf(g, px, py, 3);
}

}  // namespace plk
