#ifndef ZLX_TESTS_ULMARA_SYSTEMS_H
#define ZLX_TESTS_ULMARA_SYSTEMS_H

// Small input systems shared by the ion-property tests. Mobilities in 1e-9 m^2/(V.s).

#include "composition.h"
#include "inputbuilder.h"

namespace ulmara_tests {

using testing_support::ConstituentValues;
using namespace QORVET::Tarvex;

inline ConstituentValues sodium(const double viscosityCoefficient = 0.0)
{
  return {NUCLEUS, "Na", 1, 1, {}, {51.9}, {}, viscosityCoefficient};
}

/*! A ligand, so that nuclei can bind it. */
inline ConstituentValues chloride(const double viscosityCoefficient = 0.0)
{
  return {LIGAND, "Cl", -1, -1, {}, {79.1}, {}, viscosityCoefficient};
}

/*! A weak acid HA with forms A(-1) and A(0). */
inline ConstituentValues acid() { return {NUCLEUS, "A", -1, 0, {4.756}, {42.4, 0.0}}; }

/*! Zn(2) binding up to two Cl(-1): forms Zn(2), Zn(2)Cl(-1) (charge 1) and Zn(2)Cl(-1)2 (neutral). */
inline ConstituentValues zinc(const double viscosityCoefficient = 0.0)
{
  return {NUCLEUS, "Zn", 2, 2, {}, {54.0}, {{2, {{{"Cl", -1, {0.5, 1.0}, {30.0, 0.0}}}}}}, viscosityCoefficient};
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
