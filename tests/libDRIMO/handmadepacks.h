#ifndef ZLX_TESTS_LIBDRIMO_HANDMADEPACKS_H
#define ZLX_TESTS_LIBDRIMO_HANDMADEPACKS_H

// System packs bound to solutions written by hand, for the tests of the model matrices: the
// equilibrium is not solved, so every number that enters a matrix is known exactly.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <Eigen/Core>

#include "calculator/calculatorsystempack.h"
#include "calculator/deltapack.h"
#include "calculatorsystems.h"

namespace calculator_testing {

/*! Equilibrium concentration (mmol/L) and ionic mobility (1e-9 m^2/(V.s)) of one form. */
struct FormState {
  double concentration;
  double mobility;
};

/*! Analytical concentrations of one constituent, mmol/L. */
struct ConstituentState {
  double bge;
  double sample;
};

/*! A composed system with one of its packs. */
struct HandmadePack {
  TestSystem system;
  QORVET::DRIMO::Calculator::CalculatorSystemPack pack;
};

inline HandmadePack makeHandmadePack(const std::vector<ConstituentValues> &constituents, std::set<std::string> analyteNames,
                                     const bool allForms)
{
  HandmadePack made{makeTestSystem(constituents), {}};
  made.pack = QORVET::DRIMO::Calculator::makeSystemPack(made.system.chemSystem, made.system.calcProps,
                                                        analytes(std::move(analyteNames)), allForms);
  return made;
}

/*!
 * Writes \p forms into the system's calculated properties ("H+" and "OH-" name the water ions; a
 * form not named keeps concentration 0 and its limit mobility) and binds the pack to them and to
 * \p constituents (unnamed constituents at 0). The pack's baseConductivity is set to
 * \p conductivity (S/m).
 */
inline void bindHandmadePack(HandmadePack &made, const std::map<std::string, FormState> &forms,
                             const std::map<std::string, ConstituentState> &constituents, const double conductivity)
{
  const Tarvex::ChemicalSystem &chemSystem = *made.system.chemSystem;
  Tarvex::CalculatedProperties &calcProps = *made.system.calcProps;
  for (const auto &entry : forms) {
    size_t concentrationIdx;
    size_t mobilityIdx;
    if (entry.first == "H+") {
      concentrationIdx = mobilityIdx = 0;
    } else if (entry.first == "OH-") {
      concentrationIdx = mobilityIdx = 1;
    } else {
      ASSERT_TRUE(chemSystem.ionicConcentrationsByName->contains(entry.first.c_str())) << entry.first;
      concentrationIdx = (*chemSystem.ionicConcentrationsByName)[entry.first.c_str()];
      mobilityIdx = (*chemSystem.ionicMobilitiesByName)[entry.first.c_str()];
    }
    (*calcProps.ionicConcentrations)[concentrationIdx] = entry.second.concentration;
    (*calcProps.ionicMobilities)[mobilityIdx] = entry.second.mobility;
  }

  QORVET::Owned<QORVET::RealVec> bge = QORVET::DRIMO::makeAnalyticalConcentrationsVec(chemSystem);
  QORVET::Owned<QORVET::RealVec> sample = QORVET::DRIMO::makeAnalyticalConcentrationsVec(chemSystem);
  for (const auto &entry : constituents) {
    ASSERT_TRUE(chemSystem.analyticalConcentrationsByName->contains(entry.first.c_str())) << entry.first;
    const size_t idx = (*chemSystem.analyticalConcentrationsByName)[entry.first.c_str()];
    (*bge)[idx] = entry.second.bge;
    (*sample)[idx] = entry.second.sample;
  }
  QORVET::DRIMO::Calculator::bindSystemPack(made.pack, *bge, *sample);
  made.pack.baseConductivity = conductivity;
}

/*! kappa = F * sum over the pack's forms of |z| * c * u * 1e-9, S/m: the conductivity of the bound solution. */
inline double conductivityOf(const QORVET::DRIMO::Calculator::CalculatorSystemPack &pack)
{
  double sum = 0.0;
  for (const auto *form : pack.ionicForms)
    sum += std::abs(form->totalCharge) * form->concentration * form->mobility;
  return 96485.3392 * sum * 1.0e-9;
}

/*! Position of the named form in \p pack (its row or column in the model matrices). */
inline Eigen::Index formIndex(const QORVET::DRIMO::Calculator::CalculatorSystemPack &pack, const std::string &name)
{
  const auto *form = findForm(pack, name);
  EXPECT_NE(form, nullptr) << name;
  return form == nullptr ? -1 : static_cast<Eigen::Index>(form->globalIFIdx);
}

/*! Position of the named constituent in \p pack. */
inline Eigen::Index constituentIndex(const QORVET::DRIMO::Calculator::CalculatorSystemPack &pack,
                                     const std::string &name)
{
  for (size_t idx = 0; idx < pack.constituents.size(); idx++) {
    if (pack.constituents[idx].name == name)
      return static_cast<Eigen::Index>(idx);
  }
  ADD_FAILURE() << "no constituent " << name;
  return -1;
}

/*!
 * DeltaPack of the constituent \p perturbed of \p pack with the given derivatives dc(form)/dc
 * by form name (the pack's "H3O+" and "OH-" included); the other forms get 0.
 */
inline QORVET::DRIMO::Calculator::DeltaPack makeDelta(const QORVET::DRIMO::Calculator::CalculatorSystemPack &pack,
                                                      const std::string &perturbed,
                                                      const std::map<std::string, double> &deltas,
                                                      const double conductivityDelta)
{
  Eigen::RowVectorXd row = Eigen::RowVectorXd::Zero(static_cast<Eigen::Index>(pack.ionicForms.size()));
  for (const auto &entry : deltas)
    row(formIndex(pack, entry.first)) = entry.second;
  const Eigen::Index position = constituentIndex(pack, perturbed);
  return {row, conductivityDelta, pack.constituents.at(static_cast<size_t>(position)).constituent};
}

} // namespace calculator_testing

#endif // ZLX_TESTS_LIBDRIMO_HANDMADEPACKS_H
