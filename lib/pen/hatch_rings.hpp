// The software fill of a set of rings in one pass (the contours of a glyph, the land and sea
// unions of maps): horizontal scan lines dist apart over absolute plot coordinates, the crossings
// of every ring collected per line, so a ring inside another one stays blank. Mode 0 fills inside
// the rings; mode 1 fills the axis system outside them, between the system's sides or between
// borders the caller finds for each line (the projected map limits of elliptic maps). Pieces go
// through the pen path (qqmove, qqdraw).
#pragma once
#include "core/gate.hpp"

namespace plk {

// The borders of a complement fill (mode 1) at the scan line y, with the origin added; state is
// the finder's own from line to line, 90 at the first line.
using ScanBorders = void (*)(G_PLAKOR* g, real y, real* state, real* left, real* right);

// m rings, ring k of counts[k] vertices, stored one after another in x and y. At most maxint
// crossings on one line: more is warning 26 and the fill stops (what was drawn stays). False
// after a warning (26, or 53 without memory for the edge lists). In mode 1 without borders the
// axis system's sides bound each line.
bool gkwfa2(G_PLAKOR* g, int mode, const real* x, const real* y, const int* counts, int m, real dist, int maxint,
            ScanBorders borders = nullptr);

}  // namespace plk
