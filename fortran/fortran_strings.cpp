// Text helpers across the Fortran convention: blank-padded texts with hidden lengths.
#include <algorithm>
#include <string>

#include "core/fortran_args.hpp"
#include "core/messages.hpp"
#include "generated/bodies/fortran_only.hpp"
#include "generated/bodies/text_utilities.hpp"

namespace plk {

bool fortran_texts_failed(std::initializer_list<const FortranText*> texts, const char* name, bool widget) {
  for (const FortranText* t : texts) {
    if (!t->failed()) continue;
    if (widget) {
      qwgerr("Not enough memory", name);
    } else {
      G_PLAKOR* g = fortran_record();
      int i = 0;
      for (; i < 8 && name[i]; ++i) g->crout[i] = upper_ascii(name[i]);
      g->crout[i] = '\0';
      warnin(g, 53);
    }
    return true;
  }
  return false;
}

}  // namespace plk

extern "C" {

// A REAL: the significant length plus 0.5, so that assigning it to an INTEGER gives the length.
PLK_API plk_real trmlen_(const char* s, std::size_t len) {
  return static_cast<plk_real>(s ? plk::fortran_trim(s, len) : 0) + static_cast<plk_real>(0.5);
}

PLK_API void upstr_(char* s, std::size_t len) {
  if (!s) return;
  for (std::size_t i = 0; i < len; ++i) s[i] = plk::upper_ascii(s[i]);
}

// The UTF-8 text goes into the caller's blank-padded CHARACTER variable: nmax is held to its
// length (and a byte for the terminating zero the C routine counts), so that no count the caller
// gives can reach beyond it.
PLK_API int intutf_(const int* codes, const int* n, char* s, const int* nmax, std::size_t len) {
  if (!n || !nmax) return -1;
  const long long room = std::clamp<long long>(*nmax, 0, static_cast<long long>(len) + 1);
  std::string buf(static_cast<std::size_t>(room) + 1, '\0');
  const int r = plk::call::intutf(plk::fortran_record(), codes, *n, s ? buf.data() : nullptr, static_cast<int>(room));
  if (s) {
    const std::size_t k = r > 0 ? static_cast<std::size_t>(r) : 0;
    for (std::size_t i = 0; i < len; ++i) s[i] = i < k ? buf[i] : ' ';
  }
  return r;
}

}  // extern "C"
