#ifndef QORVET_KELB_ACTIVITYCOEFFICIENTS_H
#define QORVET_KELB_ACTIVITYCOEFFICIENTS_H

#include <vector>

#include <libQORVETShared/internal/debyehuckel.h>
#include <libQORVETShared/internal/vmath.h>

#include "kelbrealtraits.h"
#include "x10.h"

namespace QORVET {
namespace KELB {

/*!
 * Debye-Hueckel activity coefficients at ionic strength \p I (mol/L), indexed by the charge
 * magnitude: gamma[0] = 1 and, for z >= 1,
 * log10 gamma[z] = 0.1 z^2 I - 0.50925 z^2 sqrt(I) / (1 + 1.5 sqrt(I)).
 */
template <typename KELBReal>
void calculateActivityCoefficients(const KELBReal &I, std::vector<KELBReal> &gamma)
{
  gamma[0] = 1;
  for (size_t z = 1; z < gamma.size(); ++z)
    gamma[z] = X10(-PhChConsts::log10ActivityCoefficient(I, static_cast<int>(z)));
}

/*!
 * True when two successive activity coefficients differ by at most 1e-5 relative to the
 * smaller of the two magnitudes.
 */
template <typename KELBReal>
bool hasIonicStrengthConverged(const KELBReal &last, const KELBReal &current)
{
  const KELBReal a = VMath::abs(last);
  const KELBReal b = VMath::abs(current);
  const KELBReal &hi = a > b ? a : b;
  const KELBReal &lo = a > b ? b : a;
  return (hi - lo) / lo <= SolverLimits::ACTIVITY_CONVERGENCE;
}

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_ACTIVITYCOEFFICIENTS_H
