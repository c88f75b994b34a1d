// Stand-in for the shared curve services (see curve_services_standin.hpp).
#include "axes/curve_services_standin.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"

namespace plk {

namespace {

// A value as C's "%12.4e" writes it, with a point whatever the locale.
void exp_text(real v, char* out, int size) {
  // to_chars ignores the locale. 12.5 becomes 1.2500e+01, ten characters, and gets two leading
  // blanks to fill the width of 12.
  char digits[40];
  const auto r = std::to_chars(digits, digits + sizeof digits - 1, static_cast<double>(v),
                               std::chars_format::scientific, 4);
  *r.ptr = '\0';
  const int len = static_cast<int>(r.ptr - digits);
  int pad = 12 - len;
  int k = 0;
  while (pad-- > 0 && k < size - 1) out[k++] = ' ';
  for (int i = 0; i < len && k < size - 1; ++i) out[k++] = digits[i];
  out[k] = '\0';
}

}  // namespace

void chkscl(G_PLAKOR* g, const real* x, const real* y, int n) {
  if (g->inanop == 1)
    for (int i = 0; i < n; ++i)
      if (std::isnan(x[i]) || std::isnan(y[i])) ++g->nnans;
  if (g->nchek == 0 || g->nunit == 0 || g->igraf == 1) return;
  // NaN points are skipped here because they were counted above. For igraf 4 only a negative x
  // counts as outside; other systems test both coordinates, and points on the limits are inside.
  for (int i = 0; i < n; ++i) {
    if (std::isnan(x[i]) || std::isnan(y[i])) continue;
    const bool outside = g->igraf == 4 ? x[i] < 0
                                       : x[i] < g->xmin || x[i] > g->xmax || y[i] < g->ymin || y[i] > g->ymax;
    if (!outside) continue;
    ++g->nnouts;
    char a[24], b[24], text[80];
    exp_text(x[i], a, sizeof a);
    exp_text(y[i], b, sizeof b);
    text[0] = '\0';
    qqscat(text, "(", sizeof text - 1);
    qqscat(text, a, sizeof text - 1);
    qqscat(text, " /", sizeof text - 1);
    qqscat(text, b, sizeof text - 1);
    qqscat(text, ") out of axis scaling", sizeof text - 1);
    qqerror(g, -1, text);
  }
}

int jqqlgx(G_PLAKOR* g, const real* v, int n, int axis) {
  if (g->ixlg[axis - 1] != 1 || g->isetng != 0) return 0;
  // The first value that is not positive ends the scan, which keeps it to one warning per array.
  // NaN compares false and passes.
  for (int i = 0; i < n; ++i)
    if (v[i] <= 0) {
      warnin(g, 27);
      return 1;
    }
  return 0;
}

int jqqlog(G_PLAKOR* g, const real* x, const real* y, int n) { return jqqlgx(g, x, n, 1) + jqqlgx(g, y, n, 2); }

int jqqgap(const G_PLAKOR* g, real x1, real x0, real y1, real y0) {
  return (g->igpcrv[0] == 1 && std::fabs(x1 - x0) > g->xgpcrv[0]) ||
                 (g->igpcrv[1] == 1 && std::fabs(y1 - y0) > g->xgpcrv[1])
             ? 1
             : 0;
}

void chnatt(G_PLAKOR* g) {
  if (g->icall == 1) return;
  // The slots run from 1 to 30: 29 gives 30, and 30 gives 31 % 30 = 1. Setting icall to 1
  // afterwards makes further calls do nothing until it changes.
  g->ncall = (g->ncall + 1) % 30;
  if (g->ncall == 0) g->ncall = 30;
  ++g->ncalls;
  g->icall = 1;
  if (g->incm != 0) {
    // Symbols rise to nmxsym - 1 and then wrap to 1, not 0: with nmxsym 5, 3 goes to 4 and 4 to 4
    // % 4 + 1 = 1. The test on top avoids a division by zero.
    const int top = g->nmxsym - 1;
    if (g->nsym >= 0 && g->nsym < top) ++g->nsym;
    else if (top > 0) g->nsym = g->nsym % top + 1;
  }
  g->iset = 1;
}

void slegnd(G_PLAKOR*, int) {}

}  // namespace plk
