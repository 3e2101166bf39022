#ifndef QORVET_KELB_CREATESOLVERCONTEXTINTERNAL_H
#define QORVET_KELB_CREATESOLVERCONTEXTINTERNAL_H

#include <cstdint>
#include <vector>

#include <libKELB/solvercontext.h>
#include <libQORVETShared/retcode.h>
#include <libTarvex/chemicalsystem.h>

namespace QORVET {
namespace KELB {

/*!
 * Builds a context of the real type KELBReal from \p chemSystem: the records, the constant
 * part of the Jacobian and the table of squared charges. Multiple-precision numbers take the
 * precision in force on the calling thread. On OK \p ctx receives the new context; on failure
 * \p ctx is left as it was and nothing is kept. E_INVALID_ARGUMENT for a record without
 * ionic forms or constituents, or with a charge whose square does not fit 32 bits; otherwise
 * the codes of globalDataToInternal, E_NO_MEMORY and E_DATA_TOO_LARGE.
 */
template <typename KELBReal>
RetCode createSolverContextInternal(SolverContext *&ctx, const Tarvex::ChemicalSystem &chemSystem) noexcept;

/*! z * z for z = 0 .. \p chMax; \p chMax * \p chMax must fit int32. */
std::vector<int32_t> makeChargesSquared(const int32_t chMax);

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_CREATESOLVERCONTEXTINTERNAL_H
