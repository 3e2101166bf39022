/*
 * Exported entry points for pH, conductivity, effective mobilities and transfer multipliers. Those
 * taking a context first cast it to this library's implementation, then pass it to the templates
 * that do the arithmetic. Mobilities are read from calcProps as they stand, so any correction must
 * be applied before conductivity or effective mobilities are calculated.
 */
#include <libUlmara/ionproperties.h>

#include <libUlmara/templates/conductivity.h>
#include <libUlmara/templates/effectivemobilities.h>
#include <libUlmara/templates/ph.h>
#include <libUlmara/templates/transfermultiplier.h>

#include "contextcast.h"

namespace QORVET {
namespace Ulmara {

QORVETReal calculatepH(const ComputationContext *ctx, const NonidealityCorrections corrections,
                       const Tarvex::CalculatedProperties &calcProps) noexcept
{
  const ContextImpl *impl = asContextImpl(ctx);
  // A returned 0 is also a possible pH: 1000 mmol/L with gamma 1 gives 3 - 3 = 0.
  if (impl == nullptr)
    return 0.0;
  return computepH(*impl, corrections, calcProps);
}

QORVETReal calculatepH_direct(const QORVETReal &cH, const QORVETReal &ionicStrength) noexcept
{
  // The last argument switches the activity coefficient on; at ionic strength 0 it is 1, so cH =
  // 1e-4 gives 3 + 4 = 7.
  return computepH(cH, ionicStrength, true);
}

QORVETReal calculateConductivity(const ComputationContext *ctx, Tarvex::CalculatedProperties &calcProps) noexcept
{
  const ContextImpl *impl = asContextImpl(ctx);
  if (impl == nullptr)
    return 0.0;
  calcProps.conductivity = computeConductivity(*impl, calcProps);
  return calcProps.conductivity;
}

RetCode calculateEffectiveMobilities(const ComputationContext *ctx, const RealVec *analyticalConcentrations,
                                     Tarvex::CalculatedProperties &calcProps) noexcept
{
  const ContextImpl *impl = asContextImpl(ctx);
  if (impl == nullptr || analyticalConcentrations == nullptr)
    return E_INVALID_ARGUMENT;
  return computeEffectiveMobilities(*impl, *analyticalConcentrations, calcProps);
}

RetCode getTransferMultiplier(const Tarvex::Constituent *c, const Tarvex::IonicForm *iF, int &xfrMult) noexcept
{
  return transferMultiplier(c, iF, xfrMult);
}

} // namespace Ulmara
} // namespace QORVET
