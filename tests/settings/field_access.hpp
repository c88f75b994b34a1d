// Reads a field of the record by its name through the field descriptors, so that a test names
// the field a setting lands in and the compiler does not pick it for the test.
#pragma once
#include <cstring>
#include <string>

#include "core/gate.hpp"
#include "support/record_fields.hpp"

namespace plk::test {

// Element `index` of a numeric field (NaN for an unknown field or index).
inline double field_value(const G_PLAKOR* g, const char* name, int index = 0) {
  const FieldInfo* f = field_info(name);
  return f ? element(g, *f, index) : __builtin_nan("");
}

// The text that starts `at` characters into a text field (slot k of a text array of width w
// starts at k x (w + 1)).
inline std::string field_text(const G_PLAKOR* g, const char* name, int at = 0) {
  const FieldInfo* f = field_info(name);
  if (!f || f->kind != FieldKind::TEXT || at < 0 || at >= f->elements) return "<no such text>";
  const char* p = field_bytes(g, *f) + at;
  return std::string(p, strnlen(p, static_cast<std::size_t>(f->elements - at)));
}

}  // namespace plk::test
