#ifndef ZLX_TESTS_LIBDRIMO_SOLVEDMODEL_H
#define ZLX_TESTS_LIBDRIMO_SOLVEDMODEL_H

// The model data of a BGE with its analytes, prepared as an evaluation prepares them: the full
// system solved at the BGE composition, both packs bound and differentiated.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <libQORVETShared/nonidealitycorrections.h>

#include "calculator/calculatorsystempack.h"
#include "calculator/deltapack.h"
#include "calculator/modeldata.h"
#include "calculator/solutionproperties.h"
#include "calculatorsystems.h"

namespace calculator_testing {

/*! Analytical concentrations of one constituent in the BGE and in the sample, mmol/L. */
struct Concentrations {
  double bge;
  double sample;
};

struct SolvedModel {
  TestSystem system;
  std::set<std::string> analyteNames;
  QORVET::Owned<QORVET::RealVec> concentrationsBGE;
  QORVET::Owned<QORVET::RealVec> concentrationsSample;
  QORVET::DRIMO::Calculator::CalculatorSystemPack charged;
  QORVET::DRIMO::Calculator::CalculatorSystemPack all;
  std::vector<QORVET::DRIMO::Calculator::DeltaPack> deltasCharged;
  std::vector<QORVET::DRIMO::Calculator::DeltaPack> deltasAll;
  QORVET::DRIMO::Calculator::SolutionProperties fullProperties;

  /*! Solves and differentiates the model again at the current concentrationsBGE. */
  void prepare(const QORVET::NonidealityCorrections corrections)
  {
    deltasCharged.clear();
    deltasAll.clear();
    QORVET::DRIMO::Calculator::prepareModelData(charged, all, deltasCharged, deltasAll, *concentrationsBGE,
                                                *concentrationsSample, fullProperties, corrections);
    // Every analyte is at a trace level, so the full system's conductivity is the BGE's.
    charged.baseConductivity = fullProperties.conductivity;
    all.baseConductivity = fullProperties.conductivity;
  }

  size_t indexOf(const std::string &name) const
  {
    return (*system.chemSystem->analyticalConcentrationsByName)[name.c_str()];
  }
};

/*!
 * Model data of \p constituents with \p concentrations by constituent name; the analytes (named in
 * \p analyteNames) are held at 1e-13 mmol/L in the background, as an evaluation holds them.
 */
inline std::unique_ptr<SolvedModel> solveModel(const std::vector<ConstituentValues> &constituents,
                                               const std::set<std::string> &analyteNames,
                                               const std::map<std::string, Concentrations> &concentrations,
                                               const QORVET::NonidealityCorrections corrections = 0)
{
  auto model = std::make_unique<SolvedModel>();
  model->system = makeTestSystem(constituents);
  model->analyteNames = analyteNames;
  model->concentrationsBGE = QORVET::DRIMO::makeAnalyticalConcentrationsVec(model->system.chemSystem);
  model->concentrationsSample = QORVET::DRIMO::makeAnalyticalConcentrationsVec(model->system.chemSystem);
  for (const auto &entry : concentrations) {
    const size_t idx = model->indexOf(entry.first);
    (*model->concentrationsBGE)[idx] = analyteNames.count(entry.first) > 0 ? 1e-13 : entry.second.bge;
    (*model->concentrationsSample)[idx] = entry.second.sample;
  }
  model->charged = QORVET::DRIMO::Calculator::makeSystemPack(model->system.chemSystem, model->system.calcProps,
                                                             analytes(analyteNames), false);
  model->all = QORVET::DRIMO::Calculator::makeSystemPack(model->system.chemSystem, model->system.calcProps,
                                                         analytes(analyteNames), true);
  model->prepare(corrections);
  return model;
}

/*! 20 mmol/L Tris with 10 mmol/L acetic acid; the sample adds \p extraTris and \p extraAcid. */
inline std::map<std::string, Concentrations> trisAcetate(const double extraTris = 0.0, const double extraAcid = 0.0)
{
  return {{"Tris", {20.0, 20.0 + extraTris}}, {"acetic acid", {10.0, 10.0 + extraAcid}}};
}

} // namespace calculator_testing

#endif // ZLX_TESTS_LIBDRIMO_SOLVEDMODEL_H
