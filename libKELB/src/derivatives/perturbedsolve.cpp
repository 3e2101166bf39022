#include "derivatives/perturbedsolve.h"

#include "estimatespreading.h"
#include "estimatorworkstate.h"
#include "phestimators.h"
#include "solverinternalowner.h"

namespace QORVET {
namespace KELB {

std::vector<MPReal> estimateDistributionSafeInternal(const DerivatorSystem &system,
                                                     const SolverVector<MPReal> &analyticalConcentrations)
{
  EstimatorWorkState<MPReal, GENERIC, true> work(estimatorArrayLength(system.totalEquilibria), system.totalEquilibria,
                                                 system.ctx.chargesSquared().size(), false);
  const Estimate<MPReal> found =
      estimatepHSafe(work.system(system.totalEquilibria, system.correctDebyeHuckel), analyticalConcentrations,
                     work.estimatedIC.get(), work.activityCoefficients);
  std::vector<MPReal> estimate(system.ctx.concentrationCount());
  MPReal ionicStrength;
  fillResults(found, system.ctx, system.totalLigandCopyCount, estimate.data(), ionicStrength);
  return estimate;
}

UnperturbedEstimate::Logarithms estimateSolveStart(const DerivatorSystem &system,
                                                   const SolverVector<MPReal> &analyticalConcentrations)
{
  const std::vector<MPReal> estimate = estimateDistributionSafeInternal(system, analyticalConcentrations);
  UnperturbedEstimate::Logarithms start;
  start.reserve(estimate.size());
  for (const MPReal &c : estimate)
    start.push_back(SolverInternal<MPReal, GENERIC>::startLogarithm(c));
  return start;
}

RetCode solveRaw(const DerivatorSystem &system, SolverVector<MPReal> &result, MPReal &ionicStrength,
                 const SolverVector<MPReal> &analyticalConcentrations, const MPReal *startLogarithms,
                 const size_t maxIterations)
{
  // The thread's MPFR caches stay for the next solve of the same derivative call, whose driver
  // frees them when the call ends.
  const auto internal = makeSolverInternal<MPReal, GENERIC>(system.ctx);
  const RetCode tRet = internal->solveFromLogarithms(&analyticalConcentrations, startLogarithms,
                                                     system.correctDebyeHuckel, maxIterations, ionicStrength);
  if (tRet != OK)
    return tRet;
  result = internal->rawConcentrations();
  ionicStrength = internal->rawIonicStrength();
  return OK;
}

} // namespace KELB
} // namespace QORVET
