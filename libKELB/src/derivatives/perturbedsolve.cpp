/*
 * Connects a derivator's system to the bisection estimator and to the Newton-Raphson solver, both
 * instantiated for MPReal and GENERIC. The estimator yields start concentrations and a start ionic
 * strength; a solve takes such a start and hands back its own results. Each call builds its own
 * work state, so no iterate carries over to the next call.
 */
#include "derivatives/perturbedsolve.h"

#include "estimatespreading.h"
#include "estimatorworkstate.h"
#include "phestimators.h"
#include "solverinternalowner.h"

namespace QORVET {
namespace KELB {

RetCode estimateDistributionSafeInternal(const DerivatorSystem &system,
                                         const SolverVector<MPReal> &analyticalConcentrations, MPReal *estimate,
                                         MPReal &ionicStrength)
{
  EstimatorWorkState<MPReal, GENERIC, true> work(estimatorArrayLength(system.totalEquilibria), system.totalEquilibria,
                                                 system.ctx.chargesSquared().size(), false);
  const Estimate<MPReal> found =
      estimatepHSafe(work.system(system.totalEquilibria, system.correctDebyeHuckel), analyticalConcentrations,
                     work.estimatedIC.get(), work.activityCoefficients);
  // The estimator works on free forms only; this step computes the complexes from them, or copies
  // straight across when there are no ligand copies.
  fillResults(found, system.ctx, system.totalLigandCopyCount, estimate, ionicStrength);
  return OK;
}

RetCode solveRaw(const DerivatorSystem &system, SolverVector<MPReal> &result, MPReal &ionicStrength,
                 const SolverVector<MPReal> &analyticalConcentrations, const MPReal *estimate,
                 const size_t maxIterations)
{
  // Released with the thread's MPFR caches on every path out.
  const auto internal = makeSolverInternal<MPReal, GENERIC, FreeMPFRCacheSwitch<MPReal>>(system.ctx);
  const RetCode tRet =
      internal->solve(&analyticalConcentrations, estimate, system.correctDebyeHuckel, maxIterations, ionicStrength);
  if (tRet != OK)
    return tRet;
  // Both results are read before the return, which destroys the solver.
  result = internal->rawConcentrations();
  ionicStrength = internal->rawIonicStrength();
  return OK;
}

} // namespace KELB
} // namespace QORVET
