// The hidden-line horizon: for every page column the highest and the lowest point drawn so far;
// while hidden-line mode is on, segments are drawn only where they leave the covered band.
#pragma once
#include "core/gate.hpp"

namespace plk {

// code 0 initialises the horizon (allocating it once), 3 sets the current point, 2 walks from it
// to (x, y) drawing the visible runs, 999 frees the horizon.
void dhline(G_PLAKOR* g, real x, real y, int code);
// Frees the horizon when it is allocated (the release of the record).
void release_horizon(G_PLAKOR* g);

// One point of a visible run to the device, through the shield test when regions exist.
void qqbldr(G_PLAKOR* g, real x, real y, int pen);

}  // namespace plk
