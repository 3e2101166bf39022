#ifndef QORVET_KELB_VECMATH_DELOGIFIER_H
#define QORVET_KELB_VECMATH_DELOGIFIER_H

#include <cstddef>

#include "vecmath/vecmath.h"
#include "vecmath/vectorwidth.h"
#include "x10.h"

namespace QORVET {
namespace KELB {

/*!
 * Turns the N variables of the equation system into concentrations: dst[i] = 10^(-src[i]),
 * mmol/L. The vector instruction sets take the double blocks up to NBlock through their
 * VecMath and the rest one by one with exp10m_single; an argument beyond +-MAXL10 then gives
 * +inf, which the evaluation refuses. The GENERIC double instance and every multiple-precision
 * one compute each element as exp(-src[i] ln 10), so there 10^(-400) is 0.
 * \p dst and \p src are aligned for the instruction set.
 */
template <typename KELBReal, InstructionSet ISet>
class VectorizedDelogifier {
public:
  VectorizedDelogifier(const VecMath<ISet> &vecMath, const size_t N) noexcept
      : m_vecMath(vecMath), m_N(N), m_blockSize(blockSizeOf<KELBReal, ISet>), m_NBlock(nBlock(N, m_blockSize))
  {
  }

  void operator()(KELBReal *dst, const KELBReal *src) const
  {
    size_t i = 0;
    if constexpr (hasVectorKernels<KELBReal, ISet>) {
      for (; i < m_NBlock; i += m_blockSize)
        m_vecMath.exp10m(src + i, dst + i);
      for (; i < m_N; ++i)
        dst[i] = VecMath<ISet>::exp10m_single(src[i]);
    } else {
      for (; i < m_N; ++i)
        dst[i] = X10(src[i]);
    }
  }

private:
  const VecMath<ISet> &m_vecMath;
  const size_t m_N;
  const size_t m_blockSize;
  const size_t m_NBlock;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_DELOGIFIER_H
