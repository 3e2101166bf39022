/*
 * Turns two full solves, one on each side of the working point, into first derivatives of the
 * concentrations and of the conductivity. The solves run one after the other on a single shifted
 * vector, and the quotients are formed only once both have succeeded.
 */
#include "derivatives/firstderivatives.h"

#include "derivatives/differenceformulas.h"
#include "derivatives/perturbedconductivity.h"

namespace QORVET {
namespace KELB {

RetCode firstConcentrationDerivatives(RealVec &derivatives, QORVETReal &conductivityDerivative,
                                      const DerivatorInputs &in, const NonidealityCorrections corrections,
                                      const Tarvex::ChemicalSystem &chemSystem,
                                      const RealVec *analyticalConcentrations,
                                      const Tarvex::Constituent *perturbed)
{
  Eigen::Index j;
  if (!perturbedIndex(perturbed, in, j))
    return E_INVALID_ARGUMENT;

  SolverVector<MPReal> shifted = in.analyticalConcentrations;
  SolverVector<MPReal> low;
  SolverVector<MPReal> high;
  MPReal kappaLow;
  MPReal kappaHigh;

  shifted[j] -= in.h;
  RetCode tRet = solveWithConductivity(in, shifted, corrections, chemSystem, analyticalConcentrations, low, kappaLow);
  if (tRet != OK)
    return tRet;
  // The entry already sits at c - h, so it takes 2h to reach c + h: with c = 10 and h = 0.5 it
  // goes to 9.5, then 10.5.
  shifted[j] += in.h * 2;
  tRet = solveWithConductivity(in, shifted, corrections, chemSystem, analyticalConcentrations, high, kappaHigh);
  if (tRet != OK)
    return tRet;

  // The caller's size of derivatives sets the count, so it must not exceed the number of solved
  // variables.
  for (size_t i = 0; i < derivatives.size(); ++i) {
    const auto v = static_cast<Eigen::Index>(i);
    derivatives[i] = firstDerivativeCalculator2O(low[v], high[v], in.h);
  }
  conductivityDerivative = firstDerivativeCalculator2O(kappaLow, kappaHigh, in.h);
  return OK;
}

} // namespace KELB
} // namespace QORVET
