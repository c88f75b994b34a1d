// The object matrix of a three-dimensional axis system: an affine map of box coordinates
// (3 rows of 4, xbtrf3) that tr3rot, tr3axs, tr3scl and tr3shf compose and every object point
// goes through while ibtrf3 is 1.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Starts the matrix from the identity when it is off; nothing when it is on.
void qqtr3ini(G_PLAKOR* g);

// A box point through the matrix (translation included), in place, when the matrix is on.
inline void object_point(const G_PLAKOR* g, double* x, double* y, double* z) {
  if (g->ibtrf3 != 1) return;
  const real* m = g->xbtrf3;
  const double u = *x, v = *y, w = *z;
  *x = m[0] * u + m[1] * v + m[2] * w + m[3];
  *y = m[4] * u + m[5] * v + m[6] * w + m[7];
  *z = m[8] * u + m[9] * v + m[10] * w + m[11];
}

// A direction through the 3 x 3 part of the matrix (no translation), in place, when it is on.
inline void object_direction(const G_PLAKOR* g, double* x, double* y, double* z) {
  if (g->ibtrf3 != 1) return;
  const real* m = g->xbtrf3;
  const double u = *x, v = *y, w = *z;
  *x = m[0] * u + m[1] * v + m[2] * w;
  *y = m[4] * u + m[5] * v + m[6] * w;
  *z = m[8] * u + m[9] * v + m[10] * w;
}

}  // namespace plk
