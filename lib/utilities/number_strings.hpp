// Number texts: the bounded copy (the number-mode rewrite gnustr is core/number_text.hpp).
#pragma once
#include "core/gate.hpp"
#include "core/number_text.hpp"

namespace plk {

// Copies s into d until its end or n characters and ends d with a zero byte; returns the count.
int qqcopy(char* d, const char* s, int n);

}  // namespace plk
