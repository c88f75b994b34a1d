// Stand-in for the formula typesetter (texts in formula mode, itexop 1). Until the typesetter
// exists a formula is set as plain text: its characters one after another.
#pragma once
#include "core/gate.hpp"

namespace plk {

// One pass over the codes of the current text from ilexan: measure 1 (the first pass, drawing
// off) or 0 (the drawing pass). Sets the extents xminal and xmaxal; returns 0 (no error).
int qqparse(G_PLAKOR* g, int measure);

}  // namespace plk
