#ifndef ZLX_TESTS_LIBDRIMO_CALCULATORSYSTEMS_H
#define ZLX_TESTS_LIBDRIMO_CALCULATORSYSTEMS_H

// Chemical systems for the tests of the model's calculator, built with the composition library.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "calculator/calculatorsystempack.h"
#include "constituents.h"
#include "inputbuilder.h"
#include "internal/tarvexsupport.h"

namespace calculator_testing {

namespace Tarvex = QORVET::Tarvex;
using testing_support::ConstituentValues;

using testing_support::aceticAcidRounded;
using testing_support::chlorideNucleus;
using testing_support::chlorideWithAcidForm;
using testing_support::formicAcid;
using testing_support::potassium;
using testing_support::sodium;
using testing_support::tris;

/*! The zinc of the calculator's systems: chloride bound with pB 0.43 and 0.18. */
inline ConstituentValues zinc() { return testing_support::hydrolysingZincBindingChloride(0.43, 0.18); }

/*! A composed system and the calculated properties set up for it. */
struct TestSystem {
  QORVET::DRIMO::ChemicalSystemPtr chemSystem;
  QORVET::DRIMO::CalculatedPropertiesPtr calcProps;
};

inline TestSystem makeTestSystem(const std::vector<ConstituentValues> &constituents)
{
  const auto input = testing_support::makeInput(constituents);
  TestSystem system{QORVET::DRIMO::ChemicalSystemPtr(new Tarvex::ChemicalSystem{}),
                    QORVET::DRIMO::CalculatedPropertiesPtr(new Tarvex::CalculatedProperties{})};
  EXPECT_EQ(Tarvex::makeComposition(*system.chemSystem, *system.calcProps, input.get()), QORVET::OK);
  return system;
}

/*! Analytical concentrations of \p system, one value per constituent in the system's order. */
inline QORVET::Owned<QORVET::RealVec> concentrations(const TestSystem &system, const std::vector<double> &values)
{
  QORVET::Owned<QORVET::RealVec> vec = QORVET::DRIMO::makeAnalyticalConcentrationsVec(system.chemSystem);
  for (size_t idx = 0; idx < values.size(); idx++)
    (*vec)[idx] = values[idx];
  return vec;
}

/*! Predicate of a fixed set of analyte names. */
inline QORVET::DRIMO::Calculator::IsAnalytePredicate analytes(std::set<std::string> names)
{
  return [names = std::move(names)](const std::string &name) { return names.count(name) > 0; };
}

inline const QORVET::DRIMO::Calculator::CalculatorIonicForm *findForm(
  const QORVET::DRIMO::Calculator::CalculatorSystemPack &pack, const std::string &name)
{
  for (const auto *form : pack.ionicForms) {
    if (form->name == name)
      return form;
  }
  return nullptr;
}

} // namespace calculator_testing

#endif // ZLX_TESTS_LIBDRIMO_CALCULATORSYSTEMS_H
