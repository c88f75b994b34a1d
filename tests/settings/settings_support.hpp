// Helpers for the setting tests: which fields of the record a call changed.
#pragma once
#include <cstring>
#include <memory>
#include <string>

#include "core/gate.hpp"

namespace plk::test {

// The names of the fields that differ between two records, apart from the warning counter and
// the routine name, which every call may change.
inline std::string changed_fields(const G_PLAKOR& a, const G_PLAKOR& b) {
  std::string out;
#define PLK_FIELD(name, kind, n)                                                        \
  if (std::memcmp(&a.name, &b.name, sizeof a.name) != 0 && std::strcmp(#name, "nplerr") != 0 && \
      std::strcmp(#name, "crout") != 0)                                                 \
    out += std::string(out.empty() ? "" : " ") + #name;
#include "generated/state_fields.inc"
#undef PLK_FIELD
  return out;
}

// A copy of the process record as it is now.
inline std::unique_ptr<G_PLAKOR> snapshot() {
  auto copy = std::make_unique<G_PLAKOR>();
  std::memcpy(copy.get(), qqgglb(), sizeof(G_PLAKOR));
  return copy;
}

}  // namespace plk::test
