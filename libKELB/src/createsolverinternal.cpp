/*
 * Turns run-time choices into one concrete SolverImpl instance, so that the kernels and the
 * thread-safety mode are fixed at compile time. createSolverInternal checks that the context has
 * the requested real type; one makeSolverImpl overload then maps the instruction set to a template
 * argument, and the other maps the thread-safety option. Construction runs inside guardedObject
 * because the entry point is noexcept.
 */
#include "createsolverinternal.h"

#include <libQORVETShared/internal/failureguard.h>

#include "solverimpl.h"

namespace QORVET {
namespace KELB {

namespace {

template <typename KELBReal, InstructionSet ISet>
Solver *makeSolverImpl(SolverContextImpl<KELBReal> &ctx, const Solver::Options options, const bool correctDebyeHuckel)
{
  if (options & Solver::DISABLE_THREAD_SAFETY)
    return new SolverImpl<KELBReal, ISet, false>(ctx, options, correctDebyeHuckel);
  return new SolverImpl<KELBReal, ISet, true>(ctx, options, correctDebyeHuckel);
}

template <typename KELBReal>
Solver *makeSolverImpl(SolverContextImpl<KELBReal> &ctx, const Solver::Options options, const bool correctDebyeHuckel,
                       const InstructionSet iset)
{
  switch (iset) {
  case GENERIC:
    return makeSolverImpl<KELBReal, GENERIC>(ctx, options, correctDebyeHuckel);
  case SSE2:
    return makeSolverImpl<KELBReal, SSE2>(ctx, options, correctDebyeHuckel);
  case AVX:
    return makeSolverImpl<KELBReal, AVX>(ctx, options, correctDebyeHuckel);
  case FMA3:
    return makeSolverImpl<KELBReal, FMA3>(ctx, options, correctDebyeHuckel);
  }
  // Reached only when iset holds none of the four values above; the caller then gets null, just as
  // when memory runs out.
  return nullptr;
}

} // namespace

template <typename KELBReal>
Solver *createSolverInternal(SolverContext *ctx, const Solver::Options options,
                             const NonidealityCorrections corrections, const InstructionSet iset) noexcept
{
  auto *impl = dynamic_cast<SolverContextImpl<KELBReal> *>(ctx);
  if (impl == nullptr)
    return nullptr;

  return guardedObject(
    [&] { return makeSolverImpl(*impl, options, nonidealityCorrectionIsSet(corrections, CORR_DEBYE_HUCKEL), iset); });
}

// The template body is visible only in this source file, so a further real type needs its own
// instantiation here or its callers will not link.
template Solver *createSolverInternal<double>(SolverContext *, const Solver::Options, const NonidealityCorrections,
                                              const InstructionSet) noexcept;
template Solver *createSolverInternal<MPReal>(SolverContext *, const Solver::Options, const NonidealityCorrections,
                                              const InstructionSet) noexcept;

} // namespace KELB
} // namespace QORVET
