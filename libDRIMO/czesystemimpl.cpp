/*
 * Composes two chemical systems, the BGE alone and the BGE with its analytes, and evaluates the
 * migration model on them. An evaluation turns the caller's maps into index-ordered vectors,
 * replaces the caller's record with a prepared one, then solves the BGE, prepares the model data
 * and runs the linear and nonlinear models. Each model step goes through runModelStep, which turns
 * exceptions into codes and has a callback bring the record into a defined state. The packs and
 * the error text are members that an evaluation writes, so evaluations of one system must not
 * overlap.
 */
#include "czesystemimpl.h"

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include <libDRIMO/drimosupport.h>
#include <libQORVETShared/containers/skmapimpl.h>

#include "calculator/calculationexception.h"
#include "calculator/deltapack.h"
#include "calculator/linear.h"
#include "calculator/modeldata.h"
#include "calculator/nonlinear.h"
#include "calculator/solutioncalculation.h"
#include "calculator/solutionproperties.h"
#include "internal/czesystemexceptions.h"
#include "internal/failurecodes.h"
#include "internal/mutskmapimpl.h"
#include "internal/tarvexexception.h"
#include "results/resultsfiller.h"
#include "results/resultsmaker.h"
#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {

namespace {

using Calculator::CalculationException;
using Calculator::DeltaPack;
using Calculator::SolutionProperties;
using Tarvex::ChemicalSystem;

// mmol/L. An analyte is present in the background only at this trace level, far below anything
// the user may give, so that the BGE state of the full system is the BGE's own.
constexpr double ANALYTE_TRACE_CONCENTRATION = 1.0e-13;

// Fills both records from the input. The library's code travels in the exception, from which
// makeCZESystem derives its own return code.
void compose(ChemicalSystem &chemSystem, Tarvex::CalculatedProperties &calcProps,
             const Tarvex::InConstituentVec *input, const char *context)
{
  const ::QORVET::RetCode tRet = Tarvex::makeComposition(chemSystem, calcProps, input);
  if (tRet != ::QORVET::OK)
    throw TarvexException(context, tRet);
}

/*! One key per constituent of \p chemSystem, every value 0. */
Owned<MutSKMap<double>> makeConcentrationsMap(const ChemicalSystem &chemSystem)
{
  STLMap<double> concentrations;
  const Tarvex::ConstituentVec &constituents = *chemSystem.constituents;
  for (size_t idx = 0; idx < constituents.size(); idx++)
    concentrations.emplace(constituents.at(idx)->name->c_str(), 0.0);
  return Owned<MutSKMap<double>>(new MutSKMapImpl<double>(std::move(concentrations)));
}

/*! Calls \p visit with every key and value of \p map in key order. */
template <typename Visit>
void forEachConcentration(const MutSKMap<double> *map, Visit &&visit)
{
  // A missing map counts as malformed input, which readInput reports as E_INTERNAL_ERROR.
  if (map == nullptr)
    throw CannotApplyConcentrationException();
  // The owner frees the iterator also when visit throws out of the loop, as it does for a rejected
  // concentration.
  const Owned<SKMapIterator<double>> it(map->begin());
  if (it == nullptr)
    throw CannotApplyConcentrationException();
  for (; it->hasNext(); it->next())
    visit(it->key(), it->value());
}

double checkedConcentration(const char *name, const double concentration)
{
  // Tested first: a NaN is not below the minimum either.
  if (!std::isfinite(concentration))
    throw ConcentrationNotFiniteException(name);
  // A value equal to the minimum passes. The exception carries the constituent's name, which
  // readInput puts into the error text.
  if (concentration < minimumSafeConcentration())
    throw ConcentrationTooLowException(name);
  return concentration;
}

// Maps iterate in byte order of their keys while the vectors follow the chemical system's own
// indices, so a position in the map says nothing about the place in the vector. Each name is
// looked up instead.
size_t concentrationIndex(const ChemicalSystem &chemSystem, const char *name)
{
  uint32_t idx = 0;
  if (chemSystem.analyticalConcentrationsByName->at(idx, name) != ::QORVET::OK)
    throw CannotApplyConcentrationException();
  return idx;
}

void traceInitError(const char *what, const char *why) noexcept
{
  _QORVET_TRACE(DRIMOTracing::EVALUATE_INIT_ERROR, what, why);
}

constexpr const char *INSUFFICIENT_MEMORY = "Insufficient memory";

} // namespace

