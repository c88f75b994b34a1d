// The software fill of a set of rings (the contours of a glyph, the parts of a shape with
// holes): one scan line crosses all rings at once, so a ring inside another one stays blank.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Fills m rings, stored one after another in x, y (ring k has counts[k] vertices, the last
// joined to the first), with horizontal scan lines dist apart from the lowest y - dist / 2 to
// the highest y + dist / 2, in absolute plot coordinates. The crossings of one line with all
// edges (smaller y <= line < larger y; edges along the line never count) are sorted, equal
// neighbours cancel in pairs, and each pair is drawn with the pen path from the larger x to the
// smaller. work holds maxint reals; more crossings on one line: warning 26 with their number,
// the rest is not filled and the result is false.
bool gkwfa2(G_PLAKOR* g, const real* x, const real* y, const int* counts, int m, real dist, int maxint,
            real* work);

}  // namespace plk
