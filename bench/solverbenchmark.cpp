// Median times of the equilibrium solver as its callers use it: a solver that serves one
// thread, Debye-Hueckel activities, the safe estimate and then the solve. Every real type,
// every instruction set of this processor and three systems; the counter solve_allocs is the
// number of heap allocations of one solve.
//
// Run with --benchmark_repetitions=N for medians over N runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <libQORVETShared/owned.h>

#include "constituents.h"
#include "createsolvercontextinternal.h"
#include "createsolverinternal.h"
#include "detectinstructionset.h"
#include "heapcounter.h"
#include "numericprecisionsetter.h"

using namespace QORVET;
using namespace QORVET::KELB;
using namespace testing_support;

namespace {

// registerReal indexes this table with the InstructionSet value, so the entries must keep the
// enum's order and cover each value detectInstructionSet() can return.
const char *const ISET_NAMES[] = {"GENERIC", "SSE2", "AVX", "FMA3"};

struct BenchSystem {
  const char *name;
  std::vector<Dose> doses;
};

/*! A composition of the system with its context and a solver that keeps its work state. */
template <typename KELBReal>
class SolverRig {
public:
  // Any failed step returns early and leaves m_solver empty, which ready() reports; the other
  // methods dereference m_solver or the composition and need ready() to be true first.
  SolverRig(const BenchSystem &system, const InstructionSet iset) : m_solution(compositionOf(system.doses))
  {
    if (m_solution->buildResult != OK)
      return;
    // Declared ahead of both creation calls and alive until the constructor ends, so the context
    // and the solver are made while it is in force.
    const NumericPrecisionSetter<KELBReal> precision;
    SolverContext *ctx = nullptr;
    if (createSolverContextInternal<KELBReal>(ctx, m_solution->system) != OK)
      return;
    m_ctx.reset(ctx);
    m_solver.reset(createSolverInternal<KELBReal>(ctx, Solver::DISABLE_THREAD_SAFETY, CORR_DEBYE_HUCKEL, iset));
  }

  bool ready() const { return m_solver != nullptr; }

  bool estimate() { return m_solver->estimateDistributionSafe(m_solution->analytical, m_solution->props) == OK; }

  // Starts from whatever props holds and writes the result back there, so a repeated call without
  // estimate() or restoreStart() begins at the solved point.
  bool solve() { return m_solver->solve(m_solution->analytical, m_solution->props, 5000, nullptr) == OK; }

  /*! Keeps the current start point so that restoreStart() can put it back. */
  void keepStart()
  {
    const RealVec &c = *m_solution->props.ionicConcentrations;
    m_start.assign(c.cdata(), c.cdata() + c.size());
    m_startIonicStrength = m_solution->props.ionicStrength;
  }

  // Needs an earlier keepStart(): without one m_start is empty, the concentrations stay as they
  // are and the ionic strength becomes 0.
  void restoreStart()
  {
    RealVec &c = *m_solution->props.ionicConcentrations;
    for (size_t i = 0; i < m_start.size(); ++i)
      c[i] = m_start[i];
    m_solution->props.ionicStrength = m_startIonicStrength;
  }

private:
  // Members are destroyed in reverse order: the solver goes before the context it was created
  // from, and the context before the composition whose system it was built on.
  std::unique_ptr<Composition> m_solution;
  Owned<SolverContext> m_ctx;
  Owned<Solver> m_solver;
  std::vector<double> m_start;
  double m_startIonicStrength = 0;
};

template <typename KELBReal>
void estimateAndSolve(benchmark::State &state, const BenchSystem &system, const InstructionSet iset)
{
  SolverRig<KELBReal> rig(system, iset);
  // One untimed pass proves that the system can be solved; after SkipWithError the function must
  // return without entering the timing loop.
  if (!rig.ready() || !rig.estimate() || !rig.solve()) {
    state.SkipWithError("the system could not be solved");
    return;
  }
  for (auto _ : state) {
    bool solved = rig.estimate();
    // The solve stands left of && so that it runs even after a failed estimate; the other way
    // round, short-circuiting would drop it from the measured time.
    solved = rig.solve() && solved;
    benchmark::DoNotOptimize(solved);
  }
}

template <typename KELBReal>
void estimateOnly(benchmark::State &state, const BenchSystem &system, const InstructionSet iset)
{
  SolverRig<KELBReal> rig(system, iset);
  if (!rig.ready() || !rig.estimate()) {
    state.SkipWithError("the system could not be estimated");
    return;
  }
  for (auto _ : state) {
    bool estimated = rig.estimate();
    benchmark::DoNotOptimize(estimated);
  }
}

template <typename KELBReal>
void solveOnly(benchmark::State &state, const BenchSystem &system, const InstructionSet iset)
{
  SolverRig<KELBReal> rig(system, iset);
  if (!rig.ready() || !rig.estimate()) {
    state.SkipWithError("the system could not be estimated");
    return;
  }
  // Must follow the estimate and precede the counted solve, which overwrites the start point in
  // props.
  rig.keepStart();
  size_t allocations = 0;
  {
    // The block limits the counter's life to this single solve, so neither the setup nor the
    // timing loop enters the count.
    const testing_support::HeapCount count;
    if (!rig.solve()) {
      state.SkipWithError("the system could not be solved");
      return;
    }
    allocations = count.allocations();
  }
  for (auto _ : state) {
    // Puts the estimate back before each solve, or later passes would start from a finished
    // solution; this small copy is part of the measured time.
    rig.restoreStart();
    bool solved = rig.solve();
    benchmark::DoNotOptimize(solved);
  }
  state.counters["solve_allocs"] = static_cast<double>(allocations);
}

using Runner = void (*)(benchmark::State &, const BenchSystem &, InstructionSet);

// Registers one benchmark for each system, runner and instruction set, named like
// "double/acetate/solve/SSE2". With three systems, three runners and AVX as the highest set, that
// makes 3 * 3 * 3 = 27 per real type.
template <typename KELBReal>
void registerReal(const char *realName, const std::vector<BenchSystem> &systems)
{
  const struct {
    const char *name;
    Runner run;
  } runners[] = {
      {"estimate+solve", &estimateAndSolve<KELBReal>},
      {"estimate", &estimateOnly<KELBReal>},
      {"solve", &solveOnly<KELBReal>},
  };
  for (const BenchSystem &system : systems) {
    for (const auto &runner : runners) {
      for (int iset = GENERIC; iset <= detectInstructionSet(); ++iset) {
        const std::string name = std::string(realName) + "/" + system.name + "/" + runner.name + "/" + ISET_NAMES[iset];
        const Runner run = runner.run;
        // Everything is captured by value because the benchmark runs later, from
        // RunSpecifiedBenchmarks(), when these loop variables are gone.
        benchmark::RegisterBenchmark(name.c_str(), [run, system, iset](benchmark::State &state) {
          run(state, system, static_cast<InstructionSet>(iset));
        })->Unit(benchmark::kMicrosecond);
      }
    }
  }
}

} // namespace

int main(int argc, char **argv)
{
  const std::vector<BenchSystem> systems = {
      {"acetate", acetateBuffer()},
      {"bge6", sixConstituentBGE()},
      {"complexation", complexingBGE()},
  };
  registerReal<double>("double", systems);
  registerReal<MPReal>("mpreal665", systems);

  // Initialize takes the flags it knows out of argv, so whatever remains is reported as
  // unrecognized and ends the program with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
