// unit for Fortran programs: a unit number instead of a stream.
#include "core/gate.hpp"

extern "C" {

// 0 switches messages off; any other unit switches them on. Messages keep going to the stream in
// use (standard output or the error file): the library writes no Fortran units of its own.
PLK_API void unit_(const int* nu) {
  G_PLAKOR* g = plk::fortran_record();
  if (!plk::gate_any(g, "unit")) return;
  g->nunit = *nu;
}

}  // extern "C"
