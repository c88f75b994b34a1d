// Version queries; they need no record.
#include "generated/bodies/threads.hpp"

namespace plk {

real getver() { return static_cast<real>(11.5); }
int getplv() { return 2; }

}  // namespace plk
