// Times of one evaluation of a CZE system and of its electrophoregram.
//
// - evaluate: BGEs of 2 and 4 constituents with 0, 2 and 6 analytes, without complexation and
//   with it (the BGE's Tris pairs with an acetate ligand, and the analytes include metals that
//   bind it), through the exported functions; wall time.
// - phases: the steps of one evaluation run one after another as evaluate runs them, with the
//   share of each in the counters.
// - threads: evaluate with the process restricted to 1, 4 and 8 processors (the tasks of one
//   evaluation inherit the restriction).
// - plots: the electrophoregram of the 2-constituent BGE with 3 analytes in the default run, and
//   the largest automatic plot (latest arrival just below 3600 s: 3960 s, 158400 samples) on 1, 4,
//   8 and all hardware threads.
//
// The model library's core is linked into this program, so that its internal steps can be timed.
// Run with --benchmark_repetitions=N for medians over N runs.

#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <libDRIMO/czesystem.h>
#include <libDRIMO/efgplot.h>

#include "calculator/calculatorsystempack.h"
#include "calculator/linear.h"
#include "calculator/modeldata.h"
#include "calculator/nonlinear.h"
#include "calculator/solutioncalculation.h"
#include "constituents.h"
#include "inputbuilder.h"
#include "inputcomposition.h"
#include "internal/tarvexsupport.h"
#include "plotter/electrophoregram.h"
#include "results/resultsfiller.h"
#include "results/resultsmaker.h"

using namespace QORVET::DRIMO;
using QORVET::MutSKMap;
using QORVET::NonidealityCorrections;
using QORVET::Owned;
using QORVET::RealVec;
using QORVET::Vec;
using testing_support::aceticAcidRounded;
using testing_support::ConstituentValues;
using testing_support::formicAcid;
using testing_support::sodium;
using testing_support::tris;
namespace Tarvex = QORVET::Tarvex;

