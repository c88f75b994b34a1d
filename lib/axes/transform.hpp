// The user-to-plot transform of the two-dimensional axis systems: user coordinates to real plot
// coordinates (0.1 mm, origin at the upper left of the page, y downward, before the plot origin
// is added), for linear and logarithmic axes, polar systems, Smith charts and map projections.
#pragma once
#include "core/gate.hpp"

namespace plk {

// graf, polar and Smith systems; linear and logarithmic results held within +-1e6.
void qqrel2(G_PLAKOR* g, real x, real y, real* xp, real* yp);
// qqrel2 of n points at once (the same values): the system and axis types are read once, and a
// linear axis is one pass over its array without a branch per point.
void qqrel2_run(const G_PLAKOR* g, const real* x, const real* y, int n, real* xp, real* yp);
// The same, and in geographic systems the map projection (or the user's projection).
void qqpos2(G_PLAKOR* g, real x, real y, real* xp, real* yp);
// pos2pt on a given record (null: no record yet, the results stay untouched).
void pos2pt_record(G_PLAKOR* g, real x, real y, real* xp, real* yp);

}  // namespace plk
