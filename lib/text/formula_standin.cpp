// Stand-in for the formula typesetter: see formula_standin.hpp.
#include "text/formula_standin.hpp"

#include "text/characters.hpp"

namespace plk {

int qqparse(G_PLAKOR* g, int) {
  for (; g->ilexan < g->nlexan && g->ilexan < 256; ++g->ilexan) alfcha(g, g->icodbf[g->ilexan]);
  g->xminal = 0;
  g->xmaxal = static_cast<real>(g->nhchar);
  return 0;
}

}  // namespace plk
