// Stand-in for the depth-sort buffer (see depth_sort.hpp): no buffer can be active, so ending one
// only clears its state. The 3-D rendering replaces this file.
#include "render3d/depth_sort.hpp"

namespace plk {

void qqzdbf(G_PLAKOR* g, int, int, int* status) {
  g->idbfop = 0;
  if (status) *status = 0;
}

}  // namespace plk
