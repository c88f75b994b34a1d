// The map branch of the user-to-plot transform: a longitude/latitude point of the geographic axis
// system to real plot coordinates through the projection of iprojt and the map scaling.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Any projection but CYLI (which the linear transform serves). Results are held within +-1e6 plot
// units like the linear transform's (a gnomonic rim is finite); NaN stays NaN for the pen path
// and the saturating integer conversion to drop or hold.
void map_position(G_PLAKOR* g, real lon, real lat, real* xp, real* yp);

// Plot position of an azimuthal point given as direction w and angular distance c (radians).
void azimuthal_position(const G_PLAKOR* g, real w, real c, real* xp, real* yp);

}  // namespace plk
