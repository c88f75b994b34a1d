// Conversions between the coordinate spaces of a three-dimensional axis system: user values,
// box coordinates (the box centred at the origin, axis k from -x3axis[k]/2 to +x3axis[k]/2) and
// plot coordinates; the checks of data points against the box and the scaling.
#pragma once
#include "core/gate.hpp"

namespace plk {

// User to box coordinates (log10 first on a logarithmic axis), without the object matrix.
void qqpos3(const G_PLAKOR* g, double x, double y, double z, double* bx, double* by, double* bz);
// The same, then the object matrix when it is on.
void qqbas3(const G_PLAKOR* g, double x, double y, double z, double* bx, double* by, double* bz);
// qqbas3 for n points in place (n < 1 does nothing).
void qqbas3d(const G_PLAKOR* g, real* x, real* y, real* z, int n);
// A direction from user to box units, then the 3 x 3 part of the object matrix.
void qqnorm3(const G_PLAKOR* g, double nx, double ny, double nz, double* bx, double* by, double* bz);
// Box to user coordinates (no object matrix).
void qqusr3(const G_PLAKOR* g, double bx, double by, double bz, double* x, double* y, double* z);

// Plot coordinates of a box point as the drawing routines take them (relative to the origin,
// y downward, no page-origin rule).
void box_to_plot(const G_PLAKOR* g, double bx, double by, double bz, double* px, double* py);
// Plot coordinates of a user point (qqpos3, no object matrix) with the page-origin rule for
// coordinates handed to a caller (none while iflgco is 1).
void qqrel3(const G_PLAKOR* g, double x, double y, double z, double* px, double* py);

// Per axis 1 below -L/2, 3 above L/2, 2 inside (bounds included); the number of axes outside.
int chkvl3(const G_PLAKOR* g, double bx, double by, double bz, int* cx, int* cy, int* cz);
// Counts NaN points and reports the user points outside the axis scaling.
void chksc3(G_PLAKOR* g, const real* x, const real* y, const real* z, int n);
// 1 after warning 27 when the X, the Y or the Z array holds a value <= 0 for a logarithmic axis.
int jqqlg3(G_PLAKOR* g, const real* x, const real* y, const real* z, int n);

// abs3pt on a given record (null: nothing happens).
void abs3pt_record(G_PLAKOR* g, real x, real y, real z, real* xp, real* yp);

}  // namespace plk
