#ifndef QORVET_DRIMO_CALCULATOR_EIGENZONE_H
#define QORVET_DRIMO_CALCULATOR_EIGENZONE_H

#include <cstddef>
#include <utility>
#include <vector>

#include "calculator/solutionproperties.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * One eigenzone of the linear model: the BGE plus the part of the sample perturbation that
 * migrates with one eigenmobility.
 */
class Eigenzone {
public:
  /*! A zone whose solution was calculated. */
  Eigenzone(const double mobility, std::vector<double> concentrations, SolutionProperties solution,
            const bool tainted, const bool isAnalyteZone)
      : concentrations(std::move(concentrations)),
        solution(std::move(solution)),
        mobility(mobility),
        tainted(tainted),
        isAnalyteZone(isAnalyteZone),
        valid(true)
  {
  }

  /*! A zone whose solution could not be calculated: \p constituentCount zero concentrations, tainted. */
  Eigenzone(const double mobility, const bool isAnalyteZone, const size_t constituentCount)
      : concentrations(constituentCount, 0.0), mobility(mobility), tainted(true), isAnalyteZone(isAnalyteZone),
        valid(false)
  {
  }

  /*! Analytical concentration of each constituent in the zone, mmol/L, in the pack's constituent order. */
  std::vector<double> concentrations;
  SolutionProperties solution; /*!< the default value for an invalid zone */
  double mobility;             /*!< the eigenmobility, real part of the eigenvalue, 1e-9 m^2/(V.s) */
  bool tainted;                /*!< a negative concentration of the zone was replaced */
  bool isAnalyteZone;          /*!< an analyte reaches at least 0.9 times its sample concentration */
  bool valid;                  /*!< the zone's solution was calculated */
};

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_EIGENZONE_H
