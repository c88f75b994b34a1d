// Test helpers around the process record.
#pragma once
#include "core/gate.hpp"

namespace plk::test {

// Frees the process record before and after a test, so that each test starts from a new record.
struct FreshProcessRecord {
  FreshProcessRecord() { drop(); }
  ~FreshProcessRecord() { drop(); }
  static void drop() {
    if (G_PLAKOR* g = qqgglb()) {
      g->nlev = 0;
      int io = 0;
      qqsglb(1, &io);
    }
  }
};

}  // namespace plk::test
