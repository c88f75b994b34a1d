// The point transformations that place three-dimensional objects: the rot3d rotation about an
// object's centre, 3 x 4 matrices (rotation and offset, row by row) that turn a local axis onto a
// segment, and the nearest point of two lines.
#pragma once
#include "core/gate.hpp"

namespace plk {

// n points given relative to the centre c: the rot3d rotations about X, then Y, then Z, the move
// to c, then the object matrix when it is on; in place.
void qqtrf3d(const G_PLAKOR* g, real* x, real* y, real* z, int n, double cx, double cy, double cz);
// A 3 x 4 matrix applied to n points in place.
void qqtrfp3d(real* x, real* y, real* z, int n, const double m[12]);
// The matrix that turns the local Z axis onto the direction from P1 to P2 (segment length s):
// local (0, 0, -s/2) lands on P1 - P2 and (0, 0, s/2) on the origin, relative to P2.
void qqtrfm3d(double x1, double y1, double z1, double x2, double y2, double z2, double length, double m[12]);
// The point of the line through a and b nearest to the line through c and d (b for parallel lines).
void qqcut3d(const double a[3], const double b[3], const double c[3], const double d[3], double p[3]);

}  // namespace plk