namespace {

using Doses = std::map<std::string, double>;

// The default run of the desktop program: 20 kV over 0.5 m, detector at 0.4 m, 1 mm zone.
constexpr double VOLTAGE = 20000.0;
constexpr double TOTAL_LENGTH = 0.5;
constexpr double EFFECTIVE_LENGTH = 0.4;
constexpr double EOF_MOBILITY = 50.0;
constexpr double ZONE_LENGTH = 1.0e-3;
constexpr double ANALYTE_CONCENTRATION = 0.1; // mmol/L in the sample

ConstituentValues acid(const char *name, const double pKa, const double mobility)
{
  return {Tarvex::NUCLEUS, name, -1, 0, {pKa}, {mobility, 0.0}};
}

ConstituentValues base(const char *name, const double pKa, const double mobility)
{
  return {Tarvex::NUCLEUS, name, 0, 1, {pKa}, {0.0, mobility}};
}

ConstituentValues cation(const char *name, const double mobility)
{
  return {Tarvex::NUCLEUS, name, 1, 1, {}, {mobility}};
}

/*! A divalent metal that binds up to two acetates on its free ion. */
ConstituentValues metal(const char *name, const double mobility, const double pB1, const double pB2)
{
  return {Tarvex::NUCLEUS, name, 0, 2, {9.0, 7.5}, {0.0, mobility * 0.55, mobility},
          {{2, {{{"acetate", -1, {pB1, pB2}, {mobility * 0.55, 0.0}}}}}}};
}

/*! The BGE of \p constituents (2 or 4), its acetate a ligand that Tris pairs with when \p complexing. */
std::vector<ConstituentValues> bgeOf(const int constituents, const bool complexing)
{
  std::vector<ConstituentValues> bge;
  if (complexing) {
    ConstituentValues pairingTris = tris();
    pairingTris.complexations = {{1, {{{"acetate", -1, {-0.5}, {0.0}}}}}};
    ConstituentValues acetateLigand = aceticAcidRounded("acetate");
    acetateLigand.type = Tarvex::LIGAND;
    bge = {pairingTris, acetateLigand};
  } else {
    bge = {tris(), aceticAcidRounded("acetate")};
  }
  if (constituents == 4) {
    bge.push_back(acid("HEPES", 7.5, 21.8));
    bge.push_back(sodium());
  }
  return bge;
}

Doses bgeDosesOf(const int constituents)
{
  Doses doses{{"Tris", 20.0}, {"acetate", 10.0}};
  if (constituents == 4) {
    doses["HEPES"] = 15.0;
    doses["Na"] = 5.0;
  }
  return doses;
}

std::vector<ConstituentValues> analytesOf(const int count, const bool complexing)
{
  const std::vector<ConstituentValues> plain{formicAcid(),                    acid("propionic acid", 4.87, 37.1),
                                             acid("benzoic acid", 4.20, 33.6), acid("lactic acid", 3.86, 36.5),
                                             base("imidazole", 6.95, 52.0),    cation("Li", 40.1)};
  const std::vector<ConstituentValues> withMetals{metal("Zn", 54.0, -1.5, -1.0), plain[0],
                                                metal("Cd", 56.0, -1.2, -0.8), plain[1],
                                                metal("Ni", 52.0, -0.9, -0.6), plain[5]};
  const std::vector<ConstituentValues> &pool = complexing ? withMetals : plain;
  return std::vector<ConstituentValues>(pool.begin(), pool.begin() + count);
}

/*! A CZE system made and filled through the exported functions, ready to be evaluated. */
class Rig {
public:
  Rig(const int bgeConstituents, const int analyteCount, const bool complexing)
  {
    const std::vector<ConstituentValues> bge = bgeOf(bgeConstituents, complexing);
    std::vector<ConstituentValues> full = bge;
    for (const ConstituentValues &analyte : analytesOf(analyteCount, complexing))
      full.push_back(analyte);
    m_inBGE = testing_support::makeInput(bge);
    m_inFull = testing_support::makeInput(full);
    if (makeCZESystem(m_inBGE.get(), m_inFull.get(), m_system) != OK ||
        m_system->makeAnalyticalConcentrationsMaps(m_acBGE, m_acFull) != OK)
      return;

    m_bgeDoses = bgeDosesOf(bgeConstituents);
    m_sampleDoses = m_bgeDoses;
    for (const ConstituentValues &analyte : analytesOf(analyteCount, complexing))
      m_sampleDoses[analyte.name] = ANALYTE_CONCENTRATION;
    for (const auto &dose : m_bgeDoses)
      m_acBGE->item(dose.first.c_str()) = dose.second;
    for (const auto &dose : m_sampleDoses)
      m_acFull->item(dose.first.c_str()) = dose.second;
    m_ready = true;
  }

  ~Rig()
  {
    if (m_acBGE != nullptr)
      m_acBGE->destroy();
    if (m_acFull != nullptr)
      m_acFull->destroy();
    releaseCZESystem(m_system);
  }

  Rig(const Rig &) = delete;
  Rig &operator=(const Rig &) = delete;

  bool ready() const { return m_ready; }
  const Tarvex::InConstituentVec &inBGE() const { return *m_inBGE; }
  const Tarvex::InConstituentVec &inFull() const { return *m_inFull; }
  const Doses &bgeDoses() const { return m_bgeDoses; }
  const Doses &sampleDoses() const { return m_sampleDoses; }

