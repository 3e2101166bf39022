#include "derivatives/perturbedsolve.h"

#include "estimatespreading.h"
#include "estimatorworkstate.h"
#include "phestimators.h"
#include "solverinternalowner.h"

namespace QORVET {
namespace KELB {

UnperturbedEstimate::Concentrations estimateDistributionSafeInternal(const DerivatorSystem &system,
                                                                     const SolverVector<MPReal> &analyticalConcentrations)
{
  EstimatorWorkState<MPReal, GENERIC, true> work(estimatorArrayLength(system.totalEquilibria), system.totalEquilibria,
                                                 system.ctx.chargesSquared().size(), false);
  const Estimate<MPReal> found =
      estimatepHSafe(work.system(system.totalEquilibria, system.correctDebyeHuckel), analyticalConcentrations,
                     work.estimatedIC.get(), work.activityCoefficients);
  UnperturbedEstimate::Concentrations estimate(system.ctx.concentrationCount());
  MPReal ionicStrength;
  fillResults(found, system.ctx, system.totalLigandCopyCount, estimate.data(), ionicStrength);
  return estimate;
}

RetCode solveRaw(const DerivatorSystem &system, SolverVector<MPReal> &result, MPReal &ionicStrength,
                 const SolverVector<MPReal> &analyticalConcentrations, const MPReal *estimate,
                 const size_t maxIterations)
{
  // The thread's MPFR caches stay for the next solve of the same derivative call, whose driver
  // frees them when the call ends.
  const auto internal = makeSolverInternal<MPReal, GENERIC>(system.ctx);
  const RetCode tRet =
      internal->solve(&analyticalConcentrations, estimate, system.correctDebyeHuckel, maxIterations, ionicStrength);
  if (tRet != OK)
    return tRet;
  result = internal->rawConcentrations();
  ionicStrength = internal->rawIonicStrength();
  return OK;
}

} // namespace KELB
} // namespace QORVET
