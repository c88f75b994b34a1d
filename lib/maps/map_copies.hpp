// Copies of map data for windows beyond the globe: a window reaching past -180 or 180 degrees of
// longitude gets the data again shifted by 360; one reaching past a pole gets it mirrored there
// (drawn latitude = base + sign * latitude). Every pair of a shift and a mirror is one copy.
#pragma once
#include "core/gate.hpp"

namespace plk {

struct MapCopy {
  real shift;  // added to the longitude
  real base;   // drawn latitude = base + sign * latitude
  real sign;
};

struct MapCopies {
  int n = 0;
  MapCopy copy[9];
};

// The copies of the current window (xa, xe, ya, ye) for projections below code `below`: 10 for the
// region files (cylindrical maps only), 20 for the readers that also shift elliptic maps. Other
// projections get the data once, unshifted.
MapCopies map_copies(const G_PLAKOR* g, int below);
// The copy list of the world outlines, borders and shaded areas (cylindrical and elliptic maps).
inline MapCopies qqshfmap(const G_PLAKOR* g) { return map_copies(g, 20); }

// The window test of elliptic maps: readers lift the pen at points outside [xa, xe] x [ya, ye].
inline bool inside_map_window(const G_PLAKOR* g, real lon, real lat) {
  return lon >= g->xa && lon <= g->xe && lat >= g->ya && lat <= g->ye;
}

}  // namespace plk
