// The spline modes of curve: an interpolating B-spline of the degree and the number of steps that
// splmod sets, y over x (SPLI) or x and y over the chord length (PSPL).
#pragma once
#include "core/gate.hpp"

namespace plk {

// Draws the spline of the current mode (ioppol 3 or 4) through the n points with strtqq and
// connqq; warnings 31, 32, 38 and 53 end it without drawing.
void bspllx(G_PLAKOR* g, const real* x, const real* y, int n);

}  // namespace plk
