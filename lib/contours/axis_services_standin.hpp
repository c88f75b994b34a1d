// Stand-in for the services of the two-dimensional axis systems and the legends that the contour,
// shaded-contour and colour-plot routines call: the user-to-plot transform, the log-axis test and
// the legend entry (the clip window of the axis system, sclpax, is in settings/clip_settings). It holds only what those routines need and is
// replaced by the axis-system and legend work when they land (same names and arguments).
#pragma once
#include <cstddef>

#include "core/gate.hpp"
#include "settings/clip_settings.hpp"

namespace plk {

// User to plot coordinates of a linear or logarithmic 2-D system (xa, xdelta, xrel, ...).
void qqpos2(G_PLAKOR* g, real x, real y, real* xp, real* yp);
// 1 after warning 27 when axis (0 X, 1 Y) is logarithmic and one of the n values is not positive.
int jqqlgx(G_PLAKOR* g, const real* v, std::size_t n, int axis);
// Records legend entry k of the current curve or band (the legends are not built yet).
void slegnd(G_PLAKOR* g, int k);

}  // namespace plk
