// The exchange of two axes' settings, with which the colour bar, the polar axes and the labels of
// three-dimensional axes draw one axis with the settings of another and then swap back.
#include <utility>

#include "axes/axis_settings.hpp"

namespace plk {

void swapxy(G_PLAKOR* g, int i, int j) {
  if (i < 1 || i > 3 || j < 1 || j > 3 || i == j) return;
  const int a = i - 1, b = j - 1;
  int* arrays[] = {g->naxx,   g->nticx,  g->numx,   g->ixlg,   g->ixlo,   g->ilgx,  g->ndezx,
                   g->ixdgop, g->nrvx,   g->ixlabc, g->ixlabt, g->ixljus, g->ixend, g->nnumx,
                   g->nnamx,  g->ixjnam, g->ixltim, g->nlbx};
  // The user label texts as far as the longer of the two lists reaches (taken before nlbx swaps).
  int labels = g->nlbx[a] > g->nlbx[b] ? g->nlbx[a] : g->nlbx[b];
  labels = labels < 0 ? 0 : labels > 100 ? 100 : labels;
  for (int* v : arrays) std::swap(v[a], v[b]);
  char (*texts[3])[33] = {g->clabx, g->claby, g->clabz};
  for (int k = 0; k < labels; ++k) std::swap(texts[a][k], texts[b][k]);
  int* colours[3] = {g->ixclr, g->iyclr, g->izclr};
  for (int k = 0; k < 4; ++k) std::swap(colours[a][k], colours[b][k]);
}

}  // namespace plk
