/*
 * Tests the exported functions that make contexts and solvers, from the outside as a program would
 * call them. A context comes from the factory of its real type, a solver is made on it, and an
 * estimate followed by a solve writes into the composition, whose pH is compared with reference
 * values. Solvers keep a pointer to their context, so the tests declare the context first and it
 * outlives them. Other tests cover refused contexts, the option bits and the caller's MPFR
 * precision.
 */
#include <gtest/gtest.h>

#include <libKELB/qorvetkelb.h>

#include "kelbsolvers.h"
#include "kelbsystems.h"

using namespace QORVET;
using namespace QORVET::KELB;
using namespace kelb_tests;

namespace {

/*! A context that this library did not make. */
class ForeignContext : public SolverContext {
public:
  // Does nothing because the test keeps this object on the stack.
  void destroy() const noexcept override {}
};

/*! A context made by the exported factory of the real type. */
template <typename KELBReal>
ContextPtr exportedContext(const Composition &solution)
{
  // Stays null if the factory refuses, so the returned pointer then owns nothing.
  SolverContext *ctx = nullptr;
  const RetCode tRet = std::is_same_v<KELBReal, double> ? createSolverContext(ctx, solution.system)
                                                        : createSolverContextHighPrecision(ctx, solution.system);
  EXPECT_EQ(tRet, OK);
  return ContextPtr(ctx);
}

} // namespace

TEST(SolverFactories, RefuseContextsOfAnotherKind)
{
  const auto solution = makeSolution({{sodium(), 5}, {aceticAcid(), 10}});
  const ContextPtr inDouble = exportedContext<double>(*solution);
  const ContextPtr inHighPrecision = exportedContext<MPReal>(*solution);
  // Has the public interface but not the library's own type behind it, so a factory that cast the
  // pointer without checking its kind would read a wrong object.
  ForeignContext foreign;

  // Both options are tried because the thread-safety bit selects a different solver type. A
  // refusal shows as a null solver, since these factories return no code.
  for (const Solver::Options options : {Solver::NONE, Solver::DISABLE_THREAD_SAFETY}) {
    EXPECT_EQ(createSolver(nullptr, options, 0), nullptr);
    EXPECT_EQ(createSolver(inHighPrecision.get(), options, 0), nullptr);
    EXPECT_EQ(createSolver(&foreign, options, 0), nullptr);
    EXPECT_EQ(createSolverHighPrecision(nullptr, options, 0), nullptr);
    EXPECT_EQ(createSolverHighPrecision(inDouble.get(), options, 0), nullptr);
    EXPECT_EQ(createSolverHighPrecision(&foreign, options, 0), nullptr);
  }
}

// The program's road: context, solver, safe estimate, solve, teardown.
TEST(SolverFactories, SolveThroughTheExportedFunctions)
{
  // Results are written into the composition, so each solver gets its own for the comparison at
  // the end.
  const auto inDouble = makeSolution({{sodium(), 5}, {aceticAcid(), 10}});
  const auto inHighPrecision = makeSolution({{sodium(), 5}, {aceticAcid(), 10}});
  const ContextPtr doubleContext = exportedContext<double>(*inDouble);
  const ContextPtr highContext = exportedContext<MPReal>(*inHighPrecision);
  const SolverPtr doubleSolver(createSolver(doubleContext.get(), Solver::DISABLE_THREAD_SAFETY, CORR_DEBYE_HUCKEL));
  const SolverPtr highSolver(createSolverHighPrecision(highContext.get(), Solver::NONE, CORR_DEBYE_HUCKEL));
  ASSERT_NE(doubleSolver, nullptr);
  ASSERT_NE(highSolver, nullptr);
  EXPECT_EQ(doubleSolver->context(), doubleContext.get());
  EXPECT_EQ(highSolver->context(), highContext.get());

  ASSERT_EQ(estimateAndSolve(*doubleSolver, *inDouble), OK);
  ASSERT_EQ(estimateAndSolve(*highSolver, *inHighPrecision), OK);
  EXPECT_NEAR(pHOf(*inDouble, true), 4.727390367, 1e-6);
  expectClose(concentrationsOf(*inHighPrecision), concentrationsOf(*inDouble), 1e-12, "665 bits against double");
}

// Every bit of the options is kept; only Debye-Hueckel of the corrections reaches the solver.
TEST(SolverFactories, KeepOptionsAndTheDebyeHueckelSwitch)
{
  const auto solution = makeSolution({{sodium(), 5}, {aceticAcid(), 10}});
  const ContextPtr ctx = exportedContext<double>(*solution);
  const auto withExtraBit = static_cast<Solver::Options>(Solver::DISABLE_THREAD_SAFETY | 2u);
  // Two corrections are requested, but not Debye-Hueckel, so the solver must compute without
  // activities.
  const SolverPtr solver(createSolver(ctx.get(), withExtraBit, CORR_VISCOSITY | CORR_ONSAGER_FUOSS));
  ASSERT_NE(solver, nullptr);
  EXPECT_EQ(solver->options(), withExtraBit);

  // Without activities the ideal pH of the table.
  ASSERT_EQ(estimateAndSolve(*solver, *solution), OK);
  // The same buffer has pH 4.727390367 with Debye-Hueckel. The gap of about 0.03 is far above the
  // tolerance, so a switch turned on by mistake would fail here.
  EXPECT_NEAR(pHOf(*solution, false), 4.759025563, 1e-8);
}

// MPFR's default precision is per thread; the factory raises it to 665 bits only for the call.
TEST(SolverFactories, HighPrecisionKeepsTheCallersPrecision)
{
  const auto solution = makeSolution({{sodium(), 5}, {aceticAcid(), 10}});
  const mpfr_prec_t saved = MPReal::get_default_prec();
  const ContextPtr ctx = exportedContext<MPReal>(*solution);
  // The last value lies above 665 bits, so the factory must also come back up to a higher
  // precision, not just down to a lower one.
  for (const mpfr_prec_t precision : {mpfr_prec_t(53), mpfr_prec_t(100), mpfr_prec_t(665), mpfr_prec_t(1000)}) {
    MPReal::set_default_prec(precision);
    const SolverPtr solver(createSolverHighPrecision(ctx.get(), Solver::DISABLE_THREAD_SAFETY, 0));
    EXPECT_NE(solver, nullptr);
    EXPECT_EQ(MPReal::get_default_prec(), precision);
  }
  MPReal::set_default_prec(saved);
}

// Solvers only refer to their context: one may go while another keeps using it.
TEST(SolverFactories, SolversShareAContext)
{
  const auto solution = makeSolution({{sodium(), 5}, {aceticAcid(), 10}});
  const ContextPtr ctx = exportedContext<double>(*solution);
  SolverPtr first(createSolver(ctx.get(), Solver::DISABLE_THREAD_SAFETY, 0));
  const SolverPtr second(createSolver(ctx.get(), Solver::NONE, 0));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(estimateAndSolve(*first, *solution), OK);

  // If a solver owned its context, this would destroy it and leave the second solver with a
  // dangling pointer.
  first.reset();
  ASSERT_EQ(estimateAndSolve(*second, *solution), OK);
  EXPECT_NEAR(pHOf(*solution, false), 4.759025563, 1e-8);
}