  /*! One evaluation into \p results, which the caller releases. */
  RetCode evaluate(Results &results) const { return m_system->evaluate(m_acBGE, m_acFull, 0, results); }

private:
  testing_support::InputData m_inBGE;
  testing_support::InputData m_inFull;
  CZESystem *m_system = nullptr;
  MutSKMap<double> *m_acBGE = nullptr;
  MutSKMap<double> *m_acFull = nullptr;
  Doses m_bgeDoses;
  Doses m_sampleDoses;
  bool m_ready = false;
};

/*! Evaluated results that free themselves. */
struct OwnedResults {
  Results results{};
  ~OwnedResults() { releaseResults(results); }
};

bool evaluateInto(const Rig &rig, OwnedResults &owned)
{
  const RetCode tRet = rig.evaluate(owned.results);
  return tRet == OK || tRet == E_PARTIAL_EIGENZONES;
}

/*! Times whole evaluations of \p rig, each into a results record of its own. */
void timeEvaluations(benchmark::State &state, const Rig &rig)
{
  for (auto _ : state) {
    OwnedResults owned;
    if (!evaluateInto(rig, owned)) {
      state.SkipWithError("evaluation failed");
      return;
    }
  }
}

void evaluate(benchmark::State &state)
{
  const Rig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  if (!rig.ready()) {
    state.SkipWithError("cannot make the system");
    return;
  }
  timeEvaluations(state, rig);
}

/*! Restricts the calling thread, and every thread it starts from now on, to the first \p count processors. */
class ProcessorRestriction {
public:
  explicit ProcessorRestriction(const int count)
  {
    sched_getaffinity(0, sizeof(m_previous), &m_previous);
    cpu_set_t restricted;
    CPU_ZERO(&restricted);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; cpu++) {
      if (CPU_ISSET(cpu, &m_previous)) {
        CPU_SET(cpu, &restricted);
        taken++;
      }
    }
    m_applied = sched_setaffinity(0, sizeof(restricted), &restricted) == 0;
  }
  ~ProcessorRestriction() { sched_setaffinity(0, sizeof(m_previous), &m_previous); }
  ProcessorRestriction(const ProcessorRestriction &) = delete;
  ProcessorRestriction &operator=(const ProcessorRestriction &) = delete;

  bool applied() const { return m_applied; }

private:
  cpu_set_t m_previous;
  bool m_applied = false;
};

void evaluateOnProcessors(benchmark::State &state)
{
  const Rig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  const ProcessorRestriction restriction(static_cast<int>(state.range(2)));
  if (!rig.ready() || !restriction.applied()) {
    state.SkipWithError("cannot make the system or restrict the processors");
    return;
  }
  timeEvaluations(state, rig);
}

/*! The steps of evaluate run one by one on a system of its own, each timed. */
class PhaseRig {
public:
  explicit PhaseRig(const Rig &rig)
      : m_bgeSystem(new Tarvex::ChemicalSystem{}),
        m_fullSystem(new Tarvex::ChemicalSystem{}),
        m_bgeProps(new Tarvex::CalculatedProperties{}),
        m_fullProps(new Tarvex::CalculatedProperties{}),
        m_isAnalyte(makeIsAnalyteMap(rig.inBGE(), rig.inFull()))
  {
    if (Tarvex::makeComposition(*m_bgeSystem, *m_bgeProps, &rig.inBGE()) != ::QORVET::OK ||
        Tarvex::makeComposition(*m_fullSystem, *m_fullProps, &rig.inFull()) != ::QORVET::OK)
      throw std::runtime_error("cannot compose");
    const Calculator::IsAnalytePredicate isAnalyte = [this](const std::string &name) { return m_isAnalyte.at(name); };
    m_charged = Calculator::makeSystemPack(m_fullSystem, m_fullProps, isAnalyte, false);
    m_all = Calculator::makeSystemPack(m_fullSystem, m_fullProps, isAnalyte, true);

    m_bgeVec = makeAnalyticalConcentrationsVec(m_bgeSystem);
    m_backgroundVec = makeAnalyticalConcentrationsVec(m_fullSystem);
    m_sampleVec = makeAnalyticalConcentrationsVec(m_fullSystem);
    for (const auto &dose : rig.bgeDoses())
      (*m_bgeVec)[(*m_bgeSystem->analyticalConcentrationsByName)[dose.first.c_str()]] = dose.second;
    for (const auto &entry : m_isAnalyte) {
      const uint32_t idx = (*m_fullSystem->analyticalConcentrationsByName)[entry.first.c_str()];
      (*m_backgroundVec)[idx] = entry.second ? 1e-13 : rig.bgeDoses().at(entry.first);
      (*m_sampleVec)[idx] = rig.sampleDoses().at(entry.first);
    }
  }

