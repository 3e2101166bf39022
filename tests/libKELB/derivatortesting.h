#ifndef ZLX_TESTS_KELB_DERIVATORTESTING_H
#define ZLX_TESTS_KELB_DERIVATORTESTING_H

// Solved solutions and prepared derivators for the tests of the derivative operations, which
// run at a caller's default precision of 100 bits that every call must leave as it found it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <libKELB/qorvetkelb_extended.h>
#include <libKELB/solvercontext.h>

#include "kelbsolvers.h"
#include "kelbsystems.h"

namespace kelb_tests {

/*! Every test starts at 100 bits of default precision and must end there. */
using CallerPrecisionTest = RealTypeTest<MPReal>;

/*! A composition solved in double precision (safe estimate, then Newton-Raphson). */
inline std::unique_ptr<Composition> solvedSolution(const std::vector<Dose> &doses, const bool debyeHuckel)
{
  auto solution = makeSolution(doses);
  const SolverOf<double> solver(*solution, debyeHuckel);
  EXPECT_EQ(estimateAndSolve(*solver, *solution), QORVET::OK);
  return solution;
}

/*! A derivator made by prepareDerivatorContext, torn down in the order its owner must keep. */
class PreparedDerivator {
public:
  PreparedDerivator(const Composition &solution, const QORVET::NonidealityCorrections corrections)
  {
    result = QORVET::KELB::prepareDerivatorContext(derivatives, solver, solution.system, corrections);
  }

  ~PreparedDerivator()
  {
    if (result != QORVET::OK)
      return;
    const QORVET::KELB::SolverContext *ctx = solver->context();
    solver->destroy();
    ctx->destroy();
    derivatives->destroy();
  }

  PreparedDerivator(const PreparedDerivator &) = delete;
  PreparedDerivator &operator=(const PreparedDerivator &) = delete;

  QORVET::RetCode result;
  QORVET::RealVec *derivatives = nullptr;
  QORVET::KELB::Solver *solver = nullptr;
};

inline std::vector<double> valuesOf(const QORVET::RealVec &vec)
{
  return std::vector<double>(vec.cdata(), vec.cdata() + vec.size());
}

/*! A vector of \p count copies of \p value, freed with the owner. */
inline QORVET::Owned<QORVET::RealVec> filledVec(const size_t count, const double value)
{
  QORVET::Owned<QORVET::RealVec> vec(QORVET::createRealVec(count));
  for (size_t i = 0; i < count; ++i)
    vec->push_back(value);
  return vec;
}

} // namespace kelb_tests

#endif // ZLX_TESTS_KELB_DERIVATORTESTING_H
