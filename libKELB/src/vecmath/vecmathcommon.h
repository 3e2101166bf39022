#ifndef QORVET_KELB_VECMATH_VECMATHCOMMON_H
#define QORVET_KELB_VECMATH_VECMATHCOMMON_H

// Plain declarations only: the kernel translation units of the vector instruction sets
// include this and call the routines out of line, so they run as generic code everywhere.

namespace QORVET {
namespace KELB {

/*!
 * Scalar routines of the vector kernels, shared by every vector instruction set: 10^(-x) of
 * one value after the Cephes exp10 algorithm, and the Cephes frexp and ldexp on the bits of
 * an IEEE double.
 */
struct VecMathCommon {
  /*! Numerator P of the rational approximation 10^g = 1 + 2 g P(g^2) / (Q(g^2) - g P(g^2)), |g| <= log10(2) / 2. */
  static constexpr double PExp10[4] = {4.09962519798587023075e-2, 1.17452732554344059015e1,
                                       4.06717289936872725516e2, 2.39423741207388267439e3};
  /*! The monic denominator Q, its leading coefficient 1 left out. */
  static constexpr double QExp10[3] = {8.50936160849306532625e1, 1.27209271178345121210e3,
                                       2.07960819286001865907e3};
  /*! log10 of the largest double: 10^w overflows above it. */
  static constexpr double MAXL10 = 308.2547155599167;
  /*! log2(10). */
  static constexpr double LOG210 = 3.321928094887362;
  /*! log10(2) split in a part exact in few bits and the rest, so that w - n log10(2) loses nothing. */
  static constexpr double LG102A = 0.301025390625;
  static constexpr double LG102B = 4.605038981195214e-6;

  /*!
   * 10^(-x). A NaN is returned as it is; an argument beyond +-MAXL10 gives +inf, also where
   * the true value would underflow (the solver then refuses the concentration). Within one
   * or two units in the last place elsewhere; 10^(-0) is exactly 1.
   */
  static double exp10m_single(double x) noexcept;

  /*!
   * Mantissa m of \p x with x = m 2^e, |m| in [0.5, 1) and the sign kept; zero gives 0 with
   * e = 0. A subnormal is normalised first. An infinity or a NaN is returned as it is, e = 0.
   */
  static double cephes_frexp(double x, int &e) noexcept;

  /*!
   * x 2^n on the exponent field, with a subnormal argument or result handled step by step;
   * results below the smallest subnormal are 0. The callers keep the result below the
   * overflow limit. An infinity or a NaN is returned as it is.
   */
  static double cephes_ldexp(double x, int n) noexcept;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_VECMATHCOMMON_H
