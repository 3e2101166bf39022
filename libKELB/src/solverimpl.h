#ifndef QORVET_KELB_SOLVERIMPL_H
#define QORVET_KELB_SOLVERIMPL_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

#include <libKELB/solver.h>
#include <libQORVETShared/internal/failureguard.h>
#include <libQORVETShared/retcode.h>
#include <libTarvex/calculatedproperties.h>

#include "estimatespreading.h"
#include "kelbrealtraits.h"
#include "numericprecisionsetter.h"
#include "phestimators.h"
#include "solvercontextimpl.h"
#include "solverimplspec.h"
#include "totalequilibrium.h"

namespace QORVET {
namespace KELB {

/*!
 * The equilibrium solver over contexts of the real type KELBReal, with the kernels of the
 * instruction set ISet. With ThreadSafe every estimate and solve makes its own work state, so
 * calls may overlap; without it the work state is made once per context and one thread at a
 * time may use the solver.
 *
 * Values on the interface are doubles; the multiple-precision solver takes them exactly and
 * rounds its results to the nearest double. Its estimates run at the calling thread's default
 * precision and its solves at 665 bits.
 */
template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
class SolverImpl final : public Solver {
  using Variant = SolverImplSpec<KELBReal, ISet, ThreadSafe>;
  using Traits = KELBRealTraits<KELBReal>;

public:
  using Equilibria = typename Variant::Equilibria;
  using Unsafe = typename Variant::Unsafe;

  /*!
   * A solver over \p ctx, which must outlive it; \p correctDebyeHuckel switches the activity
   * coefficients on. Throws std::bad_alloc.
   */
  SolverImpl(SolverContextImpl<KELBReal> &ctx, const Options options, const bool correctDebyeHuckel);

  SolverContext *context() noexcept override { return m_ctx; }
  void destroy() const noexcept override { delete this; }
  RetCode estimateDistributionFast(const QORVETReal &cHInitial, const RealVec *analyticalConcentrations,
                                   Tarvex::CalculatedProperties &calcProps) noexcept override;
  RetCode estimateDistributionSafe(const RealVec *analyticalConcentrations,
                                   Tarvex::CalculatedProperties &calcProps) noexcept override;
  Options options() const noexcept override { return m_options; }
  RetCode setContext(SolverContext *ctx) noexcept override;
  RetCode setOptions(const Options options) noexcept override;
  RetCode solve(const RealVec *analyticalConcentrations, Tarvex::CalculatedProperties &calcProps,
                const size_t iterations, SolverIterations *iterationsNeeded) noexcept override;

  const SolverContextImpl<KELBReal> &contextImpl() const noexcept { return *m_ctx; }
  bool correctsDebyeHuckel() const noexcept { return m_correctDebyeHuckel; }
  /*! Length of the estimator arrays: H+, OH- and every free form of every total equilibrium. */
  size_t TECount() const noexcept { return m_TECount; }
  /*! One per complex nucleus of the context, then one per ligand. */
  const Equilibria &totalEquilibria() const noexcept { return m_totalEquilibria; }
  /*! Number of free ligand forms; 0 for a system without complexation. */
  size_t totalLigandCopyCount() const noexcept { return m_totalLigandCopyCount; }
  /*! The kept work state; null for a thread-safe solver. */
  const Unsafe *unsafe() const noexcept { return m_unsafe.get(); }

private:
  ~SolverImpl() noexcept override = default;

  /*! Builds the total equilibria and the kept work state of \p ctx; the solver is changed only
      when all of it could be made. Throws std::bad_alloc. */
  void initializeFrom(const SolverContextImpl<KELBReal> &ctx);

  /*!
   * \p estimator on the caller's analytical concentrations, copied into the work state, when
   * the caller's vectors have the lengths of the context; a failure gives its code (guarded()).
   */
  template <typename Estimator>
  RetCode estimateWith(const RealVec *analyticalConcentrations, Tarvex::CalculatedProperties &calcProps,
                       Estimator &&estimator) noexcept;

  /*! The estimators on the work state, spread onto the caller's record. */
  RetCode estimatepHSafeWrapper(const SolverVector<KELBReal> &analyticalConcentrations,
                                Tarvex::CalculatedProperties &calcProps);
  RetCode estimatepHFastWrapper(const KELBReal &cHInitial, const SolverVector<KELBReal> &analyticalConcentrations,
                                Tarvex::CalculatedProperties &calcProps);

  /*!
   * The caller's vectors have the lengths of the context and every analytical concentration is
   * a finite amount, 0 (an absent constituent) or more.
   */
  bool accepts(const RealVec *analyticalConcentrations, const Tarvex::CalculatedProperties &calcProps) const noexcept;
  static void copyAnalytical(const RealVec &from, SolverVector<KELBReal> &to);

