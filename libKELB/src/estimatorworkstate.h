#ifndef QORVET_KELB_ESTIMATORWORKSTATE_H
#define QORVET_KELB_ESTIMATORWORKSTATE_H

#include <cstddef>
#include <vector>

#include "alignedallocator.h"
#include "chargesummer.h"
#include "phestimators.h"
#include "totalequilibrium.h"

namespace QORVET {
namespace KELB {

/*!
 * The arrays a pH estimate works on: the estimator array and its derivatives with respect to
 * c(H+) (mmol/L), the activity coefficients by charge magnitude and the charge summer over the
 * estimator array. A solver that serves one thread keeps one for its life; a thread-safe one
 * makes one per estimate. Throws std::bad_alloc.
 */
template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
class EstimatorWorkState {
public:
  using Equilibria = std::vector<TotalEquilibrium<KELBReal, ISet, ThreadSafe>>;

  /*!
   * \p TECount is estimatorArrayLength(\p equilibria), \p activityCount the length of the
   * context's chargesSquared. Only the fast estimator needs \p withDerivative.
   */
  EstimatorWorkState(const size_t TECount, const Equilibria &equilibria, const size_t activityCount,
                     const bool withDerivative)
      : estimatedIC(AlignedAllocator<KELBReal, ISet>::allocate(TECount)),
        dEstimatedICdH(withDerivative ? AlignedAllocator<KELBReal, ISet>::allocate(TECount) : nullptr),
        activityCoefficients(activityCount, KELBReal(1)), chargeSummer(TECount, equilibria)
  {
  }

  EstimatorSystem<KELBReal, ISet, ThreadSafe> system(const Equilibria &equilibria, const bool correctForIS) const
  {
    return {equilibria, chargeSummer, correctForIS};
  }

  RawArrayPtr<KELBReal> estimatedIC;
  RawArrayPtr<KELBReal> dEstimatedICdH;
  std::vector<KELBReal> activityCoefficients;
  const ChargeSummer<KELBReal, ISet, ThreadSafe> chargeSummer;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_ESTIMATORWORKSTATE_H
