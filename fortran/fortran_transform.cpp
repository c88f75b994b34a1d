// pos2pt and abs3pt for Fortran: the transforms of the process's Fortran record, without a level
// test.
#include "axes/transform.hpp"
#include "axes3d/coordinates.hpp"

extern "C" {

PLK_API void pos2pt_(const plk::real* x, const plk::real* y, plk::real* xp, plk::real* yp) {
  plk::pos2pt_record(plk::fortran_record(), *x, *y, xp, yp);
}

PLK_API void abs3pt_(const plk::real* x, const plk::real* y, const plk::real* z, plk::real* xp, plk::real* yp) {
  plk::abs3pt_record(plk::fortran_record(), *x, *y, *z, xp, yp);
}

}  // extern "C"
