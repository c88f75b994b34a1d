// Stand-in for a helper of the number texts that belongs to the utility routines: the rewrite of
// a number text for the number-mode setting (gnustr). The utility work replaces this file.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Rewrites the number text s (len characters, at most nmax) for the number mode fmt: fmt[0] the
// decimal character, fmt[1] the group separator or '0', fmt[2] a leading character or '0'.
void gnustr(char* s, int nmax, int len, const char* fmt);

}  // namespace plk
