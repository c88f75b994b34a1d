// Reads a field of the record by its name through the generated field-descriptor table, so that a
// test names the field a setting lands in and the compiler does not pick it for the test.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>

#include "core/gate.hpp"

namespace plk::test {

enum class FieldKind { I8, U8, I16, I32, REAL, TEXT, PTR };

struct FieldInfo {
  const char* name;
  std::size_t offset;
  FieldKind kind;
  int elements;  // array elements; for texts every character of every slot
  std::size_t size;
};

inline const FieldInfo* field_info(const char* name) {
  static const FieldInfo kFields[] = {
#define PLK_FIELD(n, k, e) {#n, offsetof(G_PLAKOR, n), FieldKind::k, e, sizeof(G_PLAKOR::n)},
#include "generated/state_fields.inc"
#undef PLK_FIELD
  };
  for (const FieldInfo& f : kFields)
    if (std::strcmp(f.name, name) == 0) return &f;
  return nullptr;
}

// Element `index` of a numeric field (NaN for an unknown field or index).
inline double field_value(const G_PLAKOR* g, const char* name, int index = 0) {
  const FieldInfo* f = field_info(name);
  if (!f || index < 0 || index >= f->elements) return __builtin_nan("");
  const char* p = reinterpret_cast<const char*>(g) + f->offset;
  switch (f->kind) {
    case FieldKind::I8: return reinterpret_cast<const signed char*>(p)[index];
    case FieldKind::U8: return reinterpret_cast<const unsigned char*>(p)[index];
    case FieldKind::I16: return reinterpret_cast<const short*>(p)[index];
    case FieldKind::I32: return reinterpret_cast<const int*>(p)[index];
    case FieldKind::REAL: return reinterpret_cast<const plk_real*>(p)[index];
    case FieldKind::TEXT: return static_cast<unsigned char>(p[index]);
    default: return __builtin_nan("");
  }
}

// The text that starts `at` characters into a text field (slot k of a text array of width w
// starts at k x (w + 1)).
inline std::string field_text(const G_PLAKOR* g, const char* name, int at = 0) {
  const FieldInfo* f = field_info(name);
  if (!f || f->kind != FieldKind::TEXT || at < 0 || at >= f->elements) return "<no such text>";
  const char* p = reinterpret_cast<const char*>(g) + f->offset + at;
  return std::string(p, strnlen(p, static_cast<std::size_t>(f->elements - at)));
}

}  // namespace plk::test
