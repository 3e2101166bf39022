#ifndef QORVET_KELB_QORVETKELB_H
#define QORVET_KELB_QORVETKELB_H

// Public face of the equilibrium solver.

#include <libKELB/instructionset.h>
#include <libKELB/libkelb_export.h>
#include <libKELB/solver.h>
#include <libKELB/solvercontext.h>
#include <libKELB/solveriterations.h>
#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/retcode.h>
#include <libTarvex/chemicalsystem.h>

namespace QORVET {
namespace KELB {

/*!
 * Builds a double-precision solver context from \p chemSystem. On OK \p ctx receives the new
 * context, which the caller frees with destroy() after every solver using it; on any other
 * code \p ctx is left as it was.
 * Failures: E_MISSING_PB (a complex form without its complexation constant, e.g. one that
 * binds two different ligand forms), E_INVALID_COMPOSITION (a complex whose ligand form or
 * ancestor is missing), E_DATA_TOO_LARGE, E_NO_MEMORY.
 */
LIBKELB_EXPORT RetCode createSolverContext(SolverContext *&ctx, const Tarvex::ChemicalSystem &chemSystem) noexcept;

/*!
 * The same for a 665-bit multiple-precision context. The calling thread's default MPFR
 * precision is the same after the call as before it.
 */
LIBKELB_EXPORT RetCode createSolverContextHighPrecision(SolverContext *&ctx,
                                                        const Tarvex::ChemicalSystem &chemSystem) noexcept;

/*!
 * A new double-precision solver over \p ctx, a context made by createSolverContext(), which
 * must outlive it; the solver never frees it. Thread-safe unless \p options has
 * DISABLE_THREAD_SAFETY (every bit of \p options is kept). Activity coefficients follow
 * Debye-Hueckel when \p corrections has CORR_DEBYE_HUCKEL; its other bits do not concern the
 * solver. The kernels are chosen for this processor. Null for a null context, a context of
 * another kind, or when memory runs out. The caller frees the solver with destroy() before the
 * context.
 */
LIBKELB_EXPORT Solver *createSolver(SolverContext *ctx, const Solver::Options options,
                                    const NonidealityCorrections corrections) noexcept;

/*!
 * The same for a 665-bit multiple-precision solver over a context made by
 * createSolverContextHighPrecision(). The calling thread's default MPFR precision is the same
 * after the call as before it.
 */
LIBKELB_EXPORT Solver *createSolverHighPrecision(SolverContext *ctx, const Solver::Options options,
                                                 const NonidealityCorrections corrections) noexcept;

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_QORVETKELB_H
