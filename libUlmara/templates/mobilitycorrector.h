#ifndef QORVET_ULMARA_TEMPLATES_MOBILITYCORRECTOR_H
#define QORVET_ULMARA_TEMPLATES_MOBILITYCORRECTOR_H

#include <libQORVETShared/internal/failureguard.h>
#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/retcode.h>
#include <libTarvex/calculatedproperties.h>
#include <libUlmara/templates/computationcontextimpl.h>
#include <libUlmara/templates/onsagerfuosscorrection.h>
#include <libUlmara/templates/onsagerfuosspack.h>
#include <libUlmara/templates/viscositycorrection.h>

namespace QORVET {
namespace Ulmara {

/*!
 * The mobility corrections of correctMobilities() over the real type of \p ctx: first the
 * viscosity correction when CORR_VISCOSITY is set (it needs \p analyticalConcentrations), then
 * the Onsager-Fuoss correction when CORR_ONSAGER_FUOSS is set, which reads the context's own
 * concentrations when it holds some. Results go to calcProps.ionicMobilities as QORVETReal.
 */
template <typename UlmaraReal>
RetCode applyMobilityCorrections(const ComputationContextImpl<UlmaraReal> &ctx,
                                 const NonidealityCorrections corrections, const RealVec *analyticalConcentrations,
                                 Tarvex::CalculatedProperties &calcProps) noexcept
{
  const bool viscosity = nonidealityCorrectionIsSet(corrections, CORR_VISCOSITY);
  const bool onsagerFuoss = nonidealityCorrectionIsSet(corrections, CORR_ONSAGER_FUOSS);
  if (viscosity && analyticalConcentrations == nullptr)
    return E_INVALID_ARGUMENT;

  // The work pack is made before anything is corrected, so a failure leaves every mobility as it
  // was; an ion count too large for its matrices counts as memory running out.
  OnsagerFuossPack<UlmaraReal> *pack = nullptr;
  if (onsagerFuoss) {
    const RetCode tRet = guarded(
      [&] {
        pack = ctx.onsagerFuossPack();
        return OK;
      },
      LengthFailure::NoMemory);
    if (tRet != OK)
      return tRet;
  }
  const OFPackReleaser<UlmaraReal> releaser(pack);

  if (viscosity)
    correctViscosity<UlmaraReal>(ctx.chemSystem, *analyticalConcentrations, calcProps);

  if (!onsagerFuoss)
    return OK;
  return guarded([&] {
    correctOnsagerFuoss(ctx, *pack, calcProps);
    return OK;
  });
}

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_TEMPLATES_MOBILITYCORRECTOR_H
