// The current colour, the colours of the cyclic attribute slots and the colour mode.
#include "core/messages.hpp"
#include "devices/dispatch.hpp"
#include "generated/bodies.hpp"

namespace plk {

void setclr(G_PLAKOR* g, int ncol) {
  if (ncol < 0) {
    warni1(g, 2, ncol);
    return;
  }
  qqsclr(g, ncol);
}

void clrcyc(G_PLAKOR* g, int index, int iclr) {
  const bool bad_slot = jqqval(g, index, 1, 30) != 0;
  const bool bad_colour = jqqval(g, iclr, 0, -1) != 0;
  if (bad_slot || bad_colour) return;
  g->ncclr[index - 1] = iclr;
}

void clrmod(G_PLAKOR* g, const char* cmode) {
  const int i = jqqind(g, "NONE+FULL+CONT", 3, cmode ? cmode : "");
  if (i > 0) g->iclrmd = i - 1;
}

}  // namespace plk
