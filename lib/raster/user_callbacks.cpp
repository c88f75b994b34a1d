// The user routines that the window layer keeps for the plot core: the map projection of
// setcbk. Kept in the record, so that each plotting context has its own.
#include "raster/window_layer.hpp"

namespace plk {

void qqwsetcb(G_PLAKOR* g, ProjectionRoutine routine) {
  g->pprjcb = reinterpret_cast<void*>(routine);
}

void qqwprjcb(G_PLAKOR* g, real* x, real* y) {
  if (g->pprjcb) reinterpret_cast<ProjectionRoutine>(g->pprjcb)(x, y);
}

}  // namespace plk
