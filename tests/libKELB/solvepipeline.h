#ifndef ZLX_TESTS_KELB_SOLVEPIPELINE_H
#define ZLX_TESTS_KELB_SOLVEPIPELINE_H

// The work state of a solver that serves one thread, assembled from the solver's internals:
// made once at 665 bits for the multiple-precision type (as its factory makes it), then
// estimates at the caller's precision and Newton-Raphson solves writing into a composition.

#include <memory>
#include <vector>

#include "alignedallocator.h"
#include "chargesummer.h"
#include "createsolvercontextinternal.h"
#include "estimatespreading.h"
#include "numericprecisionsetter.h"
#include "owned.h"
#include "phestimators.h"
#include "solverinternal.h"
#include "totalequilibrium.h"
#include "tests/common/composition.h"

namespace kelb_tests {

/*!
 * \p ThreadSafe picks the total equilibria that make fresh scratch vectors per evaluation,
 * \p ISet the kernels of the estimates and solves.
 */
template <typename KELBReal, bool ThreadSafe = false, QORVET::KELB::InstructionSet ISet = QORVET::KELB::GENERIC>
class SolvePipeline {
public:
  static constexpr QORVET::KELB::InstructionSet ISET = ISet;
  using Equilibrium = QORVET::KELB::TotalEquilibrium<KELBReal, ISET, ThreadSafe>;
  using Summer = QORVET::KELB::ChargeSummer<KELBReal, ISET, ThreadSafe>;
  using Internal = QORVET::KELB::SolverInternal<KELBReal, ISET>;
  using Allocator = QORVET::KELB::AlignedAllocator<KELBReal, ISET>;

  SolvePipeline(const testing_support::Composition &solution, const bool debyeHuckel)
      : m_solution(solution), m_debyeHuckel(debyeHuckel)
  {
    const QORVET::KELB::NumericPrecisionSetter<KELBReal> precision;
    QORVET::KELB::SolverContext *ctx = nullptr;
    contextResult = QORVET::KELB::createSolverContextInternal<KELBReal>(ctx, solution.system);
    if (contextResult != QORVET::OK)
      return;
    m_ctx.reset(ctx);
    const auto &impl = context();
    m_equilibria = QORVET::KELB::makeTotalEquilibria<KELBReal, ISET, ThreadSafe>(impl);
    const size_t teCount = QORVET::KELB::estimatorArrayLength(m_equilibria);
    m_summer = std::make_unique<Summer>(teCount, m_equilibria);
    m_estimatedIC = Allocator::allocate(teCount);
    m_dEstimatedICdH = Allocator::allocate(teCount);
    m_gamma.assign(impl.chargesSquared().size(), KELBReal(1));
    m_internal = std::make_unique<Internal>(impl);
    m_anCVec = QORVET::KELB::SolverVector<KELBReal>(static_cast<Eigen::Index>(impl.analyticalConcentrationCount()));
    m_start = Allocator::allocate(impl.concentrationCount());
  }

  const QORVET::KELB::SolverContextImpl<KELBReal> &context() const
  {
    return static_cast<const QORVET::KELB::SolverContextImpl<KELBReal> &>(*m_ctx);
  }

  Internal &internal() { return *m_internal; }
  const std::vector<Equilibrium> &equilibria() const { return m_equilibria; }
  const std::vector<KELBReal> &activityCoefficients() const { return m_gamma; }

  /*! Bisection estimate spread onto the composition's ionic concentrations and ionic strength. */
  void estimateSafe(testing_support::Composition &solution)
  {
    copyAnalyticalConcentrations();
    const auto estimate = QORVET::KELB::estimatepHSafe(system(), m_anCVec, m_estimatedIC.get(), m_gamma);
    spread(estimate, solution);
  }

  /*! Newton estimate from \p cHInitial (mmol/L); the composition is written only on OK. */
  QORVET::RetCode estimateFast(const double cHInitial, testing_support::Composition &solution)
  {
    copyAnalyticalConcentrations();
    QORVET::KELB::Estimate<KELBReal> estimate{nullptr, KELBReal(0)};
    const QORVET::RetCode tRet =
        QORVET::KELB::estimatepHFast(estimate, KELBReal(cHInitial), system(), m_anCVec, m_estimatedIC.get(),
                                     m_dEstimatedICdH.get(), m_gamma);
    if (tRet == QORVET::OK)
      spread(estimate, solution);
    return tRet;
  }

  /*! Solves from the start point in the composition and writes the result there on OK. */
  QORVET::RetCode solve(testing_support::Composition &solution, const size_t iterations = 1000)
  {
    copyAnalyticalConcentrations();
    const auto &start = *solution.props.ionicConcentrations;
    for (size_t i = 0; i < start.size(); ++i)
      m_start[i] = start.at(i);
    const QORVET::RetCode tRet = m_internal->solve(&m_anCVec, m_start.get(), m_debyeHuckel, iterations,
                                                   KELBReal(solution.props.ionicStrength));
    if (tRet == QORVET::OK)
      m_internal->resultsToOutput(solution.props);
    return tRet;
  }

  /*! Safe estimate, then solve. */
  QORVET::RetCode estimateAndSolve(testing_support::Composition &solution)
  {
    estimateSafe(solution);
    return solve(solution);
  }

  QORVET::RetCode contextResult;

private:
  QORVET::KELB::EstimatorSystem<KELBReal, ISET, ThreadSafe> system() const
  {
    return {m_equilibria, *m_summer, m_debyeHuckel};
  }

  void copyAnalyticalConcentrations()
  {
    for (Eigen::Index i = 0; i < m_anCVec.size(); ++i)
      m_anCVec[i] = m_solution.analytical->at(static_cast<size_t>(i));
  }

  void spread(const QORVET::KELB::Estimate<KELBReal> &estimate, testing_support::Composition &solution)
  {
    QORVET::KELB::fillResults(estimate, context(), QORVET::KELB::totalLigandCopyCount(context()),
                              solution.props.ionicConcentrations->data(), solution.props.ionicStrength);
  }

  const testing_support::Composition &m_solution;
  const bool m_debyeHuckel;
  QORVET::Owned<QORVET::KELB::SolverContext> m_ctx;
  std::vector<Equilibrium> m_equilibria;
  std::unique_ptr<Summer> m_summer;
  QORVET::KELB::RawArrayPtr<KELBReal> m_estimatedIC;
  QORVET::KELB::RawArrayPtr<KELBReal> m_dEstimatedICdH;
  std::vector<KELBReal> m_gamma;
  std::unique_ptr<Internal> m_internal;
  QORVET::KELB::SolverVector<KELBReal> m_anCVec;
  QORVET::KELB::RawArrayPtr<KELBReal> m_start;
};

} // namespace kelb_tests

#endif // ZLX_TESTS_KELB_SOLVEPIPELINE_H