/*! How a model step reports its failures. */
struct CZESystemImpl::ModelStep {
  const char *what;              /*!< what could not be done, for the trace */
  const char *explanationPrefix; /*!< put before the exception's text in lastErrorString() */
  RetCode code;                  /*!< returned for a CalculationException; OK: the exception's code */
  bool traceMemoryFailure;       /*!< running out of memory is traced too */
};

std::unique_ptr<CZESystemImpl> CZESystemImpl::make(const Tarvex::InConstituentVec *inBGE,
                                                   const Tarvex::InConstituentVec *inFull)
{
  // Records that makeComposition leaves empty on failure are safe to release.
  ChemicalSystemPtr chemSystemBGE(new ChemicalSystem{});
  CalculatedPropertiesPtr calcPropsBGE(new Tarvex::CalculatedProperties{});
  ChemicalSystemPtr chemSystemFull(new ChemicalSystem{});
  CalculatedPropertiesPtr calcPropsFull(new Tarvex::CalculatedProperties{});

  // Both systems stay with their owning pointers until the constructor takes them, so an exception
  // from any step below frees whatever was composed before it.
  compose(*chemSystemBGE, *calcPropsBGE, inBGE, "Cannot make BGE system composition");
  compose(*chemSystemFull, *calcPropsFull, inFull, "Cannot make full system composition");

  // Runs after both compositions, so an input that the library rejects leaves as a TarvexException
  // before its vector is dereferenced here.
  IsAnalyteMap isAnalyte = makeIsAnalyteMap(*inBGE, *inFull);
  validateBGEInFull(*inBGE, *inFull, isAnalyte);

  return std::make_unique<CZESystemImpl>(std::move(chemSystemBGE), std::move(calcPropsBGE), std::move(chemSystemFull),
                                         std::move(calcPropsFull), std::move(isAnalyte));
}

CZESystemImpl::CZESystemImpl(ChemicalSystemPtr chemSystemBGE, CalculatedPropertiesPtr calcPropsBGE,
                             ChemicalSystemPtr chemSystemFull, CalculatedPropertiesPtr calcPropsFull,
                             IsAnalyteMap isAnalyte)
    : m_chemSystemBGE(std::move(chemSystemBGE)),
      m_chemSystemFull(std::move(chemSystemFull)),
      m_calcPropsBGE(std::move(calcPropsBGE)),
      m_calcPropsFull(std::move(calcPropsFull)),
      m_isAnalyte(std::move(isAnalyte))
{
  // The packs need the analyte map, which is declared after them.
  m_chargedFormsPack = Calculator::makeSystemPack(m_chemSystemFull, m_calcPropsFull, analytePredicate(), false);
  // Made from the same inputs, with only the last flag changed. The linear model works on the
  // charged-forms pack alone, the nonlinear one takes both.
  m_allFormsPack = Calculator::makeSystemPack(m_chemSystemFull, m_calcPropsFull, analytePredicate(), true);
}

bool CZESystemImpl::isAnalyte(const std::string &name) const
{
  // An unknown name throws here instead of passing for a BGE constituent.
  return m_isAnalyte.at(name);
}

Calculator::IsAnalytePredicate CZESystemImpl::analytePredicate() const
{
  // The predicate captures this, so it must not outlive the system. The class can be neither
  // copied nor moved, which keeps the captured address valid for the system's lifetime.
  return [this](const std::string &name) { return isAnalyte(name); };
}

const char *CZESystemImpl::lastErrorString() const noexcept
{
  return m_lastErrorString.c_str();
}

