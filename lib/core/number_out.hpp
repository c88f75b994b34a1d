// Number text for the writers: the library's one integer-to-text writer, and fixed-point digits
// for the vector writers (SVG, PDF, IPE), appended to a character buffer by integer digit loops,
// so the output never depends on the locale and the per-point work neither allocates nor formats
// through stdio. Halves round away from zero, as the library's number-text routines round.
#pragma once
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plk::numout {

// Characters fixed() and integer() write at most.
inline constexpr int kMaxChars = 32;

// The two digits of 0..99, in order.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes v in decimal at p (a "-" before a negative value, no terminator); returns the end. At
// most 20 characters. The digits are counted first and then written from the end, two at a time.
inline char* integer(char* p, std::int64_t v) {
  std::uint64_t u = static_cast<std::uint64_t>(v);
  if (v < 0) {
    *p++ = '-';
    u = 0 - u;
  }
  if (u < 10000) {  // the common case (page coordinates): one or two digit pairs
    const auto w = static_cast<unsigned>(u);
    if (w < 100) {
      if (w < 10) {
        *p = static_cast<char>('0' + w);
        return p + 1;
      }
      p[0] = kDigitPairs[2 * w];
      p[1] = kDigitPairs[2 * w + 1];
      return p + 2;
    }
    const unsigned hi = w / 100, lo = w % 100;
    if (hi < 10) {
      *p++ = static_cast<char>('0' + hi);
    } else {
      p[0] = kDigitPairs[2 * hi];
      p[1] = kDigitPairs[2 * hi + 1];
      p += 2;
    }
    p[0] = kDigitPairs[2 * lo];
    p[1] = kDigitPairs[2 * lo + 1];
    return p + 2;
  }
  int n = 1;
  std::uint64_t t = u;
  for (; t >= 10000; t /= 10000) n += 4;
  n += t >= 1000 ? 3 : t >= 100 ? 2 : t >= 10 ? 1 : 0;
  char* end = p + n;
  char* q = end;
  while (u >= 100) {
    const unsigned k = static_cast<unsigned>(u % 100) * 2;
    u /= 100;
    *--q = kDigitPairs[k + 1];
    *--q = kDigitPairs[k];
  }
  if (u >= 10) {
    const unsigned k = static_cast<unsigned>(u) * 2;
    *--q = kDigitPairs[k + 1];
    *--q = kDigitPairs[k];
  } else {
    *--q = static_cast<char>('0' + u);
  }
  return end;
}

// v in decimal right-justified in a field of at least `width` characters: the fill characters
// stand before the whole number, its sign included; returns the end.
inline char* padded(char* p, std::int64_t v, int width, char fill) {
  char num[24];
  const int n = static_cast<int>(integer(num, v) - num);
  for (int i = n; i < width; ++i) *p++ = fill;
  for (int i = 0; i < n; ++i) *p++ = num[i];
  return p;
}

// 10^N: the units of the N-th decimal in one.
template <int N>
inline constexpr double kUnitScale = N == 1 ? 10 : N == 2 ? 100 : N == 3 ? 1000 : N == 4 ? 10000 : N == 5 ? 100000 : 1000000;

// The value fixed_n<N> writes, in units of its last decimal (a value that prints as "-0.00" in
// these units is 0, which prints "0.00"): two values print alike exactly when these are equal.
template <int N>
inline std::int64_t fixed_units(double v) {
  static_assert(N >= 1 && N <= 6);
  constexpr double kScale = kUnitScale<N>;
  // Selects rather than jumps, as the writers call this for every coordinate: not finite is 0,
  // beyond 1e12 is 1e12. At most 1e18 + 0.5 then, so the signed conversion (one instruction)
  // truncates as exactly as an unsigned one would.
  double mag = std::fabs(v);
  mag = mag <= 1e12 ? mag : mag < HUGE_VAL ? 1e12 : 0;
  const auto u = static_cast<std::int64_t>(mag * kScale + 0.5);
  return v < 0 ? -u : u;
}

// fixed_units<N> of m values (float or double), for the writers that round a run of points.
// Where the processor has vector registers, values of magnitude below 2^31 units go several a
// step through the same double arithmetic (an int32 conversion holds them; the others, NaN
// among them, take the scalar path).
#if defined(__SSE2__)
namespace detail {
// fixed_units<N> of the four values whose magnitudes are the doubles in a and b (neg: all bits
// set where a value is negative) as four int32; `fit` is and-ed with whether all four lie below
// 2^31 - 1 units (where they do not, the lanes are undefined).
template <int N>
inline __m128i four_units(__m128d a, __m128d b, __m128i neg, __m128d* fit) {
  const __m128d scale = _mm_set1_pd(kUnitScale<N>), half = _mm_set1_pd(0.5), top = _mm_set1_pd(2147483647.0);
  const __m128d sign = _mm_set1_pd(-0.0);
  const __m128d ta = _mm_add_pd(_mm_mul_pd(_mm_andnot_pd(sign, a), scale), half);
  const __m128d tb = _mm_add_pd(_mm_mul_pd(_mm_andnot_pd(sign, b), scale), half);
  *fit = _mm_and_pd(*fit, _mm_and_pd(_mm_cmplt_pd(ta, top), _mm_cmplt_pd(tb, top)));
  const __m128i u = _mm_unpacklo_epi64(_mm_cvttpd_epi32(ta), _mm_cvttpd_epi32(tb));
  return _mm_sub_epi32(_mm_xor_si128(u, neg), neg);  // negated where negative
}

// The same for four floats.
template <int N>
inline __m128i four_units(__m128 f, __m128d* fit) {
  return four_units<N>(_mm_cvtps_pd(f), _mm_cvtps_pd(_mm_movehl_ps(f, f)),
                       _mm_castps_si128(_mm_cmplt_ps(f, _mm_setzero_ps())), fit);
}

inline __m128d all_fit() { return _mm_castsi128_pd(_mm_set1_epi32(-1)); }
inline bool fits(__m128d fit) { return _mm_movemask_pd(fit) == 3; }
}  // namespace detail
#endif

template <int N, class Value>
inline void fixed_units_run(const Value* v, int m, std::int64_t* out) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= m; i += 4) {
    __m128d fit = detail::all_fit();
    __m128i w;
    if constexpr (sizeof(Value) == 4) {
      w = detail::four_units<N>(_mm_loadu_ps(v + i), &fit);
    } else {
      const __m128d a = _mm_loadu_pd(v + i), b = _mm_loadu_pd(v + i + 2);
      const __m128d z = _mm_setzero_pd();
      // The two sign masks of 64 bits, each cut to 32.
      const __m128i neg = _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(_mm_cmplt_pd(a, z)),
                                                          _mm_castpd_ps(_mm_cmplt_pd(b, z)), _MM_SHUFFLE(2, 0, 2, 0)));
      w = detail::four_units<N>(a, b, neg, &fit);
    }
    if (detail::fits(fit)) {  // widened with the sign
      const __m128i high = _mm_srai_epi32(w, 31);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi32(w, high));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 2), _mm_unpackhi_epi32(w, high));
    } else {
      for (int k = 0; k < 4; ++k) out[i + k] = fixed_units<N>(v[i + k]);
    }
  }
