// The Delaunay triangulation of scattered points in the plane (triang and its worker).
#pragma once
#include "core/gate.hpp"

namespace plk {

// Error codes of qqdlau.
enum DelaunayError {
  kDelaunayOk = 0,
  kDelaunayTooFewTriangles = 1,  // nmax < 2n + 1 (or n < 0)
  kDelaunayNoMemory = 2,
  kDelaunayCollinear = 4,        // three or more distinct points, all on one line
};

// Triangulates the n points x, y (duplicates within 1e-8 in both coordinates used once, points
// without finite coordinates left out) into at most nmax triangles i1, i2, i3 (point numbers from
// 1, counter-clockwise with y up); every triangle of the convex hull is present. x and y hold
// n + 3 values: the corners of an enclosing triangle are stored at positions n, n + 1, n + 2.
// *ntri is the triangle count (0 after an error), *ierr a DelaunayError.
void qqdlau(real* x, real* y, int n, int* i1, int* i2, int* i3, int nmax, int* ntri, int* ierr);

}  // namespace plk
