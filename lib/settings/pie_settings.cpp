// The pie chart settings with steps of their own: the 3-D look, whose two values are checked and
// stored each on its own; the colour pairs of the cyclic slots, stored pair by pair; the arrow
// form and the kind of the label lines, set independently of each other.
#include "core/messages.hpp"
#include "generated/bodies/pie_settings.hpp"

namespace plk {

void pieopt(G_PLAKOR* g, real xfac, real xang) {
  if (xang > 0 && xang <= 90)
    g->xpiea3 = xang;
  else
    warnin(g, 2);
  if (xfac > 0)
    g->xpief3 = xfac;
  else
    warnin(g, 2);
}

void pieclr(G_PLAKOR* g, const int* nc1, const int* nc2, int n) {
  if (n < 0 || n > 30) {
    warni1(g, 2, n);
    return;
  }
  if (n > 0 && (!nc1 || !nc2)) {
    warnin(g, 2);
    return;
  }
  bool all = true;
  for (int i = 0; i < n; ++i) {
    if (nc1[i] < -1 || nc2[i] < -1) {
      warni1(g, 2, nc1[i] < -1 ? nc1[i] : nc2[i]);
      all = false;
      continue;
    }
    g->ipiec1[i] = nc1[i];
    g->ipiec2[i] = nc2[i];
  }
  if (!all) return;
  g->npiec1 = n;
  for (int i = n; i < 30; ++i) g->ipiec1[i] = g->ipiec2[i] = -1;
}

void pievec(G_PLAKOR* g, int ivec, const char* copt) {
  if (!jqqval(g, ivec, 0, 9999)) g->ivcpie = ivec;
  if (const int k = jqqind(g, "BROK+STRA+NONE", 3, copt ? copt : "")) g->ilnpie = k - 1;
}

}  // namespace plk
