// The settings and queries of the colour bar: its position, justification, whole-exponent labels,
// width and shift, the switch that leaves it out, and the colour range.
#include "core/messages.hpp"
#include "generated/bodies/contours.hpp"

namespace plk {

void posbar(G_PLAKOR* g, const char* copt) {
  const int i = jqqind(g, "FIXE+LEFT+RIGH+BOTT+TOP ", 5, copt ? copt : "");
  if (i != 0) g->iposbr = i - 1;
}

void jusbar(G_PLAKOR* g, const char* copt) {
  const int i = jqqind(g, "STAR+CENT+END ", 3, copt ? copt : "");
  if (i != 0) g->ijusbr = i - 1;
}

void expzlb(G_PLAKOR* g, const char* copt) {
  const int i = jqqind(g, "NONE+FIRS+BOTH", 3, copt ? copt : "");
  if (i != 0) g->iexplb = i - 1;
}

void widbar(G_PLAKOR* g, int nzb) {
  if (jqqval(g, nzb, 0, 10000) == 0) g->nzb = nzb;
}

void vkxbar(G_PLAKOR* g, int nvfx) { g->nvfx = nvfx; }

void vkybar(G_PLAKOR* g, int nvfy) { g->nvfy = nvfy; }

void nobar(G_PLAKOR* g) { g->nbar = 0; }

void colran(G_PLAKOR* g, int nca, int nce) {
  const int bad = jqqval(g, nca, 0, 255) + jqqval(g, nce, 0, 255);  // both checked and reported
  if (bad != 0) return;
  g->nca = nca;
  g->nce = nce;
}

void getran(G_PLAKOR* g, int* nca, int* nce) {
  if (nca) *nca = g->nca;
  if (nce) *nce = g->nce;
}

int getwid(G_PLAKOR* g) { return g->nzb; }

}  // namespace plk
