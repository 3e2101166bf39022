#ifndef QORVET_KELB_DERIVATIVES_DERIVATORSOLVER_H
#define QORVET_KELB_DERIVATIVES_DERIVATORSOLVER_H

#include <libKELB/solver.h>
#include <libQORVETShared/owned.h>

#include "derivatives/unperturbedestimate.h"
#include "solverimpl.h"

namespace QORVET {
namespace KELB {

/*!
 * The solver of every derivative computation: a 665-bit solver with scalar kernels and thread
 * safety, which does the solving, and the estimate of the unperturbed system that the derivative
 * calls around one solution share. The context stays the caller's and must outlive the solver.
 */
class DerivatorSolver final : public Solver {
public:
  using Impl = SolverImpl<MPReal, GENERIC, true>;

  /*!
   * A derivator over \p ctx, its numbers at the precision in force on the calling thread, with
   * options NONE. Throws std::bad_alloc.
   */
  DerivatorSolver(SolverContextImpl<MPReal> &ctx, const bool correctDebyeHuckel);

  SolverContext *context() noexcept override { return m_impl->context(); }
  void destroy() const noexcept override { delete this; }
  RetCode estimateDistributionFast(const QORVETReal &cHInitial, const RealVec *analyticalConcentrations,
                                   Tarvex::CalculatedProperties &calcProps) noexcept override;
  RetCode estimateDistributionSafe(const RealVec *analyticalConcentrations,
                                   Tarvex::CalculatedProperties &calcProps) noexcept override;
  Options options() const noexcept override { return m_impl->options(); }
  /*! As the solver's, and forgets the estimate, which belonged to the old context. */
  RetCode setContext(SolverContext *ctx) noexcept override;
  RetCode setOptions(const Options options) noexcept override { return m_impl->setOptions(options); }
  RetCode solve(const RealVec *analyticalConcentrations, Tarvex::CalculatedProperties &calcProps,
                const size_t iterations, SolverIterations *iterationsNeeded) noexcept override;

  const Impl &impl() const noexcept { return *m_impl; }
  /*! Shared by every derivative call, on any thread; it locks itself. */
  UnperturbedEstimate &unperturbedEstimate() const noexcept { return m_unperturbedEstimate; }

private:
  ~DerivatorSolver() noexcept override = default;

  const Owned<Impl> m_impl;
  mutable UnperturbedEstimate m_unperturbedEstimate;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DERIVATIVES_DERIVATORSOLVER_H
