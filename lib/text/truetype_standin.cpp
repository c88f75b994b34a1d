// Stand-in for the TrueType characters: see truetype_standin.hpp. The advance is the one of a
// character the font cannot draw: the fixed-width cell, or a quarter of the character height.
#include "text/truetype_standin.hpp"

namespace plk {

bool truetype_drawn(const G_PLAKOR*) { return false; }

void qqttfc(G_PLAKOR* g, int, real, real, real* advance) {
  *advance = g->itpfix == 1 ? g->xtpfix * g->xfixfc * g->xtpwth * static_cast<real>(g->nhchar - 1)
                            : static_cast<real>(g->nhchar / 4.0);
}

}  // namespace plk
