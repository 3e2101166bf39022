#ifndef ZLX_TESTS_KELB_KELBCONSTITUENTS_H
#define ZLX_TESTS_KELB_KELBCONSTITUENTS_H

// Constituents of the solver tests and benchmarks. pKa values lowest charge first; mobilities
// in 1e-9 m^2/(V.s) play no part in the equilibria.

#include <memory>
#include <vector>

#include "composition.h"
#include "inputbuilder.h"

namespace kelb_tests {

using testing_support::ComplexationValues;
using testing_support::Composition;
using testing_support::ConstituentValues;
using namespace QORVET::Tarvex;

inline ConstituentValues sodium() { return {NUCLEUS, "Na", 1, 1, {}, {51.9}}; }
inline ConstituentValues chloride() { return {LIGAND, "Cl", -1, -1, {}, {79.1}}; }
inline ConstituentValues aceticAcid() { return {NUCLEUS, "Acetic", -1, 0, {4.756}, {42.4, 0.0}}; }
inline ConstituentValues phosphoricAcid()
{
  return {NUCLEUS, "Phosphoric", -3, 0, {12.32, 7.21, 2.16}, {71.5, 61.5, 35.1, 0.0}};
}
inline ConstituentValues tris() { return {NUCLEUS, "Tris", 0, 1, {8.076}, {0.0, 29.5}}; }

/*! M(1) binding one neutral L with pB -2, i.e. c(ML) = 0.1 L/mmol c(M) c(L) at unit activities. */
inline ConstituentValues metalWithNeutralLigand()
{
  return {NUCLEUS, "M", 1, 1, {}, {30.0}, {{1, {{{"L", 0, {-2.0}, {20.0}}}}}}};
}
inline ConstituentValues neutralLigand() { return {LIGAND, "L", 0, 0, {}, {0.0}}; }

/*! Zn(2) binding up to two Cl(-1): Zn(2)Cl(-1) of charge 1 and Zn(2)Cl(-1)2, neutral. */
inline ConstituentValues zincChloride()
{
  return {NUCLEUS, "Zn", 2, 2, {}, {54.0}, {{2, {{{"Cl", -1, {-2.0, -1.5}, {30.0, 0.0}}}}}}};
}

inline ConstituentValues boricAcid() { return {NUCLEUS, "Boric", -1, 0, {9.24}, {36.0, 0.0}}; }

/*! One constituent at its analytical concentration, mmol/L. */
struct Dose {
  ConstituentValues constituent;
  double concentration;
};

/*!
 * A composition with its analytical concentrations filled in when it could be built; check its
 * buildResult.
 */
inline std::unique_ptr<Composition> compositionOf(const std::vector<Dose> &doses)
{
  std::vector<ConstituentValues> constituents;
  for (const Dose &dose : doses)
    constituents.push_back(dose.constituent);
  auto composition = std::make_unique<Composition>(constituents);
  if (composition->buildResult == QORVET::OK) {
    for (const Dose &dose : doses)
      composition->setAnalyticalConcentration(dose.constituent.name, dose.concentration);
  }
  return composition;
}

/*! Two constituents: an acetate buffer near its pKa. */
inline std::vector<Dose> acetateBuffer() { return {{sodium(), 5}, {aceticAcid(), 10}}; }

/*! Six constituents of a background electrolyte: phosphate, Tris, acetate, sodium, chloride, borate. */
inline std::vector<Dose> sixConstituentBGE()
{
  return {{phosphoricAcid(), 10}, {tris(), 20}, {aceticAcid(), 5}, {sodium(), 10}, {chloride(), 10}, {boricAcid(), 10}};
}

/*! An acetate buffer with zinc bound by chloride in two steps. */
inline std::vector<Dose> complexingBGE()
{
  return {{sodium(), 5}, {aceticAcid(), 10}, {zincChloride(), 1}, {chloride(), 2}};
}

} // namespace kelb_tests

#endif // ZLX_TESTS_KELB_KELBCONSTITUENTS_H
