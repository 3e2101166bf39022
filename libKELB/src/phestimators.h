#ifndef QORVET_KELB_PHESTIMATORS_H
#define QORVET_KELB_PHESTIMATORS_H

// Start points for the equilibrium solve: the c(H+) at which the charge balance of the free
// forms holds, with Debye-Hueckel activities refitted to the estimate's ionic strength.
// Complexes are left out here; fillResults() adds them afterwards. The multiple-precision
// instances run at the calling thread's default precision.

#include <cstddef>
#include <vector>

#include <libQORVETShared/internal/vmath.h>
#include <libQORVETShared/retcode.h>

#include "activitycoefficients.h"
#include "chargesummer.h"
#include "kelbrealtraits.h"
#include "totalequilibrium.h"
#include "vecmath/distributionkernels.h"

namespace QORVET {
namespace KELB {

/*!
 * An estimate: the estimator array (c(H+), c(OH-), then the free forms of every total
 * equilibrium, mmol/L) and its ionic strength (mol/L, complexes not counted).
 */
template <typename KELBReal>
struct Estimate {
  const KELBReal *concentrations;
  KELBReal ionicStrength;
};

/*! What an estimate reads from its solver. */
template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
struct EstimatorSystem {
  const std::vector<TotalEquilibrium<KELBReal, ISet, ThreadSafe>> &totalEquilibria;
  const ChargeSummer<KELBReal, ISet, ThreadSafe> &chargeSummer;
  bool correctForIS; /*!< refit Debye-Hueckel activity coefficients */
};

template <typename KELBReal>
void defaultActivityCoefficients(std::vector<KELBReal> &gamma)
{
  for (KELBReal &g : gamma)
    g = 1;
}

/*!
 * Free-form concentrations at c(H+) = \p v into \p icConcs from element 2 on: cA Ts[j] / X
 * for every total equilibrium in order. Elements 0 and 1 are left to the caller.
 */
template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
void calculateDistribution(const KELBReal &v, const std::vector<TotalEquilibrium<KELBReal, ISet, ThreadSafe>> &equilibria,
                           const SolverVector<KELBReal> &analyticalConcentrations,
                           const std::vector<KELBReal> &gamma, KELBReal *icConcs)
{
  size_t pos = 2;
  for (const auto &te : equilibria) {
    const KELBReal &cA = analyticalConcentrations[static_cast<Eigen::Index>(te.concentrationIndex)];
    KELBReal X;
    const auto &Ts = te.Ts(v, gamma, X);
    for (size_t j = 0; j < te.len; ++j)
      icConcs[pos + j] = cA * Ts[j] / X;
    pos += te.len;
  }
}

/*! calculateDistribution() together with the derivatives with respect to c(H+). */
template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
void calculateDistributionWithDerivative(const KELBReal &v,
                                         const std::vector<TotalEquilibrium<KELBReal, ISet, ThreadSafe>> &equilibria,
                                         const SolverVector<KELBReal> &analyticalConcentrations,
                                         const std::vector<KELBReal> &gamma, KELBReal *icConcs, KELBReal *dIcConcsdH)
{
  size_t pos = 2;
  for (const auto &te : equilibria) {
    const KELBReal &cA = analyticalConcentrations[static_cast<Eigen::Index>(te.concentrationIndex)];
    KELBReal X;
    KELBReal dX;
    const auto &pack = te.TsAnddTsdV(v, gamma, X, dX);
    DistributionKernels<KELBReal, ISet>::withDerivative(cA, pack.Ts.data(), pack.dTsdV.data(), X, dX, te.len,
                                                        icConcs + pos, dIcConcsdH + pos);
    pos += te.len;
  }
}

/*!
 * End of one activity pass of an estimator: refits \p gamma to the estimate's ionic strength
 * \p I (mol/L); true when the estimate is final (no correction, settled coefficients, or the
 * last pass).
 */
template <typename KELBReal>
bool finishEstimateActivityPass(const bool correctForIS, const KELBReal &I, std::vector<KELBReal> &gamma,
                        KELBReal &maxChargeActivityCoeff, const size_t pass)
{
  if (!correctForIS)
    return true;
  calculateActivityCoefficients(I, gamma);
  if (hasIonicStrengthConverged(maxChargeActivityCoeff, gamma.back()) ||
      pass == SolverLimits::ESTIMATE_ACTIVITY_PASSES)
    return true;
  maxChargeActivityCoeff = gamma.back();
  return false;
}

/*!
 * Fast estimator: undamped Newton iteration on c(H+) from \p cHInitial (mmol/L). A pass ends
 * when a step changes c(H+) by less than the electroneutrality threshold; the distribution
 * of the c(H+) evaluated last is kept. E_FAST_ESTIMATE_FAILURE when a step takes c(H+) to 0
 * or below, or after 52 evaluations of one pass without a small step (a start of 0 leads
 * there through NaN); \p results is then not written. Writes \p icConcs and \p dIcConcsdH
 * (estimator arrays) and \p gamma (activity coefficients by charge magnitude).
 */
template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
RetCode estimatepHFast(Estimate<KELBReal> &results, const KELBReal &cHInitial,
                       const EstimatorSystem<KELBReal, ISet, ThreadSafe> &system,
                       const SolverVector<KELBReal> &analyticalConcentrations, KELBReal *icConcs,
                       KELBReal *dIcConcsdH, std::vector<KELBReal> &gamma)
{
  using Traits = KELBRealTraits<KELBReal>;
  const KELBReal threshold = Traits::electroneturalityPrecision();
  const KELBReal KW = Traits::KW_298();

  defaultActivityCoefficients(gamma);
  KELBReal cH = cHInitial;
  KELBReal maxChargeActivityCoeff = gamma.back();

  for (size_t pass = 1;; ++pass) {
    const KELBReal activityOneSquared = gamma[1] * gamma[1];
    bool converged = false;
    for (size_t evaluation = 1; evaluation <= Traits::FAST_ESTIMATE_STEPS && !converged; ++evaluation) {
      calculateDistributionWithDerivative(cH, system.totalEquilibria, analyticalConcentrations, gamma, icConcs,
                                          dIcConcsdH);
      const KELBReal cOH = KW / (activityOneSquared * cH);
      icConcs[0] = cH;
      icConcs[1] = cOH;
      dIcConcsdH[0] = 1;
      dIcConcsdH[1] = -cOH / cH;

      KELBReal z;
      KELBReal dZ;
      system.chargeSummer.calcWithdZ(icConcs, dIcConcsdH, z, dZ);
      const KELBReal cHNew = cH - z / dZ;
      if (cHNew <= 0)
        return E_FAST_ESTIMATE_FAILURE;
      if (VMath::abs(cHNew - cH) < threshold)
        converged = true;
      else
        cH = cHNew;
    }
    if (!converged)
      return E_FAST_ESTIMATE_FAILURE;

    const KELBReal I = system.chargeSummer.calculateIonicStrength(icConcs);
    if (finishEstimateActivityPass(system.correctForIS, I, gamma, maxChargeActivityCoeff, pass)) {
      results = {icConcs, I};
      return OK;
    }
  }
}

/*!
 * Safe estimator: bisection on c(H+) between 0 and 1e5 mmol/L from 1e-4 mmol/L (pH 7), until
 * the charge balance of the free forms is below the electroneutrality threshold or after 1002
 * evaluations; every activity pass bisects afresh. It cannot fail: a bisection or an activity
 * loop that does not settle ends with its last evaluation. Writes \p icConcs and \p gamma.
 */
template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
Estimate<KELBReal> estimatepHSafe(const EstimatorSystem<KELBReal, ISet, ThreadSafe> &system,
                                  const SolverVector<KELBReal> &analyticalConcentrations, KELBReal *icConcs,
                                  std::vector<KELBReal> &gamma)
{
  using Traits = KELBRealTraits<KELBReal>;
  const KELBReal threshold = Traits::electroneturalityPrecision();
  const KELBReal KW = Traits::KW_298();

  defaultActivityCoefficients(gamma);
  KELBReal maxChargeActivityCoeff = gamma.back();

  for (size_t pass = 1;; ++pass) {
    const KELBReal activityOneSquared = gamma[1] * gamma[1];
    KELBReal cH = Traits::SAFE_ESTIMATE_START_CH;
    KELBReal leftWall = 0;
    KELBReal rightWall = Traits::SAFE_ESTIMATE_RIGHT_WALL;
    for (size_t evaluation = 1;; ++evaluation) {
      calculateDistribution(cH, system.totalEquilibria, analyticalConcentrations, gamma, icConcs);
      icConcs[0] = cH;
      icConcs[1] = KW / (activityOneSquared * cH);

      const KELBReal z = system.chargeSummer.calc(icConcs);
      if (VMath::abs(z) < threshold || evaluation == Traits::SAFE_ESTIMATE_STEPS)
        break;
      // Too much positive charge means too much H+; a NaN balance moves the left wall.
      if (z > 0)
        rightWall = cH;
      else
        leftWall = cH;
      const KELBReal next = leftWall + (rightWall - leftWall) * 0.5;
      // Halving that no longer moves c(H+) leaves every later evaluation of the pass the same as
      // this one, with the same c(H+), walls and distribution; the last of them is what it keeps.
      if (Traits::identical(next, cH))
        break;
      cH = next;
    }

    const KELBReal I = system.chargeSummer.calculateIonicStrength(icConcs);
    if (finishEstimateActivityPass(system.correctForIS, I, gamma, maxChargeActivityCoeff, pass))
      return {icConcs, I};
  }
}

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_PHESTIMATORS_H
