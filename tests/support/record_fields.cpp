// The field descriptors of the state record: the one place where the tests expand the generated
// field table.
#include "support/record_fields.hpp"

#include <cstring>
#include <type_traits>

namespace plk::test {

namespace {

// The width of one text of a text field (char[n] or char[count][n]); the element size otherwise.
template <class T>
constexpr std::size_t row_size() {
  using Row = std::remove_extent_t<T>;
  return std::is_same_v<std::remove_all_extents_t<T>, char> && sizeof(Row) == 1 ? sizeof(T) : sizeof(Row);
}

const FieldInfo kFields[] = {
#define PLK_FIELD(n, k, e) \
  {#n, offsetof(G_PLAKOR, n), FieldKind::k, e, sizeof(G_PLAKOR::n), row_size<decltype(G_PLAKOR::n)>()},
#include "generated/state_fields.inc"
#undef PLK_FIELD
};

}  // namespace

std::span<const FieldInfo> record_fields() { return kFields; }

const FieldInfo* field_info(const char* name) {
  for (const FieldInfo& f : kFields)
    if (std::strcmp(f.name, name) == 0) return &f;
  return nullptr;
}

double element(const G_PLAKOR* g, const FieldInfo& f, int index) {
  if (index < 0 || index >= f.elements) return __builtin_nan("");
  const char* p = field_bytes(g, f);
  switch (f.kind) {
    case FieldKind::I8: return reinterpret_cast<const signed char*>(p)[index];
    case FieldKind::U8: return reinterpret_cast<const unsigned char*>(p)[index];
    case FieldKind::I16: return reinterpret_cast<const short*>(p)[index];
    case FieldKind::I32: return reinterpret_cast<const int*>(p)[index];
    case FieldKind::REAL: return reinterpret_cast<const plk_real*>(p)[index];
    case FieldKind::TEXT: return static_cast<unsigned char>(p[index]);
    default: return __builtin_nan("");
  }
}

std::string changed_fields(const G_PLAKOR& a, const G_PLAKOR& b) {
  std::string out;
  for (const FieldInfo& f : kFields) {
    if (std::memcmp(field_bytes(&a, f), field_bytes(&b, f), f.size) == 0) continue;
    if (std::strcmp(f.name, "nplerr") == 0 || std::strcmp(f.name, "crout") == 0) continue;
    if (!out.empty()) out += ' ';
    out += f.name;
  }
  return out;
}

}  // namespace plk::test
