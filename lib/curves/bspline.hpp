// B-spline interpolation after de Boor: knots with not-a-knot end conditions, the collocation
// system and its banded solution, the values of the B-splines and of the spline at a point, and
// the interval search. No routine keeps state of its own: the step counter and the work arrays of
// bsplvb belong to its caller, and so does the interval hint of interv and bvalue.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Knots t (n + k reals) for order k on the sites x[0..n-1].
void spnak(const real* x, int n, int k, real* t);

// Coefficients bcoef of the spline of order k with knots t through (tau[i], gtau[i]); q is the
// band work array of n * (2k - 1) reals. 1 on success, 2 when the system cannot be solved.
int splint(const real* tau, const real* gtau, const real* t, int n, int k, real* q, real* bcoef);

// Banded LU factorisation without pivoting of the nrow x nrow matrix in w (nroww rows per
// column, nbandl sub- and nbandu super-diagonals): 1, or 2 on a zero pivot.
int banfac(real* w, int nroww, int nrow, int nbandl, int nbandu);
// Solves the factorised system in place of b.
void banslv(const real* w, int nroww, int nrow, int nbandl, int nbandu, real* b);

// The values of the jhigh B-splines that do not vanish at x, t[left-1] <= x < t[left] (left is
// 1-based as in the interval search). index 1 starts at order 1, index 2 raises the order of the
// previous call; j, deltal and deltar (20 reals each) are the caller's.
void bsplvb(const real* t, int jhigh, int index, real x, int left, real* biatx, int* j, real* deltal, real* deltar);

// The jderiv-th derivative at x of the spline (t, bcoef, n, k); 0 when jderiv >= k or x lies
// outside the knots. ilo is the interval hint, kept by the caller (start it at 1).
real bvalue(const real* t, const real* bcoef, int n, int k, real x, int jderiv, int* ilo);

// The values of one spline (t, bcoef, n, k) at a run of rising abscissae: bvalue's (derivative
// 0) within the rounding. The knot interval is followed forward from the one before, and its
// knots, coefficients and the reciprocals of the knot distances that bvalue divides by are
// gathered once per interval, so a point costs multiplications only. An abscissa below the
// interval, as the first one is, searches it with interv. Holds pointers to t and bcoef, which
// must outlive it.
class BsplineCursor {
 public:
  BsplineCursor(const real* t, const real* bcoef, int n, int k) : t_(t), bcoef_(bcoef), n_(n), k_(k) {}
  real value(real x);

 private:
  static constexpr int kOrder = 20;  // bvalue's limit
  void enter(int left);
  void step();  // to the next interval: the gathered values move by one, one new per kind
  const real* t_;
  const real* bcoef_;
  int n_, k_;
  int left_ = 0;        // the interval t[left-1] <= x < t[left] (1-based as interv), 0 none yet
  int hint_ = 1;        // interv's hint for a search
  real below_[kOrder];  // t(left + 1 - m), m = 1..k-1 (the first knot where that lies before it)
  real above_[kOrder];  // t(left + m) (the last knot where that lies past it)
  real coef_[kOrder];   // the k coefficients of the interval, 0 where the spline has none
  // 1 / (above(jj) - below(l)) for the steps of the convex combinations, level after level.
  real inverse_[kOrder * (kOrder - 1) / 2];
};

// The interval of x among xt[0..lxt-1] (1-based in left): mflag -1 left of xt[0], 1 at or right
// of xt[lxt-1], else 0 with xt[left-1] <= x < xt[left].
int interv(const real* xt, int lxt, real x, int* left, int* ilo);

}  // namespace plk
