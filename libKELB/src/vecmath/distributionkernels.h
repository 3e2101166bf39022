#ifndef QORVET_KELB_VECMATH_DISTRIBUTIONKERNELS_H
#define QORVET_KELB_VECMATH_DISTRIBUTIONKERNELS_H

#include <cstddef>

#include <libKELB/instructionset.h>

#include "vecmath/vectorkernels.h"
#include "vecmath/vectorwidth.h"

namespace QORVET {
namespace KELB {

/*!
 * Free-form concentrations of one constituent from its relative abundances, the inner loop
 * of the fast estimator. The GENERIC and multiple-precision instances divide element by
 * element; the vector instruction sets work in blocks (VectorKernels), AVX and FMA3 with
 * reciprocals, so their results agree to rounding.
 */
template <typename KELBReal, InstructionSet ISet>
struct DistributionKernels {
  /*!
   * c[j] = cA Ts[j] / X and its derivative dc[j] = cA (X dTsdV[j] - dX Ts[j]) / X^2 for
   * j < len, with X = sum Ts and dX = sum dTsdV. \p c and \p dc lie at the same offset in
   * arrays aligned for the instruction set.
   */
  static void withDerivative(const KELBReal &cA, const KELBReal *Ts, const KELBReal *dTsdV, const KELBReal &X,
                             const KELBReal &dX, const size_t len, KELBReal *c, KELBReal *dc)
  {
    if constexpr (hasVectorKernels<KELBReal, ISet>) {
      VectorKernels<ISet>::distributionWithDerivative(cA, Ts, dTsdV, X, dX, len, c, dc);
    } else {
      for (size_t j = 0; j < len; ++j) {
        c[j] = cA * Ts[j] / X;
        dc[j] = cA * (X * dTsdV[j] - dX * Ts[j]) / X / X;
      }
    }
  }
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_DISTRIBUTIONKERNELS_H
