// Stand-in for the flat triangle fill of the three-dimensional rendering subsystem, which replaces
// this file (and its .cpp): the general path only, the colour set and the three corners filled as
// a polygon by the device fill (dareaf). The devices' own triangle paths (raster spans, the
// PostScript triangle procedure) come with the replacement.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Fills the triangle of the corners (x[i], y[i]) in plot units relative to the plot origin in
// colour ic.
void qqftri(G_PLAKOR* g, const real* x, const real* y, int ic);

}  // namespace plk
