// Label settings whose axis argument may name the bar, pie or contour labels instead of axes, the
// label types with the fields they imply, the date-label forms and the user label texts. The plain
// label settings are rows of settings.tbl.
#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/label_settings.hpp"
#include "settings/setting_checks.hpp"

namespace plk {

namespace {

// What the axis argument names: "BAR", "PIE", "CON" or another three-letter target exactly in
// its first three characters (upper-cased), or else axes.
bool names(const char* cax, const char* three) {
  for (int i = 0; i < 3; ++i)
    if (!cax[i] || upper_ascii(cax[i]) != three[i]) return false;
  return true;
}

const char* text(const char* s) { return s ? s : ""; }

}  // namespace

void labels(G_PLAKOR* g, const char* copt, const char* cax) {
  copt = text(copt);
  cax = text(cax);
  if (names(cax, "BAR")) {
    if (const int k = jqqind(g, "NONE+SECO+FIRS+MAXI+MINI+DELT+POSI", 7, copt)) g->iwthbr = k - 1;
    return;
  }
  if (names(cax, "PIE")) {
    if (const int k = jqqind(g, "NONE+PERC+DATA+BOTH", 4, copt)) g->idtpie = k - 1;
    return;
  }
  if (names(cax, "CON")) {
    if (const int k = jqqind(g, "NONE+FLOA+CONL", 3, copt)) g->nlincr = k - 1;
    return;
  }
  static const char kTypes[] = "NONE+FLOA+EXP +LOG +CLOG+ELOG+MAP +DMAP+LMAP+TIME+HOUR+SECO+MYLA+FEXP+DATE+MAPN+XEXP";
  const int k = jqqind(g, kTypes, 17, copt);
  if (k == 0) return;
  enum { EXP = 3, LOG = 4, CLOG = 5, ELOG = 6, MAP = 7, DMAP = 8, LMAP = 9, TIME = 10, HOUR = 11, SECO = 12,
         DATE = 15, MAPN = 16, XEXP = 17 };
  const int axes = axis_mask(cax);
  for (int a = 0; a < 3; ++a) {
    if (!(axes & (1 << a))) continue;
    g->numx[a] = k - 1;
    g->ixltim[a] = 0;
    g->ilgx[a] = 0;
    g->ixlo[a] = 2;
    if (k == EXP || k == XEXP || k == CLOG) g->ilgx[a] = 1;
    if (k == LOG || k == CLOG) g->ixlo[a] = 1;
    if (k == ELOG) g->ixlo[a] = 3;
    if (k == MAP || k == DMAP || k == LMAP || k == MAPN) g->ixltim[a] = 2;
    if (k == TIME || k == HOUR || k == SECO) g->ixltim[a] = 1;
    if (k == DATE) g->ixltim[a] = 3;
  }
}

void labdig(G_PLAKOR* g, int n, const char* cax) {
  cax = text(cax);
  if (jqqval(g, n, -2, 100)) return;
  if (names(cax, "BAR")) {
    g->ndezbr = n;
  } else if (names(cax, "CON")) {
    g->ndezcr = n;
  } else if (names(cax, "PIE")) {
    g->ndzpnt = n;
    g->ndzdta = n;
  } else if (names(cax, "DAT")) {
    g->ndzdta = n;
  } else if (names(cax, "PER")) {
    g->ndzpnt = n;
  } else {
    // -2 chooses the decimals automatically and keeps the number set before.
    const int axes = axis_mask(cax);
    for (int a = 0; a < 3; ++a) {
      if (!(axes & (1 << a))) continue;
      if (n == -2) {
        g->ixdgop[a] = 1;
      } else {
        g->ndezx[a] = n;
        g->ixdgop[a] = 0;
      }
    }
  }
}

// The same routine under its second name.
void digits(G_PLAKOR* g, int n, const char* cax) { labdig(g, n, cax); }

void labdis(G_PLAKOR* g, int n, const char* cax) {
  cax = text(cax);
  if (names(cax, "CON")) {
    if (jqqval(g, n, 1, 10000)) return;
    g->xdiscr = static_cast<real>(n);
    return;
  }
  gaxsop(cax, n, g->nnumx[0], g->nnumx[1], g->nnumx[2]);
}

void labpos(G_PLAKOR* g, const char* copt, const char* cax) {
  copt = text(copt);
  cax = text(cax);
  if (names(cax, "BAR")) {
    // LEFT and ABOV share one code, as do RIGH and BELO.
    static constexpr int kCode[] = {0, 22, 12, 21, 21, 23, 23, 32};
    if (const int k = jqqind(g, "AUTO+INSI+OUTS+LEFT+ABOV+RIGH+BELO+CENT", 8, copt)) g->iwhrbr = kCode[k - 1];
    return;
  }
  if (names(cax, "PIE")) {
    if (const int k = jqqind(g, "INTE+EXTE+ALIG", 3, copt)) g->ipspie = k - 1;
    return;
  }
  if (const int k = jqqind(g, "TICK+CENT+SHIF", 3, copt)) gaxsop(cax, k - 1, g->ixlabc[0], g->ixlabc[1], g->ixlabc[2]);
}

void labtyp(G_PLAKOR* g, const char* copt, const char* cax) {
  copt = text(copt);
  cax = text(cax);
  if (names(cax, "PIE")) {
    if (const int k = jqqind(g, "CENT+LEFT+RIGH+TYPS+OUTW+INWA", 6, copt)) g->ijspie = k - 1;
    return;
  }
  if (names(cax, "POL")) {
    if (jqqind(g, "HORI", 1, copt)) g->iypolb = 1;
    return;
  }
  if (names(cax, "CON")) {
    if (const int k = jqqind(g, "HORI+VERT", 2, copt)) g->icontp = k - 1;
    return;
  }
  const int k = jqqind(g, "HORI+VERT", 2, copt);
  if (k == 0) return;
  gaxsop(cax, k - 1, g->ixlabt[0], g->ixlabt[1], g->ixlabt[2]);
  if (axis_mask(cax) & 2) g->iypolb = 0;
}

void labmod(G_PLAKOR* g, const char* ckey, const char* cval, const char* cax) {
  ckey = text(ckey);
  cval = text(cval);
  cax = text(cax);
  struct Form {
    const char* key;
    const char* list;
    int n;
    int* field;
  };
  const Form forms[] = {
      {"YEA", "FULL+SHOR+NONE", 3, g->ixdyea},
      {"DAY", "NAME+SHOR+NONE+FULL+LONG", 5, g->ixdday},
      {"MON", "NAME+SHOR+NONE+FULL+LONG+TINY", 6, g->ixdmon},
      {"LAN", "ENGL+GERM+SPAN", 3, g->ixdlan},
      {"FOR", "DMY +DYM +MDY +MYD +YDM +YMD ", 6, g->ixdfmt},
      {"CAS", "NONE+UPPE", 2, g->ixdupp},
      {"STE", "DAYS+MONT+QUAR+HALF+YEAR+DMON+DYEA+QYEA", 8, g->ixdstp},
  };
  if (names(ckey, "SEP")) {  // the separator is the first character itself
    const int c = first_code(cval);
    gaxsop(cax, c, g->ixdsep[0], g->ixdsep[1], g->ixdsep[2]);
    return;
  }
  for (const Form& f : forms) {
    if (!names(ckey, f.key)) continue;
    if (const int k = jqqind(g, f.list, f.n, cval)) gaxsop(cax, k - 1, f.field[0], f.field[1], f.field[2]);
    return;
  }
  warnc1(g, 2, ckey);
}

void mylab(G_PLAKOR* g, const char* cstr, int i, const char* cax) {
  cstr = text(cstr);
  cax = text(cax);
  if (jqqval(g, i, 1, 100)) return;
  char (*slots[3])[33] = {g->clabx, g->claby, g->clabz};
  const int axes = axis_mask(cax);
  for (int a = 0; a < 3; ++a) {
    if (!(axes & (1 << a))) continue;
    char* slot = slots[a][i - 1];
    bool used = false;
    for (const char* p = slot; *p && !used; ++p) used = *p != ' ';
    if (used) warni1(g, 6, i);  // the slot is given the new text all the same
    qqscpy(slot, cstr, 32);
    if (g->nlbx[a] < i) g->nlbx[a] = i;
  }
}

}  // namespace plk