  SolverContextImpl<KELBReal> *m_ctx;
  Options m_options;
  const bool m_correctDebyeHuckel;
  size_t m_TECount;
  Equilibria m_totalEquilibria;
  size_t m_totalLigandCopyCount;
  std::unique_ptr<Unsafe> m_unsafe;
};

template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
SolverImpl<KELBReal, ISet, ThreadSafe>::SolverImpl(SolverContextImpl<KELBReal> &ctx, const Options options,
                                                   const bool correctDebyeHuckel)
    : m_ctx(&ctx), m_options(options), m_correctDebyeHuckel(correctDebyeHuckel), m_TECount(0), m_totalLigandCopyCount(0)
{
  initializeFrom(ctx);
}

template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
void SolverImpl<KELBReal, ISet, ThreadSafe>::initializeFrom(const SolverContextImpl<KELBReal> &ctx)
{
  Equilibria equilibria = makeTotalEquilibria<KELBReal, ISet, ThreadSafe>(ctx);
  const size_t TECount = estimatorArrayLength(equilibria);
  std::unique_ptr<Unsafe> unsafe = Variant::initializeUnsafe(ctx, equilibria, TECount);

  m_totalEquilibria = std::move(equilibria);
  m_TECount = TECount;
  m_totalLigandCopyCount = KELB::totalLigandCopyCount(ctx);
  m_unsafe = std::move(unsafe);
}

template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
RetCode
SolverImpl<KELBReal, ISet, ThreadSafe>::estimateDistributionFast(const QORVETReal &cHInitial,
                                                                 const RealVec *analyticalConcentrations,
                                                                 Tarvex::CalculatedProperties &calcProps) noexcept
{
  return estimateWith(analyticalConcentrations, calcProps, [&](const SolverVector<KELBReal> &anCVec) {
    return estimatepHFastWrapper(Traits::fromInterface(cHInitial), anCVec, calcProps);
  });
}

template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
RetCode
SolverImpl<KELBReal, ISet, ThreadSafe>::estimateDistributionSafe(const RealVec *analyticalConcentrations,
                                                                 Tarvex::CalculatedProperties &calcProps) noexcept
{
  return estimateWith(analyticalConcentrations, calcProps, [&](const SolverVector<KELBReal> &anCVec) {
    return estimatepHSafeWrapper(anCVec, calcProps);
  });
}

template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
template <typename Estimator>
RetCode SolverImpl<KELBReal, ISet, ThreadSafe>::estimateWith(const RealVec *analyticalConcentrations,
                                                             Tarvex::CalculatedProperties &calcProps,
                                                             Estimator &&estimator) noexcept
{
  if (!accepts(analyticalConcentrations, calcProps))
    return E_INVALID_ARGUMENT;

  return guarded([&] {
    auto &&anCVec = Variant::analyticalVector(m_unsafe.get(), *m_ctx);
    copyAnalytical(*analyticalConcentrations, anCVec);
    return estimator(anCVec);
  });
}

template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
RetCode
SolverImpl<KELBReal, ISet, ThreadSafe>::estimatepHSafeWrapper(const SolverVector<KELBReal> &analyticalConcentrations,
                                                              Tarvex::CalculatedProperties &calcProps)
{
  auto &&work = Variant::estimatorWorkState(m_unsafe.get(), *m_ctx, m_totalEquilibria, m_TECount, false);
  const Estimate<KELBReal> estimate =
      estimatepHSafe(work.system(m_totalEquilibria, m_correctDebyeHuckel), analyticalConcentrations,
                     work.estimatedIC.get(), work.activityCoefficients);
  fillResults(estimate, *m_ctx, m_totalLigandCopyCount, calcProps.ionicConcentrations->data(), calcProps.ionicStrength);
  return OK;
}

template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
RetCode
SolverImpl<KELBReal, ISet, ThreadSafe>::estimatepHFastWrapper(const KELBReal &cHInitial,
                                                              const SolverVector<KELBReal> &analyticalConcentrations,
                                                              Tarvex::CalculatedProperties &calcProps)
{
  auto &&work = Variant::estimatorWorkState(m_unsafe.get(), *m_ctx, m_totalEquilibria, m_TECount, true);
  Estimate<KELBReal> estimate{nullptr, KELBReal(0)};
  const RetCode tRet = estimatepHFast(estimate, cHInitial, work.system(m_totalEquilibria, m_correctDebyeHuckel),
                                      analyticalConcentrations, work.estimatedIC.get(), work.dEstimatedICdH.get(),
                                      work.activityCoefficients);
  if (tRet != OK)
    return tRet;
  fillResults(estimate, *m_ctx, m_totalLigandCopyCount, calcProps.ionicConcentrations->data(), calcProps.ionicStrength);
  return OK;
}

template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
RetCode SolverImpl<KELBReal, ISet, ThreadSafe>::setContext(SolverContext *ctx) noexcept
{
  auto *impl = dynamic_cast<SolverContextImpl<KELBReal> *>(ctx);
  if (impl == nullptr)
    return E_INVALID_ARGUMENT;

  // The work state is made at 665 bits, as the factory makes it.
  const NumericPrecisionSetter<KELBReal> precision;
  const RetCode tRet = guarded([&] {
    initializeFrom(*impl);
    return OK;
  });
  if (tRet == OK)
    m_ctx = impl;
  return tRet;
}

template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
RetCode SolverImpl<KELBReal, ISet, ThreadSafe>::setOptions(const Options options) noexcept
{
  // The kind of work state is fixed for the solver's life.
  if ((options & DISABLE_THREAD_SAFETY) != (m_options & DISABLE_THREAD_SAFETY))
    return E_INVALID_ARGUMENT;
  m_options = options;
  return OK;
}

template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
RetCode SolverImpl<KELBReal, ISet, ThreadSafe>::solve(const RealVec *analyticalConcentrations,
                                                      Tarvex::CalculatedProperties &calcProps, const size_t iterations,
                                                      SolverIterations *iterationsNeeded) noexcept
{
  if (!accepts(analyticalConcentrations, calcProps))
    return E_INVALID_ARGUMENT;

  // The copies of the caller's values take part in the 665-bit arithmetic, which keeps the
  // precision of its operands: made at a lower precision they would round every mass balance.
  const NumericPrecisionSetter<KELBReal> precision;
  return guarded([&] {
    auto work = Variant::setContainersForSolve(m_unsafe.get(), *m_ctx);
    copyAnalytical(*analyticalConcentrations, work.anCVec());
    const RealVec &start = *calcProps.ionicConcentrations;
    KELBReal *estimatedConcentrations = work.estimatedConcentrations();
    for (size_t i = 0; i < start.size(); ++i)
      estimatedConcentrations[i] = Traits::fromInterface(start.elem(i));

    SolverInternal<KELBReal, ISet> &internal = work.internal();
    const RetCode tRet = internal.solve(&work.anCVec(), estimatedConcentrations, m_correctDebyeHuckel, iterations,
                                        Traits::fromInterface(calcProps.ionicStrength));
    if (tRet != OK)
      return tRet;

    internal.resultsToOutput(calcProps);
    if (iterationsNeeded != nullptr)
      *iterationsNeeded = internal.iterations();
    return OK;
  });
}

template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
bool SolverImpl<KELBReal, ISet, ThreadSafe>::accepts(const RealVec *analyticalConcentrations,
                                                     const Tarvex::CalculatedProperties &calcProps) const noexcept
{
  if (analyticalConcentrations == nullptr ||
      analyticalConcentrations->size() != m_ctx->analyticalConcentrationCount() ||
      calcProps.ionicConcentrations == nullptr || calcProps.ionicConcentrations->size() != m_ctx->concentrationCount())
    return false;
  const QORVETReal *amounts = analyticalConcentrations->cdata();
  return std::all_of(amounts, amounts + analyticalConcentrations->size(),
                     [](const QORVETReal c) { return std::isfinite(c) && c >= 0.0; });
}

template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
void SolverImpl<KELBReal, ISet, ThreadSafe>::copyAnalytical(const RealVec &from, SolverVector<KELBReal> &to)
{
  for (Eigen::Index i = 0; i < to.size(); ++i)
    to[i] = Traits::fromInterface(from.elem(static_cast<size_t>(i)));
}

// Every instance is compiled in the unit of its instruction set, solverimpl_<set>.cpp.
extern template class SolverImpl<double, GENERIC, false>;
extern template class SolverImpl<double, GENERIC, true>;
extern template class SolverImpl<MPReal, GENERIC, false>;
extern template class SolverImpl<MPReal, GENERIC, true>;
extern template class SolverImpl<double, SSE2, false>;
extern template class SolverImpl<double, SSE2, true>;
extern template class SolverImpl<MPReal, SSE2, false>;
extern template class SolverImpl<MPReal, SSE2, true>;
extern template class SolverImpl<double, AVX, false>;
extern template class SolverImpl<double, AVX, true>;
extern template class SolverImpl<MPReal, AVX, false>;
extern template class SolverImpl<MPReal, AVX, true>;
extern template class SolverImpl<double, FMA3, false>;
extern template class SolverImpl<double, FMA3, true>;
extern template class SolverImpl<MPReal, FMA3, false>;
extern template class SolverImpl<MPReal, FMA3, true>;

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_SOLVERIMPL_H
