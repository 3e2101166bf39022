#ifndef QORVET_DRIMO_CALCULATOR_SAMPLESTEP_H
#define QORVET_DRIMO_CALCULATOR_SAMPLESTEP_H

#include <Eigen/Core>

#include "calculator/calculatorsystempack.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * The perturbation the sample makes to the BGE, mmol/L: concentrationSample - concentrationBGE of
 * every constituent of the bound \p pack, in pack order (an analyte's BGE concentration is 0).
 */
inline Eigen::VectorXd sampleStep(const CalculatorSystemPack &pack)
{
  Eigen::VectorXd step(static_cast<Eigen::Index>(pack.constituents.size()));
  for (Eigen::Index i = 0; i < step.size(); i++) {
    const CalculatorConstituent &constituent = pack.constituents[i];
    step(i) = constituent.concentrationSample - constituent.concentrationBGE;
  }
  return step;
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_SAMPLESTEP_H