  /*! Seconds spent in each phase of one evaluation, added to \p seconds. */
  void run(std::vector<double> &seconds)
  {
    using Clock = std::chrono::steady_clock;
    const NonidealityCorrections corrections = 0;
    auto mark = Clock::now();
    const auto lap = [&mark, &seconds](const size_t phase) {
      const auto now = Clock::now();
      seconds[phase] += std::chrono::duration<double>(now - mark).count();
      mark = now;
    };

    Results results = prepareResults(*m_bgeSystem, *m_fullSystem,
                                     [this](const std::string &name) { return m_isAnalyte.at(name); });
    lap(0);
    const Calculator::SolutionProperties bge =
      Calculator::calculateSolutionProperties(m_bgeSystem, *m_bgeVec, m_bgeProps, corrections, true, false);
    m_charged.baseConductivity = bge.conductivity;
    m_all.baseConductivity = bge.conductivity;
    lap(1);
    std::vector<Calculator::DeltaPack> deltasCharged;
    std::vector<Calculator::DeltaPack> deltasAll;
    Calculator::SolutionProperties full;
    Calculator::prepareModelData(m_charged, m_all, deltasCharged, deltasAll, *m_backgroundVec, *m_sampleVec, full,
                                 corrections);
    lap(2);
    const Calculator::LinearResults linear = Calculator::calculateLinear(m_charged, deltasCharged, corrections);
    lap(3);
    const std::vector<Calculator::EigenzoneDispersion> dispersions = Calculator::calculateNonlinear(
      m_charged, m_all, *m_backgroundVec, deltasCharged, deltasAll, linear.M1, linear.M2, linear.qlqr, corrections);
    lap(4);
    fillResults(*m_bgeSystem, *m_fullSystem, bge, full, linear, dispersions, corrections, results);
    releaseResults(results);
    lap(5);
  }

private:
  ChemicalSystemPtr m_bgeSystem;
  ChemicalSystemPtr m_fullSystem;
  CalculatedPropertiesPtr m_bgeProps;
  CalculatedPropertiesPtr m_fullProps;
  IsAnalyteMap m_isAnalyte;
  Calculator::CalculatorSystemPack m_charged;
  Calculator::CalculatorSystemPack m_all;
  Owned<RealVec> m_bgeVec;
  Owned<RealVec> m_backgroundVec;
  Owned<RealVec> m_sampleVec;
};

void evaluationPhases(benchmark::State &state)
{
  const Rig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  if (!rig.ready()) {
    state.SkipWithError("cannot make the system");
    return;
  }
  PhaseRig phases(rig);
  static const char *const NAMES[] = {"prepare", "bge", "modelData", "linear", "nonlinear", "fill"};
  std::vector<double> seconds(6, 0.0);
  for (auto _ : state)
    phases.run(seconds);

  double total = 0.0;
  for (const double s : seconds)
    total += s;
  for (size_t phase = 0; phase < seconds.size(); phase++) {
    state.counters[std::string(NAMES[phase]) + "_ms"] = 1e3 * seconds[phase] / static_cast<double>(state.iterations());
    state.counters[std::string(NAMES[phase]) + "_share"] = seconds[phase] / total;
  }
}

/*! The results of the 2-constituent BGE with 3 analytes, evaluated once for the plots. */
const Results *targetResults()
{
  static const Rig rig(2, 3, false);
  static OwnedResults owned;
  static const bool evaluated = rig.ready() && evaluateInto(rig, owned);
  return evaluated ? &owned.results : nullptr;
}

void targetElectrophoregram(benchmark::State &state)
{
  const Results *evaluated = targetResults();
  if (evaluated == nullptr) {
    state.SkipWithError("evaluation failed");
    return;
  }
  const Results &results = *evaluated;
  size_t samples = 0;
  for (auto _ : state) {
    Vec<EFGPair> *efg = nullptr;
    if (plotElectrophoregram(efg, results, VOLTAGE, TOTAL_LENGTH, EFFECTIVE_LENGTH, EOF_MOBILITY, ZONE_LENGTH,
                             EFGResponseType::Conductivity, nullptr, 0.0) != OK) {
      state.SkipWithError("plot failed");
      return;
    }
    samples = efg->size();
    efg->destroy();
  }
  state.counters["samples"] = static_cast<double>(samples);
}

