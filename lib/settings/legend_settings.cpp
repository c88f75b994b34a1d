// Legend settings with steps of their own: the selection of legend lines and the explicit
// attributes of one legend line. The other legend settings are rows of settings.tbl.
#include "core/messages.hpp"
#include "generated/bodies/legend_settings.hpp"
#include "generated/bodies/lines.hpp"

namespace plk {

void legsel(G_PLAKOR* g, const int* nray, int n) {
  if (jqqval(g, n, -1, 30) || jqqlst(g, nray, n, 1)) return;
  for (int i = 0; i < n; ++i) g->nrsel[i] = nray[i];
  g->nlgsel = n;  // -1 selects every line again
}

void legpat(G_PLAKOR* g, int ityp, int ithk, int isym, int iclr, int ipat, int ilin) {
  if (g->ilgopt != 1) {
    warnin(g, 15);
    return;
  }
  bool bad = jqqval(g, ityp, -1, 7) != 0;
  bad |= jqqval(g, ithk, 1, -1) != 0;
  bad |= jqqval(g, isym, -1, 23) != 0;
  bad |= jqqval(g, iclr, -1, -2) != 0;
  bad |= jqqval(g, ilin, 1, 80) != 0;
  if (bad) return;
  const int l = ilin - 1;
  g->ilgpat = 1;
  g->clgpat[l] = '1';
  g->nrtyp[l] = ityp;
  if (ityp >= 0) {
    // The dash pattern of the style, taken from the line-style table, and the dash colours; the
    // current line style is put back afterwards.
    const int saved_typ = g->ityp, saved_mrk = g->nmrk, saved_pen = g->nmrpen, saved_ind = g->nmrind;
    const int saved_idxc = g->nmidxc;
    const real saved_len = g->xmrlen;
    int saved_ray[10];
    for (int i = 0; i < 10; ++i) saved_ray[i] = g->nmray[i];
    lintyp(g, ityp);
    int* dashes = g->nrlin + 11 * l;
    int* colours = g->nrlinc + 11 * l;
    dashes[0] = g->nmrk;
    for (int i = 0; i < 10; ++i) dashes[i + 1] = g->nmray[i];
    colours[0] = g->nmrkc;
    for (int i = 0; i < 10; ++i) colours[i + 1] = g->nmrayc[i];
    g->ityp = saved_typ;
    g->nmrk = saved_mrk;
    g->nmrpen = saved_pen;
    g->nmrind = saved_ind;
    g->nmidxc = saved_idxc;
    g->xmrlen = saved_len;
    for (int i = 0; i < 10; ++i) g->nmray[i] = saved_ray[i];
  }
  g->nrsym[l] = isym;
  g->nrthk[l] = 1;
  g->nrwid[l] = ithk;
  g->nrclr[l] = iclr == -1 ? g->ncolr : iclr;
  g->nrcsym[l] = g->ncsym;
  g->nrpat[l] = ipat;
}

}  // namespace plk
