// Stand-in for the curves' B-spline routines: see bspline_standin.hpp. Indices are 0-based
// where the original counts from 1, unless a comment says otherwise.
#include "utilities/bspline_standin.hpp"

#include <algorithm>
#include <cmath>

namespace plk {

namespace {

constexpr int kMaxSplineOrder = 20;

// The interval of x in the lxt increasing values xt: left with xt[left] <= x < xt[left + 1]
// and 0; -1 (left 0) below xt[0]; 1 (left lxt - 1) at or above xt[lxt - 1]. ilo: the hint.
int interv(const real* xt, int lxt, real x, int* left, int* ilo);
// The values of the jhigh B-splines of order jhigh that do not vanish at x in the knot interval
// t[left] <= x < t[left + 1] (index 1 starts afresh, index 2 raises the order of the previous
// call by one, through the caller's step counter j and arrays deltal, deltar).
void bsplvb(const real* t, int jhigh, int index, real x, int left, real* biatx, int* j, real* deltal,
            real* deltar);
// Banded LU factorisation without pivoting of the nrow columns of w (nroww rows each, column
// major, the diagonal in row nbandu); 1, or 2 on a zero pivot. banslv solves in place.
int banfac(real* w, int nroww, int nrow, int nbandl, int nbandu);
void banslv(const real* w, int nroww, int nrow, int nbandl, int nbandu, real* b);

}  // namespace

void spnak(const real* x, int n, int k, real* t) {
  for (int i = 0; i < k; ++i) t[i] = x[0];
  if (k % 2 == 0) {
    for (int i = k; i < n; ++i) t[i] = x[i - k / 2];
  } else {
    const int h = (k - 1) / 2;
    for (int i = k; i < n; ++i) t[i] = (x[i - h - 1] + x[i - h]) / 2;
  }
  // A little beyond the last site, so that it lies inside the last knot interval.
  const real last = x[n - 1] + static_cast<real>(1e-7f);
  for (int i = n; i < n + k; ++i) t[i] = last;
}

namespace {

int interv(const real* xt, int lxt, real x, int* left, int* ilo) {
  if (!(x >= xt[0])) {
    *left = 0;
    return -1;
  }
  if (x >= xt[lxt - 1]) {
    *left = lxt - 1;
    return 1;
  }
  int lo = *ilo;
  if (lo < 0 || lo >= lxt - 1) lo = 0;
  // The hint and its successor first: successive calls usually stay or move one interval on.
  for (int step = 0; step < 2 && lo < lxt - 1; ++step, ++lo)
    if (xt[lo] <= x && x < xt[lo + 1]) {
      *left = *ilo = lo;
      return 0;
    }
  int a = 0, b = lxt - 1;  // xt[a] <= x < xt[b]
  while (b - a > 1) {
    const int m = a + (b - a) / 2;
    if (x >= xt[m])
      a = m;
    else
      b = m;
  }
  *left = *ilo = a;
  return 0;
}

void bsplvb(const real* t, int jhigh, int index, real x, int left, real* biatx, int* j, real* deltal,
            real* deltar) {
  // 1-based as in the original: biatx(i) = biatx[i - 1], t(left + 1) = t[left].
  if (index == 1) {
    *j = 1;
    biatx[0] = 1;
    if (*j >= jhigh) return;
  }
  do {
    const int jj = *j;
    deltar[jj - 1] = t[left + jj] - x;
    deltal[jj - 1] = x - t[left + 1 - jj];
    real saved = 0;
    for (int i = 1; i <= jj; ++i) {
      const real term = biatx[i - 1] / (deltar[i - 1] + deltal[jj - i]);
      biatx[i - 1] = saved + deltar[i - 1] * term;
      saved = deltal[jj - i] * term;
    }
    biatx[jj] = saved;
    *j = jj + 1;
  } while (*j < jhigh);
}

int banfac(real* w, int nroww, int nrow, int nbandl, int nbandu) {
  auto at = [w, nroww](int r, int c) -> real& { return w[static_cast<long long>(c) * nroww + r]; };
  const int middle = nbandu;
  if (nrow < 1) return 2;
  for (int i = 0; i + 1 < nrow; ++i) {
    const real pivot = at(middle, i);
    if (!(std::fabs(pivot) > 0) || !std::isfinite(pivot)) return 2;  // zero, or a degenerate system's NaN
    const int jmax = std::min(nbandl, nrow - 1 - i);
    for (int j = 1; j <= jmax; ++j) at(middle + j, i) /= pivot;
    const int kmax = std::min(nbandu, nrow - 1 - i);
    for (int k = 1; k <= kmax; ++k) {
      const int ipk = i + k, midmk = middle - k;
      const real factor = at(midmk, ipk);
      for (int j = 1; j <= jmax; ++j) at(midmk + j, ipk) -= at(middle + j, i) * factor;
    }
  }
  const real last = at(middle, nrow - 1);
  return std::fabs(last) > 0 && std::isfinite(last) ? 1 : 2;
}

void banslv(const real* w, int nroww, int nrow, int nbandl, int nbandu, real* b) {
  auto at = [w, nroww](int r, int c) { return w[static_cast<long long>(c) * nroww + r]; };
  const int middle = nbandu;
  for (int i = 0; i + 1 < nrow; ++i) {
    const int jmax = std::min(nbandl, nrow - 1 - i);
    for (int j = 1; j <= jmax; ++j) b[i + j] -= b[i] * at(middle + j, i);
  }
  for (int i = nrow - 1; i > 0; --i) {
    b[i] /= at(middle, i);
    const int jmax = std::min(nbandu, i);
    for (int j = 1; j <= jmax; ++j) b[i - j] -= b[i] * at(middle - j, i);
  }
  b[0] /= at(middle, 0);
}

}  // namespace

int splint(const real* tau, const real* gtau, const real* t, int n, int k, real* q, real* bcoef) {
  const int km1 = k - 1, nroww = 2 * k - 1;
  std::fill(q, q + static_cast<long long>(n) * nroww, static_cast<real>(0));
  real deltal[kMaxSplineOrder], deltar[kMaxSplineOrder];
  int step = 0;
  // 1-based as in the original: left indexes t(left) = t[left - 1].
  int left = k;
  for (int i = 1; i <= n; ++i) {
    const real taui = tau[i - 1];
    const int ilp1mx = std::min(i + k, n + 1);
    left = std::max(left, i);
    if (!(taui >= t[left - 1])) return 2;
    while (taui >= t[left]) {
      ++left;
      if (left < ilp1mx) continue;
      --left;
      if (taui > t[left]) return 2;
      break;
    }
    bsplvb(t, k, 1, taui, left - 1, bcoef, &step, deltal, deltar);
    // Column i of the band: row (i - left + 1) + (k - 1) + (j - 1) of column (left - k + j).
    for (int j = 1; j <= k; ++j) {
      const int col = left - k + j - 1;
      const int row = i - (left - k + j) + km1;
      q[static_cast<long long>(col) * nroww + row] = bcoef[j - 1];
    }
  }
  if (banfac(q, nroww, n, km1, km1) == 2) return 2;
  for (int i = 0; i < n; ++i) bcoef[i] = gtau[i];
  banslv(q, nroww, n, km1, km1, bcoef);
  return 1;
}

real bvalue(const real* t, const real* bcoef, int n, int k, real x, int jderiv, int* ilo) {
  if (jderiv >= k || k > kMaxSplineOrder) return 0;
  int i0;
  if (interv(t, n + k, x, &i0, ilo) != 0) return 0;
  // 1-based as in the original: t(i) = t[i - 1], with t(i) <= x < t(i + 1).
  const int i = i0 + 1, km1 = k - 1;
  if (km1 <= 0) return bcoef[i - 1];
  real aj[kMaxSplineOrder], dl[kMaxSplineOrder], dr[kMaxSplineOrder];
  int jcmin = 1;
  const int imk = i - k;
  if (imk < 0) {
    jcmin = 1 - imk;
    for (int j = 1; j <= i; ++j) dl[j - 1] = x - t[i - j];
    for (int j = i; j <= km1; ++j) {
      aj[k - j - 1] = 0;
      dl[j - 1] = dl[i - 1];
    }
  } else {
    for (int j = 1; j <= km1; ++j) dl[j - 1] = x - t[i - j];
  }
  int jcmax = k;
  const int nmi = n - i;
  if (nmi < 0) {
    jcmax = k + nmi;
    for (int j = 1; j <= jcmax; ++j) dr[j - 1] = t[i + j - 1] - x;
    for (int j = jcmax; j <= km1; ++j) {
      aj[j] = 0;
      dr[j - 1] = dr[jcmax - 1];
    }
  } else {
    for (int j = 1; j <= km1; ++j) dr[j - 1] = t[i + j - 1] - x;
  }
  for (int jc = jcmin; jc <= jcmax; ++jc) aj[jc - 1] = bcoef[imk + jc - 1];
  for (int j = 1; j <= jderiv; ++j) {
    const int kmj = k - j;
    int lo = kmj;
    for (int jj = 1; jj <= kmj; ++jj, --lo)
      aj[jj - 1] = ((aj[jj] - aj[jj - 1]) / (dl[lo - 1] + dr[jj - 1])) * static_cast<real>(kmj);
  }
  for (int j = jderiv + 1; j <= km1; ++j) {
    const int kmj = k - j;
    int lo = kmj;
    for (int jj = 1; jj <= kmj; ++jj, --lo)
      aj[jj - 1] = (aj[jj] * dl[lo - 1] + aj[jj - 1] * dr[jj - 1]) / (dl[lo - 1] + dr[jj - 1]);
  }
  return aj[0];
}

}  // namespace plk
