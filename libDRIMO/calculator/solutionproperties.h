#ifndef QORVET_DRIMO_CALCULATOR_SOLUTIONPROPERTIES_H
#define QORVET_DRIMO_CALCULATOR_SOLUTIONPROPERTIES_H

#include <vector>

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * One solved solution. A number at -1 was not computed: the default value, and a buffer capacity
 * that was not asked for or could not be computed.
 *
 * Copies and moves both copy everything (a moved-from value stays intact) and are logged at the
 * tracepoint of calculator object construction.
 */
class SolutionProperties {
public:
  SolutionProperties() noexcept;
  SolutionProperties(const double bufferCapacity, const double conductivity, const double ionicStrength,
                     std::vector<double> analyticalConcentrations, std::vector<double> ionicConcentrations,
                     std::vector<double> effectiveMobilities) noexcept;
  SolutionProperties(const SolutionProperties &other);
  SolutionProperties(SolutionProperties &&other);
  SolutionProperties &operator=(const SolutionProperties &other);
  SolutionProperties &operator=(SolutionProperties &&other);

  double bufferCapacity; /*!< mmol/L per pH; -1 when not computed */
  double conductivity;   /*!< S/m */
  double ionicStrength;  /*!< mol/L */
  /*! mmol/L, one per constituent at its analyticalConcentrationIndex */
  std::vector<double> analyticalConcentrations;
  /*! Equilibrium concentrations, mmol/L, one per ionic form at its ionicConcentrationIndex (H+, OH- first) */
  std::vector<double> ionicConcentrations;
  /*! 1e-9 m^2/(V.s), signed, one per constituent at its effectiveMobilityIndex */
  std::vector<double> effectiveMobilities;
};

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_SOLUTIONPROPERTIES_H
