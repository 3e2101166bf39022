#ifndef QORVET_KELB_CHARGESUMMER_H
#define QORVET_KELB_CHARGESUMMER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "alignedallocator.h"
#include "kelbrealtraits.h"
#include "totalequilibrium.h"
#include "vecmath/weightedsums.h"

namespace QORVET {
namespace KELB {

/*!
 * Charge balance and ionic strength over the estimator array: H+, OH-, then the free forms of
 * every total equilibrium in order. Holds the charge z_i and z_i^2 of every element; the sums
 * run through the WeightedSums kernel of the instruction set. Read-only after construction.
 */
template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
class ChargeSummer {
public:
  /*! \p N must equal estimatorArrayLength(\p equilibria). Throws std::bad_alloc. */
  ChargeSummer(const size_t N, const std::vector<TotalEquilibrium<KELBReal, ISet, ThreadSafe>> &equilibria)
      : m_N(N),
        m_charges(AlignedAllocator<KELBReal, ISet>::allocate(N)),
        m_chargesSquared(AlignedAllocator<KELBReal, ISet>::allocate(N))
  {
    m_charges[0] = 1;
    m_charges[1] = -1;
    m_chargesSquared[0] = 1;
    m_chargesSquared[1] = 1;
    size_t i = 2;
    for (const auto &te : equilibria) {
      for (int64_t z = te.numLow; z <= te.numHigh; ++z, ++i) {
        m_charges[i] = static_cast<int32_t>(z);
        m_chargesSquared[i] = static_cast<int32_t>(z * z);
      }
    }
  }

  /*! sum z_i c_i over the \p icConcs (mmol/L): the charge balance. */
  KELBReal calc(const KELBReal *icConcs) const
  {
    return WeightedSums<KELBReal, ISet>::sum(m_charges.get(), icConcs, m_N);
  }

  /*! \p z = sum z_i c_i and \p dZ = sum z_i dc_i/dc(H+) in one pass. */
  void calcWithdZ(const KELBReal *icConcs, const KELBReal *dIcConcsdH, KELBReal &z, KELBReal &dZ) const
  {
    WeightedSums<KELBReal, ISet>::sum2(m_charges.get(), icConcs, dIcConcsdH, m_N, z, dZ);
  }

  /*! I = 0.0005 sum z_i^2 c_i, mol/L from mmol/L. */
  KELBReal calculateIonicStrength(const KELBReal *icConcs) const
  {
    return WeightedSums<KELBReal, ISet>::sum(m_chargesSquared.get(), icConcs, m_N) *
           KELBRealTraits<KELBReal>::IONIC_STRENGTH_FACTOR;
  }

  size_t size() const noexcept { return m_N; }

private:
  const size_t m_N;
  const RawArrayPtr<KELBReal> m_charges;
  const RawArrayPtr<KELBReal> m_chargesSquared;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_CHARGESUMMER_H
