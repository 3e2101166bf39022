#ifndef QORVET_KELB_SOLVERIMPLSPEC_H
#define QORVET_KELB_SOLVERIMPLSPEC_H

#include <cstddef>
#include <memory>
#include <vector>

#include "alignedallocator.h"
#include "estimatorworkstate.h"
#include "solvercontextimpl.h"
#include "solverinternalowner.h"
#include "totalequilibrium.h"
#include "unsafecontext.h"

namespace QORVET {
namespace KELB {

/*!
 * What a solver does differently with and without thread safety: where its estimates and
 * solves find their work state. A solver without thread safety hands out the state it keeps;
 * a thread-safe one makes it for the call and frees it when the call ends.
 */
template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
struct SolverImplSpec;

template <typename KELBReal, InstructionSet ISet>
struct SolverImplSpec<KELBReal, ISet, false> {
  using Unsafe = UnsafeContext<KELBReal, ISet>;
  using Equilibria = std::vector<TotalEquilibrium<KELBReal, ISet, false>>;
  using WorkState = EstimatorWorkState<KELBReal, ISet, false>;

  /*! The kept work state of a solve. */
  class SolveContainers {
  public:
    explicit SolveContainers(Unsafe &unsafe) noexcept : m_unsafe(unsafe) {}

    SolverInternal<KELBReal, ISet> &internal() noexcept { return *m_unsafe.internal; }
    SolverVector<KELBReal> &anCVec() noexcept { return m_unsafe.anCVec; }
    KELBReal *estimatedConcentrations() noexcept { return m_unsafe.estimatedConcentrations.get(); }

  private:
    Unsafe &m_unsafe;
  };

  /*! The work state of every estimate and solve over \p ctx; throws std::bad_alloc. */
  static std::unique_ptr<Unsafe> initializeUnsafe(const SolverContextImpl<KELBReal> &ctx, const Equilibria &equilibria,
                                                  const size_t TECount)
  {
    return std::make_unique<Unsafe>(ctx, equilibria, TECount);
  }

  static WorkState &estimatorWorkState(Unsafe *unsafe, const SolverContextImpl<KELBReal> &, const Equilibria &,
                                       const size_t, const bool) noexcept
  {
    return unsafe->estimators;
  }

  static SolverVector<KELBReal> &analyticalVector(Unsafe *unsafe, const SolverContextImpl<KELBReal> &) noexcept
  {
    return unsafe->anCVec;
  }

  static SolveContainers setContainersForSolve(Unsafe *unsafe, const SolverContextImpl<KELBReal> &) noexcept
  {
    return SolveContainers(*unsafe);
  }
};

template <typename KELBReal, InstructionSet ISet>
struct SolverImplSpec<KELBReal, ISet, true> {
  using Unsafe = UnsafeContext<KELBReal, ISet>;
  using Equilibria = std::vector<TotalEquilibrium<KELBReal, ISet, true>>;
  using WorkState = EstimatorWorkState<KELBReal, ISet, true>;

  /*! A work state of one solve, freed (with the thread's MPFR caches) when the call ends. */
  class SolveContainers {
  public:
    explicit SolveContainers(const SolverContextImpl<KELBReal> &ctx)
        : m_internal(makeSolverInternal<KELBReal, ISet, FreeMPFRCacheSwitch<KELBReal>>(ctx)),
          m_anCVec(static_cast<Eigen::Index>(ctx.analyticalConcentrationCount())),
          m_estimatedConcentrations(AlignedAllocator<KELBReal, ISet>::allocate(ctx.concentrationCount()))
    {
    }

    SolverInternal<KELBReal, ISet> &internal() noexcept { return *m_internal; }
    SolverVector<KELBReal> &anCVec() noexcept { return m_anCVec; }
    KELBReal *estimatedConcentrations() noexcept { return m_estimatedConcentrations.get(); }

  private:
    const SolverInternalPtr<KELBReal, ISet, FreeMPFRCacheSwitch<KELBReal>> m_internal;
    SolverVector<KELBReal> m_anCVec;
    const RawArrayPtr<KELBReal> m_estimatedConcentrations;
  };

  /*! Nothing is kept between calls. */
  static std::unique_ptr<Unsafe> initializeUnsafe(const SolverContextImpl<KELBReal> &, const Equilibria &,
                                                  const size_t) noexcept
  {
    return nullptr;
  }

  /*! Throws std::bad_alloc. */
  static WorkState estimatorWorkState(Unsafe *, const SolverContextImpl<KELBReal> &ctx, const Equilibria &equilibria,
                                      const size_t TECount, const bool withDerivative)
  {
    return WorkState(TECount, equilibria, ctx.chargesSquared().size(), withDerivative);
  }

  /*! Throws std::bad_alloc. */
  static SolverVector<KELBReal> analyticalVector(Unsafe *, const SolverContextImpl<KELBReal> &ctx)
  {
    return SolverVector<KELBReal>(static_cast<Eigen::Index>(ctx.analyticalConcentrationCount()));
  }

  /*! Throws std::bad_alloc. */
  static SolveContainers setContainersForSolve(Unsafe *, const SolverContextImpl<KELBReal> &ctx)
  {
    return SolveContainers(ctx);
  }
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_SOLVERIMPLSPEC_H
