// Stand-in for the PLY export (see ply_export.hpp): no export can be active, so ending one only
// clears its state. The 3-D rendering replaces this file.
#include "render3d/ply_export.hpp"

namespace plk {

void qqply2(G_PLAKOR* g, const char*, const char*, int, int* status) {
  g->iplyop = 0;
  if (status) *status = 0;
}

}  // namespace plk
