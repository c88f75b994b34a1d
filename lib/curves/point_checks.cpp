// The checks the graph routines run on their data before drawing: NaN points, points outside the
// axis scaling, and values a logarithmic axis cannot show.
#include <charconv>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "curves/curve_services.hpp"

namespace plk {

namespace {

// A value as C's "%12.4e" writes it, with a point whatever the locale.
void exp_text(real v, char* out, int size) {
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

void out_of_scaling(G_PLAKOR* g, const real* coordinates, int n) {
  ++g->nnouts;
  char text[80] = "(";
  for (int k = 0; k < n; ++k) {
    char v[24];
    exp_text(coordinates[k], v, sizeof v);
    if (k > 0) qqscat(text, " /", sizeof text - 1);
    qqscat(text, v, sizeof text - 1);
  }
  qqscat(text, ") out of axis scaling", sizeof text - 1);
  qqerror(g, -1, text);
}

void chkscl(G_PLAKOR* g, const real* x, const real* y, int n) {
  if (g->inanop == 1)
    for (int i = 0; i < n; ++i)
      if (x[i] != x[i] || y[i] != y[i]) ++g->nnans;
  if (g->nchek == 0 || g->nunit == 0 || g->igraf == 1) return;
  for (int i = 0; i < n; ++i) {
    if (jqqnan(g, x[i]) || jqqnan(g, y[i])) continue;
    const bool outside = g->igraf == 4 ? x[i] < 0
                                       : x[i] < g->xmin || x[i] > g->xmax || y[i] < g->ymin || y[i] > g->ymax;
    if (!outside) continue;
    const real point[2] = {x[i], y[i]};
    out_of_scaling(g, point, 2);
  }
}

int jqqlgx(G_PLAKOR* g, const real* v, int n, int axis) {
  if (axis < 1 || axis > 3 || g->ixlg[axis - 1] != 1 || g->isetng != 0) return 0;
  for (int i = 0; i < n; ++i)
    if (v[i] <= 0) {  // false for NaN: a missing value never fails the test
      warnin(g, 27);
      return 1;
    }
  return 0;
}

int jqqlog(G_PLAKOR* g, const real* x, const real* y, int n) { return jqqlgx(g, x, n, 1) + jqqlgx(g, y, n, 2); }

}  // namespace plk
