#ifndef QORVET_KELB_VECMATH_SIMDOPS_SSE2_H
#define QORVET_KELB_VECMATH_SIMDOPS_SSE2_H

// SSE2 lane operations; included only by the SSE2 kernel unit.

#include <emmintrin.h>

#include "vecmath/simdops.h"

namespace QORVET {
namespace KELB {
namespace simd {

template <>
struct SimdOps<SSE2> {
  using V = __m128d;
  static constexpr unsigned LANES = 2;

  static V load(const double *p) noexcept { return _mm_load_pd(p); }
  static V loadu(const double *p) noexcept { return _mm_loadu_pd(p); }
  static void store(double *p, const V v) noexcept { _mm_store_pd(p, v); }
  static V zero() noexcept { return _mm_setzero_pd(); }
  static V broadcast(const double v) noexcept { return _mm_set1_pd(v); }

  static V add(const V a, const V b) noexcept { return _mm_add_pd(a, b); }
  static V sub(const V a, const V b) noexcept { return _mm_sub_pd(a, b); }
  static V mul(const V a, const V b) noexcept { return _mm_mul_pd(a, b); }
  static V div(const V a, const V b) noexcept { return _mm_div_pd(a, b); }
  static V mulAdd(const V a, const V b, const V c) noexcept { return _mm_add_pd(_mm_mul_pd(a, b), c); }
  static V negMulAdd(const V a, const V b, const V c) noexcept { return _mm_sub_pd(c, _mm_mul_pd(a, b)); }
  static V mulSub(const V a, const V b, const V c) noexcept { return _mm_sub_pd(_mm_mul_pd(a, b), c); }

  /*! Whether any lane of \p w is above \p hi or below \p lo (a NaN lane is neither). */
  static bool anyOutside(const V w, const V hi, const V lo) noexcept
  {
    return _mm_movemask_pd(_mm_or_pd(_mm_cmpgt_pd(w, hi), _mm_cmplt_pd(w, lo))) != 0;
  }

  /*! Each lane converted toward zero, in the low two of four 32-bit integers. */
  static __m128i truncateToInt32(const V t) noexcept { return _mm_cvttpd_epi32(t); }

  /*! floor(t): the conversion toward zero, less one where it exceeds t. */
  static V floorByTruncation(const V t, const V one) noexcept
  {
    const V truncated = _mm_cvtepi32_pd(truncateToInt32(t));
    return _mm_sub_pd(truncated, _mm_and_pd(_mm_cmpgt_pd(truncated, t), one));
  }

  /*! m 2^n lane by lane for integer-valued n. */
  static V ldexp(const V m, const V n) noexcept { return ldexpLanes<SimdOps<SSE2>>(m, n); }

  /*! lane 0 + lane 1. */
  static double sumLanes(const V v) noexcept { return _mm_cvtsd_f64(_mm_add_sd(v, _mm_unpackhi_pd(v, v))); }

  /*!
   * 2^n for integer-valued n in [-1022, 1023]: n + 1023 lands in the low mantissa bits of
   * n + 1023 + 2^52, and shifted up it is the exponent field.
   */
  static V powerOfTwo(const V n) noexcept
  {
    using F = ExponentField;
    const V shifted = _mm_add_pd(n, _mm_set1_pd(F::BIAS + F::TWO_TO_52));
    const __m128i field = _mm_sub_epi64(_mm_castpd_si128(shifted), _mm_castpd_si128(_mm_set1_pd(F::TWO_TO_52)));
    return _mm_castsi128_pd(_mm_slli_epi64(field, F::MANTISSA_BITS));
  }
};

} // namespace simd
} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_SIMDOPS_SSE2_H
