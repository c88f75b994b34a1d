// The workers of the bar graphs: vertical bars at the positions x from y1 to y2, horizontal bars
// at the positions p from ys to ye. Both may write the caller's arrays (the start values under
// barpos AXIS, the positions under barpos TICK), count the call in icallb and advance the group.
#pragma once
#include "core/gate.hpp"

namespace plk {

void vbars(G_PLAKOR* g, real* x, real* y1, real* y2, int n);
void hbars(G_PLAKOR* g, real* ys, real* ye, real* p, int n);

}  // namespace plk
