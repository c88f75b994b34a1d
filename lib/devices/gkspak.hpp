// The GKSPAK metafile writer: a text file of 10-character numeric fields holding pen moves, draws
// and colours in coordinates normalised to the page (device GKSP).
#pragma once
#include "core/gate.hpp"

namespace plk {

void gksini(G_PLAKOR* g);                          // start: the page-size line
void gksdrw(G_PLAKOR* g, real x, real y, int pen);  // path: one point in plot units, pen 2 or 3
// gksdrw with pen 2 for the n points of a path, in order.
void gksdrw_run(G_PLAKOR* g, const real* x, const real* y, int n);
void gksclr(G_PLAKOR* g, int index);               // colour: a table index (0 is written as 256)
void gksfin(G_PLAKOR* g);                          // finish: the end-of-picture code

// One field: the value with 7 decimals right-justified in exactly 10 characters; values too
// wide for 7 decimals keep fewer, and values beyond the field are held at its limits.
void gksfld(double value, char out[10]);

}  // namespace plk
