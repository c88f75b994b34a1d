// Shading patterns, pie rotation and label distances, the outline of filled areas and the
// colour-bar frame and spacing.
#include "core/messages.hpp"
#include "generated/bodies/attributes.hpp"
#include "pen/hatch_fill.hpp"

namespace plk {

void pierot(G_PLAKOR* g, real xang) { g->xpiero = xang; }

// A keyword that matches neither entry gives 0 and leaves all three fields unchanged.
void pieval(G_PLAKOR* g, real x, const char* copt) {
  const int i = jqqind(g, "GAP +DIST", 2, copt ? copt : "");
  if (i == 1) {
    g->xpiegp = x;
  } else if (i == 2) {
    // Written as a negation so that NaN is refused along with zero and negative values; GAP has no
    // such test.
    if (!(x > 0)) {
      warnin(g, 2);
      return;
    }
    g->xpief1 = x;
    g->xpief2 = x;
  }
}

void shdpat(G_PLAKOR* g, int n) {
  if (n < 0) {
    warni1(g, 2, n);
    return;
  }
  qqshdpat(g, n);
}

void mypat(G_PLAKOR* g, int iang, int itype, int idens, int icross) {
  // Each check is stored first, so all four arguments are examined; joining the calls with ||
  // would stop at the first bad one.
  const bool a = jqqval(g, iang, 0, 179) != 0;
  const bool c = jqqval(g, icross, 0, 1) != 0;
  const bool t = jqqval(g, itype, 0, 7) != 0;
  const bool d = jqqval(g, idens, 0, 9) != 0;
  if (a || c || t || d) return;
  qqmypat(g, iang, itype, idens, icross);
}

void patcyc(G_PLAKOR* g, int index, int ipat) {
  if (ipat < 0 || ipat > 180000) {
    warnin(g, 2);
    return;
  }
  if (jqqval(g, index, 1, 30)) return;
  // The index counts from 1, so 30 fills ncpat[29].
  g->ncpat[index - 1] = ipat;
}

void shdfac(G_PLAKOR* g, real xfac) {
  // The negated test also refuses NaN, and the old factor stays.
  if (!(xfac > 0)) {
    warnin(g, 2);
    return;
  }
  g->xshdfc = xfac;
}

void noarln(G_PLAKOR* g) { g->ilinsh = 0; }
void frmbar(G_PLAKOR* g, int n) { g->nfrabr = n; }
void spcbar(G_PLAKOR* g, int n) { g->nzzb = n; }

}  // namespace plk
