// unit and getuni for Fortran programs: a unit number instead of a stream.
#include "core/gate.hpp"

extern "C" {

// 0 switches messages off; any other unit switches them on. Messages keep going to the stream in
// use (standard output or the error file): the library writes no Fortran units of its own.
PLK_API void unit_(const int* nu) {
  G_PLAKOR* g = plk::fortran_record();
  if (!plk::gate_any(g, "unit")) return;
  g->nunit = *nu;
}

// The unit that unit set (0 while messages are off), instead of the C builds' stream.
PLK_API int getuni_() {
  G_PLAKOR* g = plk::fortran_record();
  if (!plk::gate_level(g, 1, 3, "getuni")) return 0;
  return g->nunit;
}

}  // extern "C"
