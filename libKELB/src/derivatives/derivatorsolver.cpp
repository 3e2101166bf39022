/*
 * Wraps a multiple-precision SolverImpl: estimates, solves and context changes are passed on to
 * it, and the wrapper adds the shared unperturbed estimate, which it drops when the context
 * changes.
 */
#include "derivatives/derivatorsolver.h"

namespace QORVET {
namespace KELB {

// NONE leaves DISABLE_THREAD_SAFETY unset, in agreement with the thread-safe template argument
// fixed in Impl.
DerivatorSolver::DerivatorSolver(SolverContextImpl<MPReal> &ctx, const bool correctDebyeHuckel)
    : m_impl(new Impl(ctx, Solver::NONE, correctDebyeHuckel))
{
}

RetCode DerivatorSolver::estimateDistributionFast(const QORVETReal &cHInitial, const RealVec *analyticalConcentrations,
                                                  Tarvex::CalculatedProperties &calcProps) noexcept
{
  return m_impl->estimateDistributionFast(cHInitial, analyticalConcentrations, calcProps);
}

RetCode DerivatorSolver::estimateDistributionSafe(const RealVec *analyticalConcentrations,
                                                  Tarvex::CalculatedProperties &calcProps) noexcept
{
  return m_impl->estimateDistributionSafe(analyticalConcentrations, calcProps);
}

RetCode DerivatorSolver::setContext(SolverContext *ctx) noexcept
{
  const RetCode tRet = m_impl->setContext(ctx);
  // Forgotten only after the solver has accepted the new context; an estimate kept beyond that
  // point could describe a different chemical system.
  if (tRet == OK)
    m_unperturbedEstimate.forget();
  return tRet;
}

RetCode DerivatorSolver::solve(const RealVec *analyticalConcentrations, Tarvex::CalculatedProperties &calcProps,
                               const size_t iterations, SolverIterations *iterationsNeeded) noexcept
{
  return m_impl->solve(analyticalConcentrations, calcProps, iterations, iterationsNeeded);
}

} // namespace KELB
} // namespace QORVET
