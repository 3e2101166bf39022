#ifndef QORVET_KELB_VECMATH_WEIGHTEDSUMS_H
#define QORVET_KELB_VECMATH_WEIGHTEDSUMS_H

#include <cstddef>

#include <libKELB/instructionset.h>

#include "vecmath/vectorkernels.h"
#include "vecmath/vectorwidth.h"

namespace QORVET {
namespace KELB {

/*!
 * Weighted sums over aligned arrays, the kernel of the charge balance and the ionic strength
 * of an estimate. The GENERIC double instance and every multiple-precision one add the
 * products in index order (a multiple-precision sum at the calling thread's default
 * precision); the vector instruction sets sum blocks lane by lane, then the lanes, then the
 * remainder (VectorKernels), so their sums agree to rounding.
 */
template <typename KELBReal, InstructionSet ISet>
struct WeightedSums {
  /*! sum of w[i] * x[i], i < n */
  static KELBReal sum(const KELBReal *w, const KELBReal *x, const size_t n)
  {
    if constexpr (hasVectorKernels<KELBReal, ISet>) {
      return VectorKernels<ISet>::weightedSum(w, x, n);
    } else {
      KELBReal s = 0;
      for (size_t i = 0; i < n; ++i)
        s += w[i] * x[i];
      return s;
    }
  }

  /*! Both sums of w[i] * x[i] and of w[i] * y[i] in one pass. */
  static void sum2(const KELBReal *w, const KELBReal *x, const KELBReal *y, const size_t n, KELBReal &sx,
                   KELBReal &sy)
  {
    if constexpr (hasVectorKernels<KELBReal, ISet>) {
      VectorKernels<ISet>::weightedSum2(w, x, y, n, sx, sy);
    } else {
      sx = 0;
      sy = 0;
      for (size_t i = 0; i < n; ++i) {
        sx += w[i] * x[i];
        sy += w[i] * y[i];
      }
    }
  }
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_WEIGHTEDSUMS_H
