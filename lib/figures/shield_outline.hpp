// The geometry of the outlines drawn around new shielded regions.
#pragma once
#include "core/gate.hpp"

namespace plk {

// The intersection of the line through (x1, y1) in the direction a1 with the line through
// (x2, y2) in the direction a2 (radians, counterclockwise on the page); 0 when the lines are
// parallel or nearly so, else 1 with the point.
int qqcut1(double x1, double y1, double x2, double y2, double a1, double a2, double* x, double* y);

// The closed outline of the polygon (absolute plot coordinates) with every edge moved by d to
// its left (outward for a polygon that runs clockwise on the page), drawn solid.
void qqbl08(G_PLAKOR* g, const real* x, const real* y, int n, double d);

}  // namespace plk
