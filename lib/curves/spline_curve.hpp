// The spline modes of curve: an interpolating B-spline of the degree and the number of steps that
// splmod sets, y over x (SPLI) or x and y over the chord length (PSPL).
#pragma once
#include "core/gate.hpp"

namespace plk {

// The spline of one curve call, solved once for all of its strokes: the work arrays, the
// coefficients, or the warning that ended the solution.
class SplineStrokes {
 public:
  // Solves the spline of the current mode (ioppol 3 or 4) through the n points; prints nothing.
  SplineStrokes(G_PLAKOR* g, const real* x, const real* y, int n);
  ~SplineStrokes();
  SplineStrokes(const SplineStrokes&) = delete;
  SplineStrokes& operator=(const SplineStrokes&) = delete;

 private:
  friend void bspllx(G_PLAKOR* g, const SplineStrokes& spline);
  void function_spline(G_PLAKOR* g) const;
  void parametric_spline(G_PLAKOR* g) const;
  const real* x_;
  const real* y_;
  int n_, k_;
  int mode_;           // ioppol: 3 y over x, 4 parametric
  int warning_ = 0;    // the warning that ended the solution, 0 when it is drawn
  real* band_ = nullptr;
  real* param_ = nullptr;
  real* coef_ = nullptr;
  real* coef_y_ = nullptr;
  real* knots_ = nullptr;
};

// One stroke of a spline curve: draws the spline with strtqq and connqq, or prints the warning
// (31, 32, 38 or 53) that ended its solution, as every stroke of a spline that cannot be drawn
// does.
void bspllx(G_PLAKOR* g, const SplineStrokes& spline);

}  // namespace plk
