#include <gtest/gtest.h>

#include <vector>

#include "heapcounter.h"
#include "kelbsolvers.h"
#include "kelbsystems.h"

using namespace QORVET;
using namespace QORVET::KELB;
using namespace kelb_tests;

// A solver that serves one thread makes its whole work state once: its estimates and its
// double-precision solves take nothing from the heap. A thread-safe solver makes its work
// state in every call, which shows that the count sees the solver's allocations.
TEST(SolverAllocations, OneThreadSolverEstimatesAndSolvesWithoutTheHeap)
{
  if (!testing_support::HEAP_COUNTING)
    GTEST_SKIP() << "the sanitizer owns the allocation functions";

  const struct {
    const char *what;
    std::vector<Dose> doses;
  } table[] = {
      {"acetate buffer", acetateBuffer()},
      {"six constituents", sixConstituentBGE()},
      {"complexation", complexingBGE()},
  };
  for (const auto &row : table) {
    for (const InstructionSet iset : supportedInstructionSets()) {
      const auto solution = makeSolution(row.doses);
      const SolverOf<double> kept(*solution, true, Solver::DISABLE_THREAD_SAFETY, iset);
      const SolverOf<double> fresh(*solution, true, Solver::NONE, iset);
      for (const SolverOf<double> *solver : {&kept, &fresh}) {
        const bool keepsWorkState = (*solver)->options() & Solver::DISABLE_THREAD_SAFETY;
        size_t estimateAllocations = 0;
        size_t solveAllocations = 0;
        {
          const testing_support::HeapCount count;
          ASSERT_EQ((*solver)->estimateDistributionSafe(solution->analytical, solution->props), OK);
          estimateAllocations = count.allocations();
        }
        {
          const testing_support::HeapCount count;
          ASSERT_EQ((*solver)->solve(solution->analytical, solution->props, 1000, nullptr), OK);
          solveAllocations = count.allocations();
        }
        if (keepsWorkState) {
          EXPECT_EQ(estimateAllocations, 0u) << row.what << ", " << nameOf(iset);
          EXPECT_EQ(solveAllocations, 0u) << row.what << ", " << nameOf(iset);
        } else {
          EXPECT_GT(estimateAllocations, 0u) << row.what << ", " << nameOf(iset);
          EXPECT_GT(solveAllocations, 0u) << row.what << ", " << nameOf(iset);
        }
      }
    }
  }
}
