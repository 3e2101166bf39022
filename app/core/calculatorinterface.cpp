/*
 * Turns the background and sample compositions into a model system, evaluates it and keeps the
 * results until the next calculation or invalidation. recalculate drops the old results, builds
 * the inputs, the system and the concentration maps, and evaluates into the one results record.
 * Failures leave as exceptions whose number tells how much is usable: 0 nothing, 1 the BGE part, 2
 * a result with incomplete eigenzones. resultsValid decides whether the record has to be released
 * through the library, so it must be set on each path that leaves data in it. onInvalidate also
 * empties the models that display the results.
 */
#include "calculatorinterface.h"

#include <libDRIMO/drimo.h>
#include <libQORVETShared/nonidealitycorrections.h>

#include <stdexcept>
#include <string>

#include "analytesdissociationmodel.h"
#include "analytesextrainfomodel.h"
#include "backgroundeffectivemobilitiesmodel.h"
#include "calculatorinterfaceexception.h"
#include "eigenzonedetailsmodel.h"
#include "gdm.h"
#include "ioniccompositionmodel.h"
#include "libraryinput.h"
#include "modelhandles.h"
#include "resultsmodels.h"
#include "systemeigenzonestablemodel.h"

namespace DRIMO = QORVET::DRIMO;
using QORVET::MutSKMap;
using QORVET::NonidealityCorrections;

namespace {

// Starts from the default set and adds a correction for each flag that is true; with three false
// flags the default set is returned as it is.
NonidealityCorrections correctionsOf(const bool debyeHuckel, const bool onsagerFuoss, const bool viscosity) noexcept
{
  NonidealityCorrections corrections = QORVET::defaultNonidealityCorrections();
  if (debyeHuckel)
    QORVET::nonidealityCorrectionSet(corrections, QORVET::CORR_DEBYE_HUCKEL);
  if (onsagerFuoss)
    QORVET::nonidealityCorrectionSet(corrections, QORVET::CORR_ONSAGER_FUOSS);
  if (viscosity)
    QORVET::nonidealityCorrectionSet(corrections, QORVET::CORR_VISCOSITY);
  return corrections;
}

// Copies the text, so the message outlives the system it came from. The null check is needed
// because a std::string must not be built from a null pointer.
std::string lastErrorOf(const DRIMO::CZESystem &system)
{
  const char *text = system.lastErrorString();
  return text != nullptr ? text : "";
}

CZESystemHandle makeSystem(const QORVET::Tarvex::InConstituentVec &bgeInput,
                           const QORVET::Tarvex::InConstituentVec &fullInput)
{
  DRIMO::CZESystem *system = nullptr;
  const DRIMO::RetCode tRet = DRIMO::makeCZESystem(&bgeInput, &fullInput, system);
  if (tRet != DRIMO::OK)
    throw CalculatorInterfaceException(DRIMO::DRIMOerrorToString(tRet), 0);
  return CZESystemHandle(system);
}

struct ConcentrationsMaps {
  ConcentrationsMapHandle bge;
  ConcentrationsMapHandle full;
};

ConcentrationsMaps makeConcentrationsMaps(const DRIMO::CZESystem &system)
{
  MutSKMap<double> *bge = nullptr;
  MutSKMap<double> *full = nullptr;
  const DRIMO::RetCode tRet = system.makeAnalyticalConcentrationsMaps(bge, full);
  // Both pointers go into handles before the code is checked, so a map that was made before the
  // failure is still released when the exception leaves.
  ConcentrationsMaps maps{ConcentrationsMapHandle(bge), ConcentrationsMapHandle(full)};
  if (tRet != DRIMO::OK)
    throw CalculatorInterfaceException(lastErrorOf(system), 0);
  return maps;
}

/*! The first concentration of every constituent of \p composition, which the system was made from. */
void fillConcentrations(MutSKMap<double> &map, const gdm::GDM &composition)
{
  for (auto it = composition.begin(); it != composition.end(); ++it) {
    const char *name = it->name().c_str();
    if (!map.contains(name))
      throw std::logic_error("The model's system lacks the constituent " + it->name());
    map.item(name) = composition.concentrations(it).at(0);
  }
}

} // namespace

CalculatorInterface::CalculatorInterface(gdm::GDM &background, gdm::GDM &sample, ResultsModels &resultsModels)
    : QObject(), m_background(&background), m_sample(&sample),
      m_resultsModels(&resultsModels), m_resultsData{{}, std::make_unique<DRIMO::Results>(), false}, m_resultsState(0)
{
}

