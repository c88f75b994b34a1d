// The library clock: the local time written into file headers, the protocol and the usage log.
#pragma once
#include <ctime>

namespace plk {

void clock_now(std::tm* out);        // the local time, or the fixed time while one is set
void clock_fix(const std::tm* when);  // fixes the clock (tests); null returns to the real time

}  // namespace plk
