#ifndef QORVET_KELB_VECMATH_DELOGIFIER_H
#define QORVET_KELB_VECMATH_DELOGIFIER_H

#include <cstddef>

#include "vecmath.h"
#include "x10.h"

namespace QORVET {
namespace KELB {

/*!
 * Turns the N variables of the equation system into concentrations: dst[i] = 10^(-src[i]),
 * mmol/L. This scalar form serves every multiple-precision instance and the GENERIC double
 * one; the vector instruction sets specialise it for double with their VecMath blocks.
 */
template <typename KELBReal, InstructionSet ISet>
class VectorizedDelogifier {
public:
  VectorizedDelogifier(const VecMath<ISet> &, const size_t N) noexcept : m_N(N) {}

  void operator()(KELBReal *dst, const KELBReal *src) const
  {
    for (size_t i = 0; i < m_N; ++i)
      dst[i] = X10(src[i]);
  }

private:
  const size_t m_N;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_DELOGIFIER_H
