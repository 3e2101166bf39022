// Times of the concentration derivatives on a prepared derivator, for the two- and the
// six-constituent background electrolytes of the solver benchmark, with the corrections the
// model uses (Debye-Hueckel and Onsager-Fuoss): one first-derivative call (two 665-bit solves and
// their conductivities), one mixed-derivative call (four solves), and the throughput of one
// derivator shared by 1 to 8 threads, each thread with its own derivative vector.
//
// Run with --benchmark_repetitions=N for medians over N runs.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <libKELB/qorvetkelb.h>
#include <libKELB/qorvetkelb_extended.h>
#include <libQORVETShared/owned.h>

#include "constituents.h"

using namespace QORVET;
using namespace QORVET::KELB;
using namespace testing_support;
using QORVET::Tarvex::ConstituentVec;

namespace {

constexpr NonidealityCorrections CORRECTIONS = CORR_DEBYE_HUCKEL | CORR_ONSAGER_FUOSS;
constexpr double STEP = 1e-17;

/*! A solved composition with a derivator prepared for it. */
class DerivatorRig {
public:
  explicit DerivatorRig(const std::vector<Dose> &doses) : m_solution(compositionOf(doses))
  {
    if (m_solution->buildResult != OK || !solve())
      return;
    m_ready = prepareDerivatorContext(m_derivatives, m_solver, m_solution->system, CORRECTIONS) == OK;
  }

  ~DerivatorRig()
  {
    if (!m_ready)
      return;
    const SolverContext *ctx = m_solver->context();
    m_solver->destroy();
    ctx->destroy();
    m_derivatives->destroy();
  }

  DerivatorRig(const DerivatorRig &) = delete;
  DerivatorRig &operator=(const DerivatorRig &) = delete;

  bool ready() const { return m_ready; }
  size_t constituentCount() const { return m_solution->system.constituents->size(); }

  /*! A derivative vector for one thread. */
  Owned<RealVec> derivativeVector() const
  {
    Owned<RealVec> vec(createRealVec(m_derivatives->size()));
    vec->resize(m_derivatives->size());
    return vec;
  }

  bool first(RealVec *derivatives, const size_t constituent) const
  {
    double conductivity = 0.0;
    return calculateFirstConcentrationDerivatives_prepared(derivatives, conductivity, m_solver, STEP, CORRECTIONS,
                                                           m_solution->system, m_solution->analytical,
                                                           m_solution->system.constituents->at(constituent),
                                                           m_solution->props.ionicStrength) == OK;
  }

  bool mixed(RealVec *derivatives, const size_t J, const size_t K) const
  {
    const ConstituentVec &constituents = *m_solution->system.constituents;
    return calculateCrossConcentrationDerivatives_prepared(derivatives, m_solver, STEP, m_solution->system,
                                                           m_solution->analytical, constituents.at(J),
                                                           constituents.at(K), m_solution->props.ionicStrength) == OK;
  }

private:
  bool solve()
  {
    SolverContext *ctx = nullptr;
    if (createSolverContext(ctx, m_solution->system) != OK)
      return false;
    const Owned<SolverContext> ctxOwner(ctx);
    const Owned<Solver> solver(createSolver(ctx, Solver::DISABLE_THREAD_SAFETY, CORRECTIONS));
    return solver != nullptr && solver->estimateDistributionSafe(m_solution->analytical, m_solution->props) == OK &&
           solver->solve(m_solution->analytical, m_solution->props, 5000, nullptr) == OK;
  }

  std::unique_ptr<Composition> m_solution;
  bool m_ready = false;
  RealVec *m_derivatives = nullptr;
  Solver *m_solver = nullptr;
};

const DerivatorRig &rigOf(const bool sixConstituents)
{
  // Made once, by whichever thread comes first.
  static const DerivatorRig acetate(acetateBuffer());
  static const DerivatorRig bge6(sixConstituentBGE());
  return sixConstituents ? bge6 : acetate;
}

void firstDerivatives(benchmark::State &state, const bool sixConstituents)
{
  const DerivatorRig &rig = rigOf(sixConstituents);
  const Owned<RealVec> derivatives = rig.derivativeVector();
  if (!rig.ready() || !rig.first(derivatives.get(), 0)) {
    state.SkipWithError("no derivatives for this system");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(rig.first(derivatives.get(), 0));
}

void mixedDerivatives(benchmark::State &state, const bool sixConstituents)
{
  const DerivatorRig &rig = rigOf(sixConstituents);
  const Owned<RealVec> derivatives = rig.derivativeVector();
  if (!rig.ready() || !rig.mixed(derivatives.get(), 0, 1)) {
    state.SkipWithError("no derivatives for this system");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(rig.mixed(derivatives.get(), 0, 1));
}

/*! Every thread runs the first derivatives of every constituent in turn on the shared derivator. */
void sharedFirstDerivatives(benchmark::State &state)
{
  const DerivatorRig &rig = rigOf(true);
  const Owned<RealVec> derivatives = rig.derivativeVector();
  if (!rig.ready()) {
    state.SkipWithError("no derivator for this system");
    return;
  }
  size_t constituent = static_cast<size_t>(state.thread_index()) % rig.constituentCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.first(derivatives.get(), constituent));
    constituent = (constituent + 1) % rig.constituentCount();
  }
  state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK_CAPTURE(firstDerivatives, acetate, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstDerivatives, bge6, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mixedDerivatives, acetate, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mixedDerivatives, bge6, true)->Unit(benchmark::kMillisecond);
BENCHMARK(sharedFirstDerivatives)->Name("sharedFirstDerivatives/bge6")->ThreadRange(1, 8)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
