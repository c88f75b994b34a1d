// Stand-in for the TrueType characters (ipsfnt 4), which the character layer hands each
// character to. The TrueType reader replaces this file; until then no TrueType font can be
// selected and the stand-in draws nothing.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Draws one character of the TrueType font at the pen (x, y) unless measuring (inoplt 1) and
// gives its advance in plot units.
void qqttfc(G_PLAKOR* g, int code, real x, real y, real* advance);

}  // namespace plk
