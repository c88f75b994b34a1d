// The attribute advance of successive curves: the cyclic slot (1..30), the number of the legend
// entry and, while curves carry symbols, the symbol.
#include "curves/curve_services.hpp"

namespace plk {

void chnatt(G_PLAKOR* g) {
  if (g->icall == 1) return;
  g->ncall = (g->ncall + 1) % 30;
  if (g->ncall == 0) g->ncall = 30;
  ++g->ncalls;
  g->icall = 1;
  if (g->incm != 0) {
    const int top = g->nmxsym - 1;
    if (g->nsym >= 0 && g->nsym < top)
      ++g->nsym;
    else if (top > 0)
      g->nsym = g->nsym % top + 1;
  }
  g->iset = 1;
}

}  // namespace plk
