// The fields of the state record as data: one descriptor per field of the generated table, built
// once in record_fields.cpp, so that a test which compares or reads fields by name costs the same
// however many fields the record gains.
#pragma once
#include <cstddef>
#include <span>
#include <string>

#include "core/gate.hpp"

namespace plk::test {

enum class FieldKind { I8, U8, I16, I32, REAL, TEXT, PTR };

struct FieldInfo {
  const char* name;    // as in the table: "nxl", "drwpsc.nray"
  std::size_t offset;  // in G_PLAKOR
  FieldKind kind;
  int elements;      // array elements; for texts every character of every slot
  std::size_t size;  // bytes
  std::size_t row;   // bytes of one text of a text field (its width + 1), else the element size
};

// Every field, in the table's order.
std::span<const FieldInfo> record_fields();
// The descriptor of the field of that name; nullptr when there is none.
const FieldInfo* field_info(const char* name);

// The field's bytes in a record.
inline const char* field_bytes(const G_PLAKOR* g, const FieldInfo& f) {
  return reinterpret_cast<const char*>(g) + f.offset;
}
inline char* field_bytes(G_PLAKOR* g, const FieldInfo& f) { return reinterpret_cast<char*>(g) + f.offset; }

// Element `index` of a number field (a text: its character); NaN for a pointer or an index outside.
double element(const G_PLAKOR* g, const FieldInfo& f, int index);

// The names of the fields that differ between two records, apart from the warning counter and
// the routine name, which every call may change; separated by blanks, in the table's order.
std::string changed_fields(const G_PLAKOR& a, const G_PLAKOR& b);

}  // namespace plk::test
