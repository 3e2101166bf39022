#ifndef QORVET_KELB_VECMATH_SIMDOPS_H
#define QORVET_KELB_VECMATH_SIMDOPS_H

#include <emmintrin.h>

#include <cstdint>

#include <libKELB/instructionset.h>

#include "vecmath/exponentfield.h"
#include "vecmath/vecmathcommon.h"

namespace QORVET {
namespace KELB {
namespace simd {

/*!
 * The lane operations of one vector instruction set: its vector type V of LANES doubles,
 * aligned and unaligned loads, arithmetic with the multiply-add pairs (fused for FMA3), and
 * the few steps of 10^(-x) that need the lanes. Specialised in simdops_sse2.h and
 * simdops_avx.h, which only that instruction set's kernel units may include.
 */
template <InstructionSet ISet>
struct SimdOps;

/*!
 * m 2^n lane by lane for integer-valued n, as VecMathCommon::cephes_ldexp, over the lane
 * operations Ops. Where every lane's n is in [NORMAL_SCALE_MIN, NORMAL_SCALE_MAX] the result
 * for m in [0.5, 2) is normal and the product with 2^n, built on its exponent field, is exact:
 * the same value without a call.
 */
template <typename Ops>
typename Ops::V ldexpLanes(const typename Ops::V m, const typename Ops::V n) noexcept
{
  using V = typename Ops::V;
  // An integer-valued n is never NaN: no lane outside the range is every lane within it.
  if (!Ops::anyOutside(n, Ops::broadcast(ExponentField::NORMAL_SCALE_MAX),
                       Ops::broadcast(ExponentField::NORMAL_SCALE_MIN)))
    return Ops::mul(m, Ops::powerOfTwo(n));

  alignas(alignof(V)) double mantissas[Ops::LANES];
  alignas(16) int32_t exponents[4];
  Ops::store(mantissas, m);
  _mm_store_si128(reinterpret_cast<__m128i *>(exponents), Ops::truncateToInt32(n));
  for (unsigned k = 0; k < Ops::LANES; ++k)
    mantissas[k] = VecMathCommon::cephes_ldexp(mantissas[k], exponents[k]);
  return Ops::load(mantissas);
}

} // namespace simd
} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_SIMDOPS_H
