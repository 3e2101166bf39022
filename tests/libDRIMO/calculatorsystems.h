#ifndef ZLX_TESTS_LIBDRIMO_CALCULATORSYSTEMS_H
#define ZLX_TESTS_LIBDRIMO_CALCULATORSYSTEMS_H

// Chemical systems for the tests of the model's calculator, built with the composition library.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "calculator/calculatorsystempack.h"
#include "inputbuilder.h"
#include "internal/tarvexsupport.h"

namespace calculator_testing {

namespace Tarvex = QORVET::Tarvex;
using testing_support::ConstituentValues;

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

inline ConstituentValues aceticAcid()
{
  return {Tarvex::NUCLEUS, "acetic acid", -1, 0, {4.76}, {42.4, 0.0}};
}

inline ConstituentValues sodium()
{
  return {Tarvex::NUCLEUS, "Na", 1, 1, {}, {51.9}};
}

/*! Zn(0..2) binding up to two Cl(-1) on Zn(2): the complexes Zn(2)Cl(-1) (+1) and Zn(2)Cl(-1)2 (0). */
inline ConstituentValues zinc()
{
  return {Tarvex::NUCLEUS, "Zn", 0, 2, {9.0, 7.5}, {0.0, 30.0, 54.0}, {{2, {{{"Cl", -1, {0.43, 0.18}, {30.0, 0.0}}}}}}};
}

/*! A ligand with a neutral and an anionic form. */
inline ConstituentValues chloride()
{
  return {Tarvex::LIGAND, "Cl", -1, 0, {-2.0}, {79.1, 0.0}};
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
