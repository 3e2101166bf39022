#ifndef QORVET_KELB_VECMATH_VECTORKERNELS_H
#define QORVET_KELB_VECMATH_VECTORKERNELS_H

// Plain declarations only. The kernels are defined in the instruction set's own translation
// unit (vectorkernels_<set>.cpp, compiled for that instruction set) and take every argument
// through memory or as a double, so generic code calls them like any other function.

#include <cstddef>

#include <libKELB/instructionset.h>

namespace QORVET {
namespace KELB {

/*!
 * Kernels of one vector instruction set (SSE2, AVX, FMA3) over arrays of doubles. Blocks of
 * doubleBlockSizeFor(ISet) lanes, the remainder one element at a time; FMA3 is the AVX code
 * with its multiply-add pairs fused. Pure functions: any number of threads may call them.
 */
template <InstructionSet ISet>
struct VectorKernels {
  /*!
   * sum of w[i] x[i], i < n: the blocks up to n rounded down to the block width accumulate
   * lane by lane, the lanes are added in order (lane 0 + lane 1, then + lane 2, + lane 3),
   * then the remaining elements one by one. \p w and \p x aligned for the instruction set.
   */
  static double weightedSum(const double *w, const double *x, size_t n) noexcept;

  /*! weightedSum() of \p x into \p sx and of \p y into \p sy, in one pass. */
  static void weightedSum2(const double *w, const double *x, const double *y, size_t n, double &sx,
                           double &sy) noexcept;

  /*!
   * c[j] = cA Ts[j] / X and dc[j] = cA (X dTsdV[j] - dX Ts[j]) / X^2 for j < len. SSE2
   * divides; AVX and FMA3 multiply by 1/X and 1/X^2. Blocks start where \p c is aligned for
   * the instruction set (after a scalar head); \p dc must share that alignment. \p Ts and
   * \p dTsdV need no alignment.
   */
  static void distributionWithDerivative(double cA, const double *Ts, const double *dTsdV, double X, double dX,
                                         size_t len, double *c, double *dc) noexcept;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_VECTORKERNELS_H