// The copy works on the same compositions and result models but starts with an empty results
// record of its own. Sharing the record would have both objects release the same data.
CalculatorInterface::CalculatorInterface(const CalculatorInterface &other)
    : CalculatorInterface(*other.m_background, *other.m_sample, *other.m_resultsModels)
{
}

CalculatorInterface::~CalculatorInterface() { releaseResults(); }

void CalculatorInterface::releaseResults() noexcept
{
  // The library's release must come before the record is overwritten below, which would lose the
  // pointers to what it holds.
  if (m_resultsData.resultsValid) {
    DRIMO::releaseResults(*m_resultsData.results);
    m_resultsData.analytes.clear();
  }
  // releaseResults leaves the flags, and an evaluation that fails before it fills anything
  // leaves them too: a stale isBGEValid would pass for BGE results.
  *m_resultsData.results = DRIMO::Results{};
  m_resultsData.resultsValid = false;
  m_resultsState = 0;
}

std::vector<std::string> CalculatorInterface::collectAnalytes() const
{
  std::vector<std::string> analytes;
  for (const gdm::Constituent &constituent : *m_sample) {
    if (m_background->find(constituent.name()) == m_background->end())
      analytes.push_back(constituent.name());
  }
  return analytes;
}

void CalculatorInterface::recalculate(const bool correctForDebyeHuckel, const bool correctForOnsagerFuoss,
                                      const bool correctForViscosity)
{
  const NonidealityCorrections corrections =
      correctionsOf(correctForDebyeHuckel, correctForOnsagerFuoss, correctForViscosity);
  // Comes before anything that can throw in building the new system, so a failed calculation
  // cannot leave the previous results looking current.
  releaseResults();
  m_resultsData.analytes = collectAnalytes();

  // Declared in this order so that every way out releases the maps, the system, the full input
  // and the BGE input, in this order.
  const InConstituentVecHandle bgeInput = makeInConstituentVec(*m_background);
  const InConstituentVecHandle fullInput = makeInConstituentVec(*m_sample);
  const CZESystemHandle system = makeSystem(*bgeInput, *fullInput);
  const ConcentrationsMaps maps = makeConcentrationsMaps(*system);
  // Each map goes with the composition that its part of the system was made from. Swapped, the
  // sample's analytes would be sought in the BGE map and raise the logic_error.
  fillConcentrations(*maps.bge, *m_background);
  fillConcentrations(*maps.full, *m_sample);

  DRIMO::Results &results = *m_resultsData.results;
  const DRIMO::RetCode tRet = system->evaluate(maps.bge.get(), maps.full.get(), corrections, results);
  switch (tRet) {
  case DRIMO::OK:
    m_resultsData.resultsValid = true;
    m_resultsState = 1;
    return;
  // The eigenzones are incomplete but the record is filled, so it is marked valid and kept
  // although the caller gets an exception.
  case DRIMO::E_PARTIAL_EIGENZONES:
    m_resultsData.resultsValid = true;
    m_resultsState = 2;
    throw CalculatorInterfaceException(DRIMO::DRIMOerrorToString(tRet), 2);
  // m_resultsState stays 0 here, as releaseResults set it, even when the BGE part is usable and
  // the exception carries 1. The two numbers differ in meaning: state 1 stands for a complete
  // result.
  default:
    // The model leaves members in the record exactly when it could fill the BGE part.
    m_resultsData.resultsValid = results.isBGEValid;
    throw CalculatorInterfaceException(lastErrorOf(*system), results.isBGEValid ? 1 : 0);
  }
}

void CalculatorInterface::onInvalidate()
{
  // The stored results go first, so slots that run while the models below are emptied find no old
  // results here.
  releaseResults();

  m_resultsModels->analytesDissociationModel()->setAnalytes({});
  m_resultsModels->analytesExtraInfoModel()->setExtraInfo({});
  m_resultsModels->backgroundEffectiveMobilitiesModel()->setEffectiveMobilities({});
  // The zeros must be in place before the notification, since the fields read the values again
  // when it arrives.
  m_resultsModels->backgroundProperties().fill(0.0);
  m_resultsModels->notifyBackgroundPropertiesChanged();
  m_resultsModels->systemEigenzonesModel()->setEigenzones({});
  m_resultsModels->eigenzoneDetailsModel()->setEigenzones({}, {});
  m_resultsModels->ionicCompositionModel()->setComposition(0, 0, {}, {}, {});
}
