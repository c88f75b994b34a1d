// The 24 marker symbols and the user symbol.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Symbol n (0..23, or the user symbol's number) of size nhsym centred at (x, y), plot
// coordinates relative to the origin; other numbers draw nothing.
void dsymbl(G_PLAKOR* g, int n, int x, int y);

// Frees the user symbol's outline (nsypts 0): the record's teardown calls it.
void release_user_symbol(G_PLAKOR* g);

}  // namespace plk
