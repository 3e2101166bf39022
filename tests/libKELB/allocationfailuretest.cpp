// Every allocation of the solver's boundaries is made to fail in turn, by running out of memory
// and by a size beyond a container's limit. Memory running out is E_NO_MEMORY everywhere; a size
// beyond a limit is E_DATA_TOO_LARGE, except where the step that failed counts every failure as
// memory (a container's growth, a composition's records, a solver that cannot be made), and the
// factories of solvers give null. Nothing ends the process, the out-parameters keep what they
// held, and the caller's default precision is the same afterwards.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <libKELB/qorvetkelb.h>
#include <libKELB/qorvetkelb_extended.h>

#include "derivatortesting.h"
#include "failingallocator.h"

namespace kelb_tests {
namespace {

using testing_support::AllocationFailure;

constexpr double STEP = 1e-17;
constexpr double NOT_WRITTEN = 7.0;

/*! One operation at a library boundary; it frees what it made. */
struct Boundary {
  std::string name;
  std::function<QORVET::RetCode()> run;
};

class SolverBoundaryFailure : public ::testing::TestWithParam<AllocationFailure> {
protected:
  void SetUp() override
  {
    m_savedPrecision = MPReal::get_default_prec();
    MPReal::set_default_prec(CALLER_PRECISION);
  }

  void TearDown() override { MPReal::set_default_prec(m_savedPrecision); }

  /*! Runs \p boundary with each allocation failing in turn and checks every code it gives. */
  void expectEveryFailureReported(const Boundary &boundary) const
  {
    SCOPED_TRACE(boundary.name);
    size_t tooLarge = 0;
    const size_t failures = testing_support::failEachAllocationInTurn(
        boundary.run,
        [&](const QORVET::RetCode code, const bool failed) {
          EXPECT_EQ(MPReal::get_default_prec(), CALLER_PRECISION);
          // A failed reservation that a later growth makes up for leaves nothing to report.
          if (code == QORVET::OK)
            return;
          EXPECT_TRUE(failed);
          if (GetParam() == AllocationFailure::OutOfMemory) {
            EXPECT_EQ(code, QORVET::E_NO_MEMORY);
          } else {
            EXPECT_TRUE(code == QORVET::E_DATA_TOO_LARGE || code == QORVET::E_NO_MEMORY) << code;
            tooLarge += code == QORVET::E_DATA_TOO_LARGE;
          }
        },
        GetParam());
    EXPECT_GT(failures, 0u);
    if (GetParam() == AllocationFailure::SizeLimit) {
      EXPECT_GT(tooLarge, 0u);
    }
  }

  static constexpr long CALLER_PRECISION = 100;

private:
  mpfr_prec_t m_savedPrecision = 0;
};

TEST_P(SolverBoundaryFailure, EveryBoundaryReportsTheFailure)
{
  // Sodium chloride keeps the number of allocations, and of runs, small.
  const std::vector<Dose> sodiumChloride = {{sodium(), 1.0}, {chloride(), 2.0}};
  const auto solution = solvedSolution(sodiumChloride, true);
  const Composition &c = *solution;
  const QORVET::NonidealityCorrections corrections = QORVET::CORR_DEBYE_HUCKEL | QORVET::CORR_ONSAGER_FUOSS;
  const ContextPtr ctx = makeContext<double>(c);
  // A thread-safe solver makes its work state in every call.
  const SolverPtr solver(QORVET::KELB::createSolver(ctx.get(), QORVET::KELB::Solver::NONE, corrections));
  ASSERT_NE(solver, nullptr);
  const auto solved = makeSolution(sodiumChloride);
  const QORVET::Tarvex::Constituent *cl = &c.constituent("Cl");
  const QORVET::Tarvex::Constituent *na = &c.constituent("Na");

  using ContextFactory = QORVET::RetCode (*)(QORVET::KELB::SolverContext *&, const QORVET::Tarvex::ChemicalSystem &);
  const auto contextFactory = [&c](const char *name, const ContextFactory create) {
    return Boundary{name, [&c, create] {
                      QORVET::KELB::SolverContext *made = nullptr;
                      const QORVET::RetCode tRet = create(made, c.system);
                      EXPECT_EQ(made == nullptr, tRet != QORVET::OK);
                      if (made != nullptr)
                        made->destroy();
                      return tRet;
                    }};
  };
  const std::vector<Boundary> boundaries = {
      contextFactory("createSolverContext", QORVET::KELB::createSolverContext),
      contextFactory("createSolverContextHighPrecision", QORVET::KELB::createSolverContextHighPrecision),
      {"Solver::estimateDistributionSafe and solve", [&] { return estimateAndSolve(*solver, *solved); }},
      {"calculateBufferCapacity",
       [&c, corrections] {
         double beta = NOT_WRITTEN;
         const QORVET::RetCode tRet =
             QORVET::KELB::calculateBufferCapacity(beta, corrections, c.system, c.props, c.analytical);
         if (tRet != QORVET::OK) {
           EXPECT_EQ(beta, NOT_WRITTEN);
         }
         return tRet;
       }},
      {"calculateFirstConcentrationDerivatives",
       [&c, corrections, cl] {
         QORVET::RealVec *derivatives = nullptr;
         double conductivity = NOT_WRITTEN;
         const QORVET::RetCode tRet = QORVET::KELB::calculateFirstConcentrationDerivatives(
             derivatives, conductivity, STEP, corrections, c.system, c.analytical, cl,
             c.props.ionicStrength);
         if (tRet != QORVET::OK) {
           EXPECT_EQ(conductivity, NOT_WRITTEN);
         }
         if (derivatives != nullptr)
           derivatives->destroy();
         return tRet;
       }},
      {"calculateCrossConcentrationDerivatives",
       [&c, corrections, cl, na] {
         QORVET::RealVec *derivatives = nullptr;
         const QORVET::RetCode tRet = QORVET::KELB::calculateCrossConcentrationDerivatives(
             derivatives, STEP, corrections, c.system, c.analytical, cl, na,
             c.props.ionicStrength);
         if (derivatives != nullptr)
           derivatives->destroy();
         return tRet;
       }},
  };
  for (const Boundary &boundary : boundaries)
    expectEveryFailureReported(boundary);
}

TEST_P(SolverBoundaryFailure, SolverFactoriesGiveNull)
{
  const auto solution = solvedSolution(acetateBuffer(), false);
  for (const bool highPrecision : {false, true}) {
    const ContextPtr ctx = highPrecision ? makeContext<MPReal>(*solution) : makeContext<double>(*solution);
    const auto create = highPrecision ? QORVET::KELB::createSolverHighPrecision : QORVET::KELB::createSolver;
    const size_t failures = testing_support::failEachAllocationInTurn(
        [&] { return SolverPtr(create(ctx.get(), QORVET::KELB::Solver::DISABLE_THREAD_SAFETY, 0)); },
        [](const SolverPtr &made, const bool failed) {
          // The processor's features, read on the first call, fall back to the generic kernels.
          if (made == nullptr) {
            EXPECT_TRUE(failed);
          }
        },
        GetParam());
    EXPECT_GT(failures, 0u) << (highPrecision ? "high precision" : "double");
  }
}

INSTANTIATE_TEST_SUITE_P(AnyAllocation, SolverBoundaryFailure,
                         ::testing::Values(AllocationFailure::OutOfMemory, AllocationFailure::SizeLimit));

} // namespace
} // namespace kelb_tests
