// Test helpers around the process record.
#pragma once
#include "core/gate.hpp"
#include "generated/bodies.hpp"

namespace plk::test {

// Frees the process record before and after a test, so that each test starts from a new record.
struct FreshProcessRecord {
  FreshProcessRecord() { drop(); }
  ~FreshProcessRecord() { drop(); }
  static void drop() {
    if (G_PLAKOR* g = qqgglb()) {
      g->nlev = 0;
      delglb();  // frees the record and what hangs from it
    }
  }
};

// A record of the test's own (not the process record) with the first-time defaults, freed at the
// end of its scope.
struct OwnRecord {
  OwnRecord() : g(new_record()) { first_defaults(g, FRONT_C); }
  ~OwnRecord() { release_record(g); }
  OwnRecord(const OwnRecord&) = delete;
  OwnRecord& operator=(const OwnRecord&) = delete;
  G_PLAKOR* g;
};

}  // namespace plk::test
