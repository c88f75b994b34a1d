// The three-dimensional axis system and its view: the scaling of the three axes, the eye and
// focus in box coordinates, the 4 x 4 view and projection matrix xtrmat, and the homogeneous clip
// coordinates every 3-D routine projects through.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Homogeneous clip coordinates of a point: visible when -W <= X <= W, -W <= Y <= W, 0 <= Z <= W.
struct Homogeneous {
  double x, y, z, w;
};

// The 16 reals of the view matrix, row by row (X, Y, Z, W of (x, y, z, 1)): the eye e looking at
// the focus f, turned by `up` radians about the line of sight; mode 0 a perspective of half
// angle `half_angle` between the front and the back distance (back < 0: none), mode 1 a parallel
// projection scaled by `scale`.
void qqgmat(const double e[3], const double f[3], double up, double half_angle, double front, double back,
            double scale, int mode, real matrix[16]);

// The limits as graf3d was given them and the ranges in user values, minimum first.
void setpa3(G_PLAKOR* g, real xa, real xe, real ya, real ye, real za, real ze);
// The focus, the eye and the light positions in box coordinates for the scaling a..e per axis.
void svuabs(G_PLAKOR* g, real xa, real xe, real ya, real ye, real za, real ze);

// A box point through xtrmat.
Homogeneous qqgsc3(const G_PLAKOR* g, double x, double y, double z);
// 1 when the point lies outside the visible volume, else 0.
int qqcsc3(const Homogeneous& h);
// Plot coordinates (relative to the origin, y downward) of a point in clip coordinates.
void clip_to_plot(const G_PLAKOR* g, const Homogeneous& h, double* px, double* py);

}  // namespace plk
