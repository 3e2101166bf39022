#ifndef ZLX_TESTS_ULMARA_SYSTEMS_H
#define ZLX_TESTS_ULMARA_SYSTEMS_H

// What the ion-property tests share besides the constituents of the catalogue: their zinc and
// the speciation of a zinc chloride solution.

#include "composition.h"
#include "constituents.h"

namespace ulmara_tests {

/*! The zinc of the ion-property tests: chloride bound with pB 0.5 and 1.0. */
inline testing_support::ConstituentValues zinc(const double viscosityCoefficient = 0.0)
{
  return testing_support::zincBindingChloride(0.5, 1.0, viscosityCoefficient);
}

/*! Ionic concentrations (mmol/L) of a zinc chloride solution over zinc() and chloride(): Zn(2) 1,
 *  Zn(2)Cl(-1) 2, Zn(2)Cl(-1)2 3, Cl(-1) 10. */
inline void setZincChlorideSpeciation(testing_support::Composition &cmp)
{
  cmp.setIonicConcentration("Zn(2)", 1.0);
  cmp.setIonicConcentration("Zn(2)Cl(-1)", 2.0);
  cmp.setIonicConcentration("Zn(2)Cl(-1)2", 3.0);
  cmp.setIonicConcentration("Cl(-1)", 10.0);
}

} // namespace ulmara_tests

#endif // ZLX_TESTS_ULMARA_SYSTEMS_H
