// De Boor's B-spline routines (A Practical Guide to Splines: SPLINT, BANFAC, BANSLV, BSPLVB,
// BVALUE, INTERV), written with the book's 1-based indices through the accessors below so that
// every step can be read beside the published algorithm.
#include "curves/bspline.hpp"

#include <algorithm>
#include <cmath>

namespace plk {

namespace {

constexpr int kWork = 20;  // the fixed work arrays: enough for order 20

// 1-based views of a vector and of a column-major matrix with `rows` rows.
struct Vec {
  real* p;
  real& operator()(int i) const { return p[i - 1]; }
};
struct CVec {
  const real* p;
  real operator()(int i) const { return p[i - 1]; }
};
struct Mat {
  real* p;
  int rows;
  real& operator()(int i, int j) const { return p[(i - 1) + static_cast<long>(j - 1) * rows]; }
};

}  // namespace

void spnak(const real* x, int n, int k, real* t) {
  for (int i = 0; i < k; ++i) t[i] = x[0];
  if (k % 2 == 0) {
    for (int i = k; i < n; ++i) t[i] = x[i - k / 2];
  } else {
    const int h = (k - 1) / 2;
    for (int i = k; i < n; ++i) t[i] = (x[i - h - 1] + x[i - h]) / 2;
  }
  const real end = x[n - 1] + static_cast<real>(1e-7f);
  for (int i = n; i < n + k; ++i) t[i] = end;
}

int interv(const real* xt_, int lxt, real x, int* left, int* ilo_) {
  const CVec xt{xt_};
  int ilo = *ilo_ < 1 ? 1 : *ilo_;
  int ihi = ilo + 1;
  int istep = 1;
  int mflag = 0;
  if (ihi >= lxt) {
    if (x >= xt(lxt)) goto right;
    if (lxt <= 1) goto before;
    ilo = lxt - 1;
    ihi = lxt;
  }
  if (x >= xt(ihi)) goto up;
  if (x >= xt(ilo)) goto found;
  // Down from the hint in doubling steps until x lies at or above xt(ilo).
  for (;;) {
    ihi = ilo;
    ilo = ihi - istep;
    if (ilo <= 1) break;
    if (x >= xt(ilo)) goto bisect;
    istep *= 2;
  }
  ilo = 1;
  if (x < xt(1)) goto before;
  goto bisect;
up:
  // Up from the hint in doubling steps until x lies below xt(ihi).
  for (;;) {
    ilo = ihi;
    ihi = ilo + istep;
    if (ihi >= lxt) break;
    if (x < xt(ihi)) goto bisect;
    istep *= 2;
  }
  if (x >= xt(lxt)) goto right;
  ihi = lxt;
bisect:
  for (;;) {
    const int middle = (ilo + ihi) / 2;
    if (middle == ilo) break;
    if (x < xt(middle))
      ihi = middle;
    else
      ilo = middle;
  }
found:
  *left = ilo;
  *ilo_ = ilo;
  return mflag;
before:
  *left = 1;
  *ilo_ = 1;
  return -1;
right:
  *left = lxt;
  *ilo_ = ilo;
  return 1;
}

void bsplvb(const real* t_, int jhigh, int index, real x, int left, real* biatx_, int* j, real* deltal_,
            real* deltar_) {
  const CVec t{t_};
  const Vec biatx{biatx_}, deltal{deltal_}, deltar{deltar_};
  if (index != 2) {
    *j = 1;
    biatx(1) = 1;
    if (*j >= jhigh) return;
  }
  do {
    const int jj = *j;
    if (jj >= kWork) return;  // the work arrays hold order 20 at most
    const int jp1 = jj + 1;
    deltar(jj) = t(left + jj) - x;
    deltal(jj) = x - t(left + 1 - jj);
    real saved = 0;
    for (int i = 1; i <= jj; ++i) {
      const real term = biatx(i) / (deltar(i) + deltal(jp1 - i));
      biatx(i) = saved + deltar(i) * term;
      saved = deltal(jp1 - i) * term;
    }
    biatx(jp1) = saved;
    *j = jp1;
  } while (*j < jhigh);
}

// A pivot that vanishes, or that is no number at all (coinciding sites give 0 / 0 in the
// B-spline values), leaves the system without a solution.
static bool singular_pivot(real p) { return p == 0 || !std::isfinite(p); }

int banfac(real* w_, int nroww, int nrow, int nbandl, int nbandu) {
  const Mat w{w_, nroww};
  const int middle = nbandu + 1;
  const int nrowm1 = nrow - 1;
  if (nrowm1 < 0) return 2;
  if (nrowm1 > 0) {
    if (nbandl <= 0) {  // upper triangular: the diagonal must not vanish
      for (int i = 1; i <= nrowm1; ++i)
        if (singular_pivot(w(middle, i))) return 2;
    } else if (nbandu <= 0) {  // lower triangular: each column divided by its diagonal
      for (int i = 1; i <= nrowm1; ++i) {
        const real pivot = w(middle, i);
        if (singular_pivot(pivot)) return 2;
        const int jmax = std::min(nbandl, nrow - i);
        for (int j = 1; j <= jmax; ++j) w(middle + j, i) /= pivot;
      }
      return 1;
    } else {
      for (int i = 1; i <= nrowm1; ++i) {
        const real pivot = w(middle, i);
        if (singular_pivot(pivot)) return 2;
        const int jmax = std::min(nbandl, nrow - i);
        for (int j = 1; j <= jmax; ++j) w(middle + j, i) /= pivot;
        const int kmax = std::min(nbandu, nrow - i);
        for (int k = 1; k <= kmax; ++k) {
          const int ipk = i + k;
          const int midmk = middle - k;
          const real factor = w(midmk, ipk);
          for (int j = 1; j <= jmax; ++j) w(midmk + j, ipk) -= w(middle + j, i) * factor;
        }
      }
    }
  }
  return singular_pivot(w(middle, nrow)) ? 2 : 1;
}

void banslv(const real* w_, int nroww, int nrow, int nbandl, int nbandu, real* b_) {
  const Mat w{const_cast<real*>(w_), nroww};
  const Vec b{b_};
  const int middle = nbandu + 1;
  if (nrow != 1) {
    const int nrowm1 = nrow - 1;
    if (nbandl != 0)  // forward: the unit lower triangle
      for (int i = 1; i <= nrowm1; ++i) {
        const int jmax = std::min(nbandl, nrow - i);
        for (int j = 1; j <= jmax; ++j) b(i + j) -= b(i) * w(middle + j, i);
      }
    if (nbandu <= 0) {  // backward: a diagonal only
      for (int i = 1; i <= nrow; ++i) b(i) /= w(1, i);
      return;
    }
    for (int i = nrow; i > 1; --i) {  // backward: the upper triangle
      b(i) /= w(middle, i);
      const int jmax = std::min(nbandu, i - 1);
      for (int j = 1; j <= jmax; ++j) b(i - j) -= b(i) * w(middle - j, i);
    }
  }
  b(1) /= w(middle, 1);
}

int splint(const real* tau_, const real* gtau_, const real* t_, int n, int k, real* q_, real* bcoef_) {
  const CVec tau{tau_}, gtau{gtau_}, t{t_};
  const Vec q{q_}, bcoef{bcoef_};
  const int np1 = n + 1;
  const int kpkm2 = 2 * (k - 1);
  const long size = static_cast<long>(2 * k - 1) * n;
  for (long i = 0; i < size; ++i) q_[i] = 0;
  int left = k;
  int j = 1;
  real deltal[kWork], deltar[kWork];
  for (int i = 1; i <= n; ++i) {
    const real taui = tau(i);
    const int ilp1mx = std::min(i + k, np1);
    left = std::max(left, i);
    if (!(taui >= t(left))) return 2;  // a site before its knot (or NaN)
    while (!(taui < t(left + 1))) {
      ++left;
      if (left < ilp1mx) continue;
      --left;
      if (taui > t(left + 1)) return 2;  // Schoenberg-Whitney fails
      break;
    }
    bsplvb(t_, k, 1, taui, left, bcoef_, &j, deltal, deltar);
    long jj = i - left + 1 + static_cast<long>(left - k) * (k + k - 1);
    for (int m = 1; m <= k; ++m) {
      jj += kpkm2;
      q_[jj - 1] = bcoef(m);
    }
  }
  if (banfac(q_, k + k - 1, n, k - 1, k - 1) != 1) return 2;
  for (int i = 1; i <= n; ++i) bcoef(i) = gtau(i);
  banslv(q_, k + k - 1, n, k - 1, k - 1, bcoef_);
  (void)q;
  return 1;
}

real bvalue(const real* t_, const real* bcoef_, int n, int k, real x, int jderiv, int* ilo) {
  const CVec t{t_}, bcoef{bcoef_};
  if (jderiv >= k || k > kWork) return 0;
  int i = 0;
  if (interv(t_, n + k, x, &i, ilo) != 0) return 0;
  const int km1 = k - 1;
  if (km1 <= 0) return bcoef(i);
  real aj_[kWork], dm_[kWork], dp_[kWork];
  const Vec aj{aj_}, dm{dm_}, dp{dp_};
  // The k coefficients that act on the interval (t(i), t(i+1)) and the distances of x from the
  // knots on both sides; missing knots at the ends repeat the last distance.
  int jcmin = 1;
  const int imk = i - k;
  if (imk >= 0) {
    for (int m = 1; m <= km1; ++m) dm(m) = x - t(i + 1 - m);
  } else {
    jcmin = 1 - imk;
    for (int m = 1; m <= i; ++m) dm(m) = x - t(i + 1 - m);
    for (int m = i; m <= km1; ++m) {
      aj(k - m) = 0;
      dm(m) = dm(i);
    }
  }
  int jcmax = k;
  const int nmi = n - i;
  if (nmi >= 0) {
    for (int m = 1; m <= km1; ++m) dp(m) = t(i + m) - x;
  } else {
    jcmax = k + nmi;
    for (int m = 1; m <= jcmax; ++m) dp(m) = t(i + m) - x;
    for (int m = jcmax; m <= km1; ++m) {
      aj(m + 1) = 0;
      dp(m) = dp(jcmax);
    }
  }
  for (int jc = jcmin; jc <= jcmax; ++jc) aj(jc) = bcoef(imk + jc);
  // Differencing for the derivative, then the convex combinations of the values.
  for (int m = 1; m <= jderiv; ++m) {
    const int kmj = k - m;
    const real fkmj = static_cast<real>(kmj);
    int l = kmj;
    for (int jj = 1; jj <= kmj; ++jj, --l) aj(jj) = ((aj(jj + 1) - aj(jj)) / (dm(l) + dp(jj))) * fkmj;
  }
  for (int m = jderiv + 1; m <= km1; ++m) {
    const int kmj = k - m;
    int l = kmj;
    for (int jj = 1; jj <= kmj; ++jj, --l) aj(jj) = (aj(jj + 1) * dm(l) + aj(jj) * dp(jj)) / (dm(l) + dp(jj));
  }
  return aj(1);
}

void BsplineCursor::enter(int left) {
  const CVec t{t_}, bcoef{bcoef_};
  const int lxt = n_ + k_;
  left_ = left;
  for (int m = 1; m < k_; ++m) {
    below_[m - 1] = t(std::max(1, left + 1 - m));
    above_[m - 1] = t(std::min(lxt, left + m));
  }
  for (int jc = 1; jc <= k_; ++jc) {
    const int c = left - k_ + jc;
    coef_[jc - 1] = c >= 1 && c <= n_ ? bcoef(c) : 0;
  }
  // bvalue's divisor dm(l) + dp(jj) is above(jj) - below(l), positive: t(left + jj) >=
  // t(left + 1) > t(left) >= t(left + 1 - l).
  real* r = inverse_;
  for (int m = 1; m < k_; ++m) {
    const int kmj = k_ - m;
    int l = kmj;
    for (int jj = 1; jj <= kmj; ++jj, --l) *r++ = 1 / (above_[jj - 1] - below_[l - 1]);
  }
}

// The next interval shares all but one of each kind of value with this one: t(left + 1 - m)
// of the next is t(left + 1 - (m - 1)) of this, and so on (the clamps at the ends clamp the same
// knot numbers). Each level of divisors loses its first and gains one at its end.
void BsplineCursor::step() {
  if (k_ < 2) {
    enter(left_ + 1);
    return;
  }
  const CVec t{t_}, bcoef{bcoef_};
  const int lxt = n_ + k_, km1 = k_ - 1;
  const int left = ++left_;
  for (int m = km1; m >= 2; --m) below_[m - 1] = below_[m - 2];
  below_[0] = t(left);
  for (int m = 1; m < km1; ++m) above_[m - 1] = above_[m];
  above_[km1 - 1] = t(std::min(lxt, left + km1));
  for (int jc = 1; jc < k_; ++jc) coef_[jc - 1] = coef_[jc];
  coef_[k_ - 1] = left <= n_ ? bcoef(left) : 0;
  real* r = inverse_;
  for (int m = 1; m < k_; ++m) {
    const int kmj = k_ - m;
    for (int jj = 1; jj < kmj; ++jj) r[jj - 1] = r[jj];
    r[kmj - 1] = 1 / (above_[kmj - 1] - below_[0]);
    r += kmj;
  }
}

real BsplineCursor::value(real x) {
  if (k_ > kOrder || k_ < 1) return 0;
  const CVec t{t_};
  const int lxt = n_ + k_;
  if (left_ == 0 || !(x >= t(left_))) {
    int left = 0;
    if (interv(t_, lxt, x, &left, &hint_) != 0) return 0;
    enter(left);
  } else if (x >= t(left_ + 1)) {
    if (x >= t(lxt)) return 0;  // right of the last knot, as interv finds it
    int left = left_ + 1;
    while (x >= t(left + 1)) ++left;
    if (left == left_ + 1)
      step();
    else
      enter(left);
  }
  const int km1 = k_ - 1;
  if (km1 <= 0) return coef_[0];
  // bvalue's convex combinations.
  real aj_[kOrder], dm_[kOrder], dp_[kOrder];
  const Vec aj{aj_}, dm{dm_}, dp{dp_};
  for (int m = 1; m <= km1; ++m) {
    dm(m) = x - below_[m - 1];
    dp(m) = above_[m - 1] - x;
  }
  for (int jc = 1; jc <= k_; ++jc) aj(jc) = coef_[jc - 1];
  const real* r = inverse_;
  for (int m = 1; m <= km1; ++m) {
    const int kmj = k_ - m;
    int l = kmj;
    for (int jj = 1; jj <= kmj; ++jj, --l) aj(jj) = (aj(jj + 1) * dm(l) + aj(jj) * dp(jj)) * *r++;
  }
  return aj(1);
}

}  // namespace plk
