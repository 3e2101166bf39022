/*
 * Detects the instruction set at run time and passes it to one shared template, instantiated for
 * double or MPReal.
 */
#include <libKELB/qorvetkelb.h>

#include "createsolverinternal.h"
#include "detectinstructionset.h"
#include "kelbreal.h"
#include "numericprecisionsetter.h"

namespace QORVET {
namespace KELB {

Solver *createSolver(SolverContext *ctx, const Solver::Options options,
                     const NonidealityCorrections corrections) noexcept
{
  return createSolverInternal<double>(ctx, options, corrections, detectInstructionSet());
}

Solver *createSolverHighPrecision(SolverContext *ctx, const Solver::Options options,
                                  const NonidealityCorrections corrections) noexcept
{
  // A solver's kept work state is made during the call below, so the 665-bit default must already
  // be in force.
  const NumericPrecisionSetter<MPReal> precision;
  return createSolverInternal<MPReal>(ctx, options, corrections, detectInstructionSet());
}

} // namespace KELB
} // namespace QORVET
