// The Fortran builds have one context and no thread layer; their record lives until the process ends.
#include <cstdio>

#include "core/gate.hpp"

extern "C" {

PLK_API void thrini_(const int*) { std::printf(" >>>> Threads are not available for Fortran!\n"); }
PLK_API void thrfin_() { std::printf(" >>>> Threads are not available for Fortran!\n"); }
PLK_API void delglb_() {}

}  // extern "C"
