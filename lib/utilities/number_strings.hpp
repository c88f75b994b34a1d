// Number texts: the rewrite of a number text for the number mode, and the bounded copy.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Rewrites the number text s (len characters; s holds nmax characters and a zero byte) for the
// number mode fmt: fmt[0] the decimal character, fmt[1] the group separator or '0' for none,
// fmt[2] a character put in front or '0' for none. The result is cut at nmax characters.
void gnustr(char* s, int nmax, int len, const char* fmt);

// Copies s into d until its end or n characters and ends d with a zero byte; returns the count.
int qqcopy(char* d, const char* s, int n);

}  // namespace plk
