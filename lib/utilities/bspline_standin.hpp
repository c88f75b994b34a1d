// Stand-in for the B-spline routines of the curves subsystem (its lib/curves/bspline.hpp, with
// these three declarations), which replaces this file and its .cpp: the least the spline utility
// needs. de Boor's interpolation (A Practical Guide to Splines): knots with not-a-knot end
// conditions, the collocation system and its banded solution, values of the spline. No state of
// its own: the interval hint belongs to the caller of bvalue.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Fills the n + k knots t for the n sites x (order k).
void spnak(const real* x, int n, int k, real* t);
// Coefficients bcoef of the spline of order k on the knots t through (tau[i], gtau[i]); q is a
// work array of n * (2k - 1) reals. 1 on success, 2 when the system is singular (the sites do not
// interlace with the knots, or a zero pivot).
int splint(const real* tau, const real* gtau, const real* t, int n, int k, real* q, real* bcoef);
// The jderiv-th derivative at x of the spline (t, bcoef, n, k); 0 when jderiv >= k or x lies
// outside the knots. ilo is the interval hint, kept by the caller between calls (start it at 1).
real bvalue(const real* t, const real* bcoef, int n, int k, real x, int jderiv, int* ilo);

}  // namespace plk
