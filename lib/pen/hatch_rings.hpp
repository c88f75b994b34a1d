// The software fill of a set of rings in one pass (the contours of a glyph, the land and sea
// unions of maps): horizontal scan lines dist apart over absolute plot coordinates, the crossings
// of every ring collected per line, so a ring inside another one stays blank. Mode 0 fills inside the rings; mode 1 fills the axis system outside them, between the
// system's sides or, on elliptic maps, between the projected left and right map limits of each
// line. Pieces go through the pen path (qqmove, qqdraw).
#pragma once
#include "core/gate.hpp"

namespace plk {

// m rings, ring k of counts[k] vertices, stored one after another in x and y. At most maxint
// crossings on one line: more is warning 26 and the fill stops (what was drawn stays). False
// after a warning (26, or 53 without memory for the edge lists).
bool gkwfa2(G_PLAKOR* g, int mode, const real* x, const real* y, const int* counts, int m, real dist, int maxint);

// The borders of the complement fill on elliptic maps at the scan line y: from latitude *lat
// down in steps of 0.05 degrees to the first whose point at the left limit xa lies below the
// line; *left and *right are the plot x of (xa, lat) and (xe, lat) with the origin added, and
// *lat the latitude found (-90 when none qualifies).
void qqgylat(G_PLAKOR* g, real y, real* lat, real* left, real* right);

}  // namespace plk
