// Automatic axis parameters: setscl records the range of the caller's data for the next axis
// system, gaxpar computes the parameters that automatic scaling gives a range without changing
// any setting.
#include <cmath>

#include "axes/scaling.hpp"
#include "core/messages.hpp"
#include "generated/bodies/axis_scaling.hpp"
#include "settings/setting_checks.hpp"

namespace plk {

namespace {
constexpr double kEps = 1e-35;
constexpr int kMaxSteps = 100;
}  // namespace

void setscl(G_PLAKOR* g, const real* xray, int n, const char* cax) {
  char key[4] = {' ', ' ', ' ', '\0'};
  int len = 0;
  for (; cax && len < 3 && cax[len]; ++len) key[len] = upper_ascii(cax[len]);
  if (len == 0) return;
  if (const int cleared = axis_reset_mask(key)) {
    for (int a = 0; a < 3; ++a)
      if (cleared & (1 << a)) g->ioptsc[a] = 0;
    return;
  }
  if (!xray) {
    warnin(g, 2);
    return;
  }
  // The range of the finite values: a missing value (NaN) or an infinity would give the axis
  // an endless range. Without any finite value the range is 0, widened below.
  real lo = 0, hi = 0;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    const real v = xray[i];
    if (!std::isfinite(v)) continue;
    if (!any || v < lo) lo = v;
    if (!any || v > hi) hi = v;
    any = true;
  }
  if (std::fabs(static_cast<double>(hi) - lo) < kEps) {
    warnin(g, 25);
    lo -= 1;
    hi += 1;
  }
  int axes = 0;
  if (key[1] == 'A' && key[2] == 'X' && (key[0] == 'X' || key[0] == 'Y' || key[0] == 'Z'))
    axes = 1 << (key[0] - 'X');  // XAXIS, YAXIS, ZAXIS: that axis alone
  else
    axes = axis_mask(key);
  for (int a = 0; a < 3; ++a)
    if (axes & (1 << a)) {
      g->xminsc[a] = lo;
      g->xmaxsc[a] = hi;
      g->ioptsc[a] = 1;
    }
}

void gaxpar(G_PLAKOR* g, real v1, real v2, const char* copt, const char* cax, real* a, real* b, real* orig,
            real* step, int* ndig) {
  const int extend = jqqind(g, "NOEX+EXTE", 2, copt ? copt : "") - 1;
  if (extend < 0) return;
  const char c = cax ? upper_ascii(cax[0]) : '\0';
  if (c != 'X' && c != 'Y' && c != 'Z') {
    warnc1(g, 2, cax ? cax : "");
    return;
  }
  const int k = c - 'X';
  // Everything the scaling touches is put back afterwards.
  const int saved_opt = g->ioptsc[k];
  const real saved_min = g->xminsc[k], saved_max = g->xmaxsc[k];
  const int saved_dig = g->ndezx[k], saved_stp = g->ixdstp[k], saved_tic = g->ixdtic[k], saved_lo = g->ixlo[k];

  if (std::fabs(static_cast<double>(v2) - v1) < kEps) {
    warnin(g, 25);
    v1 -= 1;
    v2 += 1;
  }
  const bool descending = v1 > v2;
  real lo = descending ? v2 : v1, hi = descending ? v1 : v2;
  g->ioptsc[k] = 1;
  // On a logarithmic axis the two values are exponents.
  g->xminsc[k] = g->ixlg[k] == 1 ? static_cast<real>(std::pow(10.0, lo)) : lo;
  g->xmaxsc[k] = g->ixlg[k] == 1 ? static_cast<real>(std::pow(10.0, hi)) : hi;
  real first = lo, s = 0;
  gscale(g, &lo, &hi, &first, &s, k + 1);

  if (extend == 1) {
    if (first - lo > kEps) {
      lo = first - s;
      first = lo;
    }
    real x = first;
    for (int i = 0; i < kMaxSteps && hi - x > kEps; ++i) x += s;
    hi = x;
  }
  const int digits_found = g->ndezx[k];

  g->ndezx[k] = saved_dig;
  g->ixdstp[k] = saved_stp;
  g->ixdtic[k] = saved_tic;
  g->ixlo[k] = saved_lo;
  g->ioptsc[k] = saved_opt;
  g->xminsc[k] = saved_min;
  g->xmaxsc[k] = saved_max;

  if (descending) {  // from the old upper end down, the first label the highest not above it
    real x = first;
    for (int i = 0; i < kMaxSteps && x + s <= hi + kEps; ++i) x += s;
    first = x;
    const real t = lo;
    lo = hi;
    hi = t;
    s = -s;
  }
  if (a) *a = lo;
  if (b) *b = hi;
  if (orig) *orig = first;
  if (step) *step = s;
  if (ndig) *ndig = digits_found;
}

}  // namespace plk
