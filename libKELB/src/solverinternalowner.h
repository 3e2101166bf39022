#ifndef QORVET_KELB_SOLVERINTERNALOWNER_H
#define QORVET_KELB_SOLVERINTERNALOWNER_H

#include <memory>
#include <type_traits>

#include "solverinternal.h"

namespace QORVET {
namespace KELB {

/*!
 * Whether releasing an equation system made for one call also frees the calling thread's MPFR
 * caches: true for the multiple-precision ones, whose constants and temporaries would
 * otherwise stay cached on every thread that ever solved.
 */
template <typename KELBReal>
constexpr bool FreeMPFRCacheSwitch = std::is_same_v<KELBReal, MPReal>;

/*! Deletes an equation system; with \p FreeCache also the calling thread's MPFR caches. */
template <typename KELBReal, InstructionSet ISet, bool FreeCache>
struct ReleaseSolverInternal {
  void operator()(SolverInternal<KELBReal, ISet> *internal) const noexcept
  {
    delete internal;
    if constexpr (FreeCache)
      mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
  }
};

/*! Owner of an equation system; a solver that serves one thread keeps its caches. */
template <typename KELBReal, InstructionSet ISet, bool FreeCache = false>
using SolverInternalPtr =
    std::unique_ptr<SolverInternal<KELBReal, ISet>, ReleaseSolverInternal<KELBReal, ISet, FreeCache>>;

/*! A new equation system over \p ctx; throws std::bad_alloc. */
template <typename KELBReal, InstructionSet ISet, bool FreeCache = false>
SolverInternalPtr<KELBReal, ISet, FreeCache> makeSolverInternal(const SolverContextImpl<KELBReal> &ctx)
{
  return SolverInternalPtr<KELBReal, ISet, FreeCache>(new SolverInternal<KELBReal, ISet>(ctx));
}

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_SOLVERINTERNALOWNER_H
