/*
 * Builds the concentration-independent context of a chemical system through one shared template,
 * in double or in MPReal.
 */
#include <libKELB/qorvetkelb.h>

#include "createsolvercontextinternal.h"
#include "numericprecisionsetter.h"

namespace QORVET {
namespace KELB {

RetCode createSolverContext(SolverContext *&ctx, const Tarvex::ChemicalSystem &chemSystem) noexcept
{
  return createSolverContextInternal<double>(ctx, chemSystem);
}

RetCode createSolverContextHighPrecision(SolverContext *&ctx, const Tarvex::ChemicalSystem &chemSystem) noexcept
{
  // Must come before the call: MPReal values take the default precision, 665 bits while this
  // lives.
  const NumericPrecisionSetter<MPReal> precision;
  return createSolverContextInternal<MPReal>(ctx, chemSystem);
}

} // namespace KELB
} // namespace QORVET