#endif
  for (; i < m; ++i) out[i] = fixed_units<N>(v[i]);
}

// The point (x, y) in units of the N-th decimal, as two int32 in one word (x in the low half):
// two points print alike exactly when these words are equal.
inline std::uint64_t unit_pair(std::int64_t kx, std::int64_t ky) {
  return static_cast<std::uint32_t>(kx) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(ky)) << 32;
}
inline std::int64_t unit_pair_x(std::uint64_t w) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(w)); }
inline std::int64_t unit_pair_y(std::uint64_t w) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(w >> 32)); }

// The unit pairs of m points of single-precision coordinates, fixed_units<N> of each: false
// (out then undefined) when a value lies beyond 2^31 - 1 units or is NaN, which a pair cannot
// hold. Four points a step where the processor has vector registers.
template <int N>
inline bool fixed_unit_pairs(const float* x, const float* y, int m, std::uint64_t* out) {
  int i = 0;
#if defined(__SSE2__)
  __m128d fit = detail::all_fit();
  for (; i + 4 <= m; i += 4) {
    const __m128i ux = detail::four_units<N>(_mm_loadu_ps(x + i), &fit);
    const __m128i uy = detail::four_units<N>(_mm_loadu_ps(y + i), &fit);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi32(ux, uy));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 2), _mm_unpackhi_epi32(ux, uy));
  }
  if (!detail::fits(fit)) return false;
