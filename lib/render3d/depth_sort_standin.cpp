// Stand-in for the depth-sort buffer (see depth_sort.hpp) until the polygon sink exists: no
// polygon can arrive, so the buffer holds no store and only its state is kept. The 3-D rendering
// replaces this file.
#include "render3d/depth_sort.hpp"

namespace plk {

void qqzdbf(G_PLAKOR* g, int mode, int, int* status) {
  g->idbfop = mode == 0 ? 1 : 0;
  if (status) *status = 0;
}

}  // namespace plk
