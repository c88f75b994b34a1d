// Stand-in for two helpers of the number texts that belong to other parts of the library: the
// mantissa-and-exponent text of the axis labels (gexpno) and the rewrite of a number text for the
// number-mode setting (gnustr). The axis and utility work replaces this file.
#pragma once
#include "core/gate.hpp"

namespace plk {

// value as mantissa (1 <= |m| < 10, ndig decimals as qqfcha writes them) and power of ten into
// buf (n bytes with the terminator). form 1: m "*10" csex[0] power csex[2]; form 4: m "{D}10"
// csex[0] power csex[2]; other forms: m "E" power. Returns the length.
int gexpno(G_PLAKOR* g, real value, int ndig, char* buf, int n, int form);

// Rewrites the number text s (len characters, at most nmax) for the number mode fmt: fmt[0] the
// decimal character, fmt[1] the group separator or '0', fmt[2] a leading character or '0'.
void gnustr(char* s, int nmax, int len, const char* fmt);

}  // namespace plk
