// Stand-in for the curve services that the graph routines share, until the curves land: the
// point check, the logarithm check, the gap test, the attribute advance and the legend entry.
// These are written to the curves' own rules, so the curves can take them over as they are;
// only the legend entry records nothing yet (no legend exists to show it).
#pragma once
#include "core/gate.hpp"

namespace plk {

// Counts NaN points (inanop 1) and reports points outside the axis scaling (nchek 1).
void chkscl(G_PLAKOR* g, const real* x, const real* y, int n);
// 1 after warning 27 when an axis with logarithmic scaling gets a value <= 0 (one per array).
int jqqlgx(G_PLAKOR* g, const real* v, int n, int axis);
int jqqlog(G_PLAKOR* g, const real* x, const real* y, int n);
// 1 when the pen is lifted between (x0, y0) and (x1, y1) by the gap settings of the curves.
int jqqgap(const G_PLAKOR* g, real x1, real x0, real y1, real y0);
// The next attribute set of the cyclic slots: slot, legend entry number, symbol.
void chnatt(G_PLAKOR* g);
// Legend entry of the current attribute set (the legends are not built: nothing is recorded).
void slegnd(G_PLAKOR* g, int n);

}  // namespace plk