#endif
  for (; i < m; ++i) {
    const double ax = std::fabs(static_cast<double>(x[i])) * kUnitScale<N> + 0.5;
    const double ay = std::fabs(static_cast<double>(y[i])) * kUnitScale<N> + 0.5;
    if (!(ax < 2147483647.0 && ay < 2147483647.0)) return false;
    out[i] = unit_pair(fixed_units<N>(x[i]), fixed_units<N>(y[i]));
  }
  return true;
}

// Writes a value given in units of its N-th decimal (as fixed_units<N> gives it) with N decimals
// at p; returns the end. A writer that compares printed values rounds once and prints the units.
// The decimals come from the end, two at a time; N as a constant lets the compiler divide by
// multiplying.
template <int N>
inline char* fixed_from_units(char* p, std::int64_t units) {
  static_assert(N >= 1 && N <= 6);
  constexpr auto kScale = static_cast<std::uint64_t>(kUnitScale<N>);
  const auto u = static_cast<std::uint64_t>(units < 0 ? -units : units);
  if (units < 0) *p++ = '-';
  const std::uint64_t whole = u / kScale;
  auto frac = static_cast<unsigned>(u - whole * kScale);
  p = integer(p, static_cast<std::int64_t>(whole));
  *p++ = '.';
  char* end = p + N;
  char* q = end;
  for (int k = N; k >= 2; k -= 2) {
    const unsigned d = frac % 100;
    frac /= 100;
    q -= 2;
    q[0] = kDigitPairs[2 * d];
    q[1] = kDigitPairs[2 * d + 1];
  }
  if (N % 2 == 1) *--q = static_cast<char>('0' + frac);
  return end;
}

// Writes v with N decimals (1..6) at p; returns the end. A value that rounds to zero has no sign;
// a non-finite value is written as zero and magnitudes beyond 1e12 are held there, so a file
// never holds "NaN" or an exponent.
template <int N>
inline char* fixed_n(char* p, double v) {
  return fixed_from_units<N>(p, fixed_units<N>(v));
}

// The same with the number of decimals given at run time (held to 1..6).
inline char* fixed(char* p, double v, int ndec) {
  switch (ndec < 1 ? 1 : ndec > 6 ? 6 : ndec) {
    case 1: return fixed_n<1>(p, v);
    case 2: return fixed_n<2>(p, v);
    case 3: return fixed_n<3>(p, v);
    case 4: return fixed_n<4>(p, v);
    case 5: return fixed_n<5>(p, v);
    default: return fixed_n<6>(p, v);
  }
}

// Two lower-case hexadecimal digits of a byte.
inline char* hex2(char* p, unsigned v) {
  static constexpr char kHex[] = "0123456789abcdef";
  *p++ = kHex[(v >> 4) & 15];
  *p++ = kHex[v & 15];
  return p;
}

// Copies a terminated text; returns the end.
inline char* text(char* p, const char* s) {
  while (*s) *p++ = *s++;
  return p;
}

}  // namespace plk::numout