RetCode CZESystemImpl::makeAnalyticalConcentrationsMaps(MutSKMap<double> *&acBGE,
                                                        MutSKMap<double> *&acFull) const noexcept
{
  try {
    Owned<MutSKMap<double>> bge = makeConcentrationsMap(*m_chemSystemBGE);
    Owned<MutSKMap<double>> full = makeConcentrationsMap(*m_chemSystemFull);
    // Ownership is given up only once both maps exist. If making the second one fails, the first
    // is freed by its owner and the caller receives two nulls.
    acBGE = bge.release();
    acFull = full.release();
    return OK;
  } catch (...) {
    acBGE = nullptr;
    acFull = nullptr;
    return failureCode<RetCode>();
  }
}

template <typename... Parts>
void CZESystemImpl::setLastError(const Parts &...parts) noexcept
{
  try {
    // The parts are appended from left to right, so "Concentration of ", "X" and " is not a finite
    // number" become one sentence.
    std::string explanation;
    (explanation.append(parts), ...);
    // The member is replaced only when the whole text exists, so running out of memory while
    // joining keeps the earlier explanation.
    m_lastErrorString = std::move(explanation);
  } catch (const std::exception &) {
    // The code returned still tells what failed.
  }
}

RetCode CZESystemImpl::evaluate(const MutSKMap<double> *acBGE, const MutSKMap<double> *acFull,
                                const NonidealityCorrections corrections, Results &results) noexcept
{
  ConcentrationVectors vectors;
  // Input is read before the record is touched, so a rejected concentration leaves the caller's
  // record as it was.
  RetCode tRet = readInput(acBGE, acFull, vectors);
  if (tRet != OK)
    return tRet;
  // Once this succeeds the record owns members, and calculate is responsible for either filling
  // them or releasing them.
  tRet = prepareRecord(results);
  if (tRet != OK)
    return tRet;
  return calculate(vectors, corrections, results);
}

RetCode CZESystemImpl::readInput(const MutSKMap<double> *acBGE, const MutSKMap<double> *acFull,
                                 ConcentrationVectors &vectors) noexcept
{
  constexpr const char *CANNOT_MAKE_VECTORS = "Cannot make vectors of analytical concentrations";
  constexpr const char *CANNOT_PROCESS = "Cannot process input analytical concentrations";

  try {
    vectors.bge = makeAnalyticalConcentrationsVec(m_chemSystemBGE);
    // Background and sample are both made for the full system because they share its index order;
    // only the BGE vector follows the smaller system.
    vectors.background = makeAnalyticalConcentrationsVec(m_chemSystemFull);
    vectors.sample = makeAnalyticalConcentrationsVec(m_chemSystemFull);
  } catch (...) {
    const RetCode code = failureCode<RetCode>();
    setLastError(CANNOT_MAKE_VECTORS);
    traceInitError(CANNOT_MAKE_VECTORS, code == E_NO_MEMORY ? INSUFFICIENT_MEMORY : DRIMOerrorToString(code));
    return code;
  }

  try {
    readConcentrations(acBGE, acFull, vectors);
    return OK;
  } catch (const ConcentrationTooLowException &ex) {
    setLastError("Concentration of ", ex.what(), " is too low for the numerical solver");
    traceInitError(CANNOT_PROCESS, "Concentration too low");
    return E_CONCENTRATION_TOO_LOW;
  } catch (const ConcentrationNotFiniteException &ex) {
    setLastError("Concentration of ", ex.what(), " is not a finite number");
    traceInitError(CANNOT_PROCESS, "Concentration not finite");
    return E_INVALID_ARGUMENT;
  } catch (const CannotApplyConcentrationException &) {
    setLastError(CANNOT_PROCESS);
    traceInitError(CANNOT_PROCESS, "Malformed input data");
    return E_INTERNAL_ERROR;
  } catch (...) {
    return failureCode<RetCode>();
  }
}

