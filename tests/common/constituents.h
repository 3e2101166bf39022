#ifndef ZLX_TESTS_CONSTITUENTS_H
#define ZLX_TESTS_CONSTITUENTS_H

// The constituents of the tests and benchmarks, each defined here once. pKa values lowest
// charge first; mobilities in 1e-9 m^2/(V.s), magnitudes, lowest charge first; concentrations in
// mmol/L. A suite's reference values were derived from the constants it uses, so a variant with
// other constants (a rounded pKa, other stability constants) has a name of its own, or takes
// those constants from the test.

#include <memory>
#include <string>
#include <vector>

#include "composition.h"
#include "inputbuilder.h"

namespace testing_support {

inline ConstituentValues sodium(const double viscosityCoefficient = 0.0)
{
  return {QORVET::Tarvex::NUCLEUS, "Na", 1, 1, {}, {51.9}, {}, viscosityCoefficient};
}

inline ConstituentValues potassium() { return {QORVET::Tarvex::NUCLEUS, "K", 1, 1, {}, {73.5}}; }

/*! Chloride as a ligand, Cl(-1) only, so that nuclei can bind it. */
inline ConstituentValues chloride(const double viscosityCoefficient = 0.0)
{
  return {QORVET::Tarvex::LIGAND, "Cl", -1, -1, {}, {79.1}, {}, viscosityCoefficient};
}

/*! Chloride as a ligand with its neutral acid form HCl (pKa -2). */
inline ConstituentValues chlorideWithAcidForm() { return {QORVET::Tarvex::LIGAND, "Cl", -1, 0, {-2.0}, {79.1, 0.0}}; }

/*! Chloride as a nucleus: a strong anion that binds nothing. */
inline ConstituentValues chlorideNucleus() { return {QORVET::Tarvex::NUCLEUS, "Cl", -1, -1, {}, {79.1}}; }

/*! Acetic acid, pKa 4.756, with the forms A(-1) and A(0) of the constituent \p name. */
inline ConstituentValues aceticAcid(const std::string &name = "Acetic")
{
  return {QORVET::Tarvex::NUCLEUS, name, -1, 0, {4.756}, {42.4, 0.0}};
}

/*! Acetic acid with its pKa rounded to 4.76, as the model's tests take it. */
inline ConstituentValues aceticAcidRounded(const std::string &name = "acetic acid")
{
  return {QORVET::Tarvex::NUCLEUS, name, -1, 0, {4.76}, {42.4, 0.0}};
}

inline ConstituentValues formicAcid() { return {QORVET::Tarvex::NUCLEUS, "formic acid", -1, 0, {3.75}, {56.6, 0.0}}; }

inline ConstituentValues phosphoricAcid()
{
  return {QORVET::Tarvex::NUCLEUS, "Phosphoric", -3, 0, {12.32, 7.21, 2.16}, {71.5, 61.5, 35.1, 0.0}};
}

inline ConstituentValues boricAcid() { return {QORVET::Tarvex::NUCLEUS, "Boric", -1, 0, {9.24}, {36.0, 0.0}}; }

inline ConstituentValues tris() { return {QORVET::Tarvex::NUCLEUS, "Tris", 0, 1, {8.076}, {0.0, 29.5}}; }

/*! M(1) binding one neutral L with pB -2, i.e. c(ML) = 0.1 L/mmol c(M) c(L) at unit activities. */
inline ConstituentValues metalWithNeutralLigand()
{
  return {QORVET::Tarvex::NUCLEUS, "M", 1, 1, {}, {30.0}, {{1, {{{"L", 0, {-2.0}, {20.0}}}}}}};
}

inline ConstituentValues neutralLigand() { return {QORVET::Tarvex::LIGAND, "L", 0, 0, {}, {0.0}}; }

/*!
 * Zn(2) binding up to two Cl(-1) with the stability constants \p pB1 and \p pB2: the forms Zn(2),
 * Zn(2)Cl(-1) (charge 1, mobility 30) and Zn(2)Cl(-1)2 (neutral).
 */
inline ConstituentValues zincBindingChloride(const double pB1, const double pB2,
                                             const double viscosityCoefficient = 0.0)
{
  return {QORVET::Tarvex::NUCLEUS, "Zn", 2, 2, {}, {54.0}, {{2, {{{"Cl", -1, {pB1, pB2}, {30.0, 0.0}}}}}},
          viscosityCoefficient};
}

/*!
 * Zn(0..2) (pKa 9.0 and 7.5; mobilities 0, 30 and 54) binding up to two Cl(-1) on Zn(2) with the
 * stability constants \p pB1 and \p pB2: the complexes Zn(2)Cl(-1) (+1, mobility 30) and
 * Zn(2)Cl(-1)2 (0).
 */
inline ConstituentValues hydrolysingZincBindingChloride(const double pB1, const double pB2)
{
  return {QORVET::Tarvex::NUCLEUS, "Zn", 0, 2, {9.0, 7.5}, {0.0, 30.0, 54.0},
          {{2, {{{"Cl", -1, {pB1, pB2}, {30.0, 0.0}}}}}}};
}

/*! The zinc of the solver's tests and benchmarks: chloride bound with pB -2 and -1.5. */
inline ConstituentValues zincChloride() { return zincBindingChloride(-2.0, -1.5); }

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

} // namespace testing_support

#endif // ZLX_TESTS_CONSTITUENTS_H
