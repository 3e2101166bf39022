#ifndef QORVET_KELB_UNSAFECONTEXT_H
#define QORVET_KELB_UNSAFECONTEXT_H

#include <cstddef>

#include "alignedallocator.h"
#include "estimatorworkstate.h"
#include "solvercontextimpl.h"
#include "solverinternalowner.h"

namespace QORVET {
namespace KELB {

/*!
 * The reusable work state of a solver that serves one thread at a time, made once per context
 * so that an estimate allocates nothing and a solve only what its Newton-Raphson iteration
 * does. Throws std::bad_alloc.
 */
template <typename KELBReal, InstructionSet ISet>
struct UnsafeContext {
  using Equilibria = typename EstimatorWorkState<KELBReal, ISet, false>::Equilibria;

  UnsafeContext(const SolverContextImpl<KELBReal> &ctx, const Equilibria &equilibria, const size_t TECount)
      : internal(makeSolverInternal<KELBReal, ISet>(ctx)),
        anCVec(static_cast<Eigen::Index>(ctx.analyticalConcentrationCount())),
        estimatedConcentrations(AlignedAllocator<KELBReal, ISet>::allocate(ctx.concentrationCount())),
        estimators(TECount, equilibria, ctx.chargesSquared().size(), true)
  {
  }

  const SolverInternalPtr<KELBReal, ISet> internal;
  SolverVector<KELBReal> anCVec;                       /*!< analytical concentrations, mmol/L */
  const RawArrayPtr<KELBReal> estimatedConcentrations; /*!< the start point of a solve, mmol/L */
  EstimatorWorkState<KELBReal, ISet, false> estimators;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_UNSAFECONTEXT_H
