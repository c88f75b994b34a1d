// Scaling of the axes of an axis system: automatic scaling from the recorded data range, the
// checks of one axis, and the scaling stored in the record for the user-to-plot transform.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Completes the scaling (lower and upper limit, first label, label step) of axis 1..3 in place
// when automatic scaling is on for it (ioptsc); may set ndezx, ixlo, ixdstp, ixdtic and itimlb.
void gscale(G_PLAKOR* g, real* a, real* e, real* orig, real* stp, int axis);
// Checks one axis; 1 when it cannot be used (equal limits, step 0, length below 2), else 0.
int erraxs(G_PLAKOR* g, real a, real e, real orig, real stp, int len, int xpos, int ypos);
// Stores the scaling of the X and the Y axis and the values derived from it.
void sxyscl(G_PLAKOR* g, real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp);

// A quotient that is mathematically whole often lands a few units in the last place beside it
// (0.3 / 0.1 = 2.9999999999999996 in double, 3.0000002 in float). These treat a value within a
// few units in the last place of a whole number as that number, so that both precisions give
// what exact arithmetic gives.
bool near_whole(real q);
long long whole_trunc(real q);  // trunc(q) that snaps to a neighbouring whole number; NaN is 0

}  // namespace plk
