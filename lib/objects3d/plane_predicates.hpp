// Exact signs of the two tests of plane triangulations: the orientation of three points and
// whether a fourth lies inside the circle through three. Each first evaluates in doubles and
// trusts the sign when it exceeds a bound on the rounding error; otherwise it evaluates again in
// exact arithmetic on expansions (sums of doubles that do not overlap), so that near-degenerate
// points are never misjudged. Coordinates are to be finite and of moderate size (the caller
// scales them by a power of two), so that no product overflows or underflows.
#pragma once
#include <cmath>

namespace plk::plane {

namespace detail {

constexpr double kEpsilon = 1.1102230246251565e-16;  // 2^-53, half a unit in the last place
constexpr double kOrientBound = (3 + 16 * kEpsilon) * kEpsilon;
constexpr double kCircleBound = (10 + 96 * kEpsilon) * kEpsilon;

// An expansion of at most N components, smallest first, without zeros.
template <int N>
struct Expansion {
  double e[N];
  int n = 0;
};

inline void two_sum(double a, double b, double* x, double* y) {
  *x = a + b;
  const double bv = *x - a, av = *x - bv;
  *y = (a - av) + (b - bv);
}

inline void two_product(double a, double b, double* x, double* y) {
  *x = a * b;
  *y = std::fma(a, b, -*x);
}

// The sum of two expansions (the non-overlapping sum, zeros left out).
// N must hold a.n + b.n components (the callers size it so).
template <int N, int A, int B>
Expansion<N> add(const Expansion<A>& a, const Expansion<B>& b) {
  Expansion<N> h;
  // Merge by magnitude, then one pass of two_sum carries the sum up.
  double m[A + B];
  int i = 0, j = 0, k = 0;
  while (i < a.n && j < b.n) m[k++] = std::fabs(a.e[i]) < std::fabs(b.e[j]) ? a.e[i++] : b.e[j++];
  while (i < a.n) m[k++] = a.e[i++];
  while (j < b.n) m[k++] = b.e[j++];
  if (k == 0) return h;
  double q = m[0];
  for (int t = 1; t < k; ++t) {
    double sum, low;
    two_sum(q, m[t], &sum, &low);
    if (low != 0) h.e[h.n++] = low;
    q = sum;
  }
  if (q != 0 || h.n == 0) h.e[h.n++] = q;
  return h;
}

// An expansion times a double.
template <int N, int A>
Expansion<N> scale(const Expansion<A>& a, double b) {
  static_assert(N >= 2 * A);
  Expansion<N> h;
  if (a.n == 0) return h;
  double q, low;
  two_product(a.e[0], b, &q, &low);
  if (low != 0) h.e[h.n++] = low;
  for (int i = 1; i < a.n; ++i) {
    double p1, p0, sum, s0;
    two_product(a.e[i], b, &p1, &p0);
    two_sum(q, p0, &sum, &s0);
    if (s0 != 0) h.e[h.n++] = s0;
    two_sum(p1, sum, &q, &s0);
    if (s0 != 0) h.e[h.n++] = s0;
  }
  if (q != 0 || h.n == 0) h.e[h.n++] = q;
  return h;
}

// The product of two expansions: the sum of the scaled copies.
template <int N, int A, int B>
Expansion<N> multiply(const Expansion<A>& a, const Expansion<B>& b) {
  static_assert(N >= 2 * A * B);
  Expansion<N> h;
  for (int i = 0; i < b.n; ++i) h = add<N>(h, scale<2 * A>(a, b.e[i]));
  return h;
}

inline Expansion<2> difference(double a, double b) {
  Expansion<2> h;
  double x, y;
  two_sum(a, -b, &x, &y);
  if (y != 0) h.e[h.n++] = y;
  if (x != 0 || h.n == 0) h.e[h.n++] = x;
  return h;
}

template <int A>
Expansion<A> negate(Expansion<A> a) {
  for (int i = 0; i < a.n; ++i) a.e[i] = -a.e[i];
  return a;
}

template <int A>
int sign(const Expansion<A>& a) {
  // The largest component carries the sign of a non-overlapping expansion.
  if (a.n == 0) return 0;
  const double top = a.e[a.n - 1];
  return top > 0 ? 1 : top < 0 ? -1 : 0;
}

int orient_exact(const double* a, const double* b, const double* c);
int incircle_exact(const double* a, const double* b, const double* c, const double* d);

}  // namespace detail

// +1 when a, b, c turn counter-clockwise (y up), -1 clockwise, 0 on one line.
inline int orient(const double* a, const double* b, const double* c) {
  const double left = (a[0] - c[0]) * (b[1] - c[1]), right = (a[1] - c[1]) * (b[0] - c[0]);
  const double det = left - right, bound = detail::kOrientBound * (std::fabs(left) + std::fabs(right));
  if (det > bound) return 1;
  if (-det > bound) return -1;
  return detail::orient_exact(a, b, c);
}

// For a, b, c counter-clockwise: +1 when d lies inside their circle, -1 outside, 0 on it.
inline int incircle(const double* a, const double* b, const double* c, const double* d) {
  const double adx = a[0] - d[0], ady = a[1] - d[1], bdx = b[0] - d[0], bdy = b[1] - d[1];
  const double cdx = c[0] - d[0], cdy = c[1] - d[1];
  const double bc = bdx * cdy - cdx * bdy, ca = cdx * ady - adx * cdy, ab = adx * bdy - bdx * ady;
  const double la = adx * adx + ady * ady, lb = bdx * bdx + bdy * bdy, lc = cdx * cdx + cdy * cdy;
  const double det = la * bc + lb * ca + lc * ab;
  const double permanent = (std::fabs(bdx * cdy) + std::fabs(cdx * bdy)) * la +
                           (std::fabs(cdx * ady) + std::fabs(adx * cdy)) * lb +
                           (std::fabs(adx * bdy) + std::fabs(bdx * ady)) * lc;
  const double bound = detail::kCircleBound * permanent;
  if (det > bound) return 1;
  if (-det > bound) return -1;
  return detail::incircle_exact(a, b, c, d);
}

}  // namespace plk::plane
