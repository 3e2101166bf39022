#ifndef ZLX_TESTS_KELB_KELBSYSTEMS_H
#define ZLX_TESTS_KELB_KELBSYSTEMS_H

// The real types the solver tests run in, their reference buffers and the checks of a solved
// composition.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <libQORVETShared/activitycoefficient.h>

#include "constituents.h"
#include "kelbreal.h"

namespace kelb_tests {

using namespace QORVET::Tarvex;
using namespace testing_support;

using QORVET::KELB::MPReal;

/*! A composition with its analytical concentrations filled in. */
inline std::unique_ptr<Composition> makeSolution(const std::vector<Dose> &doses)
{
  auto composition = compositionOf(doses);
  EXPECT_EQ(composition->buildResult, QORVET::OK);
  return composition;
}

/*! Every ionic concentration of a solved composition, mmol/L. */
inline std::vector<double> concentrationsOf(const Composition &solution)
{
  const QORVET::RealVec &c = *solution.props.ionicConcentrations;
  return std::vector<double>(c.cdata(), c.cdata() + c.size());
}

// pH and ionic strength (mol/L) from an independent bisection on the charge balance with
// 60-digit decimals, Debye-Hueckel coefficients iterated to a fixed point where asked.
struct ReferenceBuffer {
  const char *what;
  std::vector<Dose> doses;
  bool debyeHuckel;
  double pH;
  double ionicStrength;
};

inline std::vector<ReferenceBuffer> bufferCases()
{
  return {
      {"acetic acid 10", {{aceticAcid(), 10}}, false, 3.387093309, 0.0004101159792},
      {"acetic acid 10, DH", {{aceticAcid(), 10}}, true, 3.387306757, 0.0004195378455},
      {"Na 5, acetic acid 10", {{sodium(), 5}, {aceticAcid(), 10}}, false, 4.759025563, 0.005017417044},
      {"Na 5, acetic acid 10, DH", {{sodium(), 5}, {aceticAcid(), 10}}, true, 4.727390367, 0.005020170804},
      {"Na 15, phosphoric acid 10", {{sodium(), 15}, {phosphoricAcid(), 10}}, false, 7.209984038, 0.02000004452},
      {"Na 15, phosphoric acid 10, DH", {{sodium(), 15}, {phosphoricAcid(), 10}}, true, 7.037752846, 0.02000019337},
      {"Tris 20, Cl 10", {{tris(), 20}, {chloride(), 10}}, false, 8.075897284, 0.01000119096},
      {"Tris 20, Cl 10, DH", {{tris(), 20}, {chloride(), 10}}, true, 8.119159733, 0.0100014536},
      {"NaCl 10, DH", {{sodium(), 10}, {chloride(), 10}}, true, 7.0, 0.01000011048},
  };
}

// Without activities the loop's result is exact to the Newton tolerance; with them it stops
// once the highest-charge coefficient changes by less than 1e-5 relative, which leaves the pH
// well within 1e-6.
inline double pHTolerance(const bool debyeHuckel) { return debyeHuckel ? 1e-6 : 1e-8; }

/*! Every element of \p a within \p relative of the element of \p b. */
inline void expectClose(const std::vector<double> &a, const std::vector<double> &b, const double relative,
                        const std::string &what)
{
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_NEAR(a[i], b[i], relative * std::abs(b[i])) << what << ", variable " << i;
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
