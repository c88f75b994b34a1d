// Curves in a Smith chart: straight segments in user coordinates are curved on the chart, so each
// is drawn as chords of at most 10 plot units.
#pragma once
#include "core/gate.hpp"

namespace plk {

void qqsmith1(G_PLAKOR* g, const real* x, const real* y, int n);
// The segment from (xa, ya) to (xb, yb), the pen standing at (xa, ya).
void qqsmith2(G_PLAKOR* g, real xa, real ya, real xb, real yb);

}  // namespace plk
