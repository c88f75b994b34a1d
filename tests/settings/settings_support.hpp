// Helpers for the setting tests: which fields of the record a call changed.
#pragma once
#include <cstring>
#include <memory>

#include "core/gate.hpp"
#include "support/record_fields.hpp"

namespace plk::test {

// A copy of the process record as it is now.
inline std::unique_ptr<G_PLAKOR> snapshot() {
  auto copy = std::make_unique<G_PLAKOR>();
  std::memcpy(copy.get(), qqgglb(), sizeof(G_PLAKOR));
  return copy;
}

}  // namespace plk::test