void targetEnvelopes(benchmark::State &state)
{
  const Results *evaluated = targetResults();
  if (evaluated == nullptr) {
    state.SkipWithError("evaluation failed");
    return;
  }
  const Results &results = *evaluated;
  for (auto _ : state) {
    Vec<REigenzoneEnvelope> *envelopes = nullptr;
    if (findEigenzoneEnvelopes(envelopes, results, VOLTAGE, TOTAL_LENGTH, EFFECTIVE_LENGTH, EOF_MOBILITY, ZONE_LENGTH,
                               0.0) != OK) {
      state.SkipWithError("envelopes failed");
      return;
    }
    envelopes->destroy();
  }
}

/*!
 * The largest automatic plot: the electroosmotic mobility makes the slowest zone that reaches the
 * detector arrive at 3599 s, so the range is 1.1 times that.
 */
void largestAutomaticPlot(benchmark::State &state)
{
  const Results *evaluated = targetResults();
  if (evaluated == nullptr) {
    state.SkipWithError("evaluation failed");
    return;
  }
  const Results &results = *evaluated;
  double slowest = 0.0;
  for (size_t k = 0; k < results.eigenzones->size(); k++)
    slowest = std::min(slowest, results.eigenzones->at(k).mobility);
  const double field = VOLTAGE / TOTAL_LENGTH;
  const double eofMobility = EFFECTIVE_LENGTH / (3599.0 * 1e-9 * field) - slowest;
  const size_t threads =
    state.range(0) > 0 ? static_cast<size_t>(state.range(0)) : std::max(1u, std::thread::hardware_concurrency());

  size_t samples = 0;
  for (auto _ : state) {
    Vec<EFGPair> *efg = nullptr;
    if (makeElectrophoregram(efg, results, VOLTAGE, TOTAL_LENGTH, EFFECTIVE_LENGTH, eofMobility, ZONE_LENGTH,
                             EFGResponseType::Conductivity, nullptr, 0.0, threads) != OK) {
      state.SkipWithError("plot failed");
      return;
    }
    samples = efg->size();
    efg->destroy();
  }
  state.counters["samples"] = static_cast<double>(samples);
  state.counters["threads"] = static_cast<double>(threads);
}

} // namespace

BENCHMARK(evaluate)
  ->ArgNames({"bge", "analytes", "complexing"})
  ->ArgsProduct({{2, 4}, {0, 2, 6}, {0, 1}})
  ->Args({2, 3, 0})
  ->Unit(benchmark::kMillisecond)
  ->UseRealTime();
BENCHMARK(evaluationPhases)
  ->ArgNames({"bge", "analytes", "complexing"})
  ->Args({2, 3, 0})
  ->Args({4, 6, 0})
  ->Args({4, 6, 1})
  ->Unit(benchmark::kMillisecond)
  ->UseRealTime();
BENCHMARK(evaluateOnProcessors)
  ->ArgNames({"bge", "analytes", "processors"})
  ->ArgsProduct({{2}, {3}, {1, 4, 8}})
  ->ArgsProduct({{4}, {6}, {1, 4, 8}})
  ->Unit(benchmark::kMillisecond)
  ->UseRealTime();
BENCHMARK(targetElectrophoregram)->Name("electrophoregram/bge:2/analytes:3")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(targetEnvelopes)->Name("envelopes/bge:2/analytes:3")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(largestAutomaticPlot)
  ->ArgName("threads")
  ->Args({1})
  ->Args({4})
  ->Args({8})
  ->Args({0})
  ->Unit(benchmark::kMillisecond)
  ->UseRealTime();

BENCHMARK_MAIN();
