// The legend entry table: what a graph routine records of its attributes for the legend line that
// explains it (line style and dashes, symbol, thickness, width, colour, shading pattern).
#include "curves/curve_services.hpp"
#include "curves/legend_layout.hpp"
#include "generated/bodies/lines.hpp"

namespace plk {

namespace {

// The first entry of an axis system reserves the legend's expected place as a shielded region
// when legends are shielded automatically: the upper right corner inside the axis system, or the
// position that legpos gave.
void reserve_legend_place(G_PLAKOR* g) {
  const int m = legend_units(static_cast<double>(g->nhchar) * g->flg2);
  int x = g->nxlgpo, y = g->nylgpo;
  if (g->ilgpos == 1) {
    x = g->nenx - g->nwleg - m;
    y = m + g->neny;
  }
  const int flag = g->iflgco;
  g->iflgco = 1;  // plot coordinates already: no page-origin flip
  g->iblopt = 5;
  call::shlrec(g, x, y, g->nwleg, g->nhleg);
  g->iblopt = 0;
  g->iflgco = static_cast<decltype(g->iflgco)>(flag);
}

}  // namespace

void slegnd(G_PLAKOR* g, int k) {
  if (k == 1 && g->iblaut[4] == 1) reserve_legend_place(g);
  if (g->ilgpat == 1) return;  // entries that legpat defined are never overwritten
  if (k >= 1 && k <= 80) {
    const int e = k - 1;
    const bool line = g->incm >= 0;
    g->nrtyp[e] = line ? g->ityp : -1;
    if (line) {
      int* dashes = g->nrlin + 11 * e;
      int* colours = g->nrlinc + 11 * e;
      dashes[0] = g->nmrk;
      colours[0] = g->nmrkc;
      for (int i = 0; i < 10; ++i) {
        dashes[i + 1] = g->nmray[i];
        colours[i + 1] = g->nmrayc[i];
      }
    }
    g->nrsym[e] = g->incm != 0 ? g->nsym : -1;
    g->nrcsym[e] = g->ncsym;
    g->nrthk[e] = g->nthk;
    g->nrwid[e] = g->nlinwd;
    g->nrclr[e] = g->ncolr;
    g->nrpat[e] = g->ishdop == 1 ? g->nshd : -1;
  }
  if (k > g->nmxleg) g->nmxleg = k;
}

}  // namespace plk
