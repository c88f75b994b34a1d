// Map polygons against the map window: the window tests, the single-edge clipper (polclp) and
// the window clipping of elliptic maps with the densified edges that the projection bends.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Edges of polclp: 1 TOP (keeps y <= value), 2 LEFT (x >= value), 3 BOTT (y >= value), 4 RIGH
// (x <= value); any other edge counts everything as inside.
bool qqpolchk(real x, real y, real value, int edge);
// One Sutherland-Hodgman pass of the closed polygon at one edge into xout, yout (nmax points);
// the number of output points, or 0 after message 112 when more than nmax would be needed.
int clip_polygon_edge(G_PLAKOR* g, const real* x, const real* y, int n, real* xout, real* yout, int nmax, real value,
                      int edge);

// 0 when every point lies inside [xa, xe] x [ya, ye] (also for no points), 1 when all lie beyond
// one side, -1 otherwise.
int qqchkmap(const real* x, const real* y, int n, real xa, real xe, real ya, real ye);
// The points' angular distances from the centre of an azimuthal map against its radius: 0 all
// inside, 1 all outside, 2 mixed (also for no points).
int qqchkazi(const G_PLAKOR* g, const real* x, const real* y, int n);
// Clips the polygon (x, y, *n; capacity nmax) to the map window in place, wx and wy (nmax each)
// being the second pair of the passes, and densifies its edges for the projection. 1 when
// nothing remains, else 0 with *n updated; points beyond nmax are dropped after message 114.
int qqclpmap(G_PLAKOR* g, real* x, real* y, real* wx, real* wy, int* n, int nmax);

}  // namespace plk
