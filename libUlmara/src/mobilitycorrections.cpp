/*
 * Exported entry to the mobility corrections, which rejects an unusable context before anything in
 * calcProps is touched.
 */
#include <libUlmara/mobilitycorrections.h>

#include <libUlmara/templates/mobilitycorrector.h>

#include "contextcast.h"

namespace QORVET {
namespace Ulmara {

RetCode correctMobilities(const ComputationContext *ctx, const NonidealityCorrections corrections,
                          const RealVec *analyticalConcentrations, Tarvex::CalculatedProperties &calcProps) noexcept
{
  const ContextImpl *impl = asContextImpl(ctx);
  if (impl == nullptr)
    return E_INVALID_ARGUMENT;
  // The concentrations go on unchecked because null is allowed when CORR_VISCOSITY is not set.
  return applyMobilityCorrections(*impl, corrections, analyticalConcentrations, calcProps);
}

} // namespace Ulmara
} // namespace QORVET
