#ifndef ZLX_TESTS_LIBDRIMO_CZERUN_H
#define ZLX_TESTS_LIBDRIMO_CZERUN_H

// One calculation through the exported functions of the model library only, as the desktop
// program runs it: input vectors, a CZE system, its two concentration maps, evaluate, and the
// release of everything on the way out.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <libDRIMO/czeresults.h>
#include <libDRIMO/czesystem.h>

#include "constituents.h"
#include "inputbuilder.h"

namespace cze_testing {

namespace Tarvex = QORVET::Tarvex;
using testing_support::ConstituentValues;

using testing_support::aceticAcidRounded;
using testing_support::chlorideWithAcidForm;
using testing_support::formicAcid;
using testing_support::sodium;
using testing_support::tris;

/*! The zinc of the runs: chloride bound with pB -1.0 and -0.5. */
inline ConstituentValues zinc() { return testing_support::hydrolysingZincBindingChloride(-1.0, -0.5); }

/*! Analytical concentrations by constituent name, mmol/L. */
using Doses = std::map<std::string, double>;

/*! The two input vectors of a BGE and of the full system (the BGE plus the analytes). */
struct Inputs {
  testing_support::InputData bge;
  testing_support::InputData full;
};

inline Inputs makeInputs(const std::vector<ConstituentValues> &bge, const std::vector<ConstituentValues> &analytes)
{
  std::vector<ConstituentValues> full = bge;
  full.insert(full.end(), analytes.begin(), analytes.end());
  return {testing_support::makeInput(bge), testing_support::makeInput(full)};
}

/*! A CZE system with its maps, made from constituents; frees everything it holds. */
class CZERun {
public:
  CZERun(const std::vector<ConstituentValues> &bge, const std::vector<ConstituentValues> &analytes)
      : m_inputs(makeInputs(bge, analytes))
  {
    madeCode = QORVET::DRIMO::makeCZESystem(m_inputs.bge.get(), m_inputs.full.get(), system);
    if (madeCode == QORVET::DRIMO::OK) {
      EXPECT_EQ(system->makeAnalyticalConcentrationsMaps(acBGE, acFull), QORVET::DRIMO::OK);
    }
  }

  ~CZERun()
  {
    QORVET::DRIMO::releaseResults(results);
    if (acBGE != nullptr)
      acBGE->destroy();
    if (acFull != nullptr)
      acFull->destroy();
    QORVET::DRIMO::releaseCZESystem(system);
  }

  CZERun(const CZERun &) = delete;
  CZERun &operator=(const CZERun &) = delete;

  /*! Writes \p bge into the BGE map and \p sample into the full map, as the program does. */
  void fill(const Doses &bge, const Doses &sample)
  {
    for (const auto &dose : bge)
      acBGE->item(dose.first.c_str()) = dose.second;
    for (const auto &dose : sample)
      acFull->item(dose.first.c_str()) = dose.second;
  }

  QORVET::DRIMO::RetCode evaluate(const QORVET::NonidealityCorrections corrections = 0)
  {
    return system->evaluate(acBGE, acFull, corrections, results);
  }

  /*!
   * Fills the maps and evaluates. \p sample holds the analytes and every BGE constituent whose
   * sample concentration differs from the BGE's; the others get their BGE value.
   */
  QORVET::DRIMO::RetCode evaluate(const Doses &bge, const Doses &sample,
                                  const QORVET::NonidealityCorrections corrections = 0)
  {
    Doses fullSample = sample;
    fullSample.insert(bge.begin(), bge.end());
    fill(bge, fullSample);
    return evaluate(corrections);
  }

  QORVET::DRIMO::RetCode madeCode = QORVET::DRIMO::E_INTERNAL_ERROR;
  QORVET::DRIMO::CZESystem *system = nullptr;
  QORVET::MutSKMap<double> *acBGE = nullptr;
  QORVET::MutSKMap<double> *acFull = nullptr;
  QORVET::DRIMO::Results results{};

private:
  Inputs m_inputs;
};

} // namespace cze_testing

#endif // ZLX_TESTS_LIBDRIMO_CZERUN_H
