#ifndef QORVET_ULMARA_TEMPLATES_PH_H
#define QORVET_ULMARA_TEMPLATES_PH_H

#include <libQORVETShared/internal/debyehuckel.h>
#include <libQORVETShared/internal/vmath.h>
#include <libQORVETShared/nonidealitycorrections.h>
#include <libTarvex/calculatedproperties.h>
#include <libUlmara/templates/computationcontextimpl.h>

namespace QORVET {
namespace Ulmara {

/*!
 * pH = -log10(a(H+) / (mol/L)) = 3 - log10(gamma * cH), cH in mmol/L; gamma is the
 * Debye-Hueckel coefficient of charge 1 at \p ionicStrength (mol/L) when \p activityCorrected,
 * otherwise 1.
 */
template <typename UlmaraReal>
UlmaraReal computepH(const UlmaraReal &cH, const UlmaraReal &ionicStrength, const bool activityCorrected)
{
  const UlmaraReal log10Gamma =
    activityCorrected ? PhChConsts::log10ActivityCoefficient(ionicStrength, 1) : UlmaraReal(0);
  return UlmaraReal(3) - (log10Gamma + VMath::log10(cH));
}

/*! pH of the solution: H+ is ionic form 0; the ionic strength is that of \p calcProps. */
template <typename UlmaraReal>
UlmaraReal computepH(const ComputationContextImpl<UlmaraReal> &ctx, const NonidealityCorrections corrections,
                     const Tarvex::CalculatedProperties &calcProps)
{
  return computepH(ctx.concentrations(calcProps)[0], UlmaraReal(calcProps.ionicStrength),
                   nonidealityCorrectionIsSet(corrections, CORR_DEBYE_HUCKEL));
}

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_TEMPLATES_PH_H
