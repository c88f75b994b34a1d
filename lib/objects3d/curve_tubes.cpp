// The library's instance of the tube builder (see curve_tubes.hpp).
#include "objects3d/curve_tubes.hpp"

namespace plk {

void qqcurv3d(G_PLAKOR* g, const real* x, const real* y, const real* z, int n, const real* r, int nr, const int* ic,
              int nc, int inner) {
  tube_builder(g, x, y, z, n, r, nr, ic, nc, inner);
}

}  // namespace plk
