// The user routines that the window layer keeps for the plot core: the map projection of
// setcbk and the pie-segment routine of piecbk. Kept in the record, so that each plotting context
// has its own.
#include "core/gate.hpp"
#include "windows/window_layer.hpp"

namespace plk {

void qqwsetcb(G_PLAKOR* g, ProjectionRoutine routine) {
  g->pprjcb = reinterpret_cast<void*>(routine);
}

void qqwprjcb(G_PLAKOR* g, real* x, real* y) {
  if (g->pprjcb) reinterpret_cast<ProjectionRoutine>(g->pprjcb)(x, y);
}

void qqspiecb(G_PLAKOR* g, PieRoutine routine) { g->ppiecb = reinterpret_cast<void*>(routine); }

void qqwpiecb(G_PLAKOR* g, int segment, real value, real percent, int* radius, int* offset, real* angle,
              int* label_x, int* label_y, int* draw, int* label) {
  if (!g->ppiecb) return;
  if (policy(g).callbacks_by_address) {
    using ByAddress = void (*)(int*, real*, real*, int*, int*, real*, int*, int*, int*, int*);
    reinterpret_cast<ByAddress>(g->ppiecb)(&segment, &value, &percent, radius, offset, angle, label_x, label_y,
                                           draw, label);
  } else {
    reinterpret_cast<PieRoutine>(g->ppiecb)(segment, value, percent, radius, offset, angle, label_x, label_y, draw,
                                            label);
  }
}

}  // namespace plk
