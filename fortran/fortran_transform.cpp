// pos2pt for Fortran: the transform of the process's Fortran record, without a level test.
#include "axes/transform.hpp"

extern "C" {

PLK_API void pos2pt_(const plk::real* x, const plk::real* y, plk::real* xp, plk::real* yp) {
  plk::pos2pt_record(plk::fortran_record(), *x, *y, xp, yp);
}

}  // extern "C"
