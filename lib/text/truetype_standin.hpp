// Stand-in for the TrueType characters (ipsfnt 4), which the character layer hands each
// character to. The TrueType reader replaces this file; until then TrueType characters are drawn
// with the stroke fonts (truetype_drawn is false).
#pragma once
#include "core/gate.hpp"

namespace plk {

// Whether a TrueType font draws the characters.
bool truetype_drawn(const G_PLAKOR* g);

// Draws one character of the TrueType font at the pen (x, y) unless measuring (inoplt 1) and
// gives its advance in plot units.
void qqttfc(G_PLAKOR* g, int code, real x, real y, real* advance);

}  // namespace plk
