#ifndef QORVET_KELB_VECMATH_SIMDOPS_AVX_H
#define QORVET_KELB_VECMATH_SIMDOPS_AVX_H

// AVX lane operations, and the FMA3 ones that fuse the multiply-add pairs; included only by
// the AVX and FMA3 kernel units. The fused branches are instantiated in the FMA3 unit alone.

#include <immintrin.h>

#include <cstdint>

#include "simdops.h"
#include "vecmathcommon.h"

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

  /*! floor(t): the conversion toward zero, less one where it exceeds t. */
  static V floorByTruncation(const V t, const V one) noexcept
  {
    const V truncated = _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(t));
    return _mm256_sub_pd(truncated, _mm256_and_pd(_mm256_cmp_pd(truncated, t, _CMP_GT_OQ), one));
  }

  /*! m 2^n lane by lane for integer-valued n. */
  static V ldexp(const V m, const V n) noexcept
  {
    alignas(32) double mantissas[LANES];
    alignas(16) int32_t exponents[LANES];
    _mm256_store_pd(mantissas, m);
    _mm_store_si128(reinterpret_cast<__m128i *>(exponents), _mm256_cvttpd_epi32(n));
    for (unsigned k = 0; k < LANES; ++k)
      mantissas[k] = VecMathCommon::cephes_ldexp(mantissas[k], exponents[k]);
    return _mm256_load_pd(mantissas);
  }

  /*! ((lane 0 + lane 1) + lane 2) + lane 3. */
  static double sumLanes(const V v) noexcept
  {
    alignas(32) double lanes[LANES];
    _mm256_store_pd(lanes, v);
    return ((lanes[0] + lanes[1]) + lanes[2]) + lanes[3];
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
