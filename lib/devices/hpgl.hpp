// The HPGL writer (HPGL and the paper sizes HPA4, HPA3, HPA2, HPA1): plotter commands ended
// by ";", in integer plotter units with the origin at the lower left, written through the
// output line buffer (lines of at most 80 characters, a command never split).
#pragma once
#include "core/gate.hpp"

namespace plk {

void hpgini(G_PLAKOR* g);                          // start: the initialisation lines
void hpgpnt(G_PLAKOR* g, real x, real y, int pen);  // path: a point in plot units, pen 2 or 3
void hpgclr(G_PLAKOR* g, int index);               // colour: pen select of a table index (0: pen 1)
void hpgfin(G_PLAKOR* g);                          // finish: the pen lifted at the origin

}  // namespace plk
