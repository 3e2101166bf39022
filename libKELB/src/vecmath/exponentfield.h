#ifndef QORVET_KELB_VECMATH_EXPONENTFIELD_H
#define QORVET_KELB_VECMATH_EXPONENTFIELD_H

#include <cstdint>

namespace QORVET {
namespace KELB {
namespace simd {

/*!
 * The exponent field of an IEEE double, on which the kernels build 2^n instead of calling
 * VecMathCommon::cephes_ldexp where the result is normal.
 */
struct ExponentField {
  /*! For n in [NORMAL_SCALE_MIN, NORMAL_SCALE_MAX] and m in [0.5, 2), m 2^n is a normal double. */
  static constexpr int32_t NORMAL_SCALE_MIN = -1021;
  static constexpr int32_t NORMAL_SCALE_MAX = 1023;
  /*! The field of 2^n holds n + BIAS. */
  static constexpr int32_t BIAS = 1023;
  /*! Bits below the field. */
  static constexpr int MANTISSA_BITS = 52;
  /*! 2^52: a small integer added to it lands in the low mantissa bits. */
  static constexpr double TWO_TO_52 = 4503599627370496.0;
};

} // namespace simd
} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_EXPONENTFIELD_H
