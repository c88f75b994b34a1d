// How curves and dashed lines are drawn: the colours of the dashes of a line style.
#include "core/messages.hpp"
#include "generated/bodies/curve_settings.hpp"

namespace plk {

// The n colours that the dashes of a pattern of several elements take in turn; n = 0 draws the
// dashes in the current colour again. A negative colour refuses the whole list.
void linclr(G_PLAKOR* g, const int* nray, int n) {
  if (jqqval(g, n, 0, 10) || jqqlst(g, nray, n, 0)) return;
  for (int i = 0; i < n; ++i) g->nmrayc[i] = nray[i];
  g->nmrkc = n;
  // A shorter list than before: the next dash takes a colour of the new list, not a stale one.
  if (n > 0 && (g->nmidxc < 1 || g->nmidxc > n)) g->nmidxc = 1;
}

}  // namespace plk
