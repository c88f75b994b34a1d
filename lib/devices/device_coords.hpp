// Device coordinates of a plot point (plot units, origin already added), in one arithmetic for
// the line dispatch and the filled shapes, so that fills and lines meet.
#pragma once
#include <climits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/gate.hpp"
#include "devices/postscript.hpp"

namespace plk {

// The largest plot scaling (sclfac) and PostScript hardware scaling (hwscal) accepted: with it
// the largest page format (DA0L) on the finest device (WMF, 1440 per inch) stays inside 32-bit
// device coordinates, and line widths inside the numbers the writers print. It already makes an
// A4 page three kilometres wide.
inline constexpr double kMaxScaleFactor = 10000;

// Pen codes of the per-point dispatch (xjdraw) and of the path writers behind it: 2 draws to
// the point, 3 moves to it; the writers' own operations add 0 (create the path buffer), 1 (start
// of output), 9 (write the pending path) and 999 (end of plot).
enum PenCode { kPenCreate = 0, kPenStart = 1, kPenDraw = 2, kPenMove = 3, kPenFlush = 9, kPenEnd = 999 };

// Rounds a device coordinate the way the integer devices do (add 0.5, cut toward zero),
// saturated to the int range; NaN gives 0.
inline int jqqdev(double v) {
  const double t = v + 0.5;
  if (!(t == t)) return 0;
  if (t >= 2147483647.0) return INT_MAX;
  if (t <= -2147483647.0) return -INT_MAX;
  return static_cast<int>(t);
}

// Windows, memory image, Java, WMF, EMF and SVG: y downward; a turned page (PORT) exchanges the
// axes.
inline void window_device(const G_PLAKOR* g, real x, real y, real* dx, real* dy) {
  const real s = g->xscf;
  if (g->ipgmod == 1) {
    *dx = y * s;
    *dy = (static_cast<real>(g->nxres) - x) * s;
  } else {
    *dx = x * s;
    *dy = y * s;
  }
}

// PostScript and PDF: y upward; a landscape page exchanges the axes.
inline void page_device(const G_PLAKOR* g, real x, real y, real* dx, real* dy) {
  const real s = g->xscf;
  if (psc_landscape(g)) {
    *dx = y * s;
    *dy = x * s;
  } else {
    *dx = x * s;
    *dy = (static_cast<real>(g->nyres) - y) * s;
  }
}

// IPE: y upward; a turned page exchanges the axes.
inline void ipe_device(const G_PLAKOR* g, real x, real y, real* dx, real* dy) {
  const real s = g->xscf;
  if (g->ipgmod == 1) {
    *dx = y * s;
    *dy = x * s;
  } else {
    *dx = x * s;
    *dy = (static_cast<real>(g->nyres) - y) * s;
  }
}

// The integer device units of m coordinates, jqqdev(v * s), or jqqdev((off - v) * s) with Flip:
// for the point runs of the integer devices. The products are the same operations in the same
// precision as one point's; the rounding is jqqdev's, done four values a step in the vector
// registers where the processor has them (minimum and maximum in the order that keeps a NaN,
// which the conversion turns into INT_MIN, which no held value gives: that one becomes 0).
template <bool Flip>
inline void device_units(const real* v, int m, real s, real off, int* out) {
  int i = 0;
#if defined(__SSE2__)
  const __m128d half = _mm_set1_pd(0.5), hi = _mm_set1_pd(2147483647.0), lo = _mm_set1_pd(-2147483647.0);
  const __m128i nan_int = _mm_set1_epi32(INT_MIN);
  auto round2 = [&](__m128d t) {
    t = _mm_add_pd(t, half);
    return _mm_cvttpd_epi32(_mm_max_pd(lo, _mm_min_pd(hi, t)));
  };
  for (; i + 4 <= m; i += 4) {
#if defined(PLK_DOUBLE)
    const __m128d sv = _mm_set1_pd(s);
    __m128d a = _mm_loadu_pd(v + i), b = _mm_loadu_pd(v + i + 2);
    if (Flip) {
      a = _mm_sub_pd(_mm_set1_pd(off), a);
      b = _mm_sub_pd(_mm_set1_pd(off), b);
    }
    a = _mm_mul_pd(a, sv);
    b = _mm_mul_pd(b, sv);
#else
    __m128 f = _mm_loadu_ps(v + i);
    if (Flip) f = _mm_sub_ps(_mm_set1_ps(off), f);
    f = _mm_mul_ps(f, _mm_set1_ps(s));
    const __m128d a = _mm_cvtps_pd(f), b = _mm_cvtps_pd(_mm_movehl_ps(f, f));
#endif
    __m128i r = _mm_unpacklo_epi64(round2(a), round2(b));
    r = _mm_andnot_si128(_mm_cmpeq_epi32(r, nan_int), r);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), r);
  }
#endif
  for (; i < m; ++i) out[i] = jqqdev(Flip ? (off - v[i]) * s : v[i] * s);
}

}  // namespace plk
