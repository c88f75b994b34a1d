// The name of the test display of this test program (":N"), from the environment variable the
// build names (PLK_TEST_DISPLAY, or PLK_TEST_DISPLAY_D for the double-precision program when the
// two precisions' window tests have a display each); null when there is none.
#pragma once
#include <cstdlib>

#ifndef PLK_TEST_DISPLAY_VARIABLE
#define PLK_TEST_DISPLAY_VARIABLE "PLK_TEST_DISPLAY"
#endif

namespace plk::test {

inline const char* test_display() {
  const char* d = std::getenv(PLK_TEST_DISPLAY_VARIABLE);
  return d && *d ? d : nullptr;
}

}  // namespace plk::test