// Takes three passes: acBGE into bge, acFull into sample, then the keys of acFull again into
// background, ignoring their values. With A = 10 in acBGE, and A = 9 and analyte X = 5 in acFull,
// bge holds 10, sample holds 9 and 5, and background holds 10 and 1e-13, each at its own index.
// The first pass also rejects a null acBGE, which the third relies on when it reads that map
// directly.
void CZESystemImpl::readConcentrations(const MutSKMap<double> *acBGE, const MutSKMap<double> *acFull,
                                       ConcentrationVectors &vectors) const
{
  forEachConcentration(acBGE, [this, &vectors](const char *name, const double value) {
    const double concentration = checkedConcentration(name, value);
    (*vectors.bge)[concentrationIndex(*m_chemSystemBGE, name)] = concentration;
  });
  forEachConcentration(acFull, [this, &vectors](const char *name, const double value) {
    const double concentration = checkedConcentration(name, value);
    (*vectors.sample)[concentrationIndex(*m_chemSystemFull, name)] = concentration;
  });
  // The background: the full system at the BGE composition.
  forEachConcentration(acFull, [this, acBGE, &vectors](const char *name, const double) {
    const size_t idx = concentrationIndex(*m_chemSystemFull, name);
    // Uses find and not isAnalyte, so that a missing name leaves as
    // CannotApplyConcentrationException and is reported as malformed input.
    const auto analyte = m_isAnalyte.find(name);
    if (analyte == m_isAnalyte.cend())
      throw CannotApplyConcentrationException();
    // The trace level is written without checkedConcentration, because it lies far below what is
    // accepted from the caller.
    if (analyte->second) {
      (*vectors.background)[idx] = ANALYTE_TRACE_CONCENTRATION;
      return;
    }
    double bgeValue = 0.0;
    // A constituent that is not an analyte belongs to the BGE and must have a value in acBGE under
    // the same name.
    if (acBGE->at(bgeValue, name) != ::QORVET::OK)
      throw CannotApplyConcentrationException();
    (*vectors.background)[idx] = checkedConcentration(name, bgeValue);
  });
}

RetCode CZESystemImpl::prepareRecord(Results &results) noexcept
{
  try {
    // The assignment overwrites the pointers in the record without freeing them, which is why the
    // caller must pass one that holds no members.
    results = prepareResults(*m_chemSystemBGE, *m_chemSystemFull, analytePredicate());
    return OK;
  } catch (...) {
    // Also a name without an analyte entry (E_INTERNAL_ERROR): the record is as the caller left it.
    const RetCode code = failureCode<RetCode>();
    if (code == E_NO_MEMORY) {
      setLastError("Insufficient memory to prepare results");
      traceInitError("Cannot prepare Results data structures", INSUFFICIENT_MEMORY);
    }
    return code;
  }
}

// Each callback runs inside a handler of this noexcept function, so an exception leaving it would
// end the program. Callbacks passed here must be noexcept, as those in calculate are.
template <typename Step, typename OnFailure>
RetCode CZESystemImpl::runModelStep(const ModelStep &step, Step &&run, OnFailure &&onFailure) noexcept
{
  try {
    run();
    return OK;
  } catch (const CalculationException &ex) {
    onFailure();
    setLastError(step.explanationPrefix, ex.what());
    _QORVET_TRACE(DRIMOTracing::EVALUATE_ERROR, step.what, ex.what());
    // A step with a code of its own hides the exception's: a BGE that cannot be solved gives
    // E_CANNOT_SOLVE_BGE, while the two later steps carry OK and pass on ex.errorCode().
    return step.code != OK ? step.code : ex.errorCode();
  } catch (...) {
    // Also failures no step reports, such as a thread that cannot be started.
    onFailure();
    const RetCode code = failureCode<RetCode>();
    if (code == E_NO_MEMORY && step.traceMemoryFailure)
      _QORVET_TRACE(DRIMOTracing::EVALUATE_ERROR, step.what, INSUFFICIENT_MEMORY);
    return code;
  }
}

