// The three-dimensional pen: lines between box points, clipped by the clipping mode (iclp3d) and
// handed in plot coordinates to the pen path, or drawn with depth while the z-buffer or image
// mode runs. Between calls the pen keeps its last point (xstrt3, wstrt3) and whether it lay
// outside (istrt3).
#pragma once
#include "core/gate.hpp"

namespace plk {

// Moves the pen to a box point (the object matrix applied first).
void qqst3d(G_PLAKOR* g, double x, double y, double z);
// Draws from the last point to a box point and makes it the last point.
void qqcn3d(G_PLAKOR* g, double x, double y, double z);
// The polyline of n user points, broken where consecutive points lie across a gap of gapcrv;
// the current colour is restored at the end.
void polyl3(G_PLAKOR* g, const real* x, const real* y, const real* z, int n);
// 1 when a gap of the curve gap settings lies between the user points 0 and 1.
int jqqgap3(const G_PLAKOR* g, real x1, real x0, real y1, real y0, real z1, real z0);

}  // namespace plk
