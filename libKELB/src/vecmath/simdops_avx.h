#ifndef QORVET_KELB_VECMATH_SIMDOPS_AVX_H
#define QORVET_KELB_VECMATH_SIMDOPS_AVX_H

// AVX lane operations, and the FMA3 ones that fuse the multiply-add pairs; included only by
// the AVX and FMA3 kernel units. The fused branches are instantiated in the FMA3 unit alone.

#include <immintrin.h>

#include "vecmath/simdops.h"

namespace QORVET {
namespace KELB {
namespace simd {

template <InstructionSet ISet>
struct Avx256Ops {
  using V = __m256d;
  static constexpr unsigned LANES = 4;

  static V load(const double *p) noexcept { return _mm256_load_pd(p); }
  static V loadu(const double *p) noexcept { return _mm256_loadu_pd(p); }
  static void store(double *p, const V v) noexcept { _mm256_store_pd(p, v); }
  static V zero() noexcept { return _mm256_setzero_pd(); }
  static V broadcast(const double v) noexcept { return _mm256_set1_pd(v); }

  static V add(const V a, const V b) noexcept { return _mm256_add_pd(a, b); }
  static V sub(const V a, const V b) noexcept { return _mm256_sub_pd(a, b); }
  static V mul(const V a, const V b) noexcept { return _mm256_mul_pd(a, b); }
  static V div(const V a, const V b) noexcept { return _mm256_div_pd(a, b); }

  /*! a b + c */
  static V mulAdd(const V a, const V b, const V c) noexcept
  {
    if constexpr (ISet == FMA3)
      return _mm256_fmadd_pd(a, b, c);
    else
      return _mm256_add_pd(_mm256_mul_pd(a, b), c);
  }

  /*! c - a b */
  static V negMulAdd(const V a, const V b, const V c) noexcept
  {
    if constexpr (ISet == FMA3)
      return _mm256_fnmadd_pd(a, b, c);
    else
      return _mm256_sub_pd(c, _mm256_mul_pd(a, b));
  }

  /*! a b - c */
  static V mulSub(const V a, const V b, const V c) noexcept
  {
    if constexpr (ISet == FMA3)
      return _mm256_fmsub_pd(a, b, c);
    else
      return _mm256_sub_pd(_mm256_mul_pd(a, b), c);
  }

  /*! Whether any lane of \p w is above \p hi or below \p lo (a NaN lane is neither). */
  static bool anyOutside(const V w, const V hi, const V lo) noexcept
  {
    return _mm256_movemask_pd(_mm256_or_pd(_mm256_cmp_pd(w, hi, _CMP_GT_OQ), _mm256_cmp_pd(w, lo, _CMP_LT_OQ))) != 0;
  }

  /*! Each lane converted toward zero, as four 32-bit integers. */
  static __m128i truncateToInt32(const V t) noexcept { return _mm256_cvttpd_epi32(t); }

  /*! floor(t): the conversion toward zero, less one where it exceeds t. */
  static V floorByTruncation(const V t, const V one) noexcept
  {
    const V truncated = _mm256_cvtepi32_pd(truncateToInt32(t));
    return _mm256_sub_pd(truncated, _mm256_and_pd(_mm256_cmp_pd(truncated, t, _CMP_GT_OQ), one));
  }

  /*! m 2^n lane by lane for integer-valued n. */
  static V ldexp(const V m, const V n) noexcept { return ldexpLanes<Avx256Ops>(m, n); }

  /*! ((lane 0 + lane 1) + lane 2) + lane 3. */
  static double sumLanes(const V v) noexcept
  {
    const __m128d low = _mm256_castpd256_pd128(v);
    const __m128d high = _mm256_extractf128_pd(v, 1);
    const __m128d first = _mm_add_sd(low, _mm_unpackhi_pd(low, low));
    const __m128d third = _mm_add_sd(first, high);
    return _mm_cvtsd_f64(_mm_add_sd(third, _mm_unpackhi_pd(high, high)));
  }

  /*!
   * 2^n for integer-valued n in [-1022, 1023]: n + 1023 lands in the low mantissa bits of
   * n + 1023 + 2^52, and shifted up it is the exponent field. AVX has no 256-bit integer
   * shifts, so the two halves are shifted apart.
   */
  static V powerOfTwo(const V n) noexcept
  {
    using F = ExponentField;
    const V shifted = _mm256_add_pd(n, _mm256_set1_pd(F::BIAS + F::TWO_TO_52));
    const __m128i offset = _mm_castpd_si128(_mm_set1_pd(F::TWO_TO_52));
    const __m128i low = _mm_sub_epi64(_mm_castpd_si128(_mm256_castpd256_pd128(shifted)), offset);
    const __m128i high = _mm_sub_epi64(_mm_castpd_si128(_mm256_extractf128_pd(shifted, 1)), offset);
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_castsi128_pd(_mm_slli_epi64(low, F::MANTISSA_BITS))),
                                _mm_castsi128_pd(_mm_slli_epi64(high, F::MANTISSA_BITS)), 1);
  }
};

template <>
struct SimdOps<AVX> : Avx256Ops<AVX> {};

template <>
struct SimdOps<FMA3> : Avx256Ops<FMA3> {};

} // namespace simd
} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_SIMDOPS_AVX_H
