// The legend routines for Fortran, and the pie chart, whose label texts come from a buffer laid
// out as a legend buffer: the buffer is a CHARACTER variable whose length comes with the call, so
// a buffer shorter than the legend's lines times their length is refused (warning 2) instead of
// being written or read beyond its end.
#include <cstddef>

#include "core/fortran_args.hpp"
#include "core/messages.hpp"
#include "generated/bodies/curves.hpp"
#include "generated/bodies/graphs.hpp"

namespace {

// Whether a buffer of len characters holds nlin lines of nmax characters; warning 2 (after the
// routine's gate) when it does not.
bool holds(G_PLAKOR* g, long nlin, long nmax, std::size_t len, int lo, int hi, const char* name) {
  if (nlin < 1 || nmax < 1 || static_cast<unsigned long>(nlin * nmax) <= len) return true;
  if (plk::gate_level(g, lo, hi, name)) plk::warnin(g, 2);
  return false;
}

// The buffer of an initialised legend must hold its lines.
bool holds_legend(G_PLAKOR* g, std::size_t len, int lo, int hi, const char* name) {
  return !g || g->ilgopt != 1 || holds(g, g->nlglin, g->nlgmax, len, lo, hi, name);
}

}  // namespace

extern "C" {

PLK_API void legini_(char* cbuf, const int* nlin, const int* nmax, std::size_t len) {
  G_PLAKOR* g = plk::fortran_record();
  if (g && *nlin >= 1 && *nlin <= 80 && *nmax >= 1 && *nmax <= 256 && !holds(g, *nlin, *nmax, len, 1, 3, "legini"))
    return;
  plk::call::legini(g, cbuf, *nlin, *nmax);
}

PLK_API void leglin_(char* cbuf, const char* cstr, const int* ilin, std::size_t len, std::size_t cstr_len) {
  G_PLAKOR* g = plk::fortran_record();
  if (!holds_legend(g, len, 1, 3, "leglin")) return;
  plk::FortranText text(cstr, cstr_len);
  if (plk::fortran_texts_failed({&text}, "leglin", false)) return;
  plk::call::leglin(g, cbuf, text.c_str(), *ilin);
}

PLK_API int nxlegn_(const char* cbuf, std::size_t len) {
  G_PLAKOR* g = plk::fortran_record();
  if (!holds_legend(g, len, 1, 3, "nxlegn")) return 0;
  return plk::call::nxlegn(g, cbuf);
}

PLK_API int nylegn_(const char* cbuf, std::size_t len) {
  G_PLAKOR* g = plk::fortran_record();
  if (!holds_legend(g, len, 1, 3, "nylegn")) return 0;
  return plk::call::nylegn(g, cbuf);
}

PLK_API void legend_(const char* cbuf, const int* ncor, std::size_t len) {
  G_PLAKOR* g = plk::fortran_record();
  if (!holds_legend(g, len, 2, 3, "legend")) return;
  plk::call::legend(g, cbuf, *ncor);
}

PLK_API void piegrf_(const char* cbuf, const int* nlin, const plk_real* xray, const int* n, std::size_t len) {
  G_PLAKOR* g = plk::fortran_record();
  if (!holds_legend(g, len, 1, 1, "piegrf")) return;
  plk::call::piegrf(g, cbuf, *nlin, xray, *n);
}

}  // extern "C"
