// The services that the graph routines share with the curves: the NaN test of data points, the
// point check, the logarithm check, the gap test, the attribute advance of the cyclic slots and
// the legend entry of the current attributes.
#pragma once
#include "core/gate.hpp"

namespace plk {

// 1 when NaN checking of data is on (inanop 1) and v is not a number.
inline int jqqnan(const G_PLAKOR* g, real v) { return g->inanop == 1 && v != v ? 1 : 0; }

// Counts NaN points (inanop 1) and reports the points outside the axis scaling (nchek 1).
void chkscl(G_PLAKOR* g, const real* x, const real* y, int n);
// The notice of a point outside the axis scaling, "( x / y ...) out of axis scaling" with its n
// (2 or 3) coordinates in C's "%12.4e" form, whatever the locale; counted in nnouts.
void out_of_scaling(G_PLAKOR* g, const real* coordinates, int n);
// 1 after warning 27 when an axis with logarithmic scaling gets a value <= 0 (one per array);
// axis 1 is X, 2 is Y.
int jqqlgx(G_PLAKOR* g, const real* v, int n, int axis);
int jqqlog(G_PLAKOR* g, const real* x, const real* y, int n);
// 1 when the pen is lifted between (x0, y0) and (x1, y1) by the gap settings of the curves.
inline int jqqgap(const G_PLAKOR* g, real x1, real x0, real y1, real y0) {
  const real dx = x1 - x0, dy = y1 - y0;
  return (g->igpcrv[0] == 1 && (dx < 0 ? -dx : dx) > g->xgpcrv[0]) ||
                 (g->igpcrv[1] == 1 && (dy < 0 ? -dy : dy) > g->xgpcrv[1])
             ? 1
             : 0;
}

// The next attribute set of the cyclic slots: slot, legend entry number, symbol.
void chnatt(G_PLAKOR* g);
// The end of a curve call: the cycle moves on after every incc calls.
inline void count_curve_call(G_PLAKOR* g) {
  if (g->icall == g->incc) {
    g->icall = 0;
    chnatt(g);
  } else {
    ++g->icall;
  }
}
// Records legend entry k (1..80) from the current line, symbol, colour and pattern attributes.
void slegnd(G_PLAKOR* g, int k);

}  // namespace plk
