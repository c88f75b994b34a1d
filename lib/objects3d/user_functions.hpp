// The caller's functions of the surface routines, called as the front end passes arguments: by
// value from C and C++, every argument by address from Fortran.
#pragma once
#include "core/gate.hpp"

namespace plk {

using ParametricFunction = real (*)(real, real, int);  // (a, b, 1|2|3) -> x, y or z
using HeightFunction = real (*)(real, real);           // (x, y) -> z

inline double call_parametric(const G_PLAKOR* g, ParametricFunction f, double a, double b, int selector) {
  real ra = static_cast<real>(a), rb = static_cast<real>(b);
  if (policy(g).callbacks_by_address) {
    using ByAddress = real (*)(real*, real*, int*);
    return reinterpret_cast<ByAddress>(reinterpret_cast<void*>(f))(&ra, &rb, &selector);
  }
  return f(ra, rb, selector);
}

inline double call_height(const G_PLAKOR* g, HeightFunction f, double x, double y) {
  real rx = static_cast<real>(x), ry = static_cast<real>(y);
  if (policy(g).callbacks_by_address) {
    using ByAddress = real (*)(real*, real*);
    return reinterpret_cast<ByAddress>(reinterpret_cast<void*>(f))(&rx, &ry);
  }
  return f(rx, ry);
}

}  // namespace plk
