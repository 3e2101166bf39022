#ifndef QORVET_KELB_SOLVER_H
#define QORVET_KELB_SOLVER_H

#include <cstddef>
#include <cstdint>

#include <libKELB/solvercontext.h>
#include <libKELB/solveriterations.h>
#include <libQORVETShared/qorvetreal.h>
#include <libQORVETShared/qorvetvisibility.h>
#include <libQORVETShared/retcode.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/calculatedproperties.h>

namespace QORVET {
namespace KELB {

/*!
 * Equilibrium solver of one chemical system: finds the ionic concentrations (mmol/L) and the
 * ionic strength (mol/L) at which the water, acid-base and complexation equilibria, the
 * charge balance and every mass balance hold.
 *
 * Analytical concentrations are given in mmol/L, one per constituent at its
 * analyticalConcentrationIndex, each finite and not negative; a constituent at 0 is absent, so
 * its forms and every complex holding it come out at exactly 0. A CalculatedProperties record
 * must have been set up for the chemical system the context was made from. The order of the
 * virtual operations is part of the interface between the libraries. No operation throws.
 */
class QORVET_TYPE_VISIBLE Solver {
public:
  /*! Bit set fixed when the solver is made. */
  enum Options : uint32_t {
    NONE = 0,
    /*! One work state kept for the solver's life; serves one thread at a time. Without
        this bit every call allocates its own work state and calls may overlap. */
    DISABLE_THREAD_SAFETY = 1
  };

  /*! The context the solver works on. */
  virtual SolverContext *context() noexcept = 0;

  /*! Frees the solver; never its context. */
  virtual void destroy() const noexcept = 0;

  /*!
   * Start estimate by a Newton iteration on c(H+) from \p cHInitial (mmol/L) over the free
   * forms, spread onto every ionic form; writes ionicConcentrations and ionicStrength.
   * E_INVALID_ARGUMENT when \p analyticalConcentrations or calcProps.ionicConcentrations does
   * not have the length of the context's system or an analytical concentration is NaN,
   * infinite or negative, E_FAST_ESTIMATE_FAILURE when the iteration
   * fails (52 steps without convergence, or a step to c(H+) <= 0), E_NO_MEMORY; \p calcProps
   * is written only on OK.
   */
  virtual RetCode estimateDistributionFast(const QORVETReal &cHInitial, const RealVec *analyticalConcentrations,
                                           Tarvex::CalculatedProperties &calcProps) noexcept = 0;

  /*!
   * Start estimate by a bisection on c(H+) that cannot fail numerically; E_INVALID_ARGUMENT and
   * E_NO_MEMORY as for estimateDistributionFast().
   */
  virtual RetCode estimateDistributionSafe(const RealVec *analyticalConcentrations,
                                           Tarvex::CalculatedProperties &calcProps) noexcept = 0;

  virtual Options options() const noexcept = 0;

  /*!
   * Rebinds the solver to another context of the same real type, which must outlive it; the
   * previous context is not freed. E_INVALID_ARGUMENT for a null context or one of another real
   * type, E_NO_MEMORY; the solver keeps its context on any failure.
   */
  virtual RetCode setContext(SolverContext *ctx) noexcept = 0;

  /*! Stores \p options; E_INVALID_ARGUMENT, and nothing changes, when the thread-safety bit would. */
  virtual RetCode setOptions(const Options options) noexcept = 0;

  /*!
   * Solves from the start point in \p calcProps (ionic concentrations, and the ionic strength
   * when Debye-Hueckel activities are on) with at most \p iterations Newton-Raphson steps per
   * ionic-strength pass; writes the result into \p calcProps and, when given,
   * \p iterationsNeeded, only on success. E_INVALID_ARGUMENT for vectors of the wrong length,
   * an analytical concentration that is NaN, infinite or negative or, with Debye-Hueckel
   * activities, a start ionic strength <= 0; E_NRS_FAILURE for an
   * infinite or NaN iterate (a start concentration <= 0 of a form that is not absent, a
   * singular Jacobian),
   * E_NRS_NO_CONVERGENCE, E_NRS_STUCK, E_IS_NO_CONVERGENCE, E_NO_MEMORY.
   */
  virtual RetCode solve(const RealVec *analyticalConcentrations, Tarvex::CalculatedProperties &calcProps,
                        const size_t iterations, SolverIterations *iterationsNeeded) noexcept = 0;

protected:
  virtual ~Solver() noexcept = default;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_SOLVER_H
