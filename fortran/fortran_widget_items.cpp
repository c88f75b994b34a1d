// The item-string routines across the Fortran convention: the list is the caller's blank-padded
// CHARACTER variable, so every append stays within its length.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/fortran_args.hpp"
#include "generated/bodies/widget_lists.hpp"

namespace {

// The list as a terminated text with room for its whole length, and the result copied back
// into the caller's variable, padded with blanks.
void append_item(char* list, std::size_t len, const char* item, std::size_t item_len, int size, const char* name) {
  G_PLAKOR* g = plk::fortran_record();
  if (!g || !list) return;
  const plk::FortranText cstr(item, item_len);
  if (plk::fortran_texts_failed({&cstr}, name, true)) return;
  std::string buf(list, plk::fortran_trim(list, len));
  buf.resize(len + 1, '\0');
  const long long room = static_cast<long long>(len) + 1;
  plk::call::itmncat(g, buf.data(), size < 0 || size > room ? static_cast<int>(room) : size, cstr.c_str());
  const std::size_t n = std::strlen(buf.c_str());
  for (std::size_t i = 0; i < len; ++i) list[i] = i < n ? buf[i] : ' ';
}

}  // namespace

extern "C" {

// A CHARACTER function: the item goes into the caller's result variable, padded with blanks.
PLK_API void itmstr_(const char* clis, const int* nlis, char* result_text, std::size_t clis_len,
                     std::size_t result_text_len) {
  const plk::FortranText items(clis, clis_len);
  const bool failed = plk::fortran_texts_failed({&items}, "itmstr", true);
  char* item = nlis && !failed ? plk::call::itmstr(plk::fortran_record(), items.c_str(), *nlis) : nullptr;
  const std::size_t n = item ? std::strlen(item) : 0;
  for (std::size_t i = 0; result_text && i < result_text_len; ++i) result_text[i] = i < n ? item[i] : ' ';
  std::free(item);
}

PLK_API void itmcat_(char* clis, const char* cstr, std::size_t clis_len, std::size_t cstr_len) {
  append_item(clis, clis_len, cstr, cstr_len, -1, "itmcat");
}

PLK_API void itmncat_(char* clis, const int* nmx, const char* cstr, std::size_t clis_len, std::size_t cstr_len) {
  if (nmx) append_item(clis, clis_len, cstr, cstr_len, *nmx, "itmncat");
}

}  // extern "C"
