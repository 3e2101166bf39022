#ifndef ZLX_TESTS_KELB_KELBSYSTEMS_H
#define ZLX_TESTS_KELB_KELBSYSTEMS_H

// Constituents of the solver tests, the real types they run in, and the checks of a solved
// composition. pKa values lowest charge first; mobilities in 1e-9 m^2/(V.s) play no part here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "activitycoefficient.h"
#include "kelbreal.h"
#include "tests/common/composition.h"
#include "tests/common/inputbuilder.h"

namespace kelb_tests {

using testing_support::ComplexationSpec;
using testing_support::Composition;
using testing_support::ConstituentSpec;
using QORVET::KELB::MPReal;
using namespace QORVET::Tarvex;

inline ConstituentSpec sodium() { return {NUCLEUS, "Na", 1, 1, {}, {51.9}}; }
inline ConstituentSpec chloride() { return {LIGAND, "Cl", -1, -1, {}, {79.1}}; }
inline ConstituentSpec aceticAcid() { return {NUCLEUS, "Acetic", -1, 0, {4.756}, {42.4, 0.0}}; }
inline ConstituentSpec phosphoricAcid() { return {NUCLEUS, "Phosphoric", -3, 0, {12.32, 7.21, 2.16}, {71.5, 61.5, 35.1, 0.0}}; }
inline ConstituentSpec tris() { return {NUCLEUS, "Tris", 0, 1, {8.076}, {0.0, 29.5}}; }

/*! M(1) binding one neutral L with pB -2, i.e. c(ML) = 0.1 L/mmol c(M) c(L) at unit activities. */
inline ConstituentSpec metalWithNeutralLigand()
{
  return {NUCLEUS, "M", 1, 1, {}, {30.0}, {{1, {{{"L", 0, {-2.0}, {20.0}}}}}}};
}
inline ConstituentSpec neutralLigand() { return {LIGAND, "L", 0, 0, {}, {0.0}}; }

/*! Zn(2) binding up to two Cl(-1): Zn(2)Cl(-1) of charge 1 and Zn(2)Cl(-1)2, neutral. */
inline ConstituentSpec zincChloride() { return {NUCLEUS, "Zn", 2, 2, {}, {54.0}, {{2, {{{"Cl", -1, {-2.0, -1.5}, {30.0, 0.0}}}}}}}; }

/*! One constituent at its analytical concentration, mmol/L. */
struct Dose {
  ConstituentSpec spec;
  double concentration;
};

/*! A composition with its analytical concentrations filled in. */
inline std::unique_ptr<Composition> makeSolution(const std::vector<Dose> &doses)
{
  std::vector<ConstituentSpec> specs;
  for (const Dose &dose : doses)
    specs.push_back(dose.spec);
  auto composition = std::make_unique<Composition>(specs);
  EXPECT_EQ(composition->buildResult, QORVET::OK);
  if (composition->buildResult == QORVET::OK) {
    for (const Dose &dose : doses)
      composition->setAnalyticalConcentration(dose.spec.name, dose.concentration);
  }
  return composition;
}

/*! pH = 3 - log10(gamma_1 c(H+)), gamma_1 by Debye-Hueckel at the solution's ionic strength or 1. */
inline double pHOf(const Composition &solution, const bool debyeHuckel)
{
  const double gamma = debyeHuckel ? QORVET::PhChConsts::activityCoefficient(solution.props.ionicStrength, 1) : 1.0;
  return 3.0 - std::log10(gamma * solution.props.ionicConcentrations->at(0));
}

/*!
 * The solved concentrations keep every constituent's mass (a complex counted once per bound
 * ligand for a ligand) and the charge balance, both relative to the largest concentration.
 */
inline void expectBalances(const Composition &solution)
{
  const QORVET::RealVec &c = *solution.props.ionicConcentrations;
  const IonicFormVec &forms = *solution.system.ionicForms;
  double scale = 0.0;
  double charge = 0.0;
  for (size_t i = 0; i < forms.size(); ++i) {
    scale = std::max(scale, c.at(i));
    charge += forms.elem(i)->totalCharge * c.at(i);
  }
  EXPECT_NEAR(charge / scale, 0.0, 1e-11) << "charge balance";

  const ConstituentVec &constituents = *solution.system.constituents;
  for (size_t k = 0; k < constituents.size(); ++k) {
    const Constituent &constituent = *constituents.elem(k);
    double mass = 0.0;
    for (size_t f = 0; f < constituent.ionicForms->size(); ++f) {
      const IonicForm &form = *constituent.ionicForms->elem(f);
      // A ligand lists the complexes whose last step bound it; a complex the solver accepts
      // binds one ligand form only.
      const double count = form.ligand == &constituent ? form.ligandCount : 1.0;
      mass += count * c.at(form.ionicConcentrationIndex);
    }
    const double cA = solution.analytical->at(constituent.analyticalConcentrationIndex);
    EXPECT_NEAR(mass, cA, 1e-11 * std::max(cA, scale)) << constituent.name->c_str();
  }
}

/*!
 * Runs each test in double and in 665-bit precision. The multiple-precision runs start from a
 * default precision of 100 bits, which every operation must leave as it found it.
 */
template <typename KELBReal>
class RealTypeTest : public ::testing::Test {
protected:
  static constexpr long CALLER_PRECISION = 100;

  void SetUp() override
  {
    m_savedPrecision = MPReal::get_default_prec();
    if (isMultiplePrecision())
      MPReal::set_default_prec(CALLER_PRECISION);
  }

  void TearDown() override
  {
    if (isMultiplePrecision()) {
      EXPECT_EQ(MPReal::get_default_prec(), CALLER_PRECISION) << "default precision not restored";
    }
    MPReal::set_default_prec(m_savedPrecision);
  }

  static constexpr bool isMultiplePrecision() { return std::is_same_v<KELBReal, MPReal>; }

private:
  mpfr_prec_t m_savedPrecision = 0;
};

using RealTypes = ::testing::Types<double, MPReal>;

struct RealTypeNames {
  template <typename T>
  static std::string GetName(int)
  {
    return std::is_same_v<T, double> ? "double" : "mpreal";
  }
};

} // namespace kelb_tests

#endif // ZLX_TESTS_KELB_KELBSYSTEMS_H
