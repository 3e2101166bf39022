#ifndef QORVET_KELB_DERIVATIVES_DERIVATORSKIN_H
#define QORVET_KELB_DERIVATIVES_DERIVATORSKIN_H

#include <vector>

#include <libKELB/solver.h>
#include <libQORVETShared/qorvetreal.h>
#include <libQORVETShared/retcode.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/chemicalsystem.h>

#include "derivatives/derivator.h"
#include "derivatives/derivatorinputs.h"
#include "derivatives/perturbedsolve.h"
#include "numericprecisionsetter.h"

namespace QORVET {
namespace KELB {

/*! Frees the calling thread's MPFR caches when the scope ends, however it ends. */
class ThreadMPFRCachesRelease {
public:
  ThreadMPFRCachesRelease() noexcept = default;
  ~ThreadMPFRCachesRelease() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
  ThreadMPFRCachesRelease(const ThreadMPFRCachesRelease &) = delete;
  ThreadMPFRCachesRelease &operator=(const ThreadMPFRCachesRelease &) = delete;
};

/*!
 * The common driver of every derivative computation. Checks the arguments, raises the calling
 * thread's working precision to 665 bits, estimates the unperturbed system once and runs
 * \p executor (a callable taking const DerivatorInputs& and returning a RetCode) on it. The
 * working precision is put back on every path, and the thread's MPFR caches are freed: a task's
 * thread that ends after a failed call would otherwise keep them for good.
 *
 * \p derivatives may be null (the pH response has none); otherwise it must hold one element per
 * ionic form of \p chemSystem. \p H is the step (mmol/L), \p inIonicStrength the start ionic
 * strength of every perturbed solve (mol/L).
 *
 * E_INVALID_ARGUMENT for a step that is not positive, a derivative vector of the wrong size, a
 * solver that is no derivator, or a chemical system or analytical-concentration vector that
 * does not fit the solver's context; otherwise the executor's code. Memory running out and a
 * size beyond a container's limit are thrown, for the exported functions' guard.
 */
template <typename Executor>
RetCode derivatorSkin(const RealVec *derivatives, const QORVETReal &H, const Solver *solver,
                      const Tarvex::ChemicalSystem &chemSystem, const RealVec *analyticalConcentrations,
                      const QORVETReal &inIonicStrength, Executor &&executor)
{
  // Also refuses a NaN step, which would make every derivative NaN.
  if (!(H > 0))
    return E_INVALID_ARGUMENT;
  if (chemSystem.ionicForms == nullptr)
    return E_INVALID_ARGUMENT;
  const size_t N = chemSystem.ionicForms->size();
  if (derivatives != nullptr && derivatives->size() != N)
    return E_INVALID_ARGUMENT;

  const std::optional<DerivatorSystem> system = derivatorSystemOf(solver);
  if (!system)
    return E_INVALID_ARGUMENT;
  const SolverContextImpl<MPReal> &ctx = system->ctx;
  const size_t constituentCount = ctx.analyticalConcentrationCount();
  if (ctx.concentrationCount() != N || analyticalConcentrations == nullptr ||
      analyticalConcentrations->size() != constituentCount)
    return E_INVALID_ARGUMENT;

  const NumericPrecisionSetter<MPReal> precision;
  const ThreadMPFRCachesRelease caches;
  SolverVector<MPReal> analytical(static_cast<Eigen::Index>(constituentCount));
  for (size_t i = 0; i < constituentCount; ++i)
    analytical[static_cast<Eigen::Index>(i)] = analyticalConcentrations->elem(i);

  std::vector<MPReal> estimate(N);
  MPReal estimatedIonicStrength;
  const RetCode tRet = estimateDistributionSafeInternal(*system, analytical, estimate.data(), estimatedIonicStrength);
  if (tRet != OK)
    return tRet;

  return executor(DerivatorInputs{*system, MPReal(H), analytical, estimate.data(), MPReal(inIonicStrength)});
}

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DERIVATIVES_DERIVATORSKIN_H
