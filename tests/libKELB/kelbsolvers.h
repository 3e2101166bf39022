#ifndef ZLX_TESTS_KELB_KELBSOLVERS_H
#define ZLX_TESTS_KELB_KELBSOLVERS_H

// Contexts and solvers of every kind for the tests, made through the library's internal
// factories so that each instruction set this processor has can be forced. The
// multiple-precision ones are made at 665 bits, as the exported factories make them.

#include <gtest/gtest.h>

#include <libQORVETShared/owned.h>

#include "composition.h"
#include "createsolvercontextinternal.h"
#include "createsolverinternal.h"
#include "numericprecisionsetter.h"
#include "processorinstructionsets.h"
#include "solverimpl.h"

namespace kelb_tests {

using SolverPtr = QORVET::Owned<QORVET::KELB::Solver>;
using ContextPtr = QORVET::Owned<QORVET::KELB::SolverContext>;

template <typename KELBReal>
ContextPtr makeContext(const testing_support::Composition &solution)
{
  const QORVET::KELB::NumericPrecisionSetter<KELBReal> precision;
  QORVET::KELB::SolverContext *ctx = nullptr;
  EXPECT_EQ(QORVET::KELB::createSolverContextInternal<KELBReal>(ctx, solution.system), QORVET::OK);
  return ContextPtr(ctx);
}

template <typename KELBReal>
SolverPtr makeSolver(QORVET::KELB::SolverContext *ctx, const QORVET::KELB::Solver::Options options,
                     const bool debyeHuckel, const QORVET::KELB::InstructionSet iset = QORVET::KELB::GENERIC)
{
  const QORVET::KELB::NumericPrecisionSetter<KELBReal> precision;
  const QORVET::NonidealityCorrections corrections =
      debyeHuckel ? QORVET::NonidealityCorrections{QORVET::CORR_DEBYE_HUCKEL} : 0;
  QORVET::KELB::Solver *solver = QORVET::KELB::createSolverInternal<KELBReal>(ctx, options, corrections, iset);
  EXPECT_NE(solver, nullptr);
  return SolverPtr(solver);
}

/*! A context of \p solution with one solver over it. */
template <typename KELBReal>
struct SolverOf {
  SolverOf(const testing_support::Composition &solution, const bool debyeHuckel,
           const QORVET::KELB::Solver::Options options = QORVET::KELB::Solver::DISABLE_THREAD_SAFETY,
           const QORVET::KELB::InstructionSet iset = QORVET::KELB::GENERIC)
      : ctx(makeContext<KELBReal>(solution)), solver(makeSolver<KELBReal>(ctx.get(), options, debyeHuckel, iset))
  {
  }

  QORVET::KELB::Solver &operator*() const { return *solver; }
  QORVET::KELB::Solver *operator->() const { return solver.get(); }

  /*! The implementation behind the solver; it must be of this kind. */
  template <QORVET::KELB::InstructionSet ISet = QORVET::KELB::GENERIC, bool ThreadSafe = false>
  QORVET::KELB::SolverImpl<KELBReal, ISet, ThreadSafe> &impl() const
  {
    return dynamic_cast<QORVET::KELB::SolverImpl<KELBReal, ISet, ThreadSafe> &>(*solver);
  }

  ContextPtr ctx;
  SolverPtr solver;
};

/*! Safe estimate, then a solve of at most \p iterations Newton-Raphson steps per pass. */
inline QORVET::RetCode estimateAndSolve(QORVET::KELB::Solver &solver, testing_support::Composition &solution,
                                        QORVET::KELB::SolverIterations *iterationsNeeded = nullptr,
                                        const size_t iterations = 1000)
{
  const QORVET::RetCode tRet = solver.estimateDistributionSafe(solution.analytical, solution.props);
  if (tRet != QORVET::OK)
    return tRet;
  return solver.solve(solution.analytical, solution.props, iterations, iterationsNeeded);
}

} // namespace kelb_tests

#endif // ZLX_TESTS_KELB_KELBSOLVERS_H
