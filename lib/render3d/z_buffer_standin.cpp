// Stand-in for the z-buffer (see z_buffer.hpp): no z-buffer can be active, so ending one only
// clears its state. The 3-D rendering replaces this file.
#include "render3d/z_buffer.hpp"

namespace plk {

void qqzzbf(G_PLAKOR* g, int, int* status) {
  g->izbfop = 0;
  if (status) *status = 0;
}

}  // namespace plk
