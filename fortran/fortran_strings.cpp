// Text helpers across the Fortran convention: blank-padded texts with hidden lengths.
#include "core/fortran_args.hpp"
#include "core/messages.hpp"

extern "C" {

// A REAL: the significant length plus 0.5, so that assigning it to an INTEGER gives the length.
PLK_API plk_real trmlen_(const char* s, std::size_t len) {
  return static_cast<plk_real>(s ? plk::fortran_trim(s, len) : 0) + static_cast<plk_real>(0.5);
}

PLK_API void upstr_(char* s, std::size_t len) {
  if (!s) return;
  for (std::size_t i = 0; i < len; ++i) s[i] = plk::upper_ascii(s[i]);
}

}  // extern "C"