RetCode CZESystemImpl::calculate(const ConcentrationVectors &vectors, const NonidealityCorrections corrections,
                                 Results &results) noexcept
{
  static constexpr ModelStep BGE_PROPERTIES{"Unable to calculate BGE properties",
                                            "Unable to calculate BGE properties: ", E_CANNOT_SOLVE_BGE, false};
  static constexpr ModelStep MODEL_DATA{"Cannot prepare model data", "", OK, false};
  // Also the failures of the nonlinear model and of filling the results.
  static constexpr ModelStep MODEL{"Cannot evaluate linear model", "", OK, true};

  // These live outside the steps because later steps and the failure callbacks read what earlier
  // steps computed.
  SolutionProperties bgeProperties;
  SolutionProperties fullProperties;
  std::vector<DeltaPack> deltasCharged;
  std::vector<DeltaPack> deltasAll;

  RetCode tRet = runModelStep(
    BGE_PROPERTIES,
    [&] {
      bgeProperties = Calculator::calculateSolutionProperties(m_chemSystemBGE, *vectors.bge, m_calcPropsBGE,
                                                              corrections, true, false);
    },
    [&results]() noexcept {
      // Without BGE properties the record has nothing to report, so the prepared members are
      // freed, and the false flag tells the caller that there is nothing to release.
      releaseResults(results);
      results.isBGEValid = false;
    });
  if (tRet != OK)
    return tRet;

  // Both packs outlive the evaluation, so the conductivity of the BGE just solved has to replace
  // the previous one before any later step uses them.
  m_chargedFormsPack.baseConductivity = bgeProperties.conductivity;
  m_allFormsPack.baseConductivity = bgeProperties.conductivity;

  // Shared by the failure callbacks of the two later steps: once the BGE is solved, its properties
  // reach the caller even if the models fail.
  const auto fillBGE = [&]() noexcept { fillResultsBGE(*m_chemSystemBGE, bgeProperties, corrections, results); };
  tRet = runModelStep(
    MODEL_DATA,
    [&] {
      Calculator::prepareModelData(m_chargedFormsPack, m_allFormsPack, deltasCharged, deltasAll, *vectors.background,
                                   *vectors.sample, fullProperties, corrections);
    },
    fillBGE);
  if (tRet != OK)
    return tRet;

  // Carries the linear model's verdict out of the step, since the linear results themselves end
  // with the lambda.
  bool allZonesValid = false;
  tRet = runModelStep(
    MODEL,
    [&] {
      // The linear model has to run first: its matrices M1 and M2 and its qlqr are inputs of the
      // nonlinear one.
      const Calculator::LinearResults linear = Calculator::calculateLinear(m_chargedFormsPack, deltasCharged, corrections);
      const std::vector<Calculator::EigenzoneDispersion> dispersions =
        Calculator::calculateNonlinear(m_chargedFormsPack, m_allFormsPack, *vectors.background, deltasCharged,
                                       deltasAll, linear.M1, linear.M2, linear.qlqr, corrections);
      // The record is filled only after both models have succeeded; if either throws, the callback
      // below fills the parts that do not depend on them.
      fillResults(*m_chemSystemBGE, *m_chemSystemFull, bgeProperties, fullProperties, linear, dispersions,
                  corrections, results);
      allZonesValid = linear.allValid;
    },
    [&]() noexcept {
      fillBGE();
      // This step is reached only after prepareModelData has succeeded, so fullProperties is
      // available and the dissociation can be reported without any eigenzones.
      fillResultsAnalytesDissociation(*m_chemSystemFull, fullProperties, results);
    });
  if (tRet != OK)
    return tRet;

  // Invalid zones are not a failure of the evaluation. The record is filled in both cases, and
  // E_PARTIAL_EIGENZONES tells the caller to check the valid flag of each zone.
  return allZonesValid ? OK : E_PARTIAL_EIGENZONES;
}

} // namespace DRIMO
} // namespace QORVET
