#ifndef QORVET_KELB_CREATESOLVERINTERNAL_H
#define QORVET_KELB_CREATESOLVERINTERNAL_H

#include <libKELB/instructionset.h>
#include <libKELB/solver.h>
#include <libKELB/solvercontext.h>
#include <libQORVETShared/nonidealitycorrections.h>

namespace QORVET {
namespace KELB {

/*!
 * A new solver of the real type KELBReal over \p ctx with the kernels of \p iset, which the
 * processor must support; thread-safe unless \p options has DISABLE_THREAD_SAFETY. Only the
 * Debye-Hueckel bit of \p corrections concerns the solver. Null for a null context, a context
 * of another real type or implementation, or when memory runs out. Multiple-precision members
 * take the precision in force on the calling thread.
 */
template <typename KELBReal>
Solver *createSolverInternal(SolverContext *ctx, const Solver::Options options,
                             const NonidealityCorrections corrections, const InstructionSet iset) noexcept;

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_CREATESOLVERINTERNAL_H
