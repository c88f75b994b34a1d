// fitsstr across the Fortran convention: the string goes into the caller's blank-padded
// CHARACTER variable, its size held to the variable's length.
#include <algorithm>
#include <string>

#include "core/fortran_args.hpp"
#include "generated/bodies/fits.hpp"

extern "C" {

PLK_API void fitsstr_(const char* key, char* s, const int* n, std::size_t key_len, std::size_t len) {
  if (!n) return;
  const plk::FortranText k(key, key_len);
  if (plk::fortran_texts_failed({&k}, "fitsstr", false)) {
    for (std::size_t i = 0; s && i < len; ++i) s[i] = ' ';
    return;
  }
  // Room for the variable's characters and the terminating zero the C routine counts.
  const long long room = std::clamp<long long>(*n, 1, static_cast<long long>(len) + 1);
  std::string buf(static_cast<std::size_t>(room) + 1, '\0');
  plk::call::fitsstr(plk::fortran_record(), k.c_str(), s ? buf.data() : nullptr, *n < 1 ? *n : static_cast<int>(room));
  if (!s) return;
  const std::size_t used = std::char_traits<char>::length(buf.c_str());
  for (std::size_t i = 0; i < len; ++i) s[i] = i < used ? buf[i] : ' ';
}

}  // extern "C"
