// Several reals a step in the processor's vector registers, for the loops that run once per
// drawn point (the transforms, the pen path's tests, the devices' coordinates). Each operation
// is the one the scalar code does, on every lane in the same precision, so the values are the
// same; the comparisons give masks of all bits set. larger(a, b) and smaller(a, b) give b where
// either is NaN: a running extreme b ignores NaN values a. Where the processor has no such registers,
// kLanes is 1 and the callers' scalar loops do all the work.
#pragma once
#include "core/gate.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#define PLK_REAL_LANES 1
#else
#define PLK_REAL_LANES 0
#endif

namespace plk::lanes {

#if PLK_REAL_LANES
#if defined(PLK_DOUBLE)
using Real = __m128d;
inline constexpr int kLanes = 2;
inline Real load(const real* p) { return _mm_loadu_pd(p); }
inline void store(real* p, Real v) { _mm_storeu_pd(p, v); }
inline Real all(real v) { return _mm_set1_pd(v); }
inline Real add(Real a, Real b) { return _mm_add_pd(a, b); }
inline Real sub(Real a, Real b) { return _mm_sub_pd(a, b); }
inline Real mul(Real a, Real b) { return _mm_mul_pd(a, b); }
inline Real less(Real a, Real b) { return _mm_cmplt_pd(a, b); }
inline Real greater(Real a, Real b) { return _mm_cmpgt_pd(a, b); }
inline Real either(Real a, Real b) { return _mm_or_pd(a, b); }
inline Real larger(Real a, Real b) { return _mm_max_pd(a, b); }
inline Real smaller(Real a, Real b) { return _mm_min_pd(a, b); }
// Lanes whose magnitude is not at most `limit` (NaN among them).
inline Real beyond(Real a, Real limit) { return _mm_cmpnle_pd(_mm_andnot_pd(_mm_set1_pd(-0.0), a), limit); }
inline bool any(Real mask) { return _mm_movemask_pd(mask) != 0; }
#else
using Real = __m128;
inline constexpr int kLanes = 4;
inline Real load(const real* p) { return _mm_loadu_ps(p); }
inline void store(real* p, Real v) { _mm_storeu_ps(p, v); }
inline Real all(real v) { return _mm_set1_ps(v); }
inline Real add(Real a, Real b) { return _mm_add_ps(a, b); }
inline Real sub(Real a, Real b) { return _mm_sub_ps(a, b); }
inline Real mul(Real a, Real b) { return _mm_mul_ps(a, b); }
inline Real less(Real a, Real b) { return _mm_cmplt_ps(a, b); }
inline Real greater(Real a, Real b) { return _mm_cmpgt_ps(a, b); }
inline Real either(Real a, Real b) { return _mm_or_ps(a, b); }
inline Real larger(Real a, Real b) { return _mm_max_ps(a, b); }
inline Real smaller(Real a, Real b) { return _mm_min_ps(a, b); }
inline Real beyond(Real a, Real limit) { return _mm_cmpnle_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), a), limit); }
inline bool any(Real mask) { return _mm_movemask_ps(mask) != 0; }
#endif
#else
inline constexpr int kLanes = 1;
#endif

}  // namespace plk::lanes
