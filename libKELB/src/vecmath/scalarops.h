#ifndef QORVET_KELB_VECMATH_SCALAROPS_H
#define QORVET_KELB_VECMATH_SCALAROPS_H

// The lane operations of the kernels for one double: the scalar heads and tails of the
// vector kernels and the scalar 10^(-x). FMA3 fuses its multiply-add pairs here as in its
// blocks; the fused branch is only instantiated in the FMA3 kernel unit.

#include <cstdint>

#include <libKELB/instructionset.h>

#include "vecmath/exponentfield.h"
#include "vecmath/vecmathcommon.h"

namespace QORVET {
namespace KELB {
namespace simd {

template <InstructionSet ISet>
struct ScalarOps {
  using V = double;

  static V mul(const V a, const V b) noexcept { return a * b; }
  static V div(const V a, const V b) noexcept { return a / b; }
  static V add(const V a, const V b) noexcept { return a + b; }
  static V sub(const V a, const V b) noexcept { return a - b; }

  /*! a b + c */
  static V mulAdd(const V a, const V b, const V c) noexcept
  {
    if constexpr (ISet == FMA3)
      return __builtin_fma(a, b, c);
    else
      return a * b + c;
  }

  /*! c - a b */
  static V negMulAdd(const V a, const V b, const V c) noexcept
  {
    if constexpr (ISet == FMA3)
      return __builtin_fma(-a, b, c);
    else
      return c - a * b;
  }

  /*! a b - c */
  static V mulSub(const V a, const V b, const V c) noexcept
  {
    if constexpr (ISet == FMA3)
      return __builtin_fma(a, b, -c);
    else
      return a * b - c;
  }

  /*! floor(t) for |t| < 2^31: the conversion toward zero, less one where it exceeds t. */
  static V floorByTruncation(const V t, const V one) noexcept
  {
    const auto truncated = static_cast<V>(static_cast<int32_t>(t));
    return truncated > t ? truncated - one : truncated;
  }

  /*!
   * m 2^n for an integer-valued n, as VecMathCommon::cephes_ldexp. For m in [0.5, 2) and n in
   * [-1021, 1023] the result is normal and the product with 2^n, built on its exponent field,
   * is exact: the same value without a call.
   */
  static V ldexp(const V m, const V n) noexcept
  {
    const auto exponent = static_cast<int32_t>(n);
    if (exponent < ExponentField::NORMAL_SCALE_MIN || exponent > ExponentField::NORMAL_SCALE_MAX)
      return VecMathCommon::cephes_ldexp(m, exponent);
    const uint64_t bits = static_cast<uint64_t>(exponent + ExponentField::BIAS) << ExponentField::MANTISSA_BITS;
    V powerOfTwo;
    __builtin_memcpy(&powerOfTwo, &bits, sizeof powerOfTwo);
    return m * powerOfTwo;
  }
};

} // namespace simd
} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_SCALAROPS_H
